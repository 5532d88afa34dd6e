/*
 * Checks how skills come to be offered in play, from talent nodes whose uses were bought and from
 * the party's guards by level and slot, and then how their texts read and which heroes are owned.
 * A node has to be unlocked before SetTalentSkillLimit does anything for it; its skill then joins
 * those of the guards in GetSkillsInPlay. Several tests swap the game's tables for a few rows, so
 * that each expected value can be worked out by hand, while two read the real tables.
 */
#include "engine/resources/Resources.h"
#include "framework/core/AppText.h"
#include "gamestate/RuleChecks.h"
#include "gamestate/models/HeroModel.h"
#include "gamestate/models/QuestModel.h"
#include "gamestate/models/SkillModel.h"
#include "gamestate/models/TalentModel.h"

namespace loam {
namespace {

using testing::UnorderedElementsAre;

class SkillAndTalentTest : public GameStateTest {
protected:
    // Node 1 opens 2 and 4, node 2 opens 3, and node 5 waits for none. Nodes 1 to 3 carry stats; 4
    // and 5 are of type 2 and carry skills. The y values run against the ids, so that an order by
    // y can be told from one by id.
    static void UseSmallTree() {
        SetMaster("dbm_skill",
                  R"([{"skill_id":20,"limit":3},{"skill_id":21},{"skill_id":22},{"skill_id":23},{"skill_id":2}])");
        SetMaster("dbm_talent", R"([
            {"talent_id":1,"tallent_type":1,"val_str":5},
            {"talent_id":2,"tallent_type":1,"val_str":3,"unlock_id":1},
            {"talent_id":3,"tallent_type":1,"val_str":10,"unlock_id":2},
            {"talent_id":4,"tallent_type":2,"val_str":50,"unlock_id":1,"unlock_skill_id":20,"y":2},
            {"talent_id":5,"tallent_type":2,"unlock_skill_id":21,"y":1}])");
    }

