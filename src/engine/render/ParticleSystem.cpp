/*
 * Makes, moves and paints the particles of one system. While the state is Playing, LateTick calls
 * Advance, which moves the living particles, drops the dead and has EmitDue make those that fell
 * due within the step; Emit then places each as if it had been made at its exact moment. Rewind
 * sets the emission back to its start, and an empty m_LastPosition marks that no step has run
 * since. The random picks share m_Chance, so their order decides what comes out.
 */
#include "engine/render/ParticleSystem.h"

#include <optional>

#include "engine/core/Environment.h"
#include "engine/core/PerRun.h"

namespace loam {
namespace {

constexpr float SimulationStep = 1 / 30.f;
// A round must have some length, or EmitDue would never leave its loop for a looping system whose
// duration is 0.
constexpr float ShortestRound = 0.01f;

// Systems made so far in the run.
struct Made {
    std::uint64_t count = 0;
};

std::uint64_t Mix(std::uint64_t bits) {
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    return bits ^ bits >> 31;
}

// The next number of a stream that steps its state by the golden ratio and mixes it.
std::uint64_t Next(std::uint64_t& state) {
    return Mix(state += 0x9e3779b97f4a7c15);
}

Vec2 Heading(float degrees) {
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

}  // namespace

LOAM_REGISTER(ParticleSystem);

// The seed fills the upper half and the count the lower: the third system under seed 1 starts from
// Mix(0x100000002).
ParticleSystem::ParticleSystem() : m_Chance(Mix(std::uint64_t{Env().randomSeed} << 32 ^ PerRun<Made>().count++)) {}

// The top 24 bits, which a float holds exactly, make a fraction from 0 up to but not including 1;
// 0x800000 gives 0.5.
float ParticleSystem::Pick(const Range& range) {
    return Lerp(range.min, range.max, static_cast<float>(Next(m_Chance) >> 40) * 0x1p-24f);
}

template <class T>
T ParticleSystem::Pick(const std::vector<T>& choices) {
    return choices.empty() ? T() : choices[Next(m_Chance) % choices.size()];
}

void ParticleSystem::Enabled() {
    if (m_PlayOnStart) Play();
}

void ParticleSystem::Disabled() {
    m_State = State::Stopped;
    m_IsEmitting = false;
    Clear();
}

void ParticleSystem::Play() {
    if (m_State != State::Paused && !(m_Loop && m_IsEmitting)) Rewind();
    m_State = State::Playing;
}

void ParticleSystem::Stop() {
    m_IsEmitting = false;
    // LateTick skips a paused system, so its particles would never die. They are dropped here at
    // once, without onStopped.
    if (m_State == State::Paused) Disabled();
    if (!IsActiveAndEnabled()) m_State = State::Stopped;
}

void ParticleSystem::Simulate(float seconds) {
    Clear();
    Rewind();
    FastForward(seconds);
    m_State = State::Paused;
}

void ParticleSystem::Rewind() {
    m_IsEmitting = true;
    m_Time = -m_Delay;
    m_Owed = 0;
    m_LastPosition.reset();
}

void ParticleSystem::FastForward(float seconds) {
    const int steps = static_cast<int>(std::ceil(seconds / SimulationStep));
    for (int i = 0; i < steps; ++i) Advance(seconds / static_cast<float>(steps));
}

void ParticleSystem::LateTick() {
    if (!IsPlaying()) return;
    // This happens once after a Rewind, as the first step sets m_LastPosition.
    if (m_Prewarm && m_IsEmitting && !m_LastPosition) FastForward(m_Lifetime.max);
    Advance(Time::Delta(m_Clock));
    if (m_IsEmitting || !m_Particles.empty()) return;
    // Set before the event, so that a handler's call to Play is not overwritten.
    m_State = State::Stopped;
    onStopped();
}

void ParticleSystem::Advance(float seconds) {
    if (seconds <= 0) return;
    const Vec3 gravity = Gravity();
    for (Particle& particle : m_Particles) Move(particle, seconds, gravity);
    // The dead go first, which makes room under m_MaxParticles. New particles come after the
    // moves, as Emit moves them itself.
    std::erase_if(m_Particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    EmitDue(seconds);
    m_LastPosition = GetObject().Position();
}

void ParticleSystem::EmitDue(float seconds) {
    const float duration = std::max(m_Duration, ShortestRound);
    float left = seconds;
    // One turn for each round of the emission that the step touches.
    while (m_IsEmitting && left > 0) {
        // With a duration of 1, a step of 0.2 from 0.9 runs to 1; a loop then spends the other 0.1
        // from 0 in a second turn.
        const float from = m_Time, end = from + left, to = std::min(end, duration);
        for (const auto& [time, count] : m_Burst)
            for (int i = 0; time >= from && time < to && i < count; ++i) Emit(end - time, seconds);
        // Time within the delay does not count. At a rate of 10, 2.5 owed emits one particle due
        // 0.15 s before `to` and one 0.05 s before it, and keeps 0.5.
        m_Owed += m_Rate * std::max(to - std::max(from, 0.f), 0.f);
        while (m_Owed >= 1) Emit(end - to + --m_Owed / m_Rate, seconds);

        left = end - to;
        m_Time = to < duration ? to : 0;
        m_IsEmitting = m_Loop || to < duration;
    }
}

void ParticleSystem::Emit(float ago, float step) {
    if (ParticleCount() >= m_MaxParticles) return;
    const Vec3 heading(Heading(Pick(m_Direction)), 0);
    const Range half{-0.5f, 0.5f};
    // The braces fix the order of the picks from left to right, which keeps the stream repeatable.
    Particle particle{.position = m_Box * Vec3{Pick(half), Pick(half), Pick(half)},
                      .velocity = heading * Pick(m_Speed),
                      .lifetime = Pick(m_Lifetime),
                      .size = Pick(m_Size),
                      .rotation = Pick(m_Rotation),
                      .spin = Pick(m_Spin),
                      .color = Pick(m_Colors),
                      .sprite = Pick(m_Sprites)};
    particle.position += heading * Pick(m_Radius);
    if (m_Space == Space::World) {
        const Object& emitter = GetObject();
        // A particle due halfway through the step starts halfway between the last position and
        // this one.
        const Vec3 back = m_LastPosition.value_or(emitter.Position()) - emitter.Position();
        particle.position = emitter.TransformPoint(particle.position) + back * Clamp01(ago / step);
        particle.velocity = emitter.LocalToWorld() * Vec4(particle.velocity, 0);
    }
    Move(particle, ago, Gravity());
    if (particle.age < particle.lifetime) m_Particles.push_back(particle);
}

void ParticleSystem::Move(Particle& particle, float seconds, const Vec3& gravity) const {
    const Vec3 before = particle.velocity;
    // Dividing, rather than subtracting, means that drag cannot reverse the motion however long
    // the step: without gravity, a drag of 2 over 0.5 s turns 10 into 5.
    particle.velocity = (before + gravity * seconds) / (1 + m_Drag * seconds);
    particle.position += (before + particle.velocity) * (seconds / 2);
    particle.rotation += particle.spin * seconds;
    particle.age += seconds;
}

Vec3 ParticleSystem::Gravity() const {
    const Vec3 down(0, -m_Gravity, 0);
    if (m_Gravity == 0) return down;
    // World velocities carry the object's scale, so gravity must too. Local gravity is only
    // turned, as Draw applies the scale.
    return m_Space == Space::World ? down * Scale() : glm::conjugate(GetObject().Rotation()) * down;
}

float ParticleSystem::Scale() const {
    return glm::length(Vec3(GetObject().LocalToWorld()[0]));
}

void ParticleSystem::Draw(DrawList& list) {
    if (m_Particles.empty()) return;
    const View& view = list.GetView();
    const Mat4 toWorld = m_Space == Space::World ? Mat4(1) : GetObject().LocalToWorld();
    const float scale = Scale();
    const Sprite square{.size = {1, 1}};
    const Color color = GetColor();

    // All share the material, so only a change of texture needs a word to the list.
    std::optional<const Texture*> used;
    for (const Particle& particle : m_Particles) {
        const Sprite& sprite = particle.sprite ? *particle.sprite : square;
        const float life = particle.age / particle.lifetime;
        Vec2 size = sprite.size / sprite.size.x * particle.size * m_SizeOverLife.At(life) * scale;
        Vec2 across = Heading(particle.rotation);
        if (m_Stretch > 0) {
            const Vec3 velocity = toWorld * Vec4(particle.velocity, 0);
            const Vec2 seen(glm::dot(velocity, view.right), glm::dot(velocity, view.up));
            // For a flight to the right, way is (1, 0) and across (0, 1), which lays the height
            // along the flight. Without motion across the view the particle's rotation stays.
            if (const Vec2 way = Normalized(seen); way != Vec2(0)) across = {-way.y, way.x};
            size.y += glm::length(seen) * m_Stretch;
        }
        const Mat4 facing(Vec4(view.right * across.x + view.up * across.y, 0),
                          Vec4(view.up * across.x - view.right * across.y, 0), Vec4(0),
                          toWorld * Vec4(particle.position, 1));
        if (used != sprite.texture) {
            used = sprite.texture;
            list.Use(GetMaterial(), sprite.texture);
        }
        list.AddQuad(facing, {-sprite.pivot * size, size}, sprite.uv,
                     color * particle.color * m_ColorOverLife.At(life));
    }
}

}  // namespace loam
