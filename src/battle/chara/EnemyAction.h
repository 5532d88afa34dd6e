// An enemy: it fades in, walks its route and fights, and at its death breaks up and is removed a little later.
#pragma once

#include <vector>

#include "battle/chara/BoneBreaker.h"
#include "battle/chara/FighterAction.h"
#include "battle/chara/ai/IAIMoveRoute.h"
#include "framework/core/AppAudio.h"

namespace loam {

class Enemy;
struct DBMEnemy;
struct DebuffState;

class EnemyAction : public FighterAction, public IAIMoveRoute {
public:
    static constexpr float TimeDelayDestroy = 3;
    static constexpr Vec3 OffsetBreaker{0, -0.2f, 0};
    // How far a pale blink covers a boss, and any other foe, as their material gives it.
    static constexpr float BossPaleBlend = 0.2f, NormalPaleBlend = 0.5f;

    const std::shared_ptr<const Enemy>& enemy() const { return m_Enemy; }
    // `debuff` is the one that the battle keeps for all its enemies.
    void SetEnemy(std::shared_ptr<const DBMEnemy> mEnemy, int level,
                  std::shared_ptr<const DebuffState> debuff = nullptr);
    int Level() const;
    bool IsBoss() const { return m_IsBoss; }
    // A boss is painted over the figures that stand up to its authored `bossAhead` in front of it, and an elite over
    // those up to `eliteAhead`, so that the crowd that fights it leaves it whole.
    void SetBoss(bool isBoss);
    bool IsElite() const { return m_IsElite; }
    void SetElite(bool isElite);
    // How much nearer than it stands the figure sorts, from what it is.
    float SortsAhead() const { return m_IsBoss ? m_BossAhead : m_IsElite ? m_EliteAhead : 0; }
    AppRes::Sound dyingSound() const { return m_DyingSound; }
    BoneBreaker* boneBreaker() const { return m_BoneBreaker; }

    // Puts the enemy on the first point.
    void SetRoute(std::vector<Vec3> route);
    bool GetNextRoute(float deltaTime) override;
    bool IsEndOfRoute() const override { return m_PathIndex >= m_RoutePaths.size(); }
    Vec3 positionTarget() const override { return IsEndOfRoute() ? positionNow() : m_RoutePaths[m_PathIndex]; }

    std::shared_ptr<const ICharacterStatus> charaStatus() const override;
    float MoveSpeed() const override { return m_Enemy ? FighterAction::MoveSpeed() * m_DebuffMoveScale : 0; }
    float AttackRange() const override { return m_Enemy ? FighterAction::AttackRange() : 0; }
    float ShootRange() const override { return m_Enemy ? FighterAction::ShootRange() : 0; }
    float SearchRange() const override { return m_Enemy ? FighterAction::SearchRange() : 0; }

    void OnInit(CharaCore& core) override;
    void OnHitDamage(const Vec3& posHit, int damage, DamageState damageState) override;
    void OnStartBadState(BadState state, int percent) override;
    void OnEndBadState(BadState state) override;
    virtual void OnDead();

    LOAM_FIELDS(FighterAction, m_DyingSound, m_BoneBreaker, m_BossAhead, m_EliteAhead)

private:
    void ShowPaleBlend();
    void InitializeByStatus() override;
    // Gives the figure's sorting group SortsAhead.
    void SortAhead();

    AppRes::Sound m_DyingSound = AppRes::Sound::None;
    Handle<BoneBreaker> m_BoneBreaker;
    float m_BossAhead = 0;
    float m_EliteAhead = 0;
    std::vector<Vec3> m_RoutePaths;
    // The point being walked to.
    size_t m_PathIndex = 0;
    bool m_IsBoss = false, m_IsElite = false;
    std::shared_ptr<const Enemy> m_Enemy;
    float m_DebuffMoveScale = 1;
};

}  // namespace loam
