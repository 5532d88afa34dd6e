/*
 * Drives the roster of guards through levelling, merging, retiring, party edits, saving and the
 * stock. The tests share one trail of uids: the starting guards hold 1 to 6 and fill party 1, so
 * the first guard joined gets 7. After party edits, Party compares the members in memory with the
 * saved rows, the status sum and the guards' own marks. Refused calls show up as text through
 * RefusalOf or as a plain false.
 */
#include "gamestate/RuleChecks.h"
#include "gamestate/models/ItemModel.h"

namespace loam {
namespace {

using Slot = DBTCharacter::EquipSlot;

class CharacterModelTest : public GameStateTest {
protected:
    static constexpr int Sword = 101;

    // Leaving levels 1, 2 and 3 costs 10, 20 and 30 experience. Rarity 1 stops at level 4, while
    // rarity 2 names a level the table does not have.
    static void UseFiveLevels() {
        SetMaster("dbm_character_lv", R"([{"lv":1,"exp":10,"cost":100},{"lv":2,"exp":20,"cost":200},
            {"lv":3,"exp":30,"cost":300},{"lv":4,"exp":40,"cost":400},{"lv":5,"exp":50,"cost":500}])");
        SetMaster("dbm_character_rarity", R"([{"rarity":1,"lv_max":4},{"rarity":2,"lv_max":60}])");
    }

    static std::int64_t Join(int characterId, int rarity = 1) {
        return Characters().JoinCharacter(characterId, rarity, false)->CharacterUId();
    }

    // Wearing takes two calls: ItemModel counts one sword as worn, then the guard receives it in
    // its main slot.
    static void GiveSword(std::int64_t cuid) {
        ItemModel& items = ItemModel::Instance();
        items.AddItem(Sword, 1);
        items.EquipItem(Sword, 1);
        EXPECT_EQ(Characters().EquipItem(cuid, items.GetMasterItem(Sword), Slot::EquipMain), 0);
    }

