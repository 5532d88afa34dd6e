/*
 * Checks the state of a running game against rules that must hold whatever was played, and throws
 * a Failure at the first one broken. The same table rules are applied to the live data and to the
 * save read back from disk. At rest on the home screen more is asked: the counters shown, the live
 * tables and the save must all agree. Two further checks cover battles that run on behind a popup
 * and pools that ran short.
 */
#include "Audit.h"

#include <filesystem>
#include <set>

#include <fmt/core.h>

#include "../Nodes.h"
#include "battle/control/GameMaster.h"
#include "database/core/DBModel.h"
#include "engine/resources/Files.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/UIView.h"
#include "framework/util/CryptUtil.h"
#include "framework/util/FormatText.h"
#include "gamestate/models/AppModel.h"

namespace loam::playtest {
namespace {

// The order matters: the loop over the guards gathers who exists and what they wear, and the items
// and parties after it are held against that.
void AuditTables(const PlayerTables& tables, std::string_view where) {
    // `subject` closes the message and is either the bad value or the id of its record, as in "in
    // the save: the gold is -5".
    const auto require = [where](bool holds, std::string_view fault, std::int64_t subject) {
        if (!holds) throw Failure(fmt::format("in {}: {} {}", where, fault, subject));
    };

    for (const auto& user : tables.dbTUserCache.GetAllRecords()) {
        require(user->gold >= 0, "the gold is", user->gold);
        require(user->TotalGems() >= 0, "the gems are", user->TotalGems());
    }
    for (const auto& stock : tables.dbTCharacterStockCache.GetAllRecords())
        require(stock->count >= 0, "a negative stock of guard", stock->character_id);

    std::set<std::int64_t> guards;
    std::map<int, int> worn;
    for (const auto& guard : tables.dbTCharacterCache.GetAllRecords()) {
        require(guard->exp >= 0 && guard->lv >= 1, "negative experience or no level for guard", guard->character_uid);
        guards.insert(guard->character_uid);
        // Counts wearings, not wearers: a guard with the same item in both places adds 2.
        for (const int item : {guard->equip1_id, guard->equip2_id}) ++worn[item];
    }
    for (const auto& item : tables.dbTItemCache.GetAllRecords()) {
        require(item->UsableCount() >= 0, "a negative balance of item", item->item_id);
        // An item that nobody wears gets 0 from the map, so its record must say 0 too.
        require(item->equip == worn[item->item_id], "a wrong count of wearers for item", item->item_id);
    }

    std::set<std::pair<int, std::int64_t>> places;
    for (const auto& slot : tables.dbTPartyCache.GetAllRecords()) {
        require(guards.contains(slot->character_uid), "a guard who is gone stands in party", slot->party_no);
        // `second` is false when the pair is already there. A guard may stand in several parties,
        // but only once in each.
        require(places.emplace(slot->party_no, slot->character_uid).second, "a guard stands twice in party",
                slot->party_no);
    }
}

void LoadSave(const Driver& driver, PlayerTables& saved) {
    const std::string path =
        driver.surroundings.dataFolder + "/" + FormatText(DBModel::SaveFileFormat, DBModel::DefaultSaveSlotNo);
    // Tested before the load, because a save set aside is a fault even when the present one loads
    // well.
    if (std::filesystem::exists(path + ".aside-1")) throw Failure("a save was set aside");
    try {
        saved.LoadTables(CryptData::Open(AppModel::CryptKey(), Files::Read(path).value_or("")));
    } catch (const std::runtime_error& error) {
        // Turned into a Failure so that a broken save is reported like any other finding.
        throw Failure(fmt::format("the save does not load: {}", error.what()));
    }
}

// Compares digits only, so "1,250" matches 1250. A counter that is not on show yields no digits
// and always fails. The amount must not be negative, since a minus sign on the screen is dropped.
void RequireShown(std::string_view counter, std::int64_t amount) {
    const Object* node = FindShown(counter);
    std::string digits = node ? ShownText(*node) : "";
    std::erase_if(digits, [](char letter) { return letter < '0' || letter > '9'; });
    if (digits != std::to_string(amount))
        throw Failure(fmt::format("{} shows \"{}\", not {}", counter, digits, amount));
}

}  // namespace

// Each side is checked by itself and the two are not compared, so this may be called while the
// save still lags behind the game. Before the data is loaded there is nothing to check.
void AuditData(const Driver& driver) {
    if (!DBModel::Instance().IsLoadData()) return;
    AuditTables(DBModel::Instance(), "the running game");
    PlayerTables saved;
    LoadSave(driver, saved);
    AuditTables(saved, "the save");
}

// Call this only once the home screen has settled: a control still reacting, a counter not yet up
// to date or a change not yet saved each count as a fault.
void AuditHomeAtRest(const Driver& driver) {
    for (const Object* node : Scenes::Active().Tree(true))
        if (const auto* control = node->Get<UIReactor>(); control && control->IsReactionNow())
            throw Failure(node->Path() + " is still reacting");

    const PlayerTables& live = DBModel::Instance();
    const auto user = live.dbTUserCache.GetAllRecords().at(0);
    RequireShown("homeView/pnlGold", user->gold);
    RequireShown("homeView/pnlGem", user->TotalGems());

    PlayerTables saved;
    LoadSave(driver, saved);
    // `table` points to a member, so one lambda picks the same cache from both sides, whatever its
    // type. Records are compared by value and in order; a missing or extra one is a fault too.
    const auto requireSaved = [&](auto table, std::string_view name) {
        if (!std::ranges::equal((live.*table).GetAllRecords(), (saved.*table).GetAllRecords(),
                                [](const auto& a, const auto& b) { return *a == *b; }))
            throw Failure(fmt::format("a change of the {} has not been saved", name));
    };
    requireSaved(&PlayerTables::dbTUserCache, "account");
    requireSaved(&PlayerTables::dbTHeroCache, "heroes");
    requireSaved(&PlayerTables::dbTCharacterCache, "guards");
    requireSaved(&PlayerTables::dbTCharacterStockCache, "stock");
    requireSaved(&PlayerTables::dbTPartyCache, "parties");
    requireSaved(&PlayerTables::dbTTalentCache, "talents");
    requireSaved(&PlayerTables::dbTItemCache, "items");
}

void AuditPauses() {
    // Matched against the whole object name. An object so named must bear a UIView, which the loop
    // below reads.
    static constexpr std::string_view Holders[] = {"conditionPopup", "pauseMenu",   "skillSelectPopup",
                                                   "continuePopup",  "resultPopup", "failedPopup"};
    const GameMaster* battle = GameMaster::Current();
    // With the time scale at 0 the battle stands still, so whichever popup is open is in order.
    // Beyond this line the battle is running, and an unlocked holder on an active canvas is a
    // fault.
    if (!battle || !battle->GetPuzzleField() || Time::Scale() == 0) return;
    for (const Canvas* canvas : Canvas::Active())
        for (const Object* node : canvas->GetObject().Tree())
            if (std::ranges::count(Holders, node->Name()) > 0 && !node->Get<UIView>()->IsLocked())
                throw Failure("the battle runs on behind " + node->Name());
}

// The driver keeps the list of shortfalls; an empty one passes.
void AuditPools(const Driver& driver) {
    if (!driver.PoolsRunShort().empty()) throw Failure(DescribePoolShortfalls(driver.PoolsRunShort()));
}

}  // namespace loam::playtest
