/*
 * Builds the list of owned heroes and extends it. The constructor loads the stored heroes, then
 * sends each shop hero through AddHero, which returns an owned hero as it is and otherwise writes
 * a row and appends to the list.
 */
#include "gamestate/models/HeroModel.h"

#include <algorithm>

#include "database/core/DBModel.h"
#include "framework/util/AppTime.h"
#include "gamestate/models/RuleError.h"
#include "gamestate/models/UserModel.h"

namespace loam {

HeroModel::HeroModel() {
    // A stored hero without a master row is left out of the list.
    for (const auto& tHero : DBModel::Instance().dbTHeroCache.GetAllRecords())
        if (const auto mHero = GetMasterHero(tHero->hero_id)) m_Heroes.push_back(std::make_shared<Hero>(mHero, tHero));
    // Has to follow the loop above: AddHero looks for owned heroes in m_Heroes, and would
    // otherwise overwrite a stored row with a count of 1 and a new unlock time.
    for (const auto& mHero : GetMasterHeroes())
        if (mHero->product_id > 0) AddHero(mHero->hero_id);
}

RowPtr<DBMHero> HeroModel::GetMasterHero(int heroId) const {
    return DBModel::Instance().dbMHeroCache.Find(heroId);
}

RowList<DBMHero> HeroModel::GetMasterHeroes() const {
    return DBModel::Instance().dbMHeroCache.GetAllRecords();
}

std::shared_ptr<Hero> HeroModel::GetHero(int heroId) const {
    const auto hero = std::ranges::find(m_Heroes, heroId, &Hero::HeroId);
    return hero != m_Heroes.end() ? *hero : nullptr;
}

std::shared_ptr<Hero> HeroModel::GetCurrentHero() const {
    return GetHero(UserModel::Instance().GetUser()->hero_id);
}

std::shared_ptr<Hero> HeroModel::AddHero(int heroId) {
    if (auto owned = GetHero(heroId)) return owned;
    const auto mHero = GetMasterHero(heroId);
    if (!mHero) throw RuleError("dbm_hero not found:{}", heroId);
    auto& table = DBModel::Instance().dbTHeroCache;
    table.Upsert({.hero_id = heroId, .count = 1, .unlock_ut = AppTime::UnixTime()});
    // The row is read back from the table, so the hero is built on the stored record.
    return m_Heroes.emplace_back(std::make_shared<Hero>(mHero, table.Find(heroId)));
}

}  // namespace loam
