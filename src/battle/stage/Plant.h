// Grows bones and a skinned mesh from its config when it starts. The same seed always grows the same plant; seed 0
// draws a new one each time.
#pragma once

#include <memory>

#include "battle/stage/PlantConfig.h"
#include "engine/render/Mesh.h"

namespace loam {

class Plant : public Component {
public:
    void SetConfig(std::shared_ptr<const PlantConfig> config) { m_Config = std::move(config); }
    void SetRandomSeed(int seed) { m_RandomSeed = seed; }
    // The root bone, made under the plant unless one is authored.
    Object& BoneOrigin();

    // Replaces the bones and the mesh. Without a config it does nothing.
    void GeneratePlant();
    void ReleaseMesh();
    // All but the root bone.
    void ReleaseBones();

    LOAM_FIELDS(Component, m_Config, m_RandomSeed, m_BoneOrigin, m_MeshRenderer)

private:
    void Started() override { GeneratePlant(); }

    std::shared_ptr<const PlantConfig> m_Config;
    int m_RandomSeed = 0;
    Handle<Object> m_BoneOrigin;
    // A skinned one also gets the bones.
    Handle<MeshRenderer> m_MeshRenderer;
};

}  // namespace loam
