// One bone of a growing plant, and the piece of ribbon or the leaf that it adds to the plant's mesh. Points are in the
// plant's own space, so a plant may be turned and scaled like any object.
#pragma once

#include <vector>

#include "battle/stage/PlantConfig.h"
#include "engine/render/Mesh.h"

namespace loam {

struct PlantNode {
    enum class NodeType { Node, Origin, Terminal, Leaf };
    struct JointPoints {
        Vec3 right{0}, left{0};
    };

    // Moves the bone further along its own up axis.
    void SetGrowLength(float growLen);
    // Places this node's joint, and the bend at which each child leaves it. Parents go first.
    void SetNodeJointPoints(float scale);
    // Draws the piece's sprite from `random`. Throws std::length_error when the mesh outgrows its indices.
    void AppendTo(Mesh& mesh, const PlantConfig& config, XORandom& random) const;

    NodeType nodeType = NodeType::Node;
    // Its place among the bones, and its distance from the origin.
    int index = 0, depth = 0;
    PlantNode* parent = nullptr;
    std::vector<PlantNode*> childNodes;
    float growLength = 0, thickness = 0;
    Object* refTransform = nullptr;

    Vec3 posCurrent{0};
    Quat rotation;
    // At the node itself; then just past, at and just before its parent.
    JointPoints jointP, jointPUp, jointPBase, jointPDown;

private:
    void SetChildJointPoints(const JointPoints& jp, float scale);
    // The bone that many steps toward the origin, or the origin.
    int Ancestor(int steps) const;
    void AppendBranch(Mesh& mesh, const Rect& uv) const;
    void AppendLeaf(Mesh& mesh, const Sprite& sprite, const PlantConfig& config) const;
};

}  // namespace loam
