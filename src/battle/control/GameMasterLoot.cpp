// Chests, gimmicks, the enemies' drops and the text of the stage's conditions.
#include "battle/chara/EnemyAction.h"
#include "battle/control/EnemyMaster.h"
#include "battle/control/GameMaster.h"
#include "battle/puzzle/PuzzleBlock.h"
#include "battle/stage/PostEffectRoundHorizon.h"
#include "battle/units/UnitGimmick.h"
#include "battle/weapons/BulletManager.h"
#include "framework/core/AppDef.h"
#include "framework/core/AppRes.h"
#include "framework/core/CameraManager.h"
#include "framework/util/Saturate.h"
#include "framework/util/XORandom.h"
#include "gamestate/models/AreaModel.h"
#include "gamestate/models/QuestModel.h"
#include "gamestate/status/Enemy.h"

namespace loam {

namespace {

// How far in front of the main camera the gimmick shot starts.
constexpr float DistanceScreen = 4.5f;
constexpr float GimmickShotSpeed = 20;
// A drop with at least this rate doesn't end the search for more drops in OnDyingEnemy.
constexpr int SureDropRate = 100;

// What is merged and what comes of it, by gimmick unit.
const std::map<int, std::pair<AppRes::Emoji, AppRes::Emoji>> ConditionIcons = {
    {200, {AppRes::Emoji::ico_cure_leaf, AppRes::Emoji::ico_cure_potion}}};

// A drop passes when its rate is at least the roll: with a roll of 30, a rate of 30 passes and 29
// fails.
int RollPercent() {
    return XORandom::RandRange(0, 100);
}

// The point above the field that shows where a point of the board does.
Vec3 BoardToField(const Vec3& posPuzzle) {
    // Both cameras must exist. The board point goes through the puzzle camera to the screen, and
    // from there to a world point in front of the main camera.
    const CameraManager& cameras = CameraManager::Instance();
    const Camera& main = *cameras.MainCamera();
    const Vec2 screen = cameras.PuzzleCamera()->WorldToScreen(posPuzzle);
    const Vec3 point = PostEffectRoundHorizon::Instance().ScreenToWorldPoint(screen, main, DistanceScreen);
    const float depth = point.z - main.GetObject().Position().z;
    // The lift grows with the square of the distance along z: a depth of 4 raises the point by 16
    // times the curvature.
    return point + Vec3(0, AppDef::WorldCurvature * depth * depth, 0);
}

}  // namespace

void GameMaster::OnEffectBlock(PuzzleBlock& block) {
    const Vec3 position = block.GetObject().Position();
    if (block.Type() == BlockType::Gold) return OpenChest(position);
    // A block without a UnitGimmick gives null here and is ignored below, even if its type is
    // Gimmick.
    const auto* gimmick = dynamic_cast<UnitGimmick*>(block.Unit());
    if (block.Type() != BlockType::Gimmick || !gimmick) return;
    ActivateGimmick(position, *gimmick);
    // ActivateGimmick does nothing for this type, so the lesson is all that comes of it.
    if (gimmick->Type() == GimmickType::None) OnPlainGimmickEffect();
}

// Returns the number of rewards so far, including this one, which the drop events pass on to their
// listeners.
int GameMaster::AddDropReward(const RewardInfo& reward) {
    m_Play.dropRewards.push_back(reward);
    return static_cast<int>(m_Play.dropRewards.size());
}

void GameMaster::AddDropGold(const Vec3& position, int gold) {
    m_Play.dropGold = SaturatingAdd(m_Play.dropGold, gold);
    // The event carries the running total, not the gain: 20 gold on top of 50 is announced as 70.
    onOpenChest(position, RewardInfo::Kind::Gold, m_Play.dropGold);
}

// The chest's gold is counted before its item is rolled, so that whoever hears of the item already sees the gold,
// and the gold is announced last.
void GameMaster::OpenChest(const Vec3& position) {
    if (!m_Area) return;
    m_Play.dropGold = SaturatingAdd(m_Play.dropGold, m_Area->GetGoldBase(m_StageLevel));
    if (const auto& drops = AreaModel::Instance().GetMasterAreaDrops(AreaId()); !drops.empty()) {
        const int roll = RollPercent();
        // One row is picked and then tested against the roll, so a chest holds at most one item
        // and may hold none.
        if (const auto drop = GetXORandom(drops); drop->drop_rate >= roll)
            onOpenChest(position, RewardInfo::Kind::Item, AddDropReward(drop->ToRewardInfo()));
    }
    onOpenChest(position, RewardInfo::Kind::Gold, m_Play.dropGold);
}

void GameMaster::ActivateGimmick(const Vec3& position, const UnitGimmick& gimmick) {
    switch (gimmick.Type()) {
        case GimmickType::None: return;
        case GimmickType::ChestBox: return OpenChest(position);
        case GimmickType::Attack: return GimmickShot(position);
        case GimmickType::MissionItem:
            onGimmickCount(position, ++m_Play.gimmickCount);
            // A need of zero means that items don't complete the stage. With a need of 3, the
            // third item starts the delayed completion.
            if (GimmickNeedCount() > 0 && m_Play.gimmickCount >= GimmickNeedCount())
                DelayedCall(*this, DelayCompleteMission, [this] { OnCompleteGame(); });
    }
}

void GameMaster::GimmickShot(const Vec3& posPuzzle) {
    if (!m_Hero || !m_EnemyMaster) return;
    Bullet* bullet = BulletManager::Instance().GetBullet(GimmickBulletId, &BulletRoot());
    if (!bullet) return;
    // A range of -1 means no limit, and the last argument puts elite enemies before nearer ones.
    const CharaCore* target = GetNearTarget(*m_Hero, -1, true);
    // A living boss replaces the target unless that is already elite. With no target at all, the
    // shot is aimed at the world's origin.
    if (const CharaCore* boss = m_EnemyMaster->BossEnemy(); IsActiveAndAlive(boss) && !EnemyMaster::IsElite(target))
        target = boss;
    ShotBullet(*m_Hero, BoardToField(posPuzzle), target ? target->positionHit() : Vec3(0), *bullet, GimmickShotSpeed);
}

void GameMaster::ShotBullet(CharaCore& owner, const Vec3& posStart, const Vec3& posTarget, Bullet& bullet,
                            float shotSpeed) {
    // Before any unit has ranked up, the rank counts as 1, so that the power isn't multiplied by
    // zero.
    const int rank = std::max(HighRank(), 1);
    const CharaAction& action = *owner.charaAction();
    // At rank 3, with 10 physical and 5 magical attack, the power is 45, and Arm gets 6. The
    // saturating arithmetic keeps large values from overflowing.
    const int power = SaturatingMultiply(rank, SaturatingAdd(action.AttackPhysical(), action.AttackMagical()));
    bullet.Arm(owner.belong(), 2 * rank)
        .Shot(action.charaStatus(), power, 0, posStart, Normalized(posTarget - posStart), shotSpeed, 0);
}

// Must run while the enemy still has its action and status, which give the experience, the drops
// and the quest counts. Without them nothing is counted.
void GameMaster::OnDyingEnemy(CharaCore& enemy, bool isBoss) {
    const auto* action = enemy.ActionAs<EnemyAction>();
    if (!action || !action->enemy()) return;
    const Enemy& status = *action->enemy();
    m_Play.earnExp = SaturatingAdd(m_Play.earnExp, status.Exp());

    // Any number of sure drops, and then at most one more.
    for (const auto& drop : EnemyModel::Instance().GetMasterEnemyDrops(status.EnemyId())) {
        // A row needs both the enemy's level and a good enough roll, and each row has its own
        // roll. Take rates 100, 40 and 30 with rolls 70, 50 and 20: the first drops and the search
        // goes on, the second fails, and the third drops and ends it.
        if (const int roll = RollPercent(); status.Level() < drop->lv || drop->drop_rate < roll) continue;
        onDropItem(enemy.positionBody(), AddDropReward(drop->ToRewardInfo()));
        if (drop->drop_rate < SureDropRate) break;
    }

    // A boss counts twice: once as a boss and once as an enemy.
    if (isBoss) QuestModel::OnBeatBoss(status.EnemyId(), 1);
    QuestModel::OnBeatEnemy(status.EnemyId(), 1);
}

std::string GameMaster::GetStageConditions() const {
    using AppRes::Str;
    if (!m_AreaStage) return {};
    const bool isFinite = !m_AreaStage->IsInfinitySpawn();
    std::string text = isFinite ? AppRes::ToText(Str::msg_clear_condition_beat) + '\n' : "";
    // A gimmick stage whose icon has no entry in ConditionIcons gets no line about collecting.
    if (const auto icons = ConditionIcons.find(GimmickIcon());
        m_AreaStage->IsGimmickStage() && icons != ConditionIcons.end()) {
        const auto [from, to] = icons->second;
        text += AppRes::ToFormat(Str::msg_clear_condition_collect, AppRes::ToTag(from), AppRes::ToTag(to)) + '\n';
        // This line is added when the stage has both conditions, to beat and to collect.
        if (isFinite) text += AppRes::ToText(Str::msg_clear_condition_sub);
    }
    return text;
}

}  // namespace loam
