// The application's constants. Those that a deployment sets (addresses, ids, PackageName) are in AppConfig.
#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace loam::AppDef {

// The world sinks by this much for each squared unit of distance from the camera.
inline constexpr float WorldCurvature = 0.007f;
// Seconds of one day on the stage.
inline constexpr float TimeSkyFade = 180;
inline constexpr int ScreenBaseWidth = 720;
inline constexpr int ScreenBaseHeight = 1280;
// The multiplier of the extended result reward.
inline constexpr int CountPlayExtendEarn = 2;
inline constexpr std::string_view SysImage_KeyStarOn = "result_star_on";
inline constexpr std::string_view SysImage_KeyStarOff = "result_star_off";
inline constexpr Color ColorInvisible{1, 1, 1, 0};

}  // namespace loam::AppDef
