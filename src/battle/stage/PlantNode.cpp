/*
 * Places a plant's joints and turns each bone into quads of a skinned ribbon or a leaf.
 * SetNodeJointPoints hands position and rotation from a node to its direct children; AppendTo
 * later reads the joints of the node and of its parent, so both must be placed before the piece is
 * added. Ribbon and leaf alike are built by AddRung, which adds a pair of vertices, and JoinRungs,
 * which ties the newest two pairs together.
 */
#include "battle/stage/PlantNode.h"

#include <limits>

namespace loam {
namespace {

// How much of the parent's turn the ribbon has just past a joint, and just before it.
constexpr float RateUp = 0.25f, RateDown = 0.75f;
// From the top of the branch's sprite.
constexpr float UVTop = 0.1f, UVBottom = 0.9f;

BoneWeight Weight(int bone) {
    return {{bone}, {1}};
}

BoneWeight Weight(int bone, float share, int otherBone) {
    return {{bone, otherBone}, {share, 1 - share}};
}

// Adds two vertices across the ribbon, `down` of the way from the sprite's top.
void AddRung(Mesh& mesh, const PlantNode::JointPoints& points, const Rect& uv, float down, const BoneWeight& weight) {
    // The second new vertex gets the index size + 1, which must fit in 16 bits: a mesh of 65534
    // vertices still takes a rung, one of 65536 does not.
    if (mesh.vertices.size() + 1 > std::numeric_limits<std::uint16_t>::max())
        throw std::length_error("the plant has too many vertices");
    const float v = Lerp(uv.Max().y, uv.min.y, down);
    mesh.vertices.insert(mesh.vertices.end(), {points.left, points.right});
    mesh.uvs[0].insert(mesh.uvs[0].end(), {{uv.min.x, v}, {uv.Max().x, v}});
    mesh.boneWeights.insert(mesh.boneWeights.end(), 2, weight);
}

// Fills the space between the last two rungs.
void JoinRungs(Mesh& mesh) {
    // Needs two rungs in the mesh, or the subtraction wraps. The left vertex comes first in each
    // rung, so 0 and 1 are the upper pair, 2 and 3 the lower.
    const size_t first = mesh.vertices.size() - 4;
    for (const size_t step : {0, 1, 2, 1, 3, 2}) mesh.triangles.push_back(static_cast<std::uint16_t>(first + step));
}

}  // namespace

void PlantNode::SetGrowLength(float growLen) {
    // The argument is added to the length, but the position is set afresh from the total, so an
    // earlier local position is lost.
    growLength += growLen;
    refTransform->SetLocalPosition(refTransform->LocalRotation() * Vec3(0, growLength, 0));
}

void PlantNode::SetNodeJointPoints(float scale) {
    if (!parent) {
        posCurrent = refTransform->LocalPosition();
        rotation = refTransform->LocalRotation();
    }
    const Vec3 across = rotation * Vec3(thickness * scale, 0, 0);
    jointP = {posCurrent + across, posCurrent - across};
    // This goes one level down, and a node with a parent never works out its own place, so the
    // caller has to visit each node that has children.
    for (PlantNode* child : childNodes) {
        child->posCurrent = posCurrent + rotation * child->refTransform->LocalPosition();
        child->rotation = rotation * child->refTransform->LocalRotation();
        child->SetChildJointPoints(jointP, scale);
    }
}

void PlantNode::SetChildJointPoints(const JointPoints& jp, float scale) {
    jointPUp = jointPBase = jointPDown = jp;
    // Next to the origin all three pairs stay on the parent's joint, so the bend there has no
    // length.
    if (depth < 2) return;
    const auto at = [&](float x, float y, float rate) {
        const Vec3 arm = Vec3(x, y, 0) * thickness * scale;
        return parent->posCurrent + Lerp(rotation * arm, parent->rotation * arm, rate);
    };
    jointPUp = {at(1, 0.5f, RateUp), at(-1, 0.5f, RateUp)};
    jointPDown = {at(1, -0.5f, RateDown), at(-1, -0.5f, RateDown)};
}

int PlantNode::Ancestor(int steps) const {
    return steps > 0 && parent ? parent->Ancestor(steps - 1) : index;
}

void PlantNode::AppendTo(Mesh& mesh, const PlantConfig& config, XORandom& random) const {
    const auto& sprites = nodeType == NodeType::Leaf ? config.imgLeaves : config.imgNodes;
    if (nodeType == NodeType::Origin || sprites.empty()) return;
    const Sprite& sprite = *GetXORandom(sprites, random);
    mesh.texture = sprite.texture;
    nodeType == NodeType::Leaf ? AppendLeaf(mesh, sprite, config) : AppendBranch(mesh, sprite.uv);
}

void PlantNode::AppendBranch(Mesh& mesh, const Rect& uv) const {
    const bool isFirst = parent->nodeType == NodeType::Origin;
    const JointPoints& foot = isFirst ? parent->jointP : parent->jointPUp;
    if (nodeType == NodeType::Terminal) {
        AddRung(mesh, jointP, uv, 0, Weight(Ancestor(2)));
        AddRung(mesh, foot, uv, UVBottom, Weight(Ancestor(2), RateDown, Ancestor(3)));
        return JoinRungs(mesh);
    }

    // The bend at the parent, then the parent's own stretch.
    AddRung(mesh, jointPUp, uv, UVBottom, Weight(Ancestor(1)));
    AddRung(mesh, jointPBase, uv, 1, Weight(Ancestor(1)));
    JoinRungs(mesh);
    // The same points as the rung before, but the sprite starts again from its top, and a vertex
    // holds only one UV. These two rungs are therefore not joined.
    AddRung(mesh, jointPBase, uv, 0, Weight(Ancestor(1)));
    AddRung(mesh, jointPDown, uv, UVTop, isFirst ? Weight(Ancestor(1)) : Weight(Ancestor(1), RateUp, Ancestor(2)));
    JoinRungs(mesh);
    // The stretch stops at 0.9 of the sprite, because the parent's own piece draws the bend from
    // there to 1. The origin draws no piece, so beside it the stretch runs to 1.
    AddRung(mesh, foot, uv, isFirst ? 1 : UVBottom, Weight(Ancestor(2)));
    JoinRungs(mesh);
}

void PlantNode::AppendLeaf(Mesh& mesh, const Sprite& sprite, const PlantConfig& config) const {
    const Vec2 min = sprite.Bounds().min * config.leafScale, max = sprite.Bounds().Max() * config.leafScale;
    const auto row = [&](float y) {
        return JointPoints{posCurrent + Vec3(max.x, y, config.leafZOffset),
                           posCurrent + Vec3(min.x, y, config.leafZOffset)};
    };
    AddRung(mesh, row(max.y), sprite.uv, 0, Weight(index));
    AddRung(mesh, row(min.y), sprite.uv, 1, Weight(index));
    JoinRungs(mesh);
}

}  // namespace loam
