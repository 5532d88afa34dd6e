#include "engine/audio/Audio.h"

#include <future>
#include <list>
#include <map>

#include <SDL_mixer.h>
#include <SDL_thread.h>

#include "engine/core/Math.h"
#include "engine/core/PerRun.h"
#include "engine/resources/Files.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"

namespace loam {

// In a silent run a clip is only its name.
class AudioClip {
public:
    std::string name;
    // What the music is decoded from while it plays, when it is not read from its file.
    std::string encoded;
    // Ours to close, because the mixer forgets to for some files that it rejects.
    std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream{nullptr, SDL_RWclose};
    std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> effect{nullptr, Mix_FreeChunk};
    std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> music{nullptr, Mix_FreeMusic};
};

namespace Audio {
namespace {

// Stopped music fades out for this long rather than cutting off, which would click; a new piece starts at once.
constexpr int MusicFadeOutMs = 120;
// Music swells in over this at its start, which is likely to fall on a sound, such as where it is played on from.
constexpr int MusicFadeInMs = 60;
// At most this many copies of one effect sound at once: another makes the oldest of them fade out, so that a
// run of the same sound stays a run of distinct sounds instead of piling up into one louder smear.
constexpr int MostCopies = 4;
constexpr int CopyFadeOutMs = 60;

bool HasDevice() {
    return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
}

// Music plays from its file where it has one, so that only what the decoder needs next is in memory.
AudioClipPtr Decode(std::string name, Kind kind, const std::optional<std::string>& path,
                    std::optional<std::string> content) {
    const auto clip = std::make_shared<AudioClip>(AudioClip{std::move(name)});
    if (kind == Kind::Music && path) {
        clip->stream.reset(SDL_RWFromFile(path->c_str(), "rb"));
    } else {
        if (path) content = Files::Read(*path);
        if (!content) return nullptr;
        clip->encoded = std::move(*content);
        clip->stream.reset(SDL_RWFromConstMem(clip->encoded.data(), static_cast<int>(clip->encoded.size())));
    }
    if (!clip->stream) return nullptr;
    if (kind == Kind::Music) {
        clip->music.reset(Mix_LoadMUS_RW(clip->stream.get(), SDL_FALSE));
    } else {
        clip->effect.reset(Mix_LoadWAV_RW(clip->stream.get(), SDL_FALSE));
        clip->stream.reset();
        std::exchange(clip->encoded, {});
    }
    return clip->music || clip->effect ? clip : nullptr;
}

std::future<AudioClipPtr> BeginLoad(std::string name, Kind kind) {
    if (!HasDevice()) {
        std::promise<AudioClipPtr> silent;
        silent.set_value(Resources::Exists(name) ? std::make_shared<AudioClip>(AudioClip{name}) : nullptr);
        return silent.get_future();
    }
    // The index of resources belongs to the main thread.
    auto path = Resources::PathOf(name);
    auto overlaid = path ? std::nullopt : Resources::Read(name);
    return std::async(std::launch::async, [=, path = std::move(path), overlaid = std::move(overlaid)]() mutable {
        AudioClipPtr clip = Decode(name, kind, path, std::move(overlaid));
        // SDL frees its per-thread data by itself only for threads that it started.
        SDL_TLSCleanup();
        return clip;
    });
}

struct PendingLoad {
    std::future<AudioClipPtr> clip;
    std::function<void(AudioClipPtr)> onLoaded;
};

void ApplyVolume(Kind kind, float volume) {
    if (!HasDevice()) return;
    const int level = static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
    kind == Kind::Music ? Mix_VolumeMusic(level) : Mix_Volume(-1, level);
}

struct Mixer {
    // The device may outlive a run. Clips stop by themselves as they are freed.
    ~Mixer() {
        if (HasDevice()) Mix_HaltMusic();
        for (const Kind kind : {Kind::Effect, Kind::Music}) ApplyVolume(kind, 1);
    }

