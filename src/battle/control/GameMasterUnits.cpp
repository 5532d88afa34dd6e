// The hero, the guards, and the board units that the guards belong to.
#include <stdexcept>

#include "battle/chara/GuardAction.h"
#include "battle/chara/HeroAction.h"
#include "battle/control/EnemyMaster.h"
#include "battle/control/GameMaster.h"
#include "battle/puzzle/PuzzleBlock.h"
#include "battle/stage/StageRoots.h"
#include "battle/units/UnitChara.h"
#include "framework/core/ResManager.h"
#include "gamestate/models/QuestModel.h"
#include "gamestate/status/PartyInfo.h"

namespace loam {

namespace {

// How long a replaced hero walks before it fades.
constexpr float TimeHeroLeave = 3;

// Places a hero or guard at the stage's guard spawn point. The id is set right away, because
// ActivateChara later uses it to find the unit that the guard belongs to.
CharaCore& PlaceAlly(const CharaCore& source, BaseStage& stage, int unitUId) {
    CharaCore& ally = stage.Place(source, stage.GuardSpawnPosition());
    ally.AssignUnitUId(unitUId);
    ally.SetRight(true);
    return ally;
}

CharaCore* FindByUId(const GameMaster::CharaList& list, int unitUId) {
    const auto found = std::ranges::find_if(list, [&](CharaCore* chara) { return chara->UnitUId() == unitUId; });
    return found == list.end() ? nullptr : found->Get();
}

}  // namespace

std::shared_ptr<Member> GameMaster::MainMember(BlockType blockType) const {
    if (!m_PartyInfo || !IsUnitBlockType(blockType)) return nullptr;
    // The block type's distance from Unit1 is the index, so Unit1 reads members[0]. The entry may
    // be null, and callers check for that.
    return m_PartyInfo->members[static_cast<int>(blockType) - static_cast<int>(BlockType::Unit1)];
}

// Gives 0 for a type that isn't a unit, but throws for a unit type without a member, since no id
// could be right there.
int GameMaster::BlockTypeToUnitId(BlockType blockType, int rank) const {
    if (blockType == BlockType::Gold) return DBMAreaStage::GoldUnitId;
    if (blockType == BlockType::Gimmick)
        return m_AreaStage ? m_AreaStage->GimmickUnitId() : DBMAreaStage::DefaultGimmickUnitId;
    if (!IsUnitBlockType(blockType)) return 0;
    if (const auto member = MainMember(blockType)) return GetMemberUnitId(*member, rank);
    throw std::logic_error("block type:Unit" + std::to_string(static_cast<int>(blockType)) +
                           " is not assigned member.");
}

int GameMaster::GetMemberUnitId(const Member& member, int rank) {
    // Below rank 1 the id is the character's kind, shared by all of that kind; from rank 1 on it
    // is the character's own prefab.
    return rank < 1 ? member.mCharacter()->character_kind : member.mCharacter()->prefab_id;
}

// The first match in the order of UnitBlockTypes wins, and None means that no member is of this
// kind.
BlockType GameMaster::CharaKindToBlockType(DBMCharacter::CharacterKind kind) const {
    for (const BlockType type : UnitBlockTypes)
        if (const auto member = MainMember(type); member && member->mCharacter()->characterKind() == kind) return type;
    return BlockType::None;
}

std::shared_ptr<Member> GameMaster::UnitToMainMember(const UnitAction& unit) const {
    const PuzzleBlock* block = unit.GetPuzzleBlock();
    // A block of rank 0 stands for a kind and not yet for a member, in line with GetMemberUnitId.
    return block && block->Rank() > 0 ? MainMember(block->Type()) : nullptr;
}

std::shared_ptr<Member> GameMaster::CharaIdToMainMember(int charaId) const {
    for (const BlockType type : UnitBlockTypes)
        if (auto member = MainMember(type); member && member->mCharacter()->character_id == charaId) return member;
    return nullptr;
}

void GameMaster::SpawnHero(int heroId, BaseStage& baseStage, std::shared_ptr<Hero> heroStatus) {
    if (CharaCore* old = m_Hero) {
        // The old hero walks to the new stage's spawn point and is erased after TimeHeroLeave,
        // while its successor sets out from that same point.
        if (auto* action = old->ActionAs<HeroAction>()) action->SetBasePosition(baseStage.GuardSpawnPosition());
        DelayedCall(*old, TimeHeroLeave, [old] { old->Erase(true); });
    }
    const auto* source = ResManager::Instance().GetHeroPrefab<CharaCore>(heroId);
    if (!source) return;
    // The id 0 marks an ally without a board unit. FindGuard and ActivateChara ask for an id above
    // 0, so the hero isn't moved or ranked like a guard.
    m_Hero = &PlaceAlly(*source, baseStage, 0);
    if (auto* action = m_Hero->ActionAs<HeroAction>()) {
        action->SetBasePosition(baseStage.HeroBasePosition());
        // Without a status, as on the home stage, the hero's action isn't given one here.
        if (heroStatus) action->SetHero(std::move(heroStatus));
    }
}

// This guard gets no unit id here and so isn't tied to the board. The result is null if the prefab
// is missing or has no GuardAction.
GuardAction* GameMaster::SpawnGurad(int prefabId, BaseStage& baseStage, const Vec3& fromPos, const Vec3& toPos) {
    const auto* source = ResManager::Instance().GetGuardPrefab<CharaCore>(prefabId);
    GuardAction* action = source ? baseStage.Place(*source, fromPos).ActionAs<GuardAction>() : nullptr;
    if (action) action->SetBasePosition(toPos);
    return action;
}

void GameMaster::ActivateUnit(UnitAction& unit) {
    // A unit that already has an id keeps it, so activating it again doesn't cut it off from its
    // guard.
    if (unit.UnitUId() <= 0) unit.AssignUnitUId(++m_LastUnitUId);
    // The insertion fails for a known id, which keeps a second call from spawning a second guard.
    if (!m_UnitActions.emplace(unit.UnitUId(), &unit).second) return;
    // Other units are registered too, but only a UnitChara on a play stage gets a guard.
    if (!m_PlayStage || !dynamic_cast<UnitChara*>(&unit)) return;
    const auto* source = ResManager::Instance().GetGuardPrefab<CharaCore>(unit.PrefabId());
    if (!source) return;
    if (auto* action = PlaceAlly(*source, *m_PlayStage, unit.UnitUId()).ActionAs<GuardAction>())
        action->SetMember(UnitToMainMember(unit));
}

void GameMaster::DeactivateUnit(UnitAction& unit) {
    // The unit leaves the map first. If its guard hasn't started yet, it isn't in m_Guards and
    // can't be erased here; JoinGuardToUnit then misses the unit and erases the guard itself.
    if (m_UnitActions.erase(unit.UnitUId()) == 0) return;
    if (CharaCore* guard = FindByUId(m_Guards, unit.UnitUId())) guard->Erase();
}

GuardAction* GameMaster::FindGuard(int unitUId) const {
    // Ids of 0 or less are refused, or the hero could be taken for a guard.
    const CharaCore* guard = unitUId > 0 ? FindByUId(m_Guards, unitUId) : nullptr;
    return guard ? guard->ActionAs<GuardAction>() : nullptr;
}

// Does nothing while the guard hasn't started. JoinGuardToUnit repeats the call then, so a move
// made in between isn't lost.
void GameMaster::MoveUnit(UnitAction& unit) {
    if (GuardAction* guard = FindGuard(unit.UnitUId()); guard && m_PlayStage && unit.GetPuzzleBlock())
        guard->SetBasePosition(m_PlayStage->GridPosToBasePos(unit.GetPuzzleBlock()->GridPos()));
}

void GameMaster::SetUnitRankForGuard(int unitUId, int rank) {
    if (GuardAction* guard = FindGuard(unitUId)) {
        guard->SetRank(rank);
        // The quest counts by the member's kind, so a guard without a member isn't counted.
        if (guard->member()) QuestModel::OnRankupByKind(guard->member()->mCharacter()->characterKind(), rank);
    }
    // The highest rank rises even when the guard isn't there yet, and it doesn't fall when units
    // merge or leave.
    m_Play.highRank = std::max(m_Play.highRank, rank);
}

// A guard starts a frame after its unit, which may have ranked up again, moved or left by then.
void GameMaster::JoinGuardToUnit(CharaCore& guard) {
    const auto found = m_UnitActions.find(guard.UnitUId());
    UnitAction* unit = found == m_UnitActions.end() ? nullptr : found->second.Get();
    if (!unit || !unit->GetPuzzleBlock()) return guard.Erase();
    // Position and rank are read from the block now, not from the time of spawning. MoveUnit finds
    // the guard through m_Guards, so it must be listed before this runs.
    MoveUnit(*unit);
    SetUnitRankForGuard(unit->UnitUId(), unit->GetPuzzleBlock()->Rank());
}

void GameMaster::ActivateChara(CharaCore& chara) {
    if (chara.IsEnemySide()) {
        // The enemy master keeps its own list and gets the gauge assignment as a callback.
        if (m_EnemyMaster) m_EnemyMaster->ActivateEnemy(chara, std::bind_front(&GameMaster::AssignLifeGauge, this));
    } else if (chara.IsPlayerSide() && !FindByUId(m_Guards, chara.UnitUId())) {
        m_Guards.emplace_back(&chara);
        AssignLifeGauge(chara);
        if (chara.UnitUId() > 0) JoinGuardToUnit(chara);
    }
}

void GameMaster::DeactivateChara(CharaCore& chara) {
    // For an enemy this finds nothing and changes nothing.
    std::erase(m_Guards, &chara);
    if (!chara.IsEnemySide() || !m_EnemyMaster) return;
    // The enemy must leave the list before the check for completion, or the last one would still
    // count.
    m_EnemyMaster->DeactivateEnemy(chara);
    CompleteIfAllBeaten();
}

// Null without a play stage, as at home. The methods below test for it, so numbers and gauges are
// simply left out there.
PlayEffector* GameMaster::Effector() const {
    return m_PlayStage ? m_PlayStage->GetPlayEffector() : nullptr;
}

void GameMaster::SetNumbersCeiling(std::function<std::optional<float>()> ceiling) {
    if (PlayEffector* effector = Effector()) effector->SetNumbersCeiling(std::move(ceiling));
}

void GameMaster::AssignLifeGauge(CharaCore& chara) {
    CharaHealth* health = chara.charaHealth();
    // A character that already has a gauge keeps it, so a repeated call takes no second one.
    if (!health || health->IsAssignedLifeGauge() || !Effector()) return;
    if (LifeGauge* gauge = Effector()->GetLifeGauge()) health->AssignLifeGauge(gauge);
}

StateIconNotifier* GameMaster::GetStateIconNotifier() const {
    return Effector() ? Effector()->GetStateIconNotifier() : nullptr;
}

void GameMaster::ShowEnemyDamage(const Object& target, const Vec3& position, int damage, DamageState state) const {
    if (Effector()) Effector()->ShowEnemyDamage(position, damage, state, &target);
}

void GameMaster::ShowPlayerDamage(const Object& target, const Vec3& position, int damage, DamageState state) const {
    if (Effector()) Effector()->ShowPlayerDamage(position, damage, state, &target);
}

void GameMaster::ShowCure(const Object& target, const Vec3& position, int cure) const {
    if (Effector()) Effector()->ShowCure(position, cure, &target);
}

}  // namespace loam
