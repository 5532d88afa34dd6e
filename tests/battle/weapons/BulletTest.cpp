/*
 * Fires pooled bullets in an arena and checks when they can harm, whom they hit and when they
 * vanish. Two questions are kept apart: whether a bullet attacks now, and whether its object is
 * still shown, as a spent one may stay in sight for a while. Bullets are reused, so several checks
 * fire the same one again and look for traces of its former flight.
 */
#include "battle/chara/ArenaTest.h"
#include "battle/weapons/BulletManager.h"
#include "framework/core/ResManager.h"

namespace loam {
namespace {

struct BulletTest : ArenaTest {
    static constexpr int ArrowId = 1001;

    static Bullet& Take(int id) { return *BulletManager::Instance().GetBullet(id, &Master().BulletRoot()); }
    static Bullet& Fire(Bullet& bullet, const Vec3& from, const Vec3& direction = {1, 0, 0}, float speed = 0,
                        int hits = 1) {
        // There is no shooter, so the side given to Arm is what tells friend from foe.
        bullet.Arm(CharaCore::Belong::PlayerSide, hits).Shot(nullptr, 100, 0, from, direction, speed, 0);
        return bullet;
    }
    static int CountShown() {
        return static_cast<int>(
            std::ranges::count_if(Master().BulletRoot().GetAllInChildren<Bullet>(), &Bullet::IsActiveAndEnabled));
    }
};

TEST_F(BulletTest, NothingOfAnEarlierFlightReachesIntoTheNext) {
    Bullet& bullet =
        *Spawn(R"(<Object><Bullet countPooling="1" lifeTime="1" delayActive="0.5"/></Object>)").Get<Bullet>();
    Fire(bullet, Vec3(0));
    RunFor(0.4f);
    Fire(bullet.ClearParams(), Vec3(0));
    RunFor(0.4f);
    // The second flight is 0.4 s old and still within its delay of 0.5 s. A timer left from the
    // first would read 0.8 s and have armed it.
    EXPECT_FALSE(bullet.IsAttackNow());
    RunFor(0.5f);
    EXPECT_TRUE(bullet.IsAttackNow());
    RunFor(0.2f);
    // At 1.1 s the flight is past its lifetime of 1 s.
    EXPECT_FALSE(bullet.GetObject().IsActive());

    Fire(bullet, Vec3(0)).Erase();
    // Longer than the delay, so an erased bullet whose timer still ran would begin to attack.
    RunFor(0.6f);
    EXPECT_FALSE(bullet.IsAttackNow());

    Bullet& arrow = Fire(Take(ArrowId), {0, 1, 0});
    ASSERT_TRUE(RunUntil([&] { return !arrow.IsActive(); }, 3));
    // Lets the landed arrow begin to fade before it is fired again; the alpha of 1 below shows
    // that the fade was undone.
    Step(5);
    Fire(arrow.ClearParams(), {0, 9, 0});
    RunFor(0.5f);
    EXPECT_TRUE(arrow.IsAttackNow());
    EXPECT_EQ(arrow.GetObject().GetInChildren<SpriteRenderer>()->GetColor().a, 1);
}

TEST_F(BulletTest, AnArrowThatMissesSticksInTheGroundAndABoltEndsThere) {
    Bullet &arrow = Fire(Take(ArrowId), {0, 1, 0}, {1, 0, 0}, 4), &bolt = Fire(Take(1002), {0, 1, 0}, {0, -1, 0}, 4);
    RunFor(0.6f);
    const Vec3 landing = arrow.GetObject().Position();
    // Falling 1 unit takes about 0.45 s, in which the arrow flies 4 * 0.45 = 1.8 units.
    EXPECT_NEAR(landing.x, 1.8, 0.1);
    RunFor(0.4f);
    EXPECT_EQ(arrow.GetObject().Position(), landing);
    EXPECT_FALSE(arrow.IsAttackNow());
    EXPECT_TRUE(arrow.GetObject().IsActive());
    EXPECT_FALSE(bolt.GetObject().IsActive());
    RunFor(arrow.Lifetime());
    EXPECT_EQ(CountShown(), 0);
}

TEST_F(BulletTest, APiercingShotSparesItsOwnSideAndEndsAtItsLastHit) {
    const CharaCore& guard = Dummy(AddGuard(Bramble, {2, 0, 0}));
    std::vector<CharaCore*> row;
    for (const float x : {4.f, 6.f, 8.f}) row.push_back(&Dummy(AddEnemy(Dewdrop, {x, 0, 0})));
    Fire(Take(GameMaster::GimmickBulletId), {0, 0.5f, 0}, {1, 0, 0}, 20, 2);
    // In 0.5 s a speed of 20 covers 10 units, so the shot would reach the enemy at 8 if its two
    // hits did not end it at 6.
    RunFor(0.5f);
    EXPECT_FALSE(IsHurt(guard));
    EXPECT_TRUE(IsHurt(*row[0]) && IsHurt(*row[1]));
    EXPECT_FALSE(IsHurt(*row[2]));
    EXPECT_EQ(CountShown(), 0);
}

TEST_F(BulletTest, APumpkinIsHarmlessOnceItHasBurstWithBlowsUnspent) {
    constexpr int PumpkinId = 1132;
    const CharaCore& struck = Dummy(AddEnemy(Dewdrop, {2, 0, 0}));
    // Allowed three hits but given one enemy, so two are left over when it bursts.
    const Bullet& pumpkin = Fire(Take(PumpkinId), struck.GetObject().Position() + Vec3(0, 2, 0), {0, 1, 0}, 3, 3);
    ASSERT_TRUE(RunUntil([&] { return IsHurt(struck); }, 2));
    Step(2);
    EXPECT_FALSE(pumpkin.IsAttackNow());
    RunFor(Arrow::TimeFadeOut + 0.1f);
    EXPECT_FALSE(pumpkin.GetObject().IsActive());
}

TEST_F(BulletTest, EverySkillStrikeReachesAFlyerAndIsHarmlessOnceItsEffectHasPlayed) {
    CharaCore& flyer = Dummy(AddEnemy(Puffwing));
    int touches = 0, strikes = 0;
    flyer.charaHealth()->onChangeLife.Add(flyer, [&] { ++touches; });
    for (const auto& [id, prefab] : ResManager::Instance().Prefabs(ResManager::Deck::Bullets)) {
        if (!prefab->Get<EffectBullet>()) continue;
        Fire(Take(id), Vec3(0));
        const Bullet& miss = Fire(Take(id), {5, 0, 0});
        RunFor(0.4f);
        // One touch per strike: an effect that overlaps the flyer for many frames must not hurt it
        // again.
        EXPECT_EQ(touches, ++strikes) << id;
        EXPECT_TRUE(miss.IsAttackNow()) << id;
        RunFor(0.6f);
        // By 1 s the strike that missed no longer attacks, though its effect is still shown.
        EXPECT_TRUE(!miss.IsAttackNow() && miss.GetObject().IsActive()) << id;
    }
    // Without this the test would pass if no prefab had matched.
    EXPECT_GT(strikes, 0);
}

TEST_F(BulletTest, AVolleyHasAnArrowForEachShotAndABowWithoutRangeKeepsNone) {
    CharaCore& enemy = Dummy(AddEnemy(Dewdrop, {7, 0, 0}));
    CharaCore& archer = Dummy(AddGuard(Fern));
    Teach(archer, DBMSkill::SkillType::MultiShot, 2);
    CharaCore& fighter = Dummy(AddGuard(Bramble));
    fighter.charaAction()->SetRightEquipment(archer.charaAction()->DefaultRightEquipId());
    for (const CharaCore* guard : {&archer, &fighter}) guard->charaAction()->ActionShot(enemy, {});
    RunFor(0.6f);
    // The archer's one shot and two more from the skill. The fighter holds the same bow but adds
    // none.
    EXPECT_EQ(CountShown(), 3);
    // Arrows in the air must still hurt after their archer is dead.
    Kill(archer);
    EXPECT_TRUE(RunUntil([&] { return IsHurt(enemy); }, 1));
}

TEST_F(BulletTest, AnEffectWithoutParticlesIsOverAtOnce) {
    bool isOver = false;
    Spawn("<Object><ParticleSystemEvent/></Object>").Get<ParticleSystemEvent>()->Play([&] { isOver = true; });
    // No frame is stepped, so the callback must have come from within Play.
    EXPECT_TRUE(isOver);
}

}  // namespace
}  // namespace loam