    std::list<PendingLoad> loads;
    // Each channel's last clip, kept so that it can play to its end, and the order in which it started.
    struct Channel {
        AudioClipPtr clip;
        std::uint64_t start = 0;
    };
    std::map<int, Channel> effects;
    std::uint64_t effectsStarted = 0;
    AudioClipPtr music;
    // Stopped music, kept while it fades out.
    AudioClipPtr fading;
    // The real time at which the music was, or would have been, at its beginning.
    double musicOrigin = 0;
    float effectVolume = 1, musicVolume = 1;
    Event<const std::string&> onPlay;
};

Mixer& State() {
    return PerRun<Mixer>();
}

}  // namespace

void Load(const Tracked& owner, std::string resource, Kind kind, std::function<void(AudioClipPtr)> onLoaded) {
    State().loads.push_back({BeginLoad(std::move(resource), kind), Bind(owner, std::move(onLoaded))});
}

void FinishLoads() {
    // Loads that the callbacks ask for wait for the next frame.
    std::list<PendingLoad>& loads = State().loads;
    std::list<PendingLoad> finished;
    for (auto next = loads.begin(); next != loads.end();) {
        const auto load = next++;
        if (load->clip.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            finished.splice(finished.end(), loads, load);
    }
    for (PendingLoad& load : finished) Guarded([&] { load.onLoaded(load.clip.get()); });
    if (State().fading && !Mix_PlayingMusic()) State().fading = nullptr;
}

void PlayEffect(const AudioClipPtr& clip) {
    if (!clip) return;
    if (clip->effect) {
        Mixer& mixer = State();
        int copies = 0, oldest = -1;
        for (const auto& [channel, playing] : mixer.effects) {
            if (playing.clip != clip || !Mix_Playing(channel) || Mix_FadingChannel(channel) == MIX_FADING_OUT) continue;
            ++copies;
            if (oldest < 0 || playing.start < mixer.effects.at(oldest).start) oldest = channel;
        }
        if (copies >= MostCopies) Mix_FadeOutChannel(oldest, CopyFadeOutMs);
        // When every channel is busy the oldest sound gives way.
        const int free = Mix_GroupAvailable(-1);
        const int channel = Mix_PlayChannel(free >= 0 ? free : Mix_GroupOldest(-1), clip->effect.get(), 0);
        if (channel >= 0) mixer.effects[channel] = {clip, ++mixer.effectsStarted};
    }
    State().onPlay(clip->name);
}

void StopEffects() {
    if (HasDevice()) Mix_HaltChannel(-1);
    State().effects.clear();
}

void PlayMusic(AudioClipPtr clip, bool isLoop, float startSeconds) {
    // Whatever still sounds gives way at once, also because the mixer would wait for a fade to end.
    if (HasDevice()) Mix_HaltMusic();
    State().fading = nullptr;
    State().music = nullptr;
    if (!clip) return;
    if (clip->music) {
        const double length = Mix_MusicDuration(clip->music.get());
        const double start = length > 0 ? std::fmod(std::max(startSeconds, 0.f), length) : 0;
        Mix_FadeInMusicPos(clip->music.get(), isLoop ? -1 : 1, MusicFadeInMs, start);
    }
    State().music = clip;
    State().musicOrigin = Time::Real() - startSeconds;
    State().onPlay(clip->name);
}

void StopMusic() {
    Mixer& mixer = State();
    if (HasDevice() && mixer.music && Mix_PlayingMusic() && Mix_FadingMusic() != MIX_FADING_OUT) {
        Mix_FadeOutMusic(MusicFadeOutMs);
        mixer.fading = mixer.music;
    } else if (HasDevice() && !mixer.fading) {
        Mix_HaltMusic();
    }
    mixer.music = nullptr;
}

AudioClipPtr MusicClip() {
    return State().music;
}

float MusicPosition() {
    const AudioClipPtr& clip = State().music;
    if (!clip) return 0;
    const double seconds = clip->music ? Mix_GetMusicPosition(clip->music.get()) : Time::Real() - State().musicOrigin;
    return static_cast<float>(std::max(seconds, 0.0));
}

void SetVolume(Kind kind, float volume) {
    (kind == Kind::Music ? State().musicVolume : State().effectVolume) = Clamp01(volume);
    ApplyVolume(kind, Volume(kind));
}

float Volume(Kind kind) {
    return kind == Kind::Music ? State().musicVolume : State().effectVolume;
}

Event<const std::string&>& OnPlay() {
    return State().onPlay;
}

}  // namespace Audio
}  // namespace loam
