/*
 * Simulates a one-dimensional wave over a ring of height buffers and bends the top edge of a strip
 * mesh to it. In each step Tick moves to the next buffer, computes it from the two before, then
 * lets the bodies that cross the surface overwrite some of its cells. DeformMesh then shows the
 * vertices of the previous job and starts a new one from the newest heights. ForceMovement is a
 * separate helper that pushes a body about.
 */
#include "battle/stage/WaterRWaver.h"

#include "engine/input/Input.h"

namespace loam {
namespace {

constexpr size_t BatchSize = 64, MostHits = 20;
// A step reads the two buffers before the one that it writes.
constexpr int LeastBuffers = 3;
constexpr float HeightMultiplier = 0.2f;

}  // namespace

LOAM_REGISTER(WaterRWaver);
LOAM_REGISTER(ForceMovement);

Mesh WaterRWaver::BuildMesh(int divisions) {
    divisions = std::max(divisions, 1);
    Mesh mesh;
    for (int i = 0; i <= divisions; ++i) {
        for (const float y : {0.f, 1.f}) {
            const Vec2 uv(static_cast<float>(i) / static_cast<float>(divisions), y);
            mesh.vertices.emplace_back(uv - 0.5f, 0);
            mesh.uvs[0].push_back(uv);
        }
        if (i == divisions) break;
        // Corners 0 and 1 are this column's bottom and top, 2 and 3 those of the next, which is
        // why the loop stops before the last column gets here.
        for (const int step : {0, 3, 1, 0, 2, 3}) mesh.triangles.push_back(static_cast<std::uint16_t>(2 * i + step));
    }
    return mesh;
}

void WaterRWaver::Setup() {
    // One column of vertices stands for each cell: a width of 3 at resolution 20 gives 60 cells
    // and so 59 divisions. DeformMesh relies on this match when it indexes the vertices by cell.
    const int cells = std::max(static_cast<int>(std::lrint(GetObject().LocalScale().x * m_Resolution)), 2);
    Mesh mesh = BuildMesh(cells - 1);
    m_Vertices = mesh.vertices;
    m_WaveBuffer.assign(std::max(m_BufferCount, LeastBuffers), std::vector<float>(cells));
    m_Renderer = GetObject().Get<MeshRenderer>();
    if (m_Renderer) m_Renderer->SetMesh(std::move(mesh));
}

void WaterRWaver::Tick() {
    const Vec2 size = GetObject().WorldScale();
    const Vec2 surface = Vec2(GetObject().Position()) + Vec2(0, size.y / 2), half(size.x / 2, 0);
    auto hits = Physics::LineCast2D(surface - half, surface + half, m_LayersToInteract);
    hits.resize(std::min(hits.size(), MostHits));

    for (int step = 0; step < m_WaveUpdateLoop; ++step) {
        m_CurrentBuffer = (m_CurrentBuffer + 1) % m_WaveBuffer.size();
        // The last deform job may still be reading this buffer. With 4 buffers, that happens on
        // the fourth step of a frame, when the ring comes round to it.
        if (m_CurrentBuffer == m_DeformedBuffer) m_DeformJob.Complete();
        UpdateBuffer();
        for (const Physics::Hit& hit : hits) Push(*hit.collider, surface, size.x);
    }
    DeformMesh();
}

void WaterRWaver::UpdateBuffer() {
    const auto before = [&](size_t steps) {
        // The size is added first because the index is unsigned: one step before buffer 0 of 4 is
        // (0 + 4 - 1) % 4 = 3.
        return std::span(m_WaveBuffer[(m_CurrentBuffer + m_WaveBuffer.size() - steps) % m_WaveBuffer.size()]);
    };
    const std::span<float> next = before(0), prev = before(1), prevPrev = before(2);
    m_WaveJob.Schedule(next.size(), BatchSize, [next, prev, prevPrev, this](size_t i) {
        const float left = i > 0 ? prev[i - 1] : 0, right = i + 1 < prev.size() ? prev[i + 1] : 0;
        // With a wave constant of 1, a lone cell at height 1 in still water drops to 0 and its two
        // neighbours rise to 0.998. Beyond either end the height counts as 0.
        next[i] = (2 * prev[i] - prevPrev[i] + (left + right - 2 * prev[i]) * m_WaveConstant) * m_Decay;
    });
    // Push writes to this buffer and the next step reads it, so the job must end here.
    m_WaveJob.Complete();
}

void WaterRWaver::Push(const Collider& collider, Vec2 surface, float width) {
    const RigidBody* body = collider.Body();
    const Vec2 center = Vec2(collider.Center()) - surface, half = collider.HalfSize();
    if (!body || half.x <= 0 || width <= 0) return;

    std::vector<float>& heights = m_WaveBuffer[m_CurrentBuffer];
    // Rounds down, also below zero, so a body centred past the left end gets a negative middle and
    // still reaches the cells it overlaps. On 80 cells over a width of 4, a body 0.5 right of the
    // middle with half width 0.5 covers cells 40 to 60.
    const auto cellAt = [&](float share) { return static_cast<int>(std::floor(share * std::ssize(heights))); };
    const int middle = cellAt(center.x / width + 0.5f), reach = cellAt(half.x / width);
    const Vec3 velocity = body->Velocity();
    for (int cell = std::max(middle - reach, 0); cell <= middle + reach && cell < std::ssize(heights); ++cell) {
        float height = velocity.y * m_InteractMultiplier / half.x;
        if (cell != middle) height += m_InteractHorizontalMultiplier * velocity.x * (cell < middle ? -2.f : 1.f);
        // Replaces the wave's height instead of adding to it, held between half the body's bottom
        // and half its top, measured from the surface.
        heights[cell] = std::clamp(height, (center.y - half.y) / 2, (center.y + half.y) / 2);
    }
}

void WaterRWaver::DeformMesh() {
    // The job writes m_Vertices, so it must end before they are handed over.
    m_DeformJob.Complete();
    if (m_Renderer) m_Renderer->SetVertices(m_Vertices);
    m_DeformedBuffer = m_CurrentBuffer;
    m_DeformJob.Schedule(Heights().size(), BatchSize, [heights = Heights(), this](size_t i) {
        m_Vertices[2 * i + 1].y = heights[i] * HeightMultiplier + 0.5f;
    });
}

void ForceMovement::Tick() {
    const auto held = [](Key key, Key other) { return Input::IsDown(key) || Input::IsDown(other) ? 1.f : 0.f; };
    const float horizontal = held(Key::D, Key::Right) - held(Key::A, Key::Left) + Input::Stick().x;
    m_UpdateForce.x = std::clamp(horizontal, -1.f, 1.f) * m_Power;

    // Keeps the key's last state, so holding Space jumps once.
    const bool wasJumpDown = std::exchange(m_WasJumpDown, Input::IsDown(Key::Space));
    if (!m_Body || wasJumpDown || !m_WasJumpDown) return;
    // Drops the vertical speed, so a jump is equally strong whether the body rises or falls.
    m_Body->SetVelocity(m_Body->Velocity() * Vec3(1, 0, 1));
    m_Body->AddImpulse({0, m_JumpForce, 0});
}

void ForceMovement::FixedTick() {
    if (m_Body) m_Body->AddForce(m_UpdateForce);
}

}  // namespace loam
