#include "engine/platform/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/core.h>

namespace loam {
namespace {

// The rate of the game's music. Mixing at any other would restart a resampler at each loop, which can be heard.
constexpr int SampleRate = 44100;
constexpr int BufferFrames = 1024;
constexpr int EffectChannels = 32;

}  // namespace

AudioDevice::AudioDevice() {
    m_HasDriver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    m_IsOpen = m_HasDriver && Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, 2, BufferFrames, nullptr, 0) == 0;
    if (!m_IsOpen) {
        fmt::print(stderr, "note: playing without sound: {}\n", SDL_GetError());
        return;
    }
    // The decoder is set up here, so that loading threads do not race to do it.
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(EffectChannels);
}

AudioDevice::~AudioDevice() {
    if (m_IsOpen) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (m_HasDriver) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace loam
