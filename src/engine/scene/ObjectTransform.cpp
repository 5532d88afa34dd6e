/*
 * Keeps an object's offset, turn, scale and anchored rectangle relative to its parent and works
 * out world values from them when asked. Setters go through Change, which marks the object and its
 * descendants stale, and LocalToWorld rebuilds the cached matrix on the next request. Layout marks
 * are separate: they climb to the root, and a change of size also goes down to children whose
 * anchors lie apart.
 */
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Object.h"

namespace loam {
namespace {

// The same turn as seen through the mirrors of a scale. Applying it twice gives the turn back.
Quat Mirrored(const Quat& turn, const Vec3& scale) {
    // A scale of 0 counts as positive. With a scale of (-1, 1, 1) the y and z parts change sign,
    // so a turn about z reverses while one about x stays.
    const Vec3 sign(scale.x < 0 ? -1 : 1, scale.y < 0 ? -1 : 1, scale.z < 0 ? -1 : 1);
    return {turn.w, turn.x * sign.y * sign.z, turn.y * sign.x * sign.z, turn.z * sign.x * sign.y};
}

}  // namespace

template <class T>
bool Object::Change(T& member, const T& value) {
    // An equal value leaves the caches alone, and the false result lets callers skip the layout
    // marks too.
    if (member == value) return false;
    member = value;
    Invalidate();
    return true;
}

void Object::MarkForLayout() {
    for (Object* object = this; object; object = object->m_Parent) object->m_IsMarkedForLayout = true;
}

void Object::MarkResized() {
    MarkForLayout();
    // A child whose anchors coincide takes no size from its parent, so the walk stops there.
    for (const auto& child : m_Children)
        if (child->m_AnchorMin != child->m_AnchorMax) child->MarkResized();
}

void Object::Invalidate() {
    // Everything below a stale object is stale already.
    if (m_IsStale) return;
    m_IsStale = true;
    for (const auto& child : m_Children) child->Invalidate();
}

const Mat4& Object::LocalToWorld() const {
    // Asking for the parent's matrix refreshes stale ancestors first, so a fresh object never sits
    // below a stale one. Invalidate relies on this when it stops early.
    if (m_IsStale) {
        const glm::mat3 turn = glm::mat3_cast(m_Rotation);
        const Vec3 position = LocalPosition();
        if (!m_Parent) {
            for (int axis = 0; axis < 3; ++axis) m_LocalToWorld[axis] = Vec4(turn[axis] * m_Scale[axis], 0);
            m_LocalToWorld[3] = Vec4(position, 1);
        } else {
            // Both are affine, so the product's last row stays 0 0 0 1 and only the upper three are summed, in the
            // order of a full product.
            const Mat4& parent = m_Parent->LocalToWorld();
            const Vec3 x(parent[0]), y(parent[1]), z(parent[2]), origin(parent[3]);
            for (int axis = 0; axis < 3; ++axis) {
                const Vec3 column = turn[axis] * m_Scale[axis];
                m_LocalToWorld[axis] = Vec4(x * column.x + y * column.y + z * column.z, 0);
            }
            m_LocalToWorld[3] = Vec4(x * position.x + y * position.y + z * position.z + origin, 1);
        }
        m_IsStale = false;
    }
    return m_LocalToWorld;
}

Vec3 Object::InverseTransformPoint(const Vec3& world) const {
    // The ancestors' transforms are undone first, from the root down, then this object's position,
    // turn and scale. The conjugate undoes a turn only if the quaternion has unit length.
    const Vec3 inParent = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
    Vec3 local = glm::conjugate(m_Rotation) * (inParent - LocalPosition());
    // An axis scaled to 0 has no inverse and gives 0 rather than a division by zero.
    for (int axis = 0; axis < 3; ++axis) local[axis] = m_Scale[axis] == 0 ? 0 : local[axis] / m_Scale[axis];
    return local;
}

void Object::SetLocalPosition(const Vec3& position) {
    // The offset is kept from the anchor point: with that at (50, 0), position (60, 0, 5) is
    // stored as (10, 0, 5).
    Change(m_Offset, position - Vec3(AnchorPoint(), 0));
}

void Object::SetLocalRotation(const Quat& rotation) {
    Change(m_Rotation, rotation);
}

void Object::SetLocalScale(const Vec3& scale) {
    Change(m_Scale, scale);
}

void Object::SetPosition(const Vec3& position) {
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(position) : position);
}

Quat Object::Rotation() const {
    return m_Parent ? m_Parent->Rotation() * Mirrored(m_Rotation, m_Parent->WorldScale()) : m_Rotation;
}

void Object::SetRotation(const Quat& rotation) {
    if (!m_Parent) return SetLocalRotation(rotation);
    // Solves Rotation for the local turn: the parent's turn is taken off, then the mirroring is
    // undone by applying it again.
    SetLocalRotation(glm::normalize(Mirrored(glm::conjugate(m_Parent->Rotation()) * rotation, m_Parent->WorldScale())));
}

Vec3 Object::WorldScale() const {
    return m_Parent ? m_Parent->WorldScale() * m_Scale : m_Scale;
}

void Object::SetAnchors(Vec2 min, Vec2 max) {
    if (Change(m_AnchorMin, min)) MarkResized();
    if (Change(m_AnchorMax, max)) MarkResized();
}

void Object::SetPivot(Vec2 pivot) {
    // The pivot moves the rectangle but leaves its size alone, so children need no resize marks.
    if (Change(m_Pivot, pivot)) MarkForLayout();
}

void Object::SetAnchoredPosition(Vec2 position) {
    Change(m_Offset, Vec3(position, m_Offset.z));
}

void Object::SetSizeDelta(Vec2 sizeDelta) {
    if (Change(m_SizeDelta, sizeDelta)) MarkResized();
}

Vec2 Object::Size() const {
    return AnchorSpan() + m_SizeDelta;
}

Vec2 Object::AnchorSpan() const {
    // Under a parent 200 wide, anchors at 0.25 and 0.75 span 100, and a size delta of -20 makes
    // that 80. Coinciding anchors skip the walk up the parents.
    return m_Parent && m_AnchorMin != m_AnchorMax ? m_Parent->Size() * (m_AnchorMax - m_AnchorMin) : Vec2(0);
}

Vec2 Object::AnchorPoint() const {
    if (!m_Parent) return Vec2(0);
    // Measured from the parent's pivot: anchors 0 to 1, own pivot 0.25 and parent pivot 0.5 give
    // -0.25, or -50 in a parent 200 wide.
    const Vec2 fromPivot = m_AnchorMin + (m_AnchorMax - m_AnchorMin) * m_Pivot - m_Parent->m_Pivot;
    return fromPivot == Vec2(0) ? fromPivot : m_Parent->Size() * fromPivot;
}

Rect Object::WorldRect() const {
    const Rect rect = LocalRect();
    // Starts inside out, so that the first corner sets both bounds. All four corners count, since
    // a turn can make any of them the outermost.
    Vec2 low(std::numeric_limits<float>::max()), high = -low;
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        const Vec2 point = TransformPoint(Vec3(rect.min + rect.size * corner, 0));
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return {low, high - low};
}

}  // namespace loam