    static TalentModel& Talents() { return TalentModel::Instance(); }
    static std::vector<SkillInfo> Offers() {
        return SkillModel::Instance().GetSkillsInPlay(Characters().GetCurrentParty()->members);
    }
    static std::vector<int> Ids(const std::vector<SkillInfo>& offers) {
        return Column(offers, [](const SkillInfo& offer) { return offer.mSkill->skill_id; });
    }
};

TEST_F(SkillAndTalentTest, NodesOpenInOrderAndOnlyBuffNodesAddStats) {
    UseSmallTree();
    // Node 2 needs node 1 first, and an open node cannot be opened again: both calls return false,
    // while an id without a node is refused with a message.
    EXPECT_FALSE(Talents().UnlockTalent(2));
    for (const int id : {1, 2, 4}) EXPECT_TRUE(Talents().UnlockTalent(id));
    EXPECT_FALSE(Talents().UnlockTalent(1));
    EXPECT_EQ(RefusalOf([] { Talents().UnlockTalent(9); }), "mTalent:9 is null");
    // The result holds the node itself and those it opens directly; node 3 hangs on node 2 and
    // stays out.
    EXPECT_THAT(Column(Talents().GetTalentInfoWithUnlocks(1), &TalentInfo::TalentId), ElementsAre(1, 2, 4));

    // Unlocking leaves the sum as it was until RefreshTalentBuff works it out anew and stores it
    // in row 1. STR becomes 5 + 3 = 8: node 3 is still closed, and the 50 of node 4 does not count
    // because of its type.
    EXPECT_EQ(Talents().GetTalentBuff().STR, 0);
    Talents().RefreshTalentBuff(true);
    EXPECT_EQ(Talents().GetTalentBuff(), BasicStatus{.STR = 8});
    EXPECT_EQ(Db().dbTTalentBuffCache.Find(1)->val_str, 8);
}

TEST_F(SkillAndTalentTest, BoughtUsesReplaceASkillsLimitAndASwitchLeavesItUnlimited) {
    UseSmallTree();
    // A limit set for a node that is still closed is dropped and leaves no row behind.
    Talents().SetTalentSkillLimit(4, 2);
    EXPECT_EQ(Db().dbTTalentCache.RecordCount(), 0);
    for (const int id : {1, 4, 5}) Talents().UnlockTalent(id);
    // Open skill nodes offer nothing until uses are bought for them.
    EXPECT_THAT(Talents().GetUsableTalentSkillInfos(), IsEmpty());
    Talents().SetTalentSkillLimit(4, 2);
    Talents().SetTalentSkillLimit(5, 1);

    // Node 5 has the smaller y, so its skill 21 comes first. After two uses skill 20 is spent,
    // since the 2 bought replace the table's 3. Skill 21 has no limit in the table, so the 1 set
    // for it merely switches it on.
    std::vector<SkillInfo> offers = Talents().GetUsableTalentSkillInfos();
    ASSERT_THAT(Ids(offers), ElementsAre(21, 20));
    for (SkillInfo& offer : offers) offer.useCount = 2;
    EXPECT_THAT(Column(offers, &SkillInfo::CanSelect), ElementsAre(true, false));
    EXPECT_TRUE(offers[0].IsHeroSkill());
    EXPECT_THAT(Column(SkillModel::Instance().GetComplementSkillInfos(), &SkillInfo::IsHeroSkill), ElementsAre(false));
}

TEST_F(SkillAndTalentTest, OffersDependOnLevelAndSlotAndComeOnceForEachKind) {
    UseSmallTree();
    SetMaster("dbm_character_skill", R"([
        {"character_id":1101,"skill_id":20,"lv":1,"support_type":1}, {"character_id":1101,"skill_id":21,"lv":1},
        {"character_id":1101,"skill_id":22,"lv":1,"support_type":2}, {"character_id":1101,"skill_id":23,"lv":2}])");
    const std::int64_t sameKind = Characters().JoinCharacter(1102, 1, false)->CharacterUId();
    const std::int64_t twin = Characters().JoinCharacter(1101, 1, false)->CharacterUId();
    // Guard 1 is a 1101 and in the first three cases sits in the fourth slot, which supports the
    // first. From there skill 20 comes whoever stands in the first slot, 22 only beside a guard of
    // the same kind, and 21 not at all, as it needs a main slot. In the last case two 1101 stand
    // together, yet 20 comes once. Skill 23 waits for level 2.
    const std::pair<CharacterModel::MemberUIds, std::vector<int>> cases[] = {{{sameKind, 2, 3, 1}, {20, 22}},
                                                                             {{2, sameKind, 3, 1}, {20}},
                                                                             {{0, 2, 3, 1}, {20}},
                                                                             {{1, 2, 3, twin}, {20, 21, 22}}};
    for (const auto& [party, ids] : cases) {
        Characters().SetPartyMembers(1, party);
        EXPECT_EQ(Ids(Offers()), ids);
    }

    // The party is still that of the last case. Guard 1 now reaches level 2, which adds 23, and
    // skill 20 comes twice because the hero's offer from node 4 is not merged with the guards'
    // own.
    Characters().AddExp(1, 100000);
    Characters().Enhance(1, 1);
    for (const int id : {1, 4}) Talents().UnlockTalent(id);
    Talents().SetTalentSkillLimit(4, 1);
    EXPECT_THAT(Ids(Offers()), ElementsAre(20, 20, 21, 22, 23));
}

TEST_F(SkillAndTalentTest, ACardShowsWhatTheNextUseAddsUpTo) {
    Resources::Overlay("Database/lang/game_text_es", R"({"one":"{0}", "two":"{0} {1}", "four":"{0} {1} {2} {3}",
        "name_tank":"Tank", "name_block_tank":"Shield", "name_debuff_poison":"Poison"})");
    AppText::Instance().SetLanguage(AppRes::Language::Spanish);
    using enum DBMSkill::SkillType;
    // After one use, DamagePlus and EnemyDefDown show 10 * 2 = 20, and the poison's time grows to
    // 1.25 * 2 = 2.5 while its 10 stays. EarnGold and PhysDamage do not add up and show 10. Only
    // the first row names std::tuple; the braced rows take their type from it.
    for (const auto& [type, key, text] : {std::tuple(DamagePlus, "two", "Tank 20"),
                                          {UnitRankUp, "two", "Shield Tank"},
                                          {EarnGold, "one", "10"},
                                          {EnemyDefDown, "one", "20"},
                                          {PhysDamage, "two", "Tank 10"},
                                          {DamageOverTime, "four", "Tank 2.5 Poison 10"},
                                          {ComboAttack, "one", "30"}}) {
        const DBMSkill skill{
            .info_key = key, .skill_type = static_cast<int>(type), .ival1 = 10, .ival2 = 3, .fval1 = 1.25f};
        const SkillInfo offer{.mSkill = std::make_shared<DBMSkill>(skill),
                              .characterKind = DBMCharacter::CharacterKind::Tank,
                              .useCount = 1};
        EXPECT_EQ(offer.ToInfoText(), text);
    }
}

