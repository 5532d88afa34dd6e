#include "engine/physics/Dynamics.h"

#include <algorithm>
#include <list>
#include <unordered_map>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Volume.h"
#include "engine/time/Time.h"

namespace loam {
namespace {

// In radians a second.
constexpr float FastestSpin = 7;

// A solid collider, seen from the actor that carries it.
struct Solid {
    // Poses relative to the actor are computed anew for each step, so rounding alone would make
    // exact comparison fail and rebuild shapes without need. The rotations take the absolute value
    // because q and -q are the same turn; the bound lets about 0.16 degrees pass.
    bool IsLike(const Solid& other) const {
        constexpr float Slack = 1e-3f;
        return layer == other.layer && touches == other.touches && std::abs(radius - other.radius) < Slack &&
               glm::distance(halfSize, other.halfSize) < Slack && glm::distance(position, other.position) < Slack &&
               std::abs(glm::dot(rotation, other.rotation)) > 1 - Slack * Slack;
    }

    Vec3 position;
    Quat rotation;
    Vec3 halfSize;
    float radius;
    unsigned layer, touches;
};

int Depth(const Object& object) {
    return object.Parent() ? Depth(*object.Parent()) + 1 : 0;
}

}  // namespace

// What stands in Bullet's world for a rigid body, or for a solid collider that has none.
class Dynamics::Actor {
public:
    Actor(btDynamicsWorld& world, const Component& owner, bool isFixed)
        : owner(owner.GetLife()), m_World(world), m_Body(isFixed ? 0 : 1, nullptr, &m_NoShape) {
        // A fixed actor has mass 0, which Bullet takes as static. The others must never be put to
        // sleep by Bullet, since only m_IsAsleep decides that here.
        m_Body.setActivationState(isFixed ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        // Group and mask 0 touch nothing until Reshape gives the actor its solids.
        m_World.addRigidBody(&m_Body, 0, 0);
    }
    ~Actor() { m_World.removeRigidBody(&m_Body); }

    // Gives it the solids gathered for this step, if they are not the ones it has.
    void Reshape() {
        const std::vector<Solid> solids = std::exchange(gathered, {});
        // Compares with the solids last built, not with those of the previous step, so a slow
        // drift adds up and is noticed once it passes the slack.
        if (std::ranges::equal(solids, m_Solids, &Solid::IsLike)) return;
        m_Solids = solids;
        // Bullet takes group and mask only when a body is added, so it has to leave the world and
        // come back.
        m_World.removeRigidBody(&m_Body);
        m_Compound = std::make_unique<btCompoundShape>(false);
        m_Parts.clear();
        unsigned layers = 0, touches = 0;
        for (const Solid& solid : solids) {
            if (solid.radius > 0)
                m_Parts.push_back(std::make_unique<btSphereShape>(solid.radius));
            else
                m_Parts.push_back(std::make_unique<btBoxShape>(ToBullet(solid.halfSize)));
            // The compound only points to its children; m_Parts owns them.
            m_Compound->addChildShape(ToBullet(solid.position, solid.rotation), m_Parts.back().get());
            // Bullet filters by body and not by child, so an actor with solids on layer bits 1 and
            // 4 counts as 5 throughout.
            layers |= solid.layer;
            touches |= solid.touches;
        }
        m_Body.setCollisionShape(solids.empty() ? static_cast<btCollisionShape*>(&m_NoShape) : m_Compound.get());
        m_World.addRigidBody(&m_Body, static_cast<int>(layers), static_cast<int>(touches));
    }

    void Load(const RigidBody& from) {
        // Planar bodies move in X and Y and turn about Z alone. A sleeping body gets zero for
        // everything, so it stands still but still blocks others.
        const Vec3 mayMove = from.m_IsAsleep ? Vec3(0) : Vec3(1, 1, from.m_IsPlanar ? 0 : 1);
        const Vec3 mayTurn = from.m_IsAsleep || from.m_FreezeRotation ? Vec3(0)
                             : from.m_IsPlanar                        ? Vec3(0, 0, 1)
                                                                      : Vec3(1);
        const float mass = from.SafeMass();
        // Without solids there is no shape to work out the inertia from, and m_Compound may be
        // null, so the mass serves for each axis.
        btVector3 inertia(mass, mass, mass);
        if (!m_Solids.empty()) m_Compound->calculateLocalInertia(mass, inertia);
        m_Body.setMassProps(mass, inertia);
        m_Body.setLinearFactor(ToBullet(mayMove));
        m_Body.setAngularFactor(ToBullet(mayTurn));
        // This also brings the world inertia up to date, which the torque below reads, so it must
        // follow the mass and come before the kick.
        m_Body.setCenterOfMassTransform(ToBullet(from.m_Now.position, from.m_Now.rotation));

        const Vec3 gravity = Physics::Gravity * (from.m_UseGravity ? from.m_GravityScale : 0);
        m_Body.setLinearVelocity(
            ToBullet((from.m_Velocity + (gravity + from.m_Force / mass) * Time::FixedStep) * mayMove));
        const Vec3 kick = FromBullet(m_Body.getInvInertiaTensorWorld() * ToBullet(from.m_Torque * Time::FixedStep));
        const Vec3 spin = (from.m_Spin + kick) * mayTurn;
        // Caps the speed and keeps the axis: a spin of 14 is scaled by 7 / 14 to 7, and one of 3
        // by 7 / 7, which leaves it alone. The divisor is never below 7, so a spin of zero is
        // fine.
        m_Body.setAngularVelocity(ToBullet(spin * (FastestSpin / std::max(glm::length(spin), FastestSpin))));
    }

    void Store(RigidBody& to) const {
        to.m_Before = to.m_Now;
        // Forces and torques last for one step and have to be given again for the next.
        to.m_Force = to.m_Torque = Vec3(0);
        // Before and now are equal by this point, so a sleeping body shows no motion. Its velocity
        // and spin stay as they were, not the zeros that Bullet was given.
        if (to.m_IsAsleep) return;
        to.m_Now = {FromBullet(m_Body.getCenterOfMassPosition()), FromBullet(m_Body.getOrientation())};
        to.m_Velocity = FromBullet(m_Body.getLinearVelocity());
        to.m_Spin = FromBullet(m_Body.getAngularVelocity());
    }

    const Life owner;
    std::vector<Solid> gathered;
    bool isWanted = false;

private:
    btDynamicsWorld& m_World;
    std::vector<Solid> m_Solids;
    std::vector<std::unique_ptr<btCollisionShape>> m_Parts;
    std::unique_ptr<btCompoundShape> m_Compound;
    btEmptyShape m_NoShape;
    // Last, so that it is destroyed before the shapes it points to.
    btRigidBody m_Body;
};

struct Dynamics::Stage {
    // Gravity differs from body to body, so Load adds it to the velocities and the world has none.
    Stage() { world.setGravity({0, 0, 0}); }

