// The home's tab bar. The selected tab is wider than the others, raises its icon and alone shows its caption.
#pragma once

#include "framework/ui/UITabGroup.h"

namespace loam {

class HomeTabGroup : public UITabGroup {
public:
    float SelectWidth() const { return m_SelectWidth; }
    float DeselectWidth() const { return m_DeselectWidth; }
    // The selected icon's height in its parent.
    float IconRift() const { return m_IconRift; }

    LOAM_FIELDS(UITabGroup, m_SelectWidth, m_DeselectWidth, m_IconRift)

private:
    float m_SelectWidth = 43, m_DeselectWidth = 33, m_IconRift = 4;
};

class HomeTabButton : public NoticeTabButton {
public:
    void Select(bool isSelectAction) override;
    void Deselect() override;

    LOAM_FIELDS(NoticeTabButton, imgSelect)

protected:
    void OnBackupButtonUp() override;

private:
    void ShowRaised(bool isRaised);

    Handle<Object> imgSelect;
    Vec3 m_IconDefPosition{0};
};

}  // namespace loam
