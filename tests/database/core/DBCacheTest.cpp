/*
 * Checks how the in-memory tables place, replace and look up rows. Rows live in numbered places
 * that deletion frees for reuse, and the order of places is seen through the exported JSON.
 */
#include <gmock/gmock.h>

#include "database/player/PlayerTables.h"

namespace loam {
namespace {

using testing::ElementsAre;

std::vector<int> Order(const DBTItemCache& items) {
    std::vector<int> ids;
    for (const DBTItem& item : JsonParser::DecodeList<DBTItem>(items.Export())) ids.push_back(item.item_id);
    return ids;
}

TEST(DBCacheTable, ANewRowTakesTheMostRecentlyFreedPlace) {
    DBTItemCache items;
    for (const int id : {40, 30, 20, 10}) items.Upsert({id});
    // One matching key is enough for true; the unknown 99 is passed over.
    EXPECT_TRUE(items.Delete({40, 99}));
    EXPECT_TRUE(items.Delete({20}));
    EXPECT_FALSE(items.Delete({20}));
    // Set changes a row that exists and, unlike Upsert, adds none.
    EXPECT_FALSE(items.Set({20}));
    EXPECT_EQ(items.GetFirst()->item_id, 30);
    EXPECT_EQ(items.RecordCount(), 2);

    for (const int id : {1, 30, 2, 3}) items.Upsert({id});
    // Row 1 takes the place of 20, freed last, and row 2 that of 40. Row 30 is updated where it
    // stands, and 3 finds no free place and goes to the end.
    EXPECT_THAT(Order(items), ElementsAre(2, 30, 1, 10, 3));

    items.Delete({2});
    items.Load(items.Export());
    items.Upsert({4});
    EXPECT_THAT(Order(items), ElementsAre(30, 1, 10, 3, 4)) << "a load forgets the freed places";
}

TEST(DBCacheTable, ARowInHandNeverChanges) {
    DBTItemCache items;
    items.Upsert({1, 5});
    const RowPtr<DBTItem> held = items.Find(1);
    items.Upsert({1, 6});
    EXPECT_EQ(items.Find(1)->count, 6);
    EXPECT_TRUE(items.SetOnlyUnique({2}));
    EXPECT_EQ(items.Find(1), nullptr);
    // An update puts a new row in the table instead of writing into the old one, so a holder keeps
    // the values it was given.
    EXPECT_EQ(held->count, 5);
}

TEST(DBCacheTable, AFailedLoadKeepsTheRows) {
    DBTItemCache items;
    items.Upsert({9});
    EXPECT_THAT([&] { items.Load(R"([{"item_id":1},{"item_id":2},{"item_id":1}])"); },
                testing::ThrowsMessage<JsonError>("row 3: has the same key as row 1"));
    EXPECT_THAT(Order(items), ElementsAre(9));
    EXPECT_FALSE(items.IsLoaded());
}

TEST(DBCacheTable, PartiesComeInSlotOrder) {
    DBTPartyCache parties;
    // The key is the party and the slot together, so slot 1 of party 1 and of party 2 are separate
    // rows.
    for (const DBTParty& slot : {DBTParty{2, 5, 50}, {2, 1, 10}, {1, 1, 99}, {2, 3, 30}}) parties.Upsert(slot);
    std::vector<std::int64_t> members;
    for (const auto& slot : parties.FindByPartyNo(2)) members.push_back(slot->character_uid);
    EXPECT_THAT(members, ElementsAre(10, 30, 50));
    EXPECT_EQ(parties.Find({1, 1})->character_uid, 99);
}

}  // namespace
}  // namespace loam
