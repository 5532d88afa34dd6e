// The roots under which a scene's characters, projectiles and scenery hang. Their positions are local to the root.
#pragma once

#include <vector>

#include "battle/chara/CustomAnimator.h"
#include "battle/effects/PlayEffector.h"
#include "battle/stage/StageField.h"
#include "engine/render/ParticleSystem.h"

namespace loam {

class BaseStage : public Component {
public:
    const Vec3& HeroBasePosition() const { return m_HeroBasePosition; }
    // Where a new hero or guard is put before it walks to its base.
    const Vec3& GuardSpawnPosition() const { return m_GuardSpawnPosition; }
    StageField* GetStageField() const { return m_StageField; }
    // Replaces the scenery; an unknown id leaves none.
    void LoadStageField(int prefabId);

    // A living copy of the template on this stage.
    template <class T>
    T& Place(const T& source, const Vec3& position) {
        T& copy = Clone(source, &GetObject());
        copy.GetObject().SetLocalPosition(position);
        return copy;
    }

    LOAM_FIELDS(Component, m_HeroBasePosition, m_GuardSpawnPosition, m_StageField)

private:
    Vec3 m_HeroBasePosition{-5, 0, 0}, m_GuardSpawnPosition{-7, 0, 0};
    Handle<StageField> m_StageField;
};

class HomeStage : public BaseStage {
public:
    // A drawn guard walks from the spawn point to the base point.
    const Vec3& LootBoxBasePosition() const { return m_LootBoxBasePosition; }
    const Vec3& LootBoxSpawnPosition() const { return m_LootBoxSpawnPosition; }

    void OpenLootBoxDoor();
    void CloseLootBoxDoor();
    void StartLootBoxEffects();
    // Leaves the confetti to run out.
    void StopLootBoxEffects();

    LOAM_FIELDS(BaseStage, m_LootBoxBasePosition, m_LootBoxSpawnPosition, m_EffHalo, m_EffConfetti,
                m_LootBoxDoorAnimator)

protected:
    void Started() override;

private:
    Vec3 m_LootBoxBasePosition{-4, 0, -5}, m_LootBoxSpawnPosition{-4, 0, 20};
    Handle<ParticleSystem> m_EffHalo, m_EffConfetti;
    Handle<CustomAnimator> m_LootBoxDoorAnimator;
};

class PlayStage : public BaseStage {
public:
    PlayEffector* GetPlayEffector() const { return m_PlayEffector; }
    const std::vector<Vec3>& EnemyRoute() const { return m_EnemyRoute; }
    Vec3 EnemySpawnPosition() const { return m_EnemyRoute.empty() ? Vec3(0) : m_EnemyRoute.front(); }
    // Where the guard of a board cell stands: columns run across the ground and rows into the depth, slightly sheared.
    Vec3 GridPosToBasePos(Vec2i cell) const;

    LOAM_FIELDS(BaseStage, m_PlayEffector, m_EnemyRoute, m_BaseOrigin, m_BaseScale, m_BaseXZShift, m_FigureShade,
                m_FigureShadeDepth)

protected:
    void Started() override;
    void Destroyed() override;

private:
    Handle<PlayEffector> m_PlayEffector;
    std::vector<Vec3> m_EnemyRoute;
    Vec3 m_BaseOrigin{-4, 0, -2}, m_BaseScale{1.2f, 0, 1};
    Vec2 m_BaseXZShift{-0.2f, 0.2f};
    // The figures of the battle take on this colour, by its alpha, as they stand from the near to the far depth, so
    // that in a knot each stands out from the one behind it. Unset, they keep their own colours.
    Color m_FigureShade{1, 1, 1, 0};
    Vec2 m_FigureShadeDepth{0, 1};
};

}  // namespace loam
