/*
 * Holds the stats of guards, heroes and enemies, the outcome of a hit, the rules for a party and
 * the gains of a battle to values worked out by hand. Small helpers build the rows in memory, so
 * that a result depends on little beyond the fields a test sets. Many expected values are written
 * as sums with integer division, which drops the fraction just as the stats do. Guards and heroes
 * gather skills through their own ApplySkill, whereas an enemy reads a DebuffState that is shared
 * with it.
 */
#include "framework/util/XORandom.h"
#include "gamestate/RuleChecks.h"
#include "gamestate/models/CharacterModel.h"
#include "gamestate/status/Enemy.h"
#include "gamestate/status/Hero.h"

namespace loam {
namespace {

using enum DBMSkill::SkillType;
using StatusTest = GameStateTest;
using Slot = DBTCharacter::EquipSlot;

template <class T>
RowPtr<T> Shared(T row) {
    return std::make_shared<const T>(std::move(row));
}

// Skills that inflict a state read it from ival2 and its duration from fval1; the others here need
// only the percent.
RowPtr<DBMSkill> Skill(DBMSkill::SkillType type, int percent, BadState state = BadState::None, float time = 0) {
    return Shared(DBMSkill{
        .skill_type = static_cast<int>(type), .ival1 = percent, .ival2 = static_cast<int>(state), .fval1 = time});
}

// Its STR is 6 plus its level.
std::shared_ptr<Member> Guard(int lv = 1, int kind = 1) {
    // STR grows by 98 over the 98 steps from level 1 to 99, so by 1 a level, while DEX stays at 5.
    DBMCharacter row{{.str_min = 7, .str_max = 105, .dex_min = 5, .dex_max = 5}};
    row.character_kind = kind;
    return std::make_shared<Member>(Shared(row), Shared(DBTCharacter{.rarity = 1, .lv = lv}));
}

// Has a fixed life of 500 and records the states put on it, in order, without acting on them.
struct Target : IHitTarget {
    bool IsBossOrElite() const override { return isBoss; }
    int CurrentLife() const override { return 500; }
    void ApplyBadState(BadState state, float time, float span, int percent) override {
        suffered.push_back({state, time, span, percent});
    }

