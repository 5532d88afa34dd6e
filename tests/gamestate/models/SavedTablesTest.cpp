#include <functional>

#include "gamestate/GameStateTest.h"
#include "gamestate/models/AreaGenerator.h"
#include "gamestate/models/AreaModel.h"

namespace loam {
namespace {

class SavedTablesTest : public GameStateTest {};

// What a save holds is read against the game's own tables: a hero in use that the game does not know leaves the Camp
// page without one, and a stage past its area's last level overflows the enemies of its battle.
TEST_F(SavedTablesTest, ASaveLoadsOnlyWhereTheGamesTablesKnowWhatItHolds) {
    for (const AreaInfo& area : AreaModel::Instance().GetAreaInfos())
        for (int seed = 0; seed < 20 && area.mArea->coming_soon == 0; ++seed)
            Db().dbTAreaCache.Upsert(AreaGenerator::GenerateArea(seed, area));
    ASSERT_TRUE(Db().Save());
    ASSERT_TRUE(Db().Load(true));

    const DBTArea map = *Db().dbTAreaCache.Find(2);
    const DBTUser user = *User();
    const auto withLevel = [&](int level) {
        return [&map, level] {
            DBTArea changed = map;
            changed.stages.front().level = level;
            Db().dbTAreaCache.Upsert(changed);
        };
    };
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"level 0", withLevel(0)},
        {"level below 0", withLevel(-1)},
        {"level past the last", withLevel(map.stages.back().level + 1)},
        {"level far past", withLevel(2147483647)},
        {"unknown hero",
         [&] {
             Db().dbTHeroCache.Upsert({.hero_id = 9999, .count = 1});
             DBTUser changed = user;
             changed.hero_id = 9999;
             Db().dbTUserCache.Upsert(changed);
         }},
        // The roster's room, which the game never changes, is shown beside the count of guards and bounds each draw.
        {"room below 0",
         [&] {
             DBTUser changed = user;
             changed.character_max = -2147483647 - 1;
             Db().dbTUserCache.Upsert(changed);
         }},
    };
    for (const auto& [what, change] : cases) {
        change();
        ASSERT_TRUE(Db().Save());
        EXPECT_FALSE(Db().Load(true)) << what;
        Db().dbTAreaCache.Upsert(map);
        Db().dbTUserCache.Upsert(user);
        ASSERT_TRUE(Db().Save());
        ASSERT_TRUE(Db().Load(true)) << what;
    }
}

}  // namespace
}  // namespace loam
