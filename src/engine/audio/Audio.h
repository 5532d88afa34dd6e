// Overlapping effects and one music track. Without a sound device everything here still works, in silence: clips
// load, and the track keeps its clip and its position. A silent load reads nothing and takes exactly one frame.
// The program makes the game heard by holding an AudioDevice.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace loam {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

namespace Audio {

// An effect is decoded when it loads; music is decoded while it plays, from its file where it has one.
enum class Kind { Effect, Music };

// Reads the resource off the main thread, and calls back on it in a later frame; with null when that failed.
void Load(const Tracked& owner, std::string resource, Kind kind, std::function<void(AudioClipPtr)> onLoaded);

void PlayEffect(const AudioClipPtr& clip);
void StopEffects();
// Replaces the track's clip.
void PlayMusic(AudioClipPtr clip, bool isLoop, float startSeconds = 0);
void StopMusic();
AudioClipPtr MusicClip();
float MusicPosition();

// From 0 to 1. It also applies to what is playing.
void SetVolume(Kind kind, float volume);
float Volume(Kind kind);

// Raised with the resource name of everything that starts to play.
Event<const std::string&>& OnPlay();

// For the Engine: calls back for the loads that have finished.
void FinishLoads();

}  // namespace Audio
}  // namespace loam