    Actor& ActorOf(const Component& component, bool isFixed = false) {
        Actor*& actor = index[&component];
        // A new component can get the address of a destroyed one, so the Life decides whether the
        // actor is still its own. A replaced actor is no longer asked for, and Settle drops it.
        if (!actor || actor->owner != component.GetLife()) actor = &actors.emplace_back(world, component, isFixed);
        actor->isWanted = true;
        return *actor;
    }

    // Drops the actors that nobody has asked for since the last call, and gives the others their shapes.
    void Settle() {
        // The index goes first, while the actors that it points to still exist.
        std::erase_if(index, [](const auto& entry) { return !entry.second->isWanted; });
        actors.remove_if([](Actor& actor) { return !std::exchange(actor.isWanted, false); });
        for (Actor& actor : actors) actor.Reshape();
    }

    // Bullet keeps room for four thousand touching pairs from the start, in megabytes that stay for the whole run; the
    // pools here are an eighth of that, and a pair beyond them is given memory of its own.
    static btDefaultCollisionConstructionInfo Pools() {
        btDefaultCollisionConstructionInfo pools;
        pools.m_defaultMaxPersistentManifoldPoolSize = 512;
        pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return pools;
    }

    // The order matters: the world refers to the four members above it, and the actors below it
    // take themselves out of the world when destroyed, so they must go before it.
    btDefaultCollisionConfiguration configuration{Pools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // In order of creation, so that a run repeats whatever the addresses are.
    std::list<Actor> actors;
    std::unordered_map<const Component*, Actor*> index;
};

// Defined here, where Stage is complete, because destroying m_Stage needs that.
Dynamics::Dynamics() = default;
Dynamics::~Dynamics() = default;

void Dynamics::Step(const std::vector<Collider*>& colliders) {
    if (m_Bodies.empty()) return;
    if (!m_Stage) m_Stage = std::make_unique<Stage>();

    TakeOutsideMoves();
    std::vector<Actor*> actors;
    actors.reserve(m_Bodies.size());
    // These pointers stay good through Settle, since each actor has just been asked for and a list
    // does not move its elements. They line up with m_Bodies by index.
    for (const RigidBody* body : m_Bodies) actors.push_back(&m_Stage->ActorOf(*body));
    for (const Collider* collider : colliders)
        if (!collider->m_IsTrigger) AddSolid(*collider);
    // Must come before Load, which takes the inertia from the new shape.
    m_Stage->Settle();

    for (size_t i = 0; i < actors.size(); ++i) actors[i]->Load(*m_Bodies[i]);
    // With 0 substeps Bullet advances by exactly the time given, and keeps no remainder of its
    // own.
    m_Stage->world.stepSimulation(Time::FixedStep, 0);
    for (size_t i = 0; i < actors.size(); ++i) actors[i]->Store(*m_Bodies[i]);
    Place(1);
}

void Dynamics::Show(float fraction) {
    // Moves made since the last placing are taken in first, or Place would overwrite them. The
    // blended pose goes into m_Shown, so the next Step does not mistake it for such a move and
    // continues from m_Now.
    TakeOutsideMoves();
    Place(fraction);
}

void Dynamics::AddSolid(const Collider& collider) {
    const Volume volume = collider.WorldVolume();
    const RigidBody* body = collider.LivingBody();
    // A fixed actor stays at the origin.
    const Quat toActor = body ? glm::conjugate(body->GetObject().Rotation()) : Quat();
    const Vec3 origin = body ? body->GetObject().Position() : Vec3(0);
    const glm::mat3& edges = volume.halfEdges;
    Actor& actor = body ? m_Stage->ActorOf(*body) : m_Stage->ActorOf(collider, true);
    // Into the actor's space: for a body at (5, 0, 0) turned by 90 degrees about Z, a center at
    // (5, 2, 0) is (0, 2, 0) away and becomes (2, 0, 0). Both poses are read from the objects, so
    // the difference holds even while a blended pose is shown.
    actor.gathered.push_back({.position = toActor * (volume.center - origin),
                              .rotation = toActor * collider.GetObject().Rotation(),
                              .halfSize = {glm::length(edges[0]), glm::length(edges[1]), glm::length(edges[2])},
                              .radius = volume.radius,
                              .layer = LayerMask{collider.GetObject().GetLayer()}.bits,
                              .touches = collider.m_Touches.bits});
}

void Dynamics::TakeOutsideMoves() {
    // Position and rotation count apart: turning an arrow along its path must not hold it back.
    for (RigidBody* body : m_Bodies) {
        const Object& object = body->GetObject();
        const auto& shown = body->m_Shown;
        // Local poses are compared, so being carried along by a parent is no move of the body's
        // own. Setting both states makes a jump show at once instead of being blended.
        if (!shown || shown->position != object.LocalPosition())
            body->m_Before.position = body->m_Now.position = object.Position();
        // With frozen rotation the object always leads, and Place never writes it back.
        if (!shown || shown->rotation != object.LocalRotation() || body->m_FreezeRotation)
            body->m_Before.rotation = body->m_Now.rotation = glm::normalize(object.Rotation());
    }
}

void Dynamics::Place(float fraction) {
    // Parents go first, since placing one carries along the bodies below it.
    std::vector<std::pair<int, RigidBody*>> byDepth;
    byDepth.reserve(m_Bodies.size());
    for (RigidBody* body : m_Bodies)
        if (!body->m_IsAsleep) byDepth.emplace_back(Depth(body->GetObject()), body);
    // Stable, so that bodies of equal depth keep their order in m_Bodies.
    std::ranges::stable_sort(byDepth, {}, [](const auto& entry) { return entry.first; });

    for (const auto& [depth, body] : byDepth) {
        Object& object = body->GetObject();
        object.SetPosition(Lerp(body->m_Before.position, body->m_Now.position, fraction));
        if (!body->m_FreezeRotation) object.SetRotation(Lerp(body->m_Before.rotation, body->m_Now.rotation, fraction));
        // Read back from the object because TakeOutsideMoves compares exactly, and the way from
        // world to local can round.
        body->m_Shown = {object.LocalPosition(), object.LocalRotation()};
    }
}

}  // namespace loam
