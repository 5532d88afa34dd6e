/*
 * Grows plants from short rule texts and checks the bones and the mesh that come out. A test edits
 * m_Config, and the next Grow hands the plant a copy of it, so an edit shows only after another
 * Grow. The vertex counts add up from 10 for a node and 4 each for a terminal and a leaf.
 */
#include "battle/stage/Plant.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

class PlantTest : public EngineTest {
protected:
    const Mesh& Grow(int seed = 1) {
        m_Plant.SetConfig(std::make_shared<PlantConfig>(m_Config));
        m_Plant.SetRandomSeed(seed);
        m_Plant.GeneratePlant();
        return m_Renderer.GetMesh();
    }

    PlantConfig m_Config{.imgNodes = {Sprite::Find("scenery/meadow_branch")},
                         .imgLeaves = {Sprite::Find("scenery/meadow_leaf")},
                         .initiator = "F",
                         .ruleFs = {{1, "f[+f]f"}}};
    Plant& m_Plant =
        *Spawn(R"(<Object pos="3 0 2"><Plant meshRenderer="."/><SkinnedMeshRenderer/></Object>)").Get<Plant>();
    SkinnedMeshRenderer& m_Renderer = *m_Plant.GetObject().Get<SkinnedMeshRenderer>();
};

TEST_F(PlantTest, ABranchEndsInATerminalAndALeaf) {
    Grow();
    // Growing again must replace the first plant: the names count from 1 and none comes twice.
    const Mesh& mesh = Grow();
    std::string names;
    for (const Object* bone : m_Plant.BoneOrigin().Tree()) names += bone->Name() + " ";
    EXPECT_EQ(names, "origin Node_1 Node_2 Terminal_3 Leaf_4 Node_5 Terminal_6 Leaf_7 ");
    EXPECT_EQ(mesh.vertices.size(), 3u * 10 + 2 * 4 + 2 * 4);
    EXPECT_LT(glm::distance(m_Renderer.Bones()[2]->Position(), Vec3(3 - 0.171f, 0.97f, 2)), 1e-3f);

    // At rest, every bone leaves the mesh where the plant stands.
    for (size_t i = 0; i < mesh.bindPoses.size(); ++i) {
        // The mesh's point (1, 1, 1), on a plant at (3, 0, 2), belongs at (4, 1, 3).
        const Vec3 skinned = m_Renderer.Bones()[i]->LocalToWorld() * mesh.bindPoses[i] * Vec4(1);
        EXPECT_LT(glm::distance(skinned, Vec3(4, 1, 3)), 1e-4f) << i;
    }
}

TEST_F(PlantTest, ASeedRepeatsThePlant) {
    m_Config = *LoadRecord<PlantConfig>("Stage/Plants/meadow_sapling");
    // Copies, since Grow returns the renderer's own mesh and the next plant may change it.
    const Mesh first = Grow(5), drawn = Grow(0);
    EXPECT_EQ(Grow(5).vertices, first.vertices);
    EXPECT_NE(Grow(6).vertices, first.vertices);
    // Seed 0 gives another plant at each call.
    EXPECT_NE(Grow(0).vertices, drawn.vertices);
}

TEST_F(PlantTest, RulesAreChosenByTheirShare) {
    std::vector<PlantConfig::Rule> rules{{3, "a"}, {1, "b"}};
    PlantConfig::NormalizeRule(rules);
    // Weights 3 and 1 give shares that end at 0.75 and 1. A rate right on the limit still takes
    // the first rule, and one past the end takes the last.
    for (const auto& [rate, text] : {std::pair(0.f, "A"), {0.75f, "A"}, {0.76f, "B"}, {2, "B"}})
        EXPECT_EQ(PlantConfig::GetRule(rules, rate), text) << rate;
}

TEST_F(PlantTest, SparseConfigsGrowWhatTheyCan) {
    m_Config.ruleFs.clear();
    // The last text makes one node and two ends, 10 + 2 * 8 = 26; its stray signs add nothing.
    for (const auto& [initiator, vertices] : {std::pair("F", 18u), {"+", 8}, {"F[", 18}, {"[]G]F", 26}}) {
        m_Config.initiator = initiator;
        EXPECT_EQ(Grow().vertices.size(), vertices) << initiator;
    }
    m_Config.initiator = "F";
    m_Config.imgNodes.clear();
    EXPECT_EQ(Grow().vertices.size(), 4u);
    m_Config.generations = 0;
    EXPECT_TRUE(Grow().vertices.empty());
    EXPECT_TRUE(m_Plant.BoneOrigin().Children().empty());
}

}  // namespace
}  // namespace loam
