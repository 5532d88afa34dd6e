// Sounds and music by id. Clips load in the background and stay for the run. An id out of range does nothing.
#pragma once

#include <string>

namespace loam::AppRes {

enum class Sound {
    None = -1,
    Select,
    Decide,
    Cancel,
    Focus,
    Miss,
    ItemGet,
    Coin,
    Cure,
    Register,
    Achieve,
    Earn,
    Chest,
    Hit,
    HitLite,
    HitSword,
    HitArrow,
    AttackSword,
    ShotBow,
    ShotMagic,
    ShotMagicFire,
    ShotMagicLightning,
    ShotMagicWind,
    ShotMagicIce,
    ShotMagicAura,
    BreakGrass,
    BreakStone,
    BreakPapers,
    VoiceDragon,
    Explosion,
    DontMove,
    Landing,
    Move,
    Move2,
    Move3,
    JingleVictory,
    JingleFaled,
    Count
};

// The pieces up to InMemoryLast load at start-up, the others when they are first played.
enum class BGM { Home, Battle01, Boss01, Count };
inline constexpr BGM InMemoryLast = BGM::Home;

void InitAudio();
// Whether the start-up loads have finished. A clip that failed counts as finished.
bool IsReadySound();
bool IsReadyBGM();
bool IsReady(BGM bgm);

// One effect starts at most once a frame, and not at all before its clip has arrived.
void Play(Sound sound);
// A piece that has to load first plays only if nothing else has been asked of the music track since.
void Play(BGM bgm, bool isLoop = false);

// The resource behind an id, which must be in range.
std::string ToResource(Sound sound);
std::string ToResource(BGM bgm);

}  // namespace loam::AppRes
