// Emits sprites that face the view, in the world or below a Canvas; docs/engine.md explains the authored members.
// Particles are only for show, but the end of a system is not: a bullet or a board unit that waits for its particles
// to die lives as long as their random lifetimes. So each system draws from a stream of its own, seeded from the run's
// seed and the order in which systems were made, and what other systems play, or in what order they tick, never
// changes its particles or when it stops. Deactivating a system stops it and removes its particles without raising
// onStopped.
#pragma once

#include <cstdint>

#include "engine/render/Curves.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace loam {

class ParticleSystem : public Renderer {
public:
    // Whether particles move with the object, or stay where they were emitted.
    enum class Space { Local, World };

    // Starts emitting from the beginning; particles that are alive stay. It leaves a loop that is emitting as it is,
    // and goes on from where Simulate has paused.
    void Play();
    // Ends the emission. The system stops once its last particle has gone.
    void Stop();
    // Removes all particles.
    void Clear() { m_Particles.clear(); }
    // Shows the system as it is that long after its start, and pauses there.
    void Simulate(float seconds);

    bool IsPlaying() const { return m_State == State::Playing; }
    bool IsStopped() const { return m_State == State::Stopped; }
    int ParticleCount() const { return static_cast<int>(m_Particles.size()); }

    ParticleSystem();

    void Draw(DrawList& list) override;

    // The emission has ended and the last particle has gone.
    Event<> onStopped;

    LOAM_FIELDS(Renderer, m_PlayOnStart, m_Loop, m_Prewarm, m_Duration, m_Delay, m_Clock, m_Space, m_MaxParticles,
                m_Rate, m_Burst, m_Box, m_Radius, m_Direction, m_Speed, m_Gravity, m_Drag, m_Lifetime, m_Size,
                m_Rotation, m_Spin, m_Stretch, m_Sprites, m_Colors, m_SizeOverLife, m_ColorOverLife)

private:
    enum class State { Stopped, Playing, Paused };

    struct Burst {
        float time = 0;
        int count = 0;
        LOAM_RECORD_FIELDS(time, count)
    };
    struct Particle {
        Vec3 position, velocity;
        float age = 0, lifetime = 0, size = 0, rotation = 0, spin = 0;
        Color color;
        const Sprite* sprite = nullptr;
    };

    void Enabled() override;
    void Disabled() override;
    void LateTick() override;

    void Rewind();
    void FastForward(float seconds);
    void Advance(float seconds);
    void EmitDue(float seconds);
    // `ago` is how long before the end of the step, of `step` seconds, it was due.
    void Emit(float ago, float step);
    void Move(Particle& particle, float seconds, const Vec3& gravity) const;
    // In the particles' space.
    Vec3 Gravity() const;
    float Scale() const;
    float Pick(const Range& range);
    template <class T>
    T Pick(const std::vector<T>& choices);

    bool m_PlayOnStart = true, m_Loop = false, m_Prewarm = false;
    float m_Duration = 1, m_Delay = 0;
    Clock m_Clock = Clock::Scaled;
    Space m_Space = Space::Local;
    int m_MaxParticles = 500;
    float m_Rate = 0;
    std::vector<Burst> m_Burst;
    Vec3 m_Box{0};
    Range m_Radius, m_Direction{0, 360}, m_Speed;
    float m_Gravity = 0, m_Drag = 0;
    Range m_Lifetime{1}, m_Size{1}, m_Rotation, m_Spin;
    float m_Stretch = 0;
    std::vector<const Sprite*> m_Sprites;
    std::vector<Color> m_Colors;
    Curve<float> m_SizeOverLife{1};
    Curve<Color> m_ColorOverLife;

    State m_State = State::Stopped;
    bool m_IsEmitting = false;
    // Into the current round of the emission; negative during the delay.
    float m_Time = 0;
    // The part of a particle that the rate has gathered.
    float m_Owed = 0;
    // Where the object was at the last step, so that a moving emitter leaves no gaps.
    std::optional<Vec3> m_LastPosition;
    std::vector<Particle> m_Particles;
    // The system's own random numbers.
    std::uint64_t m_Chance = 0;
};

}  // namespace loam