TEST_F(SkillAndTalentTest, EveryRealTextIsFilledInEveryLanguage) {
    for (int language = 0; language < AppRes::LanguageCount; ++language) {
        AppText::Instance().SetLanguage(static_cast<AppRes::Language>(language));
        std::vector<std::string> texts{HeroModel::Instance().GetCurrentHero()->FormatBasicLife()};
        for (const auto& skill : SkillModel::Instance().GetMasterSkills())
            texts.push_back(SkillInfo{skill}.ToInfoText());
        for (const TalentInfo& node : Talents().GetTalentInfos())
            texts.insert(texts.end(), {node.GetName(), node.GetInfo()});
        for (const QuestInfo& quest : QuestModel::Instance().GetQuestInfos())
            texts.insert(texts.end(), {quest.GetName(), quest.GetInfo()});
        // An opening brace left in a text means that a placeholder got no value.
        for (const std::string& text : texts) EXPECT_TRUE(!text.empty() && text.find('{') == text.npos) << text;
    }
}

// A skill that makes a guard of every weapon of a kind fills the field at once: the first party meets it only when its
// guards have grown past the first area's levels, and then for each kind of the main slots.
TEST_F(SkillAndTalentTest, EveryWeaponAGuardComesFromTheFifthLevel) {
    // The levels are raised on copies, so the game's own rows keep theirs. It counts on a guard in
    // each slot of the first party.
    const auto weaponsToGuards = [](int lv) {
        PartyInfo::Members party = Characters().GetCurrentParty()->members;
        for (std::shared_ptr<Member>& guard : party) {
            DBTCharacter grown = *guard->tCharacter();
            grown.lv = lv;
            guard = std::make_shared<Member>(guard->mCharacter(), std::make_shared<const DBTCharacter>(grown));
        }
        std::vector<SkillInfo> offers = SkillModel::Instance().GetSkillsInPlay(party);
        std::erase_if(offers, [](const SkillInfo& offer) {
            return offer.mSkill->skillType() != DBMSkill::SkillType::UnitRankUp;
        });
        return offers;
    };
    EXPECT_THAT(weaponsToGuards(4), IsEmpty());
    const std::vector<SkillInfo> offers = weaponsToGuards(5);
    using enum DBMCharacter::CharacterKind;
    EXPECT_THAT(Column(offers, &SkillInfo::characterKind), UnorderedElementsAre(Fighter, Tank, Wizzard));
}

TEST_F(SkillAndTalentTest, ShopHeroesAreOwnedFromTheStartAndOthersOnceAdded) {
    RestartGame();
    Db().dbTHeroCache.Drop();
    SetMaster("dbm_hero", R"([{"hero_id":1001},{"hero_id":2,"product_id":7},{"hero_id":3}])");
    HeroModel& heroes = HeroModel::Instance();
    EXPECT_FALSE(heroes.GetCurrentHero());
    // Adding a hero again a day later hands back the same one and keeps the time of its first
    // unlock.
    const auto added = heroes.AddHero(3);
    m_UnixSeconds += Day;
    EXPECT_EQ(heroes.AddHero(3), added);
    EXPECT_EQ(Db().dbTHeroCache.Find(3)->unlock_ut, m_UnixSeconds - Day);
    // Hero 2 is owned through its product_id without a row of its own, and hero 3 through AddHero;
    // 1001 has neither and is left out.
    EXPECT_THAT(Column(heroes.GetHeroes(), &Hero::HeroId), ElementsAre(2, 3));
    EXPECT_EQ(RefusalOf([&] { heroes.AddHero(4); }), "dbm_hero not found:4");
}

}  // namespace
}  // namespace loam
