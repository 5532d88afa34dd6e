/*
 * Plays one named state at a time over a shared skeleton. The player is built on first use: it
 * binds the clips of its sets, then starts the auto-play state. Starting a state sets its time,
 * its place in the events and the blend, but moves no object; the next AnimationTick advances the
 * time, shows the pose and then raises the events that have come due.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/Skeleton.h"

namespace loam {

LOAM_REGISTER(Animator);

struct Animator::Player {
    struct State {
        bool IsDone() const { return !clip->isLoop && seconds >= clip->length; }

        std::string name;
        const AnimationClip* clip = nullptr;
        std::vector<Skeleton::Channel> channels;
        float speed = 1;
        // Counts on through the laps of a loop.
        double seconds = 0;
    };

    State* Find(std::string_view name) {
        const auto found = states.find(name);
        return found == states.end() ? nullptr : &found->second;
    }

    // The state and its channels refer to the clip's own data, so the clip must outlive them. A
    // replaced state keeps its speed and its seconds.
    void SetClip(std::string_view name, const AnimationClip& clip, const Object& root) {
        State& state = states[std::string(name)];
        state.name = name;
        state.clip = &clip;
        state.channels = skeleton.Bind(clip, root);
    }

    void Start(std::string_view name, float normalizedStart, float blendSeconds) {
        State* state = Find(name);
        if (!state) return;
        current = state;
        const AnimationClip& clip = *state->clip;
        state->seconds = (clip.isLoop ? std::max(normalizedStart, 0.f) : Clamp01(normalizedStart)) * clip.length;
        // Take a loop of length 2 with events at 0.5, 1 and 1.8, started at 1.5: seconds is 3, and
        // the count begins at 3, the first event of lap 1. The loop below skips that one, at 2.5,
        // and stops at 4, whose time of 3 is not before the start, so it is still raised.
        nextEvent = clip.isLoop ? static_cast<size_t>(state->seconds / clip.length) * clip.events.size() : 0;
        while (DueEvent() && EventTime() < state->seconds) ++nextEvent;
        blendLength = blendSeconds;
        blended = 0;
        hasAdvanced = false;
        skeleton.BeginBlend();
    }

    // Divides by the number of events, so there must be some; DueEvent checks that first.
    double EventTime() const {
        const AnimationClip& clip = *current->clip;
        const size_t lap = nextEvent / clip.events.size();
        return static_cast<double>(lap) * clip.length + clip.events[nextEvent % clip.events.size()].time;
    }

    const AnimationClip::Cue* DueEvent() const {
        const auto& events = current->clip->events;
        if (events.empty() || (!current->clip->isLoop && nextEvent >= events.size())) return nullptr;
        // Events are taken in list order, so one that is not yet due holds back those after it.
        return EventTime() <= current->seconds ? &events[nextEvent % events.size()] : nullptr;
    }

    Skeleton skeleton;
    NameMap<State> states;
    State* current = nullptr;
    // Counts on through the laps of a loop.
    size_t nextEvent = 0;
    float blendLength = 0, blended = 0;
    // Whether the current state has been advanced since it was started.
    bool hasAdvanced = false;
};

Animator::Animator() = default;
Animator::~Animator() = default;

Animator::Player& Animator::GetPlayer() const {
    if (m_Player) return *m_Player;
    m_Player = std::make_unique<Player>();
    for (const ClipSet* set : m_Clips)
        for (const auto& [state, clip] : set->states) m_Player->SetClip(state, clip, GetObject());
    m_Player->Start(m_AutoPlay, 0, 0);
    return *m_Player;
}

bool Animator::HasState(std::string_view state) const {
    return GetPlayer().Find(state);
}

std::vector<std::string> Animator::States() const {
    std::vector<std::string> names;
    for (const auto& [name, state] : GetPlayer().states) names.push_back(name);
    return names;
}

void Animator::SetClip(std::string_view state, const AnimationClip& clip) {
    // Read before the clip is replaced, since it depends on the old length: 1 s into a 2 s clip is
    // 0.5, which goes on at 2 s in a 4 s clip.
    const float progress = NormalizedTime(state);
    GetPlayer().SetClip(state, clip, GetObject());
    if (CurrentState() == state) Play(state, progress);
}

float Animator::Length(std::string_view state) const {
    const Player::State* found = GetPlayer().Find(state);
    return found ? found->clip->length : 0;
}

float Animator::Speed(std::string_view state) const {
    const Player::State* found = GetPlayer().Find(state);
    return found ? found->speed : 0;
}

void Animator::SetSpeed(std::string_view state, float speed) {
    // The event counter only moves forward, so time may stand still but not run backwards.
    if (Player::State* found = GetPlayer().Find(state)) found->speed = std::max(speed, 0.f);
}

float Animator::NormalizedTime(std::string_view state) const {
    const Player::State* found = GetPlayer().Find(state);
    return found ? static_cast<float>(found->seconds / found->clip->length) : 0;
}

void Animator::Play(std::string_view state, float normalizedStart) {
    GetPlayer().Start(state, normalizedStart, 0);
}

void Animator::CrossFade(std::string_view state, float seconds) {
    GetPlayer().Start(state, 0, seconds);
}

void Animator::Stop() {
    GetPlayer().current = nullptr;
    // Without channels every bone wants its rest pose.
    if (IsEnabled()) m_Player->skeleton.Show({}, 0, 1);
}

void Animator::Stop(std::string_view state) {
    if (CurrentState() == state) Stop();
}

std::string_view Animator::CurrentState() const {
    return GetPlayer().current ? std::string_view(m_Player->current->name) : std::string_view();
}

bool Animator::IsPlaying() const {
    return GetPlayer().current && !m_Player->current->IsDone();
}

void Animator::AnimationTick() {
    Player& player = GetPlayer();
    if (!player.current) return;
    Player::State& state = *player.current;
    const double length = state.clip->length;
    const float delta = Time::Delta(m_Clock);
    state.seconds += delta * state.speed;
    // Landing exactly on the end makes an event placed there due.
    if (state.IsDone()) state.seconds = length;
    // Not scaled by the state's speed, so a fade lasts equally long at any speed.
    player.blended += delta;
    player.hasAdvanced = true;

    const double seconds = state.clip->isLoop ? std::fmod(state.seconds, length) : state.seconds;
    // A blend length of 0 gives full weight at once, and is never divided by.
    const float weight = player.blended < player.blendLength ? player.blended / player.blendLength : 1;
    player.skeleton.Show(state.channels, static_cast<float>(seconds), weight);
    RaiseEvents();
}

void Animator::RaiseEvents() {
    // A listener may start a state, whose events then wait for the next frame, or stop or destroy the animator.
    Player& player = *m_Player;
    while (IsActiveAndEnabled() && player.current && player.hasAdvanced) {
        const AnimationClip::Cue* event = player.DueEvent();
        if (!event) return;
        // Counted before the listeners are called, since one of them may start a state and so set
        // the counter anew.
        ++player.nextEvent;
        for (AnimationListener* listener : GetObject().GetAll<AnimationListener>())
            if (!IsDestroyed()) Guarded([&] { listener->OnClipEvent(event->call, event->value); });
    }
}

}  // namespace loam
