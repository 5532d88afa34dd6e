// A frame-rate overlay for developers. It starts hidden, and nothing in the game shows it.
#pragma once

#include "engine/text/Label.h"

namespace loam {

class DebugTool : public Component {
public:
    // The overlay of the scene, or else a copy of the template "DebugTool"; null without either.
    static DebugTool* Instance();

    bool IsVisible() const { return lblStats->IsEnabled(); }
    void Show() { lblStats->SetEnabled(true); }
    void Hide() { lblStats->SetEnabled(false); }

    LOAM_FIELDS(Component, lblStats)

protected:
    void Created() override;
    void Tick() override;

private:
    Handle<Label> lblStats;
    int m_FrameCount = 0;
    double m_PrevTime = 0;
};

}  // namespace loam
