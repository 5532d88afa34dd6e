// The numbers of a hit, life, and bad conditions.
#include <gmock/gmock.h>

#include "battle/chara/ArenaTest.h"
#include "battle/effects/InGameUI.h"
#include "battle/effects/PlayEffector.h"
#include "battle/stage/StageRoots.h"
#include "battle/weapons/HitAttacker.h"
#include "engine/render/Camera.h"
#include "engine/render/Frame.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "framework/core/AppDef.h"
#include "framework/ui/UIEffector.h"
#include "gamestate/status/Enemy.h"

namespace loam {
namespace {

using testing::ElementsAre;

struct FixedStatus : ICharacterStatus {
    explicit FixedStatus(const BasicStatus& stats) : stats(stats) {}
    BasicStatus Status() const override { return stats; }
    float MoveSpeed() const override { return 0; }
    float AttackRange() const override { return 0; }
    float ShootRange() const override { return 0; }
    float SearchRange() const override { return 0; }

    BasicStatus stats;
};

struct Defender : CharaAction {
    std::shared_ptr<const ICharacterStatus> charaStatus() const override { return status; }
    int DefensePhysical() const override { return 25; }
    int DefenseMagical() const override { return 9; }

    std::shared_ptr<FixedStatus> status;
};
LOAM_REGISTER(Defender);

class DamageTest : public ArenaTest {
protected:
    // A screen of this shape, with the battle's camera framed for it.
    static void UseScreen(Vec2i size) {
        Screen::SetDisplaySize(size);
        GameMaster::ResetCamera();
    }
    // A guard that keeps to its post, where the fight would walk it on.
    CharaCore& GuardAt(const Vec3& post) {
        CharaCore& guard = Dummy(AddGuard(Bramble, post));
        guard.GetObject().SetPosition(post);
        return guard;
    }
    // Where a number's text stands on the screen, as the battle's camera shows it.
    static Rect OnScreen(const Label& text) {
        const Camera& camera = *Camera::Main();
        const Vec2 half = text.PreferredSize() * 0.5f;
        const Vec2 low(camera.WorldToScreen(text.GetObject().TransformPoint(Vec3(-half, 0))));
        const Vec2 high(camera.WorldToScreen(text.GetObject().TransformPoint(Vec3(half, 0))));
        return {glm::min(low, high), glm::abs(high - low)};
    }
    // The damage number that shows this value now, or none.
    static const Label* ShownNumber(int value) {
        const Label* text = nullptr;
        for (const Label* label : Master().GetPlayStage()->GetPlayEffector()->GetObject().GetAllInChildren<Label>())
            if (label->GetObject().IsActiveInHierarchy() && label->Text() == std::to_string(value)) text = label;
        return text;
    }
};

TEST_F(DamageTest, HitsAreReducedBuffedEvadedAndCriticalAtTheirRates) {
    using enum DamageState;
    const struct {
        const char* type;
        int power;
        float buff;
        BasicStatus attacker, defender;
        Hit plain;
        int critical;
        double percentEvaded, percentCritical;
    } cases[] = {
        {"Physical", 10, 0, {}, {}, {1, None}, 0, 0, 0},
        {"Physical", 19, 50, {.DEX = 40}, {}, {10, ExtendDamage}, 15, 0, 10},
        {"Physical", 33, 0, {.DEX = 9, .LUK = 5}, {.DEX = 7}, {21, None}, 31, 0, 4},
        {"Physical", 33, 0, {.DEX = 3, .LUK = 1}, {.DEX = 9}, {21, None}, 0, 0, 0},
        {"Physical", 33, 0, {.AGI = 4}, {.AGI = 5, .LUK = 5}, {21, None}, 0, 3, 0},
        {"Physical", 33, 0, {.DEX = 50}, {.AGI = 30}, {21, None}, 31, 10, 9},
        {"Magic", 33, 10, {.DEX = 50}, {.AGI = 30}, {31, ExtendDamage}, 0, 0, 0},
    };
    constexpr int Hits = 10000;
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        auto& core = *Spawn(R"(<Object><CharaCore charaAction="." charaHealth="."/><Defender/>
                               <CharaHealth life="9999999" lifeMax="9999999"/></Object>)")
                          .Get<CharaCore>();
        core.ActionAs<Defender>()->status = std::make_shared<FixedStatus>(c.defender);
        auto& attacker =
            *Spawn(std::string("<Object><HitAttacker attackType='") + c.type + "'/></Object>").Get<HitAttacker>();
        attacker.SetAttack(c.power, std::make_shared<FixedStatus>(c.attacker), c.buff);
        Step();

        int plain = 0, critical = 0, evaded = 0;
        core.charaHealth()->onHitDamage.Add(core, [&](const Vec3&, int damage, DamageState state) {
            plain += Hit{damage, state} == c.plain;
            critical += Hit{damage, state} == Hit{c.critical, Critical};
        });
        for (int i = 0; i < Hits; ++i) evaded += core.HitAttack(attacker, Vec3(0)) == 0;
        EXPECT_EQ(plain + critical + evaded, Hits);
        EXPECT_NEAR(100.0 * evaded / Hits, c.percentEvaded, c.percentEvaded / 5);
        EXPECT_NEAR(100.0 * critical / Hits, c.percentCritical, c.percentCritical / 5);
    }
}

TEST_F(DamageTest, GutsAndTheWindowAfterAHitProtectLife) {
    auto& health =
        *Spawn(R"(<Object><CharaHealth life="40" isGuts="true" timeNoDamage="0.5"/></Object>)").Get<CharaHealth>();
    EXPECT_EQ(health.HitDamage(55), 39);
    EXPECT_EQ(health.HitDamage(5), 0);
    RunFor(0.6f);
    EXPECT_EQ(health.HitDamage(5), 5);
    health.CureLife(30);
    EXPECT_EQ(health.Life(), 0);
    health.RecoverLife(30);
    EXPECT_EQ(health.HitDamage(7, true), 7);
    health.SetLife(120, 50);
    EXPECT_EQ(health.Life(), 100);
}

TEST_F(DamageTest, RankRaisesAGuardsAttackAndTheHeroIsSafeOnceTheStageIsWon) {
    auto& guard = *AddGuard(Bramble).ActionAs<GuardAction>();
    guard.SetRank(3);
    EXPECT_EQ(guard.GetStateWithRank(57), 79);
    EXPECT_EQ(guard.AttackPhysical(), guard.GetStateWithRank(guard.member()->AttackPhysical()));

    CharaCore& hero = AddHero();
    EXPECT_EQ(hero.HitDamage(5), 5);
    Master().OnCompleteGame();
    EXPECT_EQ(hero.HitDamage(5), 0);
}

TEST_F(DamageTest, PoisonTicksForAShareOfTheLife) {
    const struct {
        int lifeMax, percent;
        float time;
        int lost;
    } cases[] = {{100, 5, 2, 20}, {100, 5, 0.25f, 0}, {30, 3, 2, 0}, {40, 3, 1, 2}, {100000000, 30, 0.5f, 30000000}};
    for (const auto& [lifeMax, percent, time, lost] : cases) {
        CharaCore& enemy = Dummy(AddEnemy(Dewdrop));
        enemy.charaHealth()->SetLife(lifeMax, lifeMax);
        enemy.ApplyBadState(BadState::Poison, time, 0.5f, percent);
        Step(12, 0.25f);
        EXPECT_EQ(lifeMax - enemy.CurrentLife(), lost) << lifeMax << " for " << time;
    }
}

TEST_F(DamageTest, ALethalTickEndsAllConditionsAndKillsOnce) {
    const Handle<CharaCore> enemy = &Dummy(AddEnemy(Dewdrop));
    int deaths = 0, ticks = 0;
    enemy->onDying.Add(*enemy, [&] { ++deaths; });
    enemy->charaCondition()->onTickBadState.Add(*enemy, [&] { ++ticks; });
    enemy->ApplyBadState(BadState::Freeze, 0.25f);
    enemy->ApplyBadState(BadState::Burn, 9, 0.25f, 100);
    enemy->ApplyBadState(BadState::Poison, 0.25f, 0.25f, 100);
    Step(4, 0.25f);
    EXPECT_EQ(enemy->HitDamage(1), 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(enemy->charaCondition()->stateIconNotifier()->IsVisible());
    RunFor(2.1f);
    EXPECT_TRUE(enemy);
    RunFor(0.3f);
    EXPECT_FALSE(enemy);
}

TEST_F(DamageTest, FreezeSlowsAndBindHoldsUntilTheirTimesAddedUpHavePassed) {
    BuildArena("50 0 0; 0 0 0");
    CharaCore& enemy = AddEnemy(Dewdrop);
    const auto walkedIn = [&](float seconds) {
        const Vec3 before = enemy.GetObject().Position();
        RunFor(seconds);
        return glm::distance(before, enemy.GetObject().Position()) /
               enemy.ActionAs<EnemyAction>()->enemy()->MoveSpeed();
    };
    enemy.ApplyBadState(BadState::Bind, 9);
    EXPECT_EQ(walkedIn(0.9f), 0) << "it is fading in, and so was not bound either";
    RunFor(0.5f);
    EXPECT_NEAR(walkedIn(1), 1, 0.03);

    enemy.ApplyBadState(BadState::Freeze, 1, 0, 60);
    enemy.ApplyBadState(BadState::Freeze, 1, 0, 30);
    EXPECT_NEAR(walkedIn(3), 2 * 0.7 + 1, 0.03);

    enemy.ApplyBadState(BadState::Bind, 1);
    const Animator& animator = *enemy.charaAnimator()->GetAnimator();
    const float pose = animator.NormalizedTime("Move");
    EXPECT_EQ(walkedIn(0.9f), 0);
    EXPECT_EQ(animator.NormalizedTime("Move"), pose);
    EXPECT_NEAR(walkedIn(1.1f), 1, 0.03);
    EXPECT_GT(animator.NormalizedTime("Move"), pose);
}

TEST_F(DamageTest, TheBadgeShowsConditionsInTurnAndTheGaugeShowsFromTheFirstHit) {
    CharaCore& enemy = Dummy(AddEnemy(Dewdrop));
    enemy.ApplyBadState(BadState::Poison, 2.25f);
    enemy.ApplyBadState(BadState::Burn, 3.75f);
    const StateIconNotifier& badge = *enemy.charaCondition()->stateIconNotifier();
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        Step(2, 0.0625f);
        shown.push_back(badge.IsVisible() ? badge.iconRenderer()->GetSprite()->name : "");
        Step(14, 0.0625f);
    }
    EXPECT_THAT(shown, ElementsAre("fx/badge_poison", "fx/badge_burn", "fx/badge_poison", "fx/badge_burn", ""));

    const LifeGauge& gauge = *enemy.charaHealth()->lifeGauge();
    EXPECT_FALSE(gauge.IsVisible());
    EXPECT_TRUE(gauge.IsAssigned() && badge.IsAssigned());
    enemy.HitDamage(PlentyOfLife / 4);
    enemy.GetObject().SetPosition({3, 0, 0});
    RunFor(1.9f);
    EXPECT_TRUE(gauge.IsVisible());
    EXPECT_GT(gauge.GetObject().Position().x, 2);
    EXPECT_FLOAT_EQ(gauge.GetObject().Find("gauge")->LocalScale().x, 0.75f);
    RunFor(0.2f);
    EXPECT_FALSE(gauge.IsVisible());

    enemy.GetObject().Destroy();
    EXPECT_FALSE(gauge.IsAssigned());
    EXPECT_FALSE(badge.IsAssigned());
}

// Where figures stand one behind another, each bar is painted after its own figure and before the next one nearer
// the camera, in the figures' draw call.
TEST_F(DamageTest, EachGaugeIsPaintedBetweenItsFigureAndTheNearerOnesInTheirDrawCall) {
    // From far to near, each a row nearer and a little to the side, so that a bar lies over the figure in front. Guards
    // of one kind would share a unit's number, and the controller takes one of them only.
    std::vector<CharaCore*> guards;
    for (const auto& [id, z] : {std::pair(Bramble, 2.2f), std::pair(Wisteria, 1.1f), std::pair(Fern, 0.0f)})
        guards.push_back(&Dummy(AddGuard(id, {0.2f * z, 0, z})));
    for (CharaCore* guard : guards) guard->HitDamage(10);
    Step();

    Frame frame;
    frame.Build();
    const auto figureOf = [](const CharaCore& chara) -> const void* {
        return chara.bodyOffset()->Find("model")->Get<SortingGroup>();
    };
    const auto gaugeOf = [](const CharaCore& chara) -> const void* {
        return chara.charaHealth()->lifeGauge()->GetObject().Get<SortingGroup>();
    };
    const DrawList* world = nullptr;
    for (const Pass& pass : frame.Passes())
        if (std::ranges::any_of(pass.list.Pieces(),
                                [&](const auto& piece) { return piece.owner == figureOf(*guards[0]); }))
            world = &pass.list;
    ASSERT_TRUE(world);
    const auto pieces = world->Pieces();
    // Past the end for what is not painted.
    const auto pieceOf = [&](const void* owner) {
        return std::ranges::find(pieces, owner, &DrawList::Piece::owner) - pieces.begin();
    };
    const auto batchOf = [&](const void* owner) -> std::ptrdiff_t {
        const auto piece = static_cast<size_t>(pieceOf(owner));
        if (piece == pieces.size()) return -1;
        const auto batches = world->Batches();
        return std::ranges::find_if(
                   batches, [&](const auto& b) { return pieces[piece].firstIndex < b.firstIndex + b.indexCount; }) -
               batches.begin();
    };
    for (size_t i = 0; i < guards.size(); ++i) {
        ASSERT_LT(static_cast<size_t>(pieceOf(gaugeOf(*guards[i]))), pieces.size()) << i;
        EXPECT_LT(pieceOf(figureOf(*guards[i])), pieceOf(gaugeOf(*guards[i]))) << i;
        if (i + 1 < guards.size()) {
            EXPECT_LT(pieceOf(gaugeOf(*guards[i])), pieceOf(figureOf(*guards[i + 1]))) << i;
        }
        EXPECT_EQ(batchOf(gaugeOf(*guards[i])), batchOf(figureOf(*guards[0]))) << i;
    }
}

// Where a boss and a guard stand on one spot, the boss's bar is painted over the guard and its bar, whichever is
// nearer, and every damage number over both; a gauge of no boss goes back among the others.
TEST_F(DamageTest, ABosssGaugeIsPaintedOverTheFiguresAndBelowTheNumbers) {
    CharaCore& guard = Dummy(AddGuard(Bramble, {0, 0, -0.3f}));
    CharaCore& boss = Dummy(AddEnemy(Dewdrop));
    boss.ActionAs<EnemyAction>()->SetBoss(true);
    const auto orderOf = [](const LifeGauge& gauge) {
        const auto* group = gauge.GetObject().Get<SortingGroup>();
        return group ? group->Order() : INT_MIN;
    };
    const int figures = guard.bodyOffset()->Find("model")->Get<SortingGroup>()->Order();
    const LifeGauge& bossGauge = *boss.charaHealth()->lifeGauge();
    const LifeGauge& guardGauge = *guard.charaHealth()->lifeGauge();
    boss.HitDamage(10);
    guard.HitDamage(10);
    Step();
    ASSERT_TRUE(bossGauge.IsVisible() && guardGauge.IsVisible());
    EXPECT_GT(orderOf(bossGauge), std::max(orderOf(guardGauge), figures));
    const Object& number = Spawn(R"(<Object use="Prefabs/Effects/DamageNumber"/>)");
    for (const Renderer* renderer : number.GetAllInChildren<Renderer>())
        EXPECT_LT(orderOf(bossGauge), renderer->Order());

    boss.ActionAs<EnemyAction>()->SetBoss(false);
    boss.HitDamage(10);
    Step();
    EXPECT_EQ(orderOf(bossGauge), orderOf(guardGauge));
}

// A boss or an elite is painted over the guards that crowd it, those a little nearer the camera too, so that it shows
// whole; one that stands well in front of it is still painted over it, and once it is neither it sorts where it stands.
TEST_F(DamageTest, ABossOrAnEliteIsPaintedOverTheCrowdThatFightsIt) {
    CharaCore& foe = Dummy(AddEnemy(Dewdrop, {0, 0, 0}));
    CharaCore& close = Dummy(AddGuard(Bramble, {-0.4f, 0, -0.6f}));
    CharaCore& far = Dummy(AddGuard(Wisteria, {0.4f, 0, -2.5f}));
    const auto figureOf = [](const CharaCore& chara) -> const void* {
        return chara.bodyOffset()->Find("model")->Get<SortingGroup>();
    };
    const auto paintOrder = [&] {
        Frame frame;
        frame.Build();
        for (const Pass& pass : frame.Passes()) {
            const auto pieces = pass.list.Pieces();
            const auto pieceOf = [&](const CharaCore& chara) {
                return std::ranges::find(pieces, figureOf(chara), &DrawList::Piece::owner) - pieces.begin();
            };
            if (pieceOf(foe) < std::ssize(pieces)) return std::tuple(pieceOf(close), pieceOf(foe), pieceOf(far));
        }
        ADD_FAILURE() << "the foe is not painted";
        return std::tuple<std::ptrdiff_t, std::ptrdiff_t, std::ptrdiff_t>();
    };
    const auto [closeBefore, foeBefore, farBefore] = paintOrder();
    EXPECT_LT(foeBefore, closeBefore) << "an enemy is painted under those in front of it";

    for (const auto set : {&EnemyAction::SetBoss, &EnemyAction::SetElite}) {
        SCOPED_TRACE(set == &EnemyAction::SetBoss ? "boss" : "elite");
        (foe.ActionAs<EnemyAction>()->*set)(true);
        const auto [closeAhead, foeAhead, farAhead] = paintOrder();
        EXPECT_LT(closeAhead, foeAhead);
        EXPECT_LT(foeAhead, farAhead);

        (foe.ActionAs<EnemyAction>()->*set)(false);
        const auto [closeAfter, foeAfter, farAfter] = paintOrder();
        EXPECT_LT(foeAfter, closeAfter);
    }
}

// A boss or an elite, which sorts nearer than it stands, still has its bar painted over it, as every figure does.
TEST_F(DamageTest, TheBarOfAFoeThatSortsAheadIsPaintedOverIt) {
    CharaCore& foe = Dummy(AddEnemy(Dewdrop, {0, 0, 0}));
    const void* figure = foe.bodyOffset()->Find("model")->Get<SortingGroup>();
    const void* gauge = foe.charaHealth()->lifeGauge()->GetObject().Get<SortingGroup>();
    for (const auto set : {&EnemyAction::SetElite, &EnemyAction::SetBoss}) {
        SCOPED_TRACE(set == &EnemyAction::SetBoss ? "boss" : "elite");
        (foe.ActionAs<EnemyAction>()->*set)(true);
        foe.HitDamage(10);
        Step();
        Frame frame;
        frame.Build();
        const auto pass = std::ranges::find_if(frame.Passes(), [&](const Pass& pass) {
            return std::ranges::any_of(pass.list.Pieces(), [&](const auto& piece) { return piece.owner == figure; });
        });
        ASSERT_NE(pass, frame.Passes().end());
        const auto pieces = pass->list.Pieces();
        const auto pieceOf = [&](const void* owner) {
            return std::ranges::find(pieces, owner, &DrawList::Piece::owner) - pieces.begin();
        };
        ASSERT_LT(pieceOf(gauge), std::ssize(pieces));
        EXPECT_LT(pieceOf(figure), pieceOf(gauge));
        (foe.ActionAs<EnemyAction>()->*set)(false);
    }
}

// A blow that lands low on a figure, as a guard's does on a boss, an elite or a small foe, shows its number rising from
// over the figure's head, clear of its face, on the screen's usual and tall shapes.
TEST_F(DamageTest, ANumberOverAFoeRisesFromOverItsHead) {
    constexpr int Boss = 2201, Elite = 2101;
    for (const Vec2i& size : {Vec2i(720, 1280), Vec2i(720, 1680)}) {
        UseScreen(size);
        for (const int id : {Boss, Elite, Dewdrop}) {
            SCOPED_TRACE(testing::Message() << size.y << " " << id);
            CharaCore& foe = Dummy(AddEnemy(id, {2, 0, 0.6f}));
            const Vec3 blow = foe.GetObject().Position() + Vec3(-0.4f, 0.5f, 0);
            Master().ShowEnemyDamage(foe.GetObject(), blow, 4321, DamageState::None);
            Step();
            const Camera& camera = *Camera::Main();
            const auto up = [&](const Vec3& world) { return camera.WorldToScreen(world).y; };
            const Label* text = ShownNumber(4321);
            ASSERT_TRUE(text);
            const float half = text->PreferredSize().y * 0.5f;
            const float lowEdge = up(text->GetObject().TransformPoint(Vec3(0, -half, 0)));
            // The top of its hit body where the curved world shows it, below the head and hat that the figure
            // draws over it.
            Vec3 top = foe.GetObject().Position();
            top.y = foe.HitBodySpan().second;
            const float head = up(top + UIEffector::CurvedWorldShift(camera, top, AppDef::WorldCurvature));
            EXPECT_GT(lowEdge, head) << "the number begins over the face";
            EXPECT_LT(up(text->GetObject().TransformPoint(Vec3(0, half, 0))), 0.95f * static_cast<float>(size.y))
                << "the number begins in the header";
            foe.GetObject().Destroy();
            Step(70);
        }
    }
}

// A guard struck where it stands on a boss's figure, at its knees or in front of them, shows its number by its own
// head, where it reads as the guard's, rather than sent up to the boss's head beside the boss's own; and the number
// keeps off the boss's face for as long as it can be read.
TEST_F(DamageTest, ANumberOnAGuardAtABossKeepsByTheGuardAndOffTheBossFace) {
    constexpr int Boss = 2201;
    for (const Vec2i& size : {Vec2i(720, 1280), Vec2i(960, 1280)}) {
        UseScreen(size);
        CharaCore& boss = Dummy(AddEnemy(Boss, {2, 0, 0.6f}));
        int value = 4000;
        for (const Vec3& post : {Vec3(1.6f, 0, 0.6f), Vec3(2.3f, 0, -1.4f), Vec3(1.3f, 0, 0)}) {
            SCOPED_TRACE(testing::Message() << size.x << " " << post.x << " " << post.z);
            CharaCore& guard = GuardAt(post);
            Step();
            const Camera& camera = *Camera::Main();
            const auto seen = [&](const Vec3& world) {
                return Vec2(
                    camera.WorldToScreen(world + UIEffector::CurvedWorldShift(camera, world, AppDef::WorldCurvature)));
            };
            const auto topOf = [&](const CharaCore& chara, float over) {
                const Vec3 feet = chara.GetObject().Position();
                return seen(Vec3(feet.x, chara.HitBodySpan().second * over, feet.z));
            };
            // The boss's face: from the top of its hit body down a third of its height, and as wide.
            const Vec2 bossTop = topOf(boss, 1), bossFeet = seen(boss.GetObject().Position());
            const float bossHeight = bossTop.y - bossFeet.y;
            const Rect face{Vec2(bossTop.x - bossHeight / 6, bossTop.y - bossHeight / 3),
                            Vec2(bossHeight / 3, bossHeight / 3)};
            const Vec2 guardHead = topOf(guard, 1.3f);
            Master().ShowPlayerDamage(guard.GetObject(), post + Vec3(0, 0.5f, 0), ++value, DamageState::None);
            const Label* text = ShownNumber(value);
            ASSERT_TRUE(text);
            const auto box = [&] { return OnScreen(*text); };
            EXPECT_LT(glm::length(box().Center() - guardHead), 60.f) << "the number begins far from its guard";
            EXPECT_LT(box().min.y, bossTop.y) << "the number begins over the boss's head";
            for (int frame = 0; frame < 30; ++frame) {
                const Rect own = box();
                EXPECT_FALSE(own.min.x < face.Max().x && face.min.x < own.Max().x && own.min.y < face.Max().y &&
                             face.min.y < own.Max().y)
                    << "frame " << frame << ": the number covers the boss's face";
                Step();
            }
            guard.GetObject().Destroy();
            Step(70);
        }
        boss.GetObject().Destroy();
        Step();
    }
}

// A guard with a foe standing close behind it, whose face shows just over the guard's head: the guard's number takes
// a place of its fan off that face and off its own, for as long as it can be read, and stays beside the guard.
TEST_F(DamageTest, ANumberOnAGuardKeepsOffTheFaceOfAFoeBehindIt) {
    UseScreen({720, 1280});
    const Vec3 post(0.5f, 0, -0.6f);
    CharaCore& guard = GuardAt(post);
    int value = 1000;
    for (const Vec3& behind : {Vec3(0, 0, 0.6f), Vec3(0.25f, 0, 1), Vec3(-0.25f, 0, 1.4f), Vec3(0, 0, 2)}) {
        SCOPED_TRACE(testing::Message() << behind.x << " " << behind.z);
        CharaCore& foe = Dummy(AddEnemy(Dewdrop, post + behind));
        Step();
        const Camera& camera = *Camera::Main();
        const auto seen = [&](const Vec3& world) {
            return Vec2(
                camera.WorldToScreen(world + UIEffector::CurvedWorldShift(camera, world, AppDef::WorldCurvature)));
        };
        // A face on the screen: from a little over the top of the hit body down a third of its height, and as wide.
        const auto faceOf = [&](const CharaCore& chara) {
            const Vec3 feet = chara.GetObject().Position();
            const Vec3 top(feet.x, chara.HitBodySpan().second, feet.z);
            const Vec2 high = seen(top), low = seen(feet);
            const float height = high.y - low.y;
            return Rect{Vec2(high.x - height / 6, high.y - height / 3), Vec2(height / 3, height / 2.5f)};
        };
        const Rect faces[] = {faceOf(guard), faceOf(foe)};
        const float guardHeight = faces[0].size.y * 2.5f;
        Master().ShowPlayerDamage(guard.GetObject(), post + Vec3(0, 0.5f, 0), ++value, DamageState::None);
        const Label* text = ShownNumber(value);
        ASSERT_TRUE(text);
        for (int frame = 0; frame < 40; ++frame) {
            const Rect box = OnScreen(*text);
            for (const Rect& face : faces)
                EXPECT_FALSE(box.min.x < face.Max().x && face.min.x < box.Max().x && box.min.y < face.Max().y &&
                             face.min.y < box.Max().y)
                    << "frame " << frame << ": the number covers a face";
            EXPECT_LT(std::abs(box.Center().x - faces[0].Center().x), guardHeight)
                << "the number strays from its guard";
            Step();
        }
        foe.GetObject().Destroy();
        Step(40);
    }
}

// A number on a foe or a guard standing alone, on the screen's usual and tall shapes: halfway through its show, when it
// is read, it has climbed less than the height of a foe's number and still stands by the head of whom it hit, rather
// than risen into the sky over the fight.
TEST_F(DamageTest, ANumberStandsByItsTargetsHeadWhileItIsRead) {
    const Vec3 post(0.5f, 0, 0.6f);
    for (const Vec2i& size : {Vec2i(720, 1280), Vec2i(720, 1680)}) {
        UseScreen(size);
        // The foe's, which a guard's smaller number is measured by too.
        float fullHeight = 0;
        for (const bool isFoe : {true, false}) {
            SCOPED_TRACE(testing::Message() << size.y << (isFoe ? " foe" : " guard"));
            CharaCore& chara = Dummy(isFoe ? AddEnemy(Dewdrop, post) : AddGuard(Bramble, post));
            chara.GetObject().SetPosition(post);
            Step();
            if (isFoe)
                Master().ShowEnemyDamage(chara.GetObject(), post + Vec3(0, 0.5f, 0), 4321, DamageState::None);
            else
                Master().ShowPlayerDamage(chara.GetObject(), post + Vec3(0, 0.5f, 0), 4321, DamageState::None);
            const Label* text = ShownNumber(4321);
            ASSERT_TRUE(text);
            const Camera& camera = *Camera::Main();
            const auto middle = [&] { return Vec2(camera.WorldToScreen(text->GetObject().Position())); };
            const Vec2 start = middle();
            const float half = text->PreferredSize().y * 0.5f;
            const float height = camera.WorldToScreen(text->GetObject().TransformPoint(Vec3(0, half, 0))).y -
                                 camera.WorldToScreen(text->GetObject().TransformPoint(Vec3(0, -half, 0))).y;
            if (isFoe) fullHeight = height;
            const double shownAt = Time::Now();
            while (Time::Now() - shownAt < DamageEffect::TimeEffect / 2) Step();
            EXPECT_LT(middle().y - start.y, 0.75f * fullHeight) << "the number climbs away from where it began";
            // The top of the figure as it is drawn, a little over its hit body, where the curved world shows it.
            const Vec3 feet = chara.GetObject().Position();
            const Vec3 top(feet.x, chara.HitBodySpan().second * 1.3f, feet.z);
            const Vec2 head(
                camera.WorldToScreen(top + UIEffector::CurvedWorldShift(camera, top, AppDef::WorldCurvature)));
            EXPECT_LT(glm::length(middle() - head), 60.f) << "the number stands far over its target";
            chara.GetObject().Destroy();
            Step(70);
        }
    }
}

// The damage that a guard takes shows smaller than the blows dealt to a foe beside it, its mark with it, so that the
// two read apart and a knot's wounds hide less of it; a hit added to a guard's number keeps its size, and a pooled
// number that showed a guard's wound shows a foe's at the full size again.
TEST_F(DamageTest, AGuardsWoundShowsSmallerThanTheBlowsDealt) {
    UseScreen({720, 1280});
    CharaCore& guard = GuardAt({-0.5f, 0, 0.6f});
    CharaCore& foe = Dummy(AddEnemy(Dewdrop, {1.5f, 0, 0.6f}));
    Step();
    // The text's height and its mark's width in the world: the one is measured with the other's scale.
    const auto sizeOf = [](const Label& text) {
        const Object& label = text.GetObject();
        const float half = text.PreferredSize().y * 0.5f;
        const float height =
            glm::length(label.TransformPoint(Vec3(0, half, 0)) - label.TransformPoint(Vec3(0, -half, 0)));
        const SpriteRenderer* mark = label.Parent()->GetInChildren<SpriteRenderer>();
        const float width = mark ? glm::length(mark->GetObject().TransformPoint(Vec3(1, 0, 0)) -
                                               mark->GetObject().TransformPoint(Vec3(0)))
                                 : 0.f;
        return Vec2(height, width);
    };
    // Strikes one of the two for `value` and measures the number that shows `shown`.
    const auto strike = [&](bool isGuard, int value, int shown = 0) {
        if (isGuard)
            Master().ShowPlayerDamage(guard.GetObject(), guard.GetObject().Position() + Vec3(0, 0.5f, 0), value,
                                      DamageState::Critical);
        else
            Master().ShowEnemyDamage(foe.GetObject(), foe.GetObject().Position() + Vec3(0, 0.5f, 0), value,
                                     DamageState::Critical);
        const Label* text = ShownNumber(shown != 0 ? shown : value);
        return text ? sizeOf(*text) : Vec2(0);
    };
    const Vec2 dealt = strike(false, 4321);
    const Vec2 taken = strike(true, 1234);
    ASSERT_GT(dealt.x, 0);
    EXPECT_LT(taken.x, 0.9f * dealt.x) << "a guard's wound shows as large as a blow dealt";
    EXPECT_LT(taken.y, 0.9f * dealt.y) << "a guard's wound keeps the large mark";
    EXPECT_GT(taken.x, 0.6f * dealt.x) << "a guard's wound shows too small to read";
    Step(3);
    EXPECT_NEAR(strike(true, 66, 1300).x, taken.x, 1e-4f) << "the sum on a guard changes its size";
    Step(70);
    // Round the whole pool, so that each number that showed a guard's wound shows a foe's next.
    for (int round = 0; round < PlayEffector::CountDamageEffectPool; ++round) {
        SCOPED_TRACE(round);
        EXPECT_NEAR(strike(round % 2 == 0, 2001 + round).x, round % 2 == 0 ? taken.x : dealt.x, 1e-4f);
        Step(70);
    }
}

// A guard at the front of a knot of foes, whose faces fill the space over its head: each number struck on it begins
// near its head, where it reads as the guard's, rather than climbing over the whole knot to clear air; and it hides
// little of the faces around it while it shows.
TEST_F(DamageTest, ANumberOnAGuardInAKnotBeginsNearItsHead) {
    UseScreen({720, 1280});
    const Vec3 post(0.5f, 0, -0.6f);
    CharaCore& guard = GuardAt(post);
    std::vector<CharaCore*> knot{&guard};
    for (const Vec3& behind :
         {Vec3(0, 0, 0.6f), Vec3(0.45f, 0, 0.9f), Vec3(-0.45f, 0, 0.9f), Vec3(0.2f, 0, 1.4f), Vec3(-0.6f, 0, 1.5f),
          Vec3(-0.25f, 0, 1.9f), Vec3(0.5f, 0, 2.1f), Vec3(0, 0, 2.6f), Vec3(-0.5f, 0, 2.9f), Vec3(0.4f, 0, 3.2f)})
        knot.push_back(&Dummy(AddEnemy(Dewdrop, post + behind)));
    Step();
    const Camera& camera = *Camera::Main();
    const auto seen = [&](const Vec3& world) {
        return Vec2(camera.WorldToScreen(world + UIEffector::CurvedWorldShift(camera, world, AppDef::WorldCurvature)));
    };
    // The top of a figure as drawn, a little over its hit body, and its face under it, as wide as a third of its
    // height.
    const auto headOf = [&](const CharaCore& chara) {
        const Vec3 feet = chara.GetObject().Position();
        return seen(Vec3(feet.x, chara.HitBodySpan().second * 1.3f, feet.z));
    };
    const auto faceOf = [&](const CharaCore& chara) {
        const Vec2 head = headOf(chara), low = seen(chara.GetObject().Position());
        const float height = head.y - low.y;
        return Rect{Vec2(head.x - height / 6, head.y - height / 3), Vec2(height / 3, height / 3)};
    };
    float hidden = 0, faces = 0;
    for (int value = 1001; value <= 1004; ++value) {
        SCOPED_TRACE(value);
        Master().ShowPlayerDamage(guard.GetObject(), post + Vec3(0, 0.5f, 0), value, DamageState::None);
        const Label* text = ShownNumber(value);
        ASSERT_TRUE(text);
        const auto box = [&] { return OnScreen(*text); };
        EXPECT_LT(glm::length(box().Center() - headOf(guard)), 60.f) << "the number begins far from its guard";
        for (int frame = 0; frame < 50; ++frame) {
            const Rect own = box();
            for (const CharaCore* chara : knot) {
                const Rect face = faceOf(*chara);
                const Vec2 low = glm::max(own.min, face.min), high = glm::min(own.Max(), face.Max());
                hidden += std::max(high.x - low.x, 0.f) * std::max(high.y - low.y, 0.f);
                faces += face.size.x * face.size.y;
            }
            Step();
        }
        Step(30);
    }
    // Of the faces' area over all those frames, the share that the numbers covered.
    EXPECT_LT(hidden / faces, 0.03f) << "the numbers hide the faces";
}

// In a crowd, where the numbers over a boss spread to the places that stay clear of the others, every one of the
// boss's still begins over its head, from wherever in the crowd its pooled object stood before, and every one of the
// guards' at its knees below it.
TEST_F(DamageTest, EveryNumberOfACrowdOverABossBeginsOverItsHead) {
    constexpr int Boss = 2201;
    UseScreen({720, 1280});
    CharaCore& boss = Dummy(AddEnemy(Boss, {2, 0, 0.6f}));
    std::vector<CharaCore*> guards;
    for (const Vec3& post : {Vec3(1.6f, 0, 0.6f), Vec3(2.3f, 0, -1.4f)}) {
        guards.push_back(&GuardAt(post));
    }
    Step();
    const Camera& camera = *Camera::Main();
    const auto up = [&](const Vec3& world) { return camera.WorldToScreen(world).y; };
    Vec3 top = boss.GetObject().Position();
    top.y = boss.HitBodySpan().second;
    const float head = up(top + UIEffector::CurvedWorldShift(camera, top, AppDef::WorldCurvature));
    // Three rounds of the pool; each of the three is struck again once its number is over, so none adds up.
    for (int value = 1001; value <= 1000 + 3 * PlayEffector::CountDamageEffectPool; ++value) {
        SCOPED_TRACE(value);
        if (const int turn = value % 3; turn == 0)
            Master().ShowEnemyDamage(boss.GetObject(), boss.GetObject().Position() + Vec3(-0.4f, 0.5f, 0), value,
                                     DamageState::None);
        else
            Master().ShowPlayerDamage(guards[turn - 1]->GetObject(),
                                      guards[turn - 1]->GetObject().Position() + Vec3(0, 0.5f, 0), value,
                                      DamageState::None);
        const Label* text = ShownNumber(value);
        ASSERT_TRUE(text);
        const float lowEdge = up(text->GetObject().TransformPoint(Vec3(0, -text->PreferredSize().y * 0.5f, 0)));
        if (value % 3 == 0)
            EXPECT_GT(lowEdge, head) << "the boss's number begins over its face";
        else
            EXPECT_LT(lowEdge, head) << "a guard's number begins over the boss's head";
        Step(30);
    }
}

// Under the counters over the top of the field, which a 3:4 screen brings down close to a boss's head, a number over
// the boss rises less, and never into them, while it still begins over the head and rises.
TEST_F(DamageTest, ANumberOverABossStaysUnderTheCounters) {
    constexpr int Boss = 2201;
    UseScreen({960, 1280});
    CharaCore& boss = Dummy(AddEnemy(Boss, {2, 0, 0.6f}));
    Step();
    const Camera& camera = *Camera::Main();
    const IPictureBend* bend = camera.GetObject().Get<IPictureBend>();
    // Up the picture, as a share of its height.
    const auto up = [&](const Vec3& world) {
        const Vec3 viewport = camera.WorldToViewport(world);
        return bend ? bend->BendViewportPoint(viewport).y : viewport.y;
    };
    Vec3 top = boss.GetObject().Position();
    top.y = boss.HitBodySpan().second;
    const float head = up(top + UIEffector::CurvedWorldShift(camera, top, AppDef::WorldCurvature));
    const float ceiling = head + 0.06f;
    Master().SetNumbersCeiling([ceiling] { return ceiling; });

    for (int value = 1001; value <= 1004; ++value) {
        SCOPED_TRACE(value);
        Master().ShowEnemyDamage(boss.GetObject(), boss.GetObject().Position() + Vec3(-0.4f, 0.5f, 0), value,
                                 DamageState::Critical);
        const Label* text = ShownNumber(value);
        ASSERT_TRUE(text);
        const float half = text->PreferredSize().y * 0.5f;
        const auto edge = [&](float side) { return up(text->GetObject().TransformPoint(Vec3(0, side * half, 0))); };
        EXPECT_GT(edge(-1), head) << "the number begins over the boss's face";
        const float first = edge(1), height = first - edge(-1);
        float highest = first;
        for (int frame = 0; frame < 70 && text->GetObject().IsActiveInHierarchy(); ++frame) {
            highest = std::max(highest, edge(1));
            Step();
        }
        EXPECT_LE(highest, ceiling + 1e-3f) << "the number rises into the counters";
        EXPECT_GT(highest - first, height / 2) << "the number hardly rises";
    }
}

}  // namespace
}  // namespace loam
