// Numbers and gauges that move in unscaled time. A new value stops the running motion, so the last one set is the one
// that stays.
#pragma once

#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIPanel.h"

namespace loam {

// Shows a number, or "value/maximum" when it has a positive maximum.
class CountingPanel : public UIPanel {
public:
    static constexpr float TimeCountDisp = 0.5f;

    Label* Caption() const { return m_Caption; }
    Label* GetLabel() const { return m_Label; }
    int GaugeNow() const { return m_GaugeNow; }
    int GaugeMax() const { return m_GaugeMax; }
    bool IsVisibleText() const { return m_Label && m_Label->IsEnabled(); }
    void SetVisibleText(bool isVisible);

    virtual void SetValueMax(int value, int max, float duration = 0);
    // With a maximum the value is clamped, and any positive duration means TimeCountDisp.
    virtual void SetValue(int value, float duration = 0);

    LOAM_FIELDS(UIPanel, m_Caption, m_Label)

protected:
    Handle<Label> m_Caption, m_Label;
    Tween m_Count;

private:
    void ShowValue(int value);

    int m_GaugeNow = 0, m_GaugeMax = 0;
};

class GaugePanel : public CountingPanel {
public:
    void SetValue(int value, float duration = 0) override;
    void SetFillText(float fill, std::string text);

    LOAM_FIELDS(CountingPanel, imgGauge)

protected:
    Handle<Image> imgGauge;

private:
    Tween m_Fill;
};

class FillGaugePanel : public UIPanel {
public:
    float FillAmount() const { return imgFillGauge ? imgFillGauge->FillAmount() : 0; }
    void SetFillAmount(float amount);

    LOAM_FIELDS(UIPanel, imgFillGauge)

private:
    Handle<Image> imgFillGauge;
};

}  // namespace loam
