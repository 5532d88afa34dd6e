/*
 * Checks the unit prefabs that code and master tables refer to by id. RequireUnit makes sure that
 * a prefab exists and knows its own id. The RequireEffect without a type follows a block's chain
 * of next units and gives the type of the last, and the one with a type compares that to what is
 * expected. CheckUnits applies them to the ids fixed in code, then to the guards and the stages.
 */
#include "Check.h"
#include "battle/units/UnitChara.h"
#include "battle/units/UnitGimmick.h"
#include "battle/units/UnitWeapon.h"
#include "database/master/DBMArea.h"
#include "framework/core/ResManager.h"

namespace loam {
namespace {

template <class T>
const T* RequireUnit(const Place& place, int id) {
    const T* unit = ResManager::Instance().GetUnitPrefab<T>(id);
    if (!place.Require(unit, "there is no {} with the id {}", SimpleTypeName<T>(), id)) return nullptr;
    // A wrong id is reported, but the unit is still returned so that the caller can check the
    // rest.
    place.Require(unit->PrefabId() == id, "unit {} has the prefabId {}", id, unit->PrefabId());
    return unit;
}

// Follows a block up its ranks and gives the type with which it takes effect. Gold, collecting and attacking are taught
// at a merge, so their blocks must merge at least once.
std::optional<GimmickType> RequireEffect(const Place& place, int firstId) {
    const auto chain = UnitGimmick::Chain(firstId);
    if (!RequireUnit<UnitGimmick>(place, firstId)) return {};
    for (const UnitGimmick* unit : chain)
        if (unit->NextUnitId() > 0 && !RequireUnit<UnitGimmick>(place, unit->NextUnitId())) return {};
    // A last unit that still names a next one means that the chain was cut short. The units named
    // have been found by now, so a missing prefab is not taken for a loop.
    if (!place.Require(chain.back()->NextUnitId() <= 0, "the chain of unit {} loops", firstId)) return {};

    const UnitGimmick& last = *chain.back();
    // The highest rank there is, to ask whether the last unit takes effect at any rank at all.
    const int anyRank = std::numeric_limits<int>::max();
    if (!place.Require(last.IsEffectiveWhenMatched(anyRank) || last.IsEffectiveWhenMerged(anyRank),
                       "the chain of unit {} never takes effect", firstId))
        return {};
    // The last unit is left out: in a chain of three, ranks 0 and 1 are tested.
    for (int rank = 0; rank + 1 < std::ssize(chain); ++rank)
        place.Require(!chain[rank]->IsEffectiveWhenMatched(rank) && !chain[rank]->IsEffectiveWhenMerged(rank),
                      "the chain of unit {} takes effect before its last unit", firstId);
    place.Require(last.Type() == GimmickType::None || !chain.front()->IsEffectiveWhenMatched(0),
                  "unit {} must merge at rank 0", firstId);
    return last.Type();
}

// An empty result has been reported already, so no second fault about the type is added.
void RequireEffect(const Place& place, int firstId, GimmickType type) {
    if (const auto found = RequireEffect(place, firstId))
        place.Require(found == type, "the chain of unit {} must end in {}", firstId, EnumName(type));
}

}  // namespace

void CheckUnits(Checker& checker) {
    // The ids below come from code and not from a row, so their faults are laid at the units
    // themselves.
    const Place deck(checker, "assets/templates/Prefabs/Units/units");
    for (int kind = 1; kind <= DBMCharacter::KindCount; ++kind) RequireUnit<UnitWeapon>(deck, kind);
    RequireEffect(deck, DBMAreaStage::GoldUnitId, GimmickType::ChestBox);
    RequireEffect(deck, DBMAreaStage::DefaultGimmickUnitId, GimmickType::None);

    for (const auto& guard : checker.Rows<DBMCharacter>())
        if (const auto* unit = RequireUnit<UnitChara>(guard, guard.prefab_id))
            guard.Require(unit->CharacterKind() == guard.characterKind(), "unit {} is of another kind",
                          guard.prefab_id);

    for (const auto& stage : checker.Rows<DBMAreaStage>()) {
        // A gimmick stage must end in a MissionItem. Another stage may name a block of any type,
        // which must only take effect properly, or none.
        if (stage.IsGimmickStage())
            RequireEffect(stage, stage.GimmickUnitId(), GimmickType::MissionItem);
        else if (stage.gimmick_unit_id > 0)
            RequireEffect(stage, stage.gimmick_unit_id);
    }
}

}  // namespace loam
