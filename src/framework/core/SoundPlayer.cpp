/*
 * Sends effects and music to Audio, and advances one per-run counter whenever the music starts or
 * stops, which makes any number noted earlier out of date.
 */
#include "framework/core/SoundPlayer.h"

#include "engine/core/PerRun.h"

namespace loam::SoundPlayer {
namespace {

struct Music {
    int request = 0;
};

}  // namespace

void PlaySound(const AudioClipPtr& clip, Track track, bool isLoop, float startTime) {
    // Returns before the counter moves, so a missing clip leaves the current music and any pending
    // request valid.
    if (!clip) return;
    if (track == Track::SE) return Audio::PlayEffect(clip);
    NewMusicRequest();
    Audio::PlayMusic(clip, isLoop, startTime);
}

void StopSound(Track track) {
    if (track == Track::SE) return Audio::StopEffects();
    NewMusicRequest();
    Audio::StopMusic();
}

void SetVolume(Track track, float volume) {
    Audio::SetVolume(track == Track::SE ? Audio::Kind::Effect : Audio::Kind::Music, volume);
}

int MusicRequest() {
    return PerRun<Music>().request;
}

int NewMusicRequest() {
    return ++PerRun<Music>().request;
}

}  // namespace loam::SoundPlayer
