// A strip of water, as large as its object's scale, whose top edge follows a wave that crossing bodies stir up. It
// shapes the MeshRenderer beside it, one frame behind the wave. No buffer is written while a job still reads it.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Jobs.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"

namespace loam {

class WaterRWaver : public Component {
public:
    // The unit square in columns: vertex 2i is at the bottom and 2i + 1 above it.
    static Mesh BuildMesh(int divisions);

    // The newest heights, one for each of at least 2 cells. Only once it has started.
    std::span<const float> Heights() const { return m_WaveBuffer.at(m_CurrentBuffer); }

    LOAM_FIELDS(Component, m_Resolution, m_WaveConstant, m_Decay, m_InteractMultiplier, m_InteractHorizontalMultiplier,
                m_LayersToInteract, m_WaveUpdateLoop, m_BufferCount)

private:
    void Started() override { Setup(); }
    void Tick() override;

    void Setup();
    void UpdateBuffer();
    // `surface` is the middle of the top edge.
    void Push(const Collider& collider, Vec2 surface, float width);
    void DeformMesh();

    // Cells for each unit of width.
    float m_Resolution = 20;
    float m_WaveConstant = 1, m_Decay = 0.998f;
    float m_InteractMultiplier = 0.2f, m_InteractHorizontalMultiplier = 1;
    LayerMask m_LayersToInteract;
    // Wave steps in each frame.
    int m_WaveUpdateLoop = 0;
    int m_BufferCount = 4;

    Handle<MeshRenderer> m_Renderer;
    // A ring of heights.
    std::vector<std::vector<float>> m_WaveBuffer;
    size_t m_CurrentBuffer = 0, m_DeformedBuffer = 0;
    std::vector<Vec3> m_Vertices;
    // After the buffers, so that they end before those do.
    ParallelJob m_WaveJob, m_DeformJob;
};

// Drives the rigid body beside it with the keys or the stick, for trying out water.
class ForceMovement : public Component {
public:
    LOAM_FIELDS(Component, m_Power, m_JumpForce)

private:
    void Started() override { m_Body = GetObject().Get<RigidBody>(); }
    void Tick() override;
    void FixedTick() override;

    float m_Power = 15, m_JumpForce = 8;
    Handle<RigidBody> m_Body;
    Vec3 m_UpdateForce{0};
    bool m_WasJumpDown = false;
};

}  // namespace loam
