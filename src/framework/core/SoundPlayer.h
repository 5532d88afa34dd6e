// The two tracks that all sound goes through: effects, which overlap, and one piece of music.
#pragma once

#include "engine/audio/Audio.h"

namespace loam::SoundPlayer {

enum class Track { SE, BGM };

// A missing clip plays nothing. Looping and the start time apply to music only.
void PlaySound(const AudioClipPtr& clip, Track track, bool isLoop = false, float startTime = 0);
// Stopping the music also drops a piece that was asked for and is still loading.
void StopSound(Track track);
void SetVolume(Track track, float volume);

// Counts every start and stop of the music, so that a piece that arrives late can tell whether it is still wanted.
int MusicRequest();
int NewMusicRequest();

}  // namespace loam::SoundPlayer
