/*
 * Pushes the unscaled clock and the time scale into shader globals, and keeps no state between
 * calls.
 */
#include "framework/ui/UIShaderUpdater.h"

#include "engine/render/Material.h"
#include "engine/time/Time.h"

namespace loam {

void UIShaderUpdater::UpdateUIShader() {
    const auto t = static_cast<float>(Time::UnscaledNow());
    ShaderGlobals::Set("_UnscaledTime", Vec4(0.05f * t, t, 2, 3));
    ShaderGlobals::Set("_NowTimeScale", Time::Scale());
}

}  // namespace loam
