#include "database/player/PlayerTables.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "framework/util/CryptUtil.h"

namespace loam {

namespace {

// Each table is the Base64 of its JSON array.
struct DBLocalStorage {
    int version = 0;
    std::int64_t inc_t_character = 0;
    std::optional<std::string> t_user, t_hero, t_character, t_character_stock, t_party, t_talent, t_talent_buff, t_item,
        t_area, t_quest, t_login_bonus, t_reward_time, t_ad_time;
    LOAM_JSON_FIELDS(DBLocalStorage, version, inc_t_character, t_user, t_hero, t_character, t_character_stock, t_party,
                     t_talent, t_talent_buff, t_item, t_area, t_quest, t_login_bonus, t_reward_time, t_ad_time)
};

void ForEachTable(auto& tables, DBLocalStorage& storage, auto visit) {
    visit(tables.dbTUserCache, storage.t_user);
    visit(tables.dbTHeroCache, storage.t_hero);
    visit(tables.dbTCharacterCache, storage.t_character);
    visit(tables.dbTCharacterStockCache, storage.t_character_stock);
    visit(tables.dbTPartyCache, storage.t_party);
    visit(tables.dbTTalentCache, storage.t_talent);
    visit(tables.dbTTalentBuffCache, storage.t_talent_buff);
    visit(tables.dbTItemCache, storage.t_item);
    visit(tables.dbTAreaCache, storage.t_area);
    visit(tables.dbTQuestCache, storage.t_quest);
    visit(tables.dbTLoginBonusCache, storage.t_login_bonus);
    visit(tables.dbTRewardTimeCache, storage.t_reward_time);
    visit(tables.dbTAdTimeCache, storage.t_ad_time);
}

// Every player has a user, a hero, guards and a party from the first start on, so a text without one of these tables is
// damaged, not a new player's.
void RequireEveryPlayersTables(const DBLocalStorage& storage) {
    if (!storage.t_user || !storage.t_hero || !storage.t_character || !storage.t_party)
        throw std::runtime_error("a table that every player has is missing");
}

// What the rules take for granted of loaded tables. The balances and counts are never below 0 in a file that the game
// wrote, and a gem count below 0 would be shown and spent from as it is.
void Validate(const PlayerTables& tables, const MasterTables* masters) {
    const auto user = tables.dbTUserCache.GetFirst();
    if (!user) throw std::runtime_error("there is no user");
    if (user->free_gem < 0 || user->gold < 0) throw std::runtime_error("the gems or the gold are below 0");
    // The roster's room is shown beside its count and bounds every draw of a guard.
    if (user->character_max < 0) throw std::runtime_error("the roster's room is below 0");
    // The home shows the current party and the hero in use, and a stage is played with them: a number that names none
    // leaves the player without one. The game only ever puts to use a hero that it has given.
    if (user->party_no < DBTParty::StartPartyNo || user->party_no > DBTParty::MaxParties)
        throw std::runtime_error("there is no party " + std::to_string(user->party_no));
    if (!tables.dbTHeroCache.Find(user->hero_id)) throw std::runtime_error("the hero in use is not owned");
    if (masters && masters->dbMHeroCache.IsMaster() && !masters->dbMHeroCache.Find(user->hero_id))
        throw std::runtime_error("the hero in use is none of the game's");
    // Taking off an item gives back one that the item's row counts as worn, so each item that guards wear is counted.
    std::map<int, int> worn;
    for (const auto& guard : tables.dbTCharacterCache.GetAllRecords()) {
        if (guard->exp < 0) throw std::runtime_error("the experience of a guard is below 0");
        for (const int itemId : {guard->equip1_id, guard->equip2_id})
            if (itemId > 0) ++worn[itemId];
    }
    for (const auto& [itemId, wearers] : worn)
        if (const auto item = tables.dbTItemCache.Find(itemId); !item || item->equip < wearers)
            throw std::runtime_error("item " + std::to_string(itemId) + " is worn more often than it is counted");
    for (const auto& stock : tables.dbTCharacterStockCache.GetAllRecords())
        if (stock->count < 0) throw std::runtime_error("a count of waiting guards is below 0");
    for (const auto& item : tables.dbTItemCache.GetAllRecords())
        if (item->count < 0 || item->equip < 0)
            throw std::runtime_error("the count of item " + std::to_string(item->item_id) + " is below 0");
    // Every draw of a guard takes the next uid, which must still be there.
    if (tables.dbTCharacterCache.NowKey() > DBTCharacterCache::MaxKey)
        throw std::runtime_error("the uids of the guards have run out");
    // A guard stands in one slot of a party at most: the party's page would show one of them empty while the battle
    // sent it out twice.
    std::set<std::pair<int, std::int64_t>> placed;
    for (const auto& slot : tables.dbTPartyCache.GetAllRecords())
        if (!placed.emplace(slot->party_no, slot->character_uid).second)
            throw std::runtime_error("a guard stands twice in party " + std::to_string(slot->party_no));
    for (const auto& area : tables.dbTAreaCache.GetAllRecords()) {
        if (area->stages.empty() || (area->last_stage_no != 0 && !area->FindStage(area->last_stage_no)))
            throw std::runtime_error("the map of area " + std::to_string(area->area_id) + " is broken");
        // A battle's enemies grow with the level of its stage, up to the area's last; past it they overflow.
        const auto mArea = masters ? masters->dbMAreaCache.Find(area->area_id) : nullptr;
        if (!mArea) continue;
        for (const auto& stage : area->stages)
            if (stage.level < 1 || stage.level > std::max(mArea->stage_max, 1))
                throw std::runtime_error("a stage of area " + std::to_string(area->area_id) + " is off its map");
    }
}

}  // namespace

std::string PlayerTables::ExportTables() const {
    DBLocalStorage storage{.version = DBVersion, .inc_t_character = dbTCharacterCache.NowKey()};
    ForEachTable(*this, storage, [](const auto& table, auto& stored) { stored = CryptUtil::ToBase64(table.Export()); });
    return JsonParser::Encode(storage);
}

void PlayerTables::LoadTables(std::string_view json, const MasterTables* masters) {
    auto storage = JsonParser::Decode<DBLocalStorage>(json);
    if (storage.version != DBVersion) throw std::runtime_error("unknown version " + std::to_string(storage.version));
    RequireEveryPlayersTables(storage);

    PlayerTables loaded = *this;
    loaded.dbTUserCache.Drop();
    loaded.dbTItemCache.Drop();
    ForEachTable(loaded, storage, [](auto& table, const auto& stored) {
        if (stored) table.Load(CryptUtil::FromBase64(*stored));
    });
    loaded.dbTCharacterCache.SetNowKey(storage.inc_t_character);
    Validate(loaded, masters);
    *this = std::move(loaded);
}

}  // namespace loam
