/*
 * Keeps a slot for each effect and each piece of music and fills it from background loads whose
 * callbacks store the clip. InitAudio starts the loads for all effects and the first pieces of
 * music; playing a piece that has no clip yet starts its load and leaves the playing to the
 * callback. The slots live in per-run storage, which loading, the readiness checks and playback
 * share.
 */
#include "framework/core/AppAudio.h"

#include <array>
#include <span>

#include "engine/anim/Animator.h"
#include "engine/core/PerRun.h"
#include "engine/time/Time.h"
#include "framework/core/SoundPlayer.h"

namespace loam {
namespace AppRes {
namespace {

const std::string SoundPath = "Sounds/";

// The position in the list is the id, so the names must stand in the order of Sound. The
// assertions below compare only the counts and do not notice two names that are swapped.
constexpr std::array SoundNames = {"SE/se_select",        "SE/se_decide",        "SE/se_cancel",
                                   "SE/se_focus",         "SE/se_miss",          "SE/se_itemget",
                                   "SE/se_coin",          "SE/se_cure",          "SE/se_register",
                                   "SE/se_achieve",       "SE/se_earn",          "SE/se_chest",
                                   "SE/se_hit",           "SE/se_hit_lite",      "SE/se_hit_sword",
                                   "SE/se_hit_arrow",     "SE/se_attack_sword",  "SE/se_shot_bow",
                                   "SE/se_shot_mag",      "SE/se_shot_mag_fire", "SE/se_shot_mag_lightning",
                                   "SE/se_shot_mag_wind", "SE/se_shot_mag_ice",  "SE/se_shot_mag_aura",
                                   "SE/se_break_grass",   "SE/se_break_stone",   "SE/se_break_papers",
                                   "SE/se_voice_dragon",  "SE/se_explosion",     "SE/se_dont_move",
                                   "SE/se_landing",       "SE/se_move1",         "SE/se_move2",
                                   "SE/se_move3",         "SE/jingle_victory",   "SE/jingle_failed"};
constexpr std::array BGMNames = {"BGM/home01_bgm", "BGM/play01_bgm", "BGM/boss01_bgm"};
static_assert(SoundNames.size() == static_cast<size_t>(Sound::Count));
static_assert(BGMNames.size() == static_cast<size_t>(BGM::Count));

constexpr size_t InMemoryCount = static_cast<size_t>(InMemoryLast) + 1;

struct Slot {
    AudioClipPtr clip;
    bool hasFinishedLoading = false;
    std::int64_t startedInFrame = -1;
};

// Pending loads hold references to these slots, so the arrays must stay in place until the
// callbacks have run.
struct Clips : Tracked {
    std::array<Slot, SoundNames.size()> sounds;
    std::array<Slot, BGMNames.size()> music;
};

// A negative id such as None (-1) turns into a huge unsigned index, so the one comparison rejects
// both ends.
template <class Id>
Slot* SlotOf(std::span<Slot> slots, Id id) {
    const auto index = static_cast<size_t>(id);
    return index < slots.size() ? &slots[index] : nullptr;
}

// A second call before the clip arrives starts a second load. The first clip to arrive is kept,
// but each call's onLoaded still runs.
void Load(Slot& slot, std::string resource, Audio::Kind kind, Action onLoaded = {}) {
    if (slot.clip) return;
    Audio::Load(PerRun<Clips>(), std::move(resource), kind, [&slot, onLoaded](AudioClipPtr clip) {
        if (!slot.clip) slot.clip = std::move(clip);
        slot.hasFinishedLoading = true;
        if (onLoaded) onLoaded();
    });
}

}  // namespace

// Unlike Play, this throws std::out_of_range for an id outside the list.
std::string ToResource(Sound sound) {
    return SoundPath + SoundNames.at(static_cast<size_t>(sound));
}

std::string ToResource(BGM bgm) {
    return SoundPath + BGMNames.at(static_cast<size_t>(bgm));
}

void InitAudio() {
    Clips& clips = PerRun<Clips>();
    for (size_t i = 0; i < clips.sounds.size(); ++i)
        Load(clips.sounds[i], ToResource(static_cast<Sound>(i)), Audio::Kind::Effect);
    for (size_t i = 0; i < InMemoryCount; ++i)
        Load(clips.music[i], ToResource(static_cast<BGM>(i)), Audio::Kind::Music);
}

bool IsReadySound() {
    return std::ranges::all_of(PerRun<Clips>().sounds, &Slot::hasFinishedLoading);
}

bool IsReadyBGM() {
    // The later pieces must stay out of this check: they have no load running until someone plays
    // them, so waiting for them could last forever.
    return std::ranges::all_of(std::span(PerRun<Clips>().music).first(InMemoryCount), &Slot::hasFinishedLoading);
}

bool IsReady(BGM bgm) {
    const Slot* slot = SlotOf(PerRun<Clips>().music, bgm);
    return slot && slot->clip;
}

void Play(Sound sound) {
    Slot* slot = SlotOf(PerRun<Clips>().sounds, sound);
    // The exchange stores this frame and yields the one before, so a second request in the same
    // frame finds them equal and is dropped. The initial -1 lets the first request through.
    if (slot && std::exchange(slot->startedInFrame, Time::Frame()) != Time::Frame())
        SoundPlayer::PlaySound(slot->clip, SoundPlayer::Track::SE);
}

void Play(BGM bgm, bool isLoop) {
    Slot* slot = SlotOf(PerRun<Clips>().music, bgm);
    if (!slot) return;
    // The request is taken now, not when the clip arrives. If another one is made during the load,
    // the numbers differ and the late clip stays in its slot unplayed.
    const auto play = [slot, isLoop, request = SoundPlayer::NewMusicRequest()] {
        if (request == SoundPlayer::MusicRequest()) SoundPlayer::PlaySound(slot->clip, SoundPlayer::Track::BGM, isLoop);
    };
    if (slot->clip)
        play();
    else
        Load(*slot, ToResource(bgm), Audio::Kind::Music, play);
}

}  // namespace AppRes

// Beside an Animator, plays the effects that its clips call for.
class AnimationSound : public Component, public AnimationListener {
public:
    void OnClipEvent(std::string_view call, int value) override {
        if (call == "PlaySound") AppRes::Play(static_cast<AppRes::Sound>(value));
    }
};

LOAM_REGISTER(AnimationSound);

}  // namespace loam
