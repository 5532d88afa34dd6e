#include "database/player/PlayerTables.h"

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
void Validate(const PlayerTables& tables) {
    const auto user = tables.dbTUserCache.GetFirst();
    if (!user) throw std::runtime_error("there is no user");
    if (user->free_gem < 0 || user->gold < 0) throw std::runtime_error("the gems or the gold are below 0");
    // The home shows the current party and the hero in use, and a stage is played with them: a number that names none
    // leaves the player without one. The game only ever puts to use a hero that it has given.
    if (user->party_no < DBTParty::StartPartyNo || user->party_no > DBTParty::MaxParties)
        throw std::runtime_error("there is no party " + std::to_string(user->party_no));
    if (!tables.dbTHeroCache.Find(user->hero_id)) throw std::runtime_error("the hero in use is not owned");
    for (const auto& guard : tables.dbTCharacterCache.GetAllRecords())
        if (guard->exp < 0) throw std::runtime_error("the experience of a guard is below 0");
    for (const auto& stock : tables.dbTCharacterStockCache.GetAllRecords())
        if (stock->count < 0) throw std::runtime_error("a count of waiting guards is below 0");
    for (const auto& item : tables.dbTItemCache.GetAllRecords())
        if (item->count < 0 || item->equip < 0)
            throw std::runtime_error("the count of item " + std::to_string(item->item_id) + " is below 0");
    for (const auto& area : tables.dbTAreaCache.GetAllRecords())
        if (area->stages.empty() || (area->last_stage_no != 0 && !area->FindStage(area->last_stage_no)))
            throw std::runtime_error("the map of area " + std::to_string(area->area_id) + " is broken");
}

}  // namespace

std::string PlayerTables::ExportTables() const {
    DBLocalStorage storage{.version = DBVersion, .inc_t_character = dbTCharacterCache.NowKey()};
    ForEachTable(*this, storage, [](const auto& table, auto& stored) { stored = CryptUtil::ToBase64(table.Export()); });
    return JsonParser::Encode(storage);
}

void PlayerTables::LoadTables(std::string_view json) {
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
    Validate(loaded);
    *this = std::move(loaded);
}

}  // namespace loam
