// The heroes that the player owns: those with a row, and every shop hero from the model's first use on.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/Singleton.h"
#include "gamestate/status/Hero.h"

namespace loam {

class HeroModel : public SingletonBase<HeroModel> {
public:
    static constexpr int StartupHeroId = 1001;

    HeroModel();

    RowPtr<DBMHero> GetMasterHero(int heroId) const;
    RowList<DBMHero> GetMasterHeroes() const;

    const std::vector<std::shared_ptr<Hero>>& GetHeroes() const { return m_Heroes; }
    // Both give null for a hero that is not owned.
    std::shared_ptr<Hero> GetHero(int heroId) const;
    std::shared_ptr<Hero> GetCurrentHero() const;
    // Changes nothing for an owned hero, and raises RuleError for an unknown one.
    std::shared_ptr<Hero> AddHero(int heroId);

private:
    std::vector<std::shared_ptr<Hero>> m_Heroes;
};

}  // namespace loam
