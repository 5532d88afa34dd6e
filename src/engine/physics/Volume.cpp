#include "engine/physics/Volume.h"

#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/physics/BulletMath.h"

namespace loam {
namespace {

// Volumes this near to each other touch.
constexpr float Tolerance = 1e-3f;
constexpr int MostAdvances = 32;

// A volume without its rounding, about the origin.
class Core final : public btConvexInternalShape {
public:
    explicit Core(const Volume& volume) : m_HalfEdges(volume.halfEdges) { m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE; }

    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& direction) const override {
        const Vec3 along = FromBullet(direction) * m_HalfEdges;
        return ToBullet(m_HalfEdges * (2.f * glm::step(Vec3(0), along) - 1.f));
    }
    void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* directions, btVector3* vertices,
                                                           int count) const override {
        for (int i = 0; i < count; ++i) vertices[i] = localGetSupportingVertexWithoutMargin(directions[i]);
    }
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    const char* getName() const override { return "Core"; }

private:
    glm::mat3 m_HalfEdges;
};

// The shortest way from the core of one volume, moved by an offset, to that of another; zero where they overlap.
Vec3 Gap(const Volume& from, const Vec3& offset, const Volume& to) {
    const Core a(from), b(to);
    const Vec3 apart = to.center - from.center - offset;
    btGjkEpaSolver2::sResults result;
    if (btGjkEpaSolver2::Distance(&a, btTransform::getIdentity(), &b, ToBullet(apart, Quat()), ToBullet(-apart),
                                  result))
        return FromBullet(result.witnesses[1] - result.witnesses[0]);
    return result.status == btGjkEpaSolver2::sResults::Penetrating ? Vec3(0) : apart;
}

}  // namespace

Vec3 Volume::HalfSize() const {
    return glm::abs(halfEdges[0]) + glm::abs(halfEdges[1]) + glm::abs(halfEdges[2]) + radius;
}

Vec3 Volume::ClosestPoint(const Vec3& point) const {
    const Vec3 gap = Gap({point}, Vec3(0), *this);
    return point + Normalized(gap) * std::max(glm::length(gap) - radius, 0.f);
}

std::optional<float> Volume::FirstTouch(const Vec3& move, const Volume& other) const {
    // Each advance goes as far as the plane that separates the two, so none can pass through.
    float fraction = 0;
    for (int i = 0; i < MostAdvances && fraction <= 1; ++i) {
        const Vec3 gap = Gap(*this, move * fraction, other);
        const float distance = glm::length(gap) - radius - other.radius;
        if (distance <= Tolerance) return fraction;
        const float approach = glm::dot(move, glm::normalize(gap));
        if (approach <= 0) break;
        // Stopping just short keeps a direction to measure along.
        fraction += (distance - Tolerance / 2) / approach;
    }
    return std::nullopt;
}

}  // namespace loam
