#include "battle/chara/EnemyAction.h"

#include "battle/control/GameMaster.h"
#include "engine/render/Sorting.h"
#include "framework/util/TimeEvent.h"
#include "gamestate/status/Enemy.h"

namespace loam {

LOAM_REGISTER(EnemyAction);

void EnemyAction::SetEnemy(RowPtr<DBMEnemy> mEnemy, int level, std::shared_ptr<const DebuffState> debuff) {
    m_Enemy = std::make_shared<Enemy>(std::move(mEnemy), level, std::move(debuff));
    InitializeOnce();
}

int EnemyAction::Level() const {
    return m_Enemy ? m_Enemy->Level() : 0;
}

std::shared_ptr<const ICharacterStatus> EnemyAction::charaStatus() const {
    return m_Enemy;
}

void EnemyAction::OnInit(CharaCore& core) {
    FighterAction::OnInit(core);
    core.FadeIn();
    // The figure's pictures exist from now on.
    ShowPaleBlend();
}

void EnemyAction::InitializeByStatus() {
    if (const GameMaster* master = GameMaster::Current()) SetRoute(master->GetEnemyRoute());
    if (m_Enemy->mEnemy()) SetCharacterAIById(m_Enemy->mEnemy()->ai_id);
}

void EnemyAction::SetBoss(bool isBoss) {
    m_IsBoss = isBoss;
    SortAhead();
    ShowPaleBlend();
}

void EnemyAction::ShowPaleBlend() {
    // A boss under a crowd of guards is struck many times a second, and each blow starts its blink anew: a fainter
    // blink reads as the blows without turning the whole large figure pale again and again.
    if (CharaRenderer* renderer = charaCore() ? charaCore()->charaRenderer() : nullptr)
        renderer->SetPaleBlend(m_IsBoss ? BossPaleBlend : NormalPaleBlend);
}

void EnemyAction::SetElite(bool isElite) {
    m_IsElite = isElite;
    SortAhead();
}

void EnemyAction::SortAhead() {
    // The figure's own group is the outermost one below it; those of its hands nest inside.
    if (auto* figure = GetObject().GetInChildren<SortingGroup>()) figure->SetAhead(SortsAhead());
}

void EnemyAction::SetRoute(std::vector<Vec3> route) {
    m_RoutePaths = std::move(route);
    m_PathIndex = 1;
    if (!m_RoutePaths.empty()) GetObject().SetPosition(m_RoutePaths.front());
}

bool EnemyAction::GetNextRoute(float /*deltaTime*/) {
    m_PathIndex = std::min(m_PathIndex + 1, m_RoutePaths.size());
    return IsEndOfRoute();
}

void EnemyAction::OnHitDamage(const Vec3& posHit, int damage, DamageState damageState) {
    if (const GameMaster* master = GameMaster::Current())
        master->ShowEnemyDamage(GetObject(), posHit, damage, damageState);
    if (!charaCore()->IsAlive()) {
        AppRes::Play(m_DyingSound);
        OnDead();
    } else if (CharaRenderer* renderer = charaCore()->charaRenderer()) {
        renderer->BlinkHit();
    }
}

void EnemyAction::OnDead() {
    if (Renderer* shadow = shadowRenderer()) shadow->SetEnabled(false);
    if (m_BoneBreaker) m_BoneBreaker->DoneBreak3D(positionNow() + OffsetBreaker);
    StartRoutine(TimeEvent::DelayAction(TimeDelayDestroy, [this] { GetObject().Destroy(); }));
}

void EnemyAction::OnStartBadState(BadState state, int percent) {
    if (state == BadState::Freeze) m_DebuffMoveScale = 1 - static_cast<float>(percent) / 100;
}

void EnemyAction::OnEndBadState(BadState state) {
    if (state == BadState::Freeze) m_DebuffMoveScale = 1;
}

}  // namespace loam
