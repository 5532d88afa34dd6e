// The sound output. While one exists, Audio is heard; make it before the Engine and destroy it after. A machine
// without a sound device is no error: the game is silent there.
#pragma once

namespace loam {

class AudioDevice {
public:
    AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    bool IsOpen() const { return m_IsOpen; }

private:
    bool m_HasDriver = false;
    bool m_IsOpen = false;
};

}  // namespace loam
