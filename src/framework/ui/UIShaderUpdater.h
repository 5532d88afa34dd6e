// Lets shaders animate while the game is paused.
#pragma once

namespace loam::UIShaderUpdater {

// Publishes "_UnscaledTime" as (t / 20, t, 2, 3), and "_NowTimeScale". Call it once a frame.
void UpdateUIShader();

}  // namespace loam::UIShaderUpdater