    bool isBoss = false;
    std::vector<BuffState::BadParam> suffered;
};

TEST_F(StatusTest, AGuardsLevelStaysInRangeAndBothItemsUseTheSameBase) {
    SetMaster("dbm_character_rarity", R"([{"rarity":1,"lv_max":30}])");
    // A level below 1 counts as 1, and one above lv_max as lv_max. A rarity without a row gets 9.
    EXPECT_EQ(Guard(0)->Level(), 1);
    EXPECT_EQ(Guard(80)->Level(), 30);
    EXPECT_EQ(Member::GetMaxLevelByRarity(2), 9);

    const auto guard = Guard();
    // With buff_type 2 the value is a percentage: half of 7 is 3.5, cut to 3. Both slots take it
    // from the bare 7; had the second built on the first, it would add 5. With buff_type 1 the
    // value is added as it is.
    const auto half = Shared(DBMItem{.buff_type = 2, .val_str = 50});
    guard->SetEquipItem(half, Slot::EquipMain);
    guard->SetEquipItem(half, Slot::EquipSub);
    EXPECT_EQ(guard->StatusSTR(), 7 + 3 + 3);
    guard->SetEquipItem(Shared(DBMItem{.buff_type = 1, .val_str = 7}), Slot::EquipSub);
    EXPECT_EQ(guard->AttackPhysical(), 7 + 3 + 7 + 5 / 2);
    // The preview is not held to the highest level of 30: at 99 the base is 105, and half of it is
    // cut to 52.
    EXPECT_EQ(guard->PreviewSTR(99), 105 + 52 + 7);
}

// The gauge shows the way to the next level, and at a guard's highest level there is none: it stays empty.
TEST_F(StatusTest, TheExperienceGaugeIsEmptyAtAGuardsHighestLevel) {
    SetMaster("dbm_character_rarity", R"([{"rarity":1,"lv_max":99}])");
    EXPECT_EQ(Guard(99)->GetNextExp(), 0);
    EXPECT_EQ(Guard(99)->GetNextExpGaugeFill(0), 0);
    EXPECT_FLOAT_EQ(Guard()->GetNextExpGaugeFill(3), 3.f / Guard()->GetNextExp());

    // The highest level of a lower rarity is the top for that guard, though the table has a row above it.
    SetMaster("dbm_character_rarity", R"([{"rarity":1,"lv_max":25}])");
    EXPECT_GT(CharacterModel::Instance().GetNextExp(25), 0);
    EXPECT_EQ(Guard(25)->GetNextExp(), 0);
    EXPECT_EQ(Guard(25)->GetNextExpGaugeFill(0), 0);
    EXPECT_GT(Guard(24)->GetNextExp(), 0);
}

TEST_F(StatusTest, AHitKillsOrInflictsButSparesBossesAndHarmlessBlows) {
    const auto guard = Guard();
    for (const auto& skill :
         {Skill(DeathAttack, 15), Skill(DeathAttack, 10), Skill(DamageOverTime, 10, BadState::Poison, 5),
          Skill(AttackDebuff, 40, BadState::Freeze, 2), Skill(DamageOverTime, 30, BadState::Poison, 3)})
        guard->ApplySkill(skill);
    // Both poisons merge into one entry: their times add up to 5 + 3 = 8, but the percent stays at
    // the first one's 10.
    const std::vector<BuffState::BadParam> inflicted{{BadState::Poison, 8, 1.5f, 10}, {BadState::Freeze, 2, 0, 40}};

    // A copy of the shared generator, taken before the first hit, foretells its draws. The two
    // stay in step only while a hit on a boss or one without damage draws nothing and any other
    // hit draws exactly once.
    XORandom draws = XORandom::Shared();
    for (int i = 0; i < 500; ++i) {
        Target boss, target;
        boss.isBoss = true;
        ASSERT_EQ(guard->OnExtendAttack(boss, 9, DamageState::Critical), (Hit{9, DamageState::Critical}));
        ASSERT_EQ(guard->OnExtendAttack(target, 0, DamageState::Miss), (Hit{0, DamageState::Miss}));
        ASSERT_TRUE(boss.suffered.empty() && target.suffered.empty());
        // The skills of 15 and 10 give a chance of 20, not 25. A kill deals the target's whole
        // life and inflicts no state.
        const bool kills = draws.Range(0, 100) < 20;
        ASSERT_EQ(guard->OnExtendAttack(target, 9, DamageState::None), (kills ? Hit{500, DamageState::Death} : Hit{9}));
        ASSERT_EQ(target.suffered, kills ? decltype(inflicted)() : inflicted);
    }
    guard->ClearInPlayStatus();
    EXPECT_EQ(guard->SkillBuff(), BuffState());
}

TEST_F(StatusTest, TheHeroAddsItsShareOfThePartyAndTheTalents) {
    Hero hero(Shared(DBMHero{.base_str = 20, .base_vit = 30, .base_agi = 5, .coef_str = 10}), nullptr);
    const auto party = std::make_shared<PartyInfo>(1);
    for (int no = 1; no <= 6; ++no) party->SetMember(no, Guard(1));
    hero.SetPartyInfo(party);
    hero.SetTalentBuff({.STR = 100});
    EXPECT_EQ(hero.StatusSTR(), 20 + 42 / 10 + 100);
    party->UnsetMember(6);
    // The share is kept from when the party was set, so a member's leaving shows only after
    // RefreshPartyBuff: 42 / 10 = 4 before, 35 / 10 = 3 after.
    EXPECT_EQ(hero.partyBuff().STR, 4);
    hero.RefreshPartyBuff();
    EXPECT_EQ(hero.partyBuff().STR, 3);
    EXPECT_EQ(hero.BasicAttackPhysical(), 20);

    hero.ApplySkill(Skill(HeroDefUp, 10));
    hero.ApplySkill(Skill(HeroDefUp, 15));
    // The base is 30 + 5 / 2 = 32, and the two skills add up to 25 percent of it, which is 8.
    EXPECT_EQ(hero.DefensePhysical(), 32 + 8);
    // A quarter on top of two billion no longer fits an int, so the result stops at the greatest
    // int instead of wrapping.
    hero.SetTalentBuff({.VIT = 2'000'000'000});
    EXPECT_EQ(hero.DefensePhysical(), std::numeric_limits<int>::max());
}

TEST_F(StatusTest, EnemiesFollowTheBattlesDebuffUpToItsCaps) {
    const auto row = Shared(DBMEnemy{{.vit_min = 200, .agi_min = 10, .move_min = 2}});
    const auto debuff = std::make_shared<DebuffState>();
    const Enemy enemy(row, 1, debuff);
    // Assigning through the pointer changes the very object the enemy was given, so it follows
    // without being told. Three times 40 would pass 100 percent, yet a tenth of 205 is left, cut
    // to 20; three times 30 still leaves half the speed.
    for (int i = 0; i < 3; ++i)
        *debuff = debuff->ApplySkill(Skill(EnemySlowMove, 30)).ApplySkill(Skill(EnemyDefDown, 40));
    EXPECT_EQ(enemy.DefensePhysical(), 20);
    EXPECT_EQ(enemy.MoveSpeed(), 1);
    EXPECT_EQ(Enemy(row, 1).DefensePhysical(), 205);
    EXPECT_EQ(Enemy(nullptr, 5, debuff).LifeMax(), 0);
}

TEST_F(StatusTest, ValidationReportsEverySlotAndPutsEmptyOnesFirst) {
    using enum PartyInfo::ValidState;
    PartyInfo::Members members{Guard(), nullptr, Guard(), Guard(), Guard(), Guard()};
    std::vector<std::pair<int, PartyInfo::ValidState>> errors;
    EXPECT_EQ(PartyInfo::ValidateMember(members, [&](int i, auto state) { errors.emplace_back(i, state); }),
              ERRShortOfMember);
    // Slots count from 0 here, though SetMember counts from 1. Both faults are reported, but the
    // one returned is the empty slot.
    EXPECT_THAT(errors, ElementsAre(std::pair(1, ERRShortOfMember), std::pair(2, ERRSameKindInMain)));
    members[1] = Guard(1, 2);
    EXPECT_EQ(PartyInfo::ValidateMember(members), ERRSameKindInMain);
    // Only the first three slots must differ in kind: the last three are still all of kind 1.
    members[2] = Guard(1, 3);
    EXPECT_EQ(PartyInfo::ValidateMember(members), Ok);
}

TEST(ResultInfoTest, StarsFollowTheLifeAndScaleTheGains) {
    // The gains are 150, 120, 100 and 50 percent for 3, 2, 1 and 0 stars, cut to whole numbers:
    // 101 gives 151.5, so 151. The bounds 0.8 and 0.6 belong to the higher count.
    for (const auto& [life, stars, exp] :
         {std::tuple(0.8f, 3, 151), {0.7999f, 2, 121}, {0.6f, 2, 121}, {0.01f, 1, 101}, {0.f, 0, 50}}) {
        EXPECT_EQ(ResultInfo::CalcStars(life), stars);
        EXPECT_EQ(ResultInfo::CalcByStar(stars, 101), exp);
    }
    // Multiplying by 150 before dividing by 100 would overflow a 32-bit int here.
    EXPECT_EQ(ResultInfo::CalcByStar(3, 100'000'000), 150'000'000);
    EXPECT_EQ(ResultInfo::GetStarText(2), "\u2606\u2606\u2605");
}

}  // namespace
}  // namespace loam
