// Render resolution, frame rate and vibration.
#pragma once

namespace loam::DeviceUtil {

inline constexpr int FPSOutGame = 30, FPSInGame = 60;

// Draws this many pixels across, but never more than the display has.
void SetScreenResolution(int screenWidth);
void SetFrameRate(int fps = FPSInGame);

bool IsVibration();
void SetVibration(bool isAllowed);
// At most once a frame, and only while vibration is allowed.
void ShortVibration();

}  // namespace loam::DeviceUtil
