/*
 * Turns the config's string into bones and a mesh. GeneratePlant draws the string, clears the old
 * plant, lets Growth read the string into a tree of nodes with a bone each, then has every node
 * add its part to the mesh. One random generator runs through all these stages, so adding,
 * dropping or reordering a draw changes what a given seed grows. Nodes, bones and bind poses share
 * one order, which ties each bone to its bind pose.
 */
#include "battle/stage/Plant.h"

#include <deque>
#include <limits>

#include <fmt/core.h>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/stage/PlantNode.h"

namespace loam {
namespace {

using NodeType = PlantNode::NodeType;

// Reads a string as turtle commands and makes a bone for every step.
class Growth {
public:
    // The first node stands for the root bone, which exists already, so that the first step has a
    // parent.
    Growth(const PlantConfig& config, XORandom& random, Object& origin) : m_Config(config), m_Random(random) {
        PlantNode& node = m_Nodes.emplace_back();
        node.nodeType = NodeType::Origin;
        node.thickness = config.thickness;
        node.refTransform = &origin;
    }

    // Parents come before their children.
    const std::deque<PlantNode>& CreateNodes(std::string_view dna) {
        DecodeNodes(&m_Nodes.front(), dna, Vec3(0));
        // Needs the greatest depth, so it waits until the whole string is read. With tipScale 0.5
        // and a deepest terminal at 4, each level takes off 0.125: depth 2 is scaled by 0.75 and
        // that terminal by 0.5.
        const float depthScale = m_MaxDepth > 0 ? (1 - m_Config.tipScale) / static_cast<float>(m_MaxDepth) : 0;
        for (PlantNode& node : m_Nodes) node.SetNodeJointPoints(1 - depthScale * static_cast<float>(node.depth));
        return m_Nodes;
    }

private:
    // Takes one branch off the front of `dna`.
    void DecodeNodes(PlantNode* parent, std::string_view& dna, Vec3 angle) {
        while (!dna.empty()) {
            const char command = dna.front();
            dna.remove_prefix(1);
            // Leaves the loop rather than the method, so that the end of the branch still gets its
            // terminal and leaf.
            if (command == ']') break;
            if (command == '+' || command == '-') {
                // One draw serves all three axes, so they vary together. From 10 to 30 degrees, a
                // draw of 0.25 turns by 15.
                const Vec3 turn = Lerp(m_Config.angleMin, m_Config.angleMax, m_Random.Range(0.f, 1.f));
                // glm::mod wraps into 0 to 360, so -20 becomes 340.
                angle = glm::mod(command == '+' ? angle + turn : angle - turn, 360.f);
            } else if (command == 'F' || command == 'G') {
                // Turns add up until a step uses them. The angle then restarts at zero, because
                // the new bone's rotation is relative to its parent's.
                parent = &AddNode(*parent, NodeType::Node, std::exchange(angle, Vec3(0)));
                parent->SetGrowLength(Lerp(m_Config.distMin, m_Config.distMax, m_Random.Range(0.f, 1.f)));
            } else if (command == '[') {
                // The branch takes the pending turn, and the outer line goes on straight from the
                // same parent. `dna` is shared by reference, so reading resumes after the closing
                // bracket. "F[+F]F" makes step 1, the branch as 2 with terminal 3 and leaf 4, then
                // step 5 on step 1, with terminal 6 and leaf 7.
                DecodeNodes(parent, dna, std::exchange(angle, Vec3(0)));
            }
        }
        // Only a node without children gets a tip, so "F[+F]" has one at the end of the branch and
        // none on the first step.
        if (!parent->childNodes.empty()) return;
        PlantNode& terminal = AddNode(*parent, NodeType::Terminal, Vec3(0));
        m_MaxDepth = std::max(m_MaxDepth, terminal.depth);
        AddNode(terminal, NodeType::Leaf, Vec3(0));
    }

    PlantNode& AddNode(PlantNode& parent, NodeType type, const Vec3& angle) {
        PlantNode& node = m_Nodes.emplace_back();
        node.nodeType = type;
        // The node's place in m_Nodes, and so also that of its bone and bind pose.
        node.index = static_cast<int>(m_Nodes.size()) - 1;
        node.depth = parent.depth + 1;
        node.parent = &parent;
        node.thickness = m_Config.thickness;
        node.refTransform = &Object::Create(fmt::format("{}_{}", EnumName(type), node.index), parent.refTransform);
        node.refTransform->SetLocalRotation(FromEuler(angle));
        parent.childNodes.push_back(&node);
        return node;
    }

    const PlantConfig& m_Config;
    XORandom& m_Random;
    // A deque, because nodes point to each other and emplace_back must not move those already
    // made.
    std::deque<PlantNode> m_Nodes;
    int m_MaxDepth = 0;
};

}  // namespace

LOAM_REGISTER(Plant);

Object& Plant::BoneOrigin() {
    if (!m_BoneOrigin) m_BoneOrigin = &Object::Create("origin", &GetObject());
    return *m_BoneOrigin;
}

void Plant::GeneratePlant() {
    if (!m_Config) return;
    XORandom random(m_RandomSeed != 0 ? m_RandomSeed : XORandom::RandRange(0, std::numeric_limits<int>::max()));
    const std::string dna = m_Config->GenerateDNA(random);
    ReleaseBones();
    ReleaseMesh();
    // An empty string leaves the plant bare, as the old bones and mesh are already released.
    if (dna.empty()) return;

    Growth growth(*m_Config, random, BoneOrigin());
    Mesh mesh;
    std::vector<Handle<Object>> bones;
    for (const PlantNode& node : growth.CreateNodes(dna)) {
        node.AppendTo(mesh, *m_Config, random);
        bones.emplace_back(node.refTransform);
        // The inverse of the bone's rest pose: it subtracts the position, then undoes the
        // rotation. An unturned bone at (0, 2, 0) takes the point (0, 3, 0) to (0, 1, 0).
        mesh.bindPoses.push_back(glm::translate(glm::mat4_cast(glm::conjugate(node.rotation)), -node.posCurrent));
    }
    if (!m_MeshRenderer) return;
    m_MeshRenderer->SetMesh(std::move(mesh));
    if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(m_MeshRenderer.Get())) skinned->SetBones(std::move(bones));
}

void Plant::ReleaseMesh() {
    if (m_MeshRenderer) m_MeshRenderer->SetMesh({});
}

// The loop needs Destroy to take the child out of Children() at once.
void Plant::ReleaseBones() {
    while (m_BoneOrigin && !m_BoneOrigin->Children().empty()) m_BoneOrigin->Children().back()->Destroy();
}

}  // namespace loam