    // The party's uids, having checked that its rows, its sum and the guards' marks agree with them.
    static std::vector<std::int64_t> Party(int partyNo) {
        const auto party = Characters().GetParty(partyNo);
        const auto uids =
            Column(party->members, [](const auto& member) { return member ? member->CharacterUId() : 0; });
        for (int no = 1; no <= 6; ++no) {
            const auto row = Characters().GetPartyMember(partyNo, no);
            EXPECT_EQ(row ? row->character_uid : 0, uids[no - 1]);
        }
        PartyInfo fresh = *party;
        fresh.RecalcStatusSummary();
        EXPECT_EQ(party->statusSum, fresh.statusSum);
        // The marks on the guards belong to the current party, whichever party number was asked
        // for.
        for (const auto& member : Characters().GetMembers())
            EXPECT_EQ(member->PartyMemberNo(), Characters().GetCurrentParty()->SlotOf(*member));
        return uids;
    }
};

TEST_F(CharacterModelTest, ExperienceFillsAPoolThatLevelsSpend) {
    UseFiveLevels();
    const auto guard = Characters().GetMember(1);
    Characters().SetPartyMember(3, 2, 1);
    Characters().AddExp(1, 29);
    EXPECT_EQ(RefusalOf([] { Characters().Enhance(1, 2); }), "not enough exp:1");
    // The pool stops at what level 4 costs from level 1, 10 + 20 + 30 = 60, so a huge gain neither
    // overflows nor is kept.
    Characters().AddExp(1, std::numeric_limits<int>::max());
    EXPECT_EQ(guard->tCharacter()->exp, 60);
    EXPECT_EQ(RefusalOf([] { Characters().Enhance(1, 4); }), "over max level:1");
    // Adding this count to level 1 in an int would overflow, so the limit must hold without that
    // sum.
    EXPECT_EQ(RefusalOf([] { Characters().Enhance(1, std::numeric_limits<int>::max()); }), "over max level:1");
    EXPECT_EQ(RefusalOf([] { Characters().Enhance(1, -1); }), "negative level count:1");
    EXPECT_EQ(RefusalOf([] { Characters().AddExp(99, 1); }), "character not found:99");

    // Party 3 is not the current party, yet its sum must follow the level-up of the guard in its
    // second slot.
    const int lifeBefore = Characters().GetParty(3)->statusSum.Life;
    int announcedLevel = 0;
    guard->onLevelUp.Add(Characters(), [&] { announcedLevel = guard->Level(); });
    Characters().Enhance(1, 2);
    EXPECT_EQ(announcedLevel, 3);
    EXPECT_EQ(guard->tCharacter()->exp, 30);
    EXPECT_GT(Characters().GetParty(3)->statusSum.Life, lifeBefore);
    // Levels 1 and 2 cost 100 + 200 gold, and 75 is a quarter of that.
    EXPECT_EQ(Characters().GetRetireGold(1), 1000 + 75);
    EXPECT_EQ(Characters().GetRetireGold(Join(1101, 3)), 4000);
    // Rarity 2 allows level 60, but the level table ends at 5.
    EXPECT_EQ(Member::GetMaxLevelByRarity(2), 5);
}

TEST_F(CharacterModelTest, SubMembersGetTheirShareOfExperience) {
    Characters().AddExp(4, 5);
    // Emptying slot 2 moves nobody up: guard 4 stays in slot 4 and receives the smaller share, 75
    // halved and rounded down to 37. The empty slot yields no result.
    Characters().UnsetPartyMember(1, 2);
    const auto results = Characters().CalcMemberExps(75, CharacterModel::PercentSubMeberExp);
    EXPECT_THAT(Column(results, &MemberResult::exp), ElementsAre(75, 75, 37, 37, 37));
    EXPECT_THAT(Column(results, &MemberResult::nowExp), ElementsAre(0, 0, 5, 0, 0));
}

// The merge notice speaks of the merges that the merge screen offers, and two guards at the top rarity have none.
TEST_F(CharacterModelTest, GuardsAtTheTopRarityMakeNoMergePossible) {
    Join(1402, 5);
    Join(1402, 5);
    EXPECT_FALSE(Characters().IsMergeable());
    Join(1402, 4);
    Join(1402, 4);
    EXPECT_TRUE(Characters().IsMergeable());
}

TEST_F(CharacterModelTest, AMergeRemovesTheSubGuardEverywhereAndReturnsItsEquipment) {
    EXPECT_FALSE(Characters().IsMergeable());
    const std::int64_t twin = Join(1101, 0);
    EXPECT_TRUE(Characters().IsMergeable());
    Characters().SetPartyMembers(2, {2, 1, twin});
    GiveSword(1);
    EXPECT_THAT(Party(2), ElementsAre(2, 1, twin, 0, 0, 0));
    EXPECT_EQ(RefusalOf([] { Characters().MergeCharacter(1, 1); }), "chara cannot merge with itself:1");
    EXPECT_EQ(RefusalOf([] { Characters().MergeCharacter(99, 98); }), "main chara not found:99");
    EXPECT_EQ(RefusalOf([] { Characters().MergeCharacter(1, 98); }), "sub chara not found:98");

    // Held past the merge: the removed guard must lose its party mark and still answer for its
    // life.
    const auto gone = Characters().GetMember(1);
    EXPECT_TRUE(Characters().MergeCharacter(twin, 1));
    EXPECT_EQ(Characters().GetMember(twin)->tCharacter()->rarity, 2);
    EXPECT_THAT(Party(1), ElementsAre(0, 2, 3, 4, 5, 6));
    EXPECT_THAT(Party(2), ElementsAre(2, 0, twin, 0, 0, 0));
    EXPECT_TRUE(ItemModel::Instance().HasItem(Sword, 1));
    EXPECT_FALSE(gone->IsPartyMember());
    EXPECT_GT(gone->LifeMax(), 0);

    // The new uid is 8, not the freed 1. A rarity of 9 counts as the highest, which rules out a
    // further merge.
    EXPECT_EQ(Join(1101, 9), 8);
    EXPECT_EQ(RefusalOf([&] { Characters().MergeCharacter(8, twin); }), "chara rarity is max:8");
    EXPECT_THAT(Column(Characters().GetMembers(), &Member::CharacterUId), ElementsAre(8, twin, 2, 3, 4, 5, 6));
}

TEST_F(CharacterModelTest, RetiringMustLeaveSixGuardsOfThreeKinds) {
    EXPECT_FALSE(Characters().CanRetireCharacter(1));
    // Ten guards now, so the number would allow a retirement; the kinds are still too few until
    // the 1201 joins.
    for (int i = 0; i < 4; ++i) Join(1101);
    EXPECT_FALSE(Characters().RetireCharacter(10));
    Join(1201);
    for (const int cuid : {4, 5, 6}) EXPECT_TRUE(Characters().RetireCharacter(cuid));
    EXPECT_TRUE(Characters().CanRetireCharacter(2));
    EXPECT_FALSE(Characters().CanRetireCharacter(3));
    EXPECT_EQ(RefusalOf([] { Characters().RetireCharacter(4); }), "character not found:4");
}

TEST_F(CharacterModelTest, RowsSumsAndMarksFollowEveryPartyChange) {
    const std::int64_t extra = Join(1102);
    // Guard 2 already stands in slot 2, so this is a move: slot 2 empties and guard 5 gives way.
    Characters().SetPartyMember(1, 5, 2);
    EXPECT_THAT(Party(1), ElementsAre(1, 0, 3, 4, 2, 6));
    Characters().SetPartyMembers(1, {extra, 3, 2, 4, 0, -1});
    EXPECT_THAT(Party(1), ElementsAre(extra, 3, 2, 4, 0, 0));
    EXPECT_FALSE(Characters().GetMember(1)->IsPartyMember());

    const std::string before = Db().ExportTables();
    EXPECT_FALSE(Characters().SetPartyMember(1, 7, 2));
    EXPECT_FALSE(Characters().SetPartyMember(5, 1, 2));
    EXPECT_FALSE(Characters().SetPartyMembers(0, {1}));
    EXPECT_FALSE(Characters().ApplyCurrentParty(5));
    EXPECT_EQ(Db().ExportTables(), before);
    EXPECT_EQ(Characters().CurrentPartyNo(), 1);

    // A list shorter than six empties the remaining slots. The main slots are 1 to 3, so guard 1
    // in slot 3 is main and guard 2 in slot 4 is not.
    Characters().SetPartyMembers(2, {6, 5, 1, 2});
    Characters().ApplyCurrentParty(2);
    EXPECT_THAT(Party(2), ElementsAre(6, 5, 1, 2, 0, 0));
    EXPECT_TRUE(Characters().GetMember(1)->IsMainMember());
    EXPECT_FALSE(Characters().GetMember(2)->IsMainMember());
}

TEST_F(CharacterModelTest, TheRosterComesBackFromTheSaveWithoutWhatNoLongerExists) {
    GiveSword(1);
    const BasicStatus sum = Characters().GetCurrentParty()->statusSum;
    // A guard whose character has no master row, a slot that points to it, a party 9 and a slot 9:
    // loading must pass over them.
    Db().dbTCharacterCache.Upsert({.character_uid = 50, .character_id = 7777});
    Db().dbTPartyCache.Upsert({2, 1, 50});
    Db().dbTPartyCache.Upsert({9, 1, 1});
    Db().dbTPartyCache.Upsert({2, 9, 1});
    RestartGame();
    EXPECT_EQ(Characters().CountCharacters(), 6);
    EXPECT_EQ(Characters().GetParty(2)->MemberCount(), 0);
    // The sum equals the one taken with the sword on, and removing the sword changes it, so worn
    // equipment was loaded and counted.
    EXPECT_EQ(Characters().GetCurrentParty()->statusSum, sum);
    EXPECT_EQ(Characters().UnequipItem(1, Slot::EquipMain), Sword);
    EXPECT_NE(Characters().GetCurrentParty()->statusSum, sum);
}

TEST_F(CharacterModelTest, TheStockHandsOverWhatItHolds) {
    // Highest rarity comes first, then the lower id; 7777 has no master row and is not listed.
    for (const auto& [id, rarity] : {std::pair(1201, 1), {1301, 3}, {1101, 1}, {7777, 5}})
        Characters().AddStorageCharacter(id, rarity);
    const auto ids = [] {
        return Column(Characters().GetCharacterStocks(), [](const auto& s) { return s.mChara->character_id; });
    };
    EXPECT_THAT(ids(), ElementsAre(1301, 1101, 1201));
    EXPECT_EQ(Characters().TransferStockCharacter(1301, 3)->tCharacter()->rarity, 3);
    EXPECT_THAT(ids(), ElementsAre(1101, 1201));
    EXPECT_EQ(RefusalOf([] { Characters().TransferStockCharacter(1301, 3); }),
              "character not exist in stock:1301(Rare)");
    EXPECT_EQ(RefusalOf([] { Characters().TransferStockCharacter(7777, 5); }), "dbm_chara not found:7777");
}

}  // namespace
}  // namespace loam
