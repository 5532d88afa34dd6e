/*
 * Averages the frame rate over stretches of at least half a second and writes it to a label that
 * survives scene changes.
 */
#include "framework/core/DebugTool.h"

#include <fmt/core.h>

#include "engine/scene/Scenes.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"

namespace loam {

LOAM_REGISTER(DebugTool);

DebugTool* DebugTool::Instance() {
    if (DebugTool* existing = Scenes::FindComponent<DebugTool>()) return existing;
    const Object* source = Templates::Find("DebugTool");
    return source ? source->Clone().Get<DebugTool>() : nullptr;
}

void DebugTool::Created() {
    Scenes::KeepAcrossScenes(GetObject());
    m_PrevTime = Time::Real();
    Hide();
}

// The count is divided by the time that really passed, not by 0.5: 31 frames in 0.52 seconds show
// "fps:59.62". Counting goes on while the label is hidden.
void DebugTool::Tick() {
    ++m_FrameCount;
    const double elapsed = Time::Real() - m_PrevTime;
    if (elapsed < 0.5) return;
    lblStats->SetText(fmt::format("fps:{:.2f}", m_FrameCount / elapsed));
    m_FrameCount = 0;
    m_PrevTime = Time::Real();
}

}  // namespace loam
