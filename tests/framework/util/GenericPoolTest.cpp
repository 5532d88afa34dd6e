/*
 * Checks a pool that copies a source component under a parent of its own and hands the copies out
 * in a ring. Taking a copy starts a new use of it, after which handles from its former use read as
 * null. When the pool has to give out a busy copy, or finds no free one, it records a shortfall
 * under the name pool_seed. The tests mark a copy as busy by activating its object.
 */
#include "framework/util/GenericPool.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

struct Seed : Component {
    int number = -1;
};

class GenericPoolTest : public EngineTest {
protected:
    GenericPool<Seed> MakePool(int size) {
        // The source has a position and a scale of its own, so a copy found at 0 with scale 1
        // shows that these were reset.
        const Seed& source = Spawn(R"(<Object name="seed" pos="3 4" scale="2"/>)").Add<Seed>();
        // The callback holds this local by reference, so it may run only while CreatePool does. It
        // numbers the copies 0, 1, 2 in the order they are made.
        int made = 0;
        return GenericPool<Seed>::CreatePool(m_Parent, source, size, [&](Seed& seed) { seed.number = made++; });
    }

    Object& m_Parent = Object::Create("field");
};

TEST_F(GenericPoolTest, HandsOutCopiesInARingAndEachTakingStartsANewUse) {
    auto pool = MakePool(3);
    const Handle<Seed> first = pool.Get();
    EXPECT_EQ(first->GetObject().Parent(), m_Parent.Find("pool_seed"));
    EXPECT_FALSE(first->GetObject().IsActive());
    EXPECT_EQ(first->GetObject().LocalPosition(), Vec3(0));
    EXPECT_EQ(first->GetObject().LocalScale(), Vec3(1));
    first->GetObject().SetActive(true);
    std::vector<Handle<Seed>> taken;
    // The ring steps on before it takes, so the first Get gave number 1, and these four give 2, 0,
    // 1 and 2.
    for (const int number : {2, 0, 1, 2}) {
        taken.push_back(pool.Get());
        EXPECT_EQ(taken.back()->number, number);
    }

    // The copy still in use went out again: a shortfall, and the handles of its last use read as null.
    EXPECT_FALSE(first);
    EXPECT_FALSE(taken[0]);
    EXPECT_EQ(taken[2]->number, 1);
    const PoolShortfall& shortfall = PoolShortfalls().at("pool_seed");
    EXPECT_EQ(shortfall.times, 1);
    EXPECT_EQ(shortfall.size, 3);
    EXPECT_EQ(shortfall.mostInUse, 1);

    // The pool's own references followed the new uses, so that it still destroys every copy.
    pool.Get()->GetObject().Destroy();
    // One copy is already destroyed here, and Clear must cope with that.
    pool.Clear();
    EXPECT_FALSE(taken[2]);
    EXPECT_FALSE(taken[3]);
    EXPECT_THROW(pool.Get(), std::out_of_range);
}

TEST_F(GenericPoolTest, AFreeCopyIsSoughtOnceAroundTheRingAndTheBusyAreLeftAlone) {
    auto pool = MakePool(3);
    const auto isFree = [](const Seed& seed) { return !seed.GetObject().IsActive(); };
    std::vector<Handle<Seed>> busy;
    for (const int number : {1, 2, 0}) {
        busy.push_back(pool.GetFree(isFree));
        EXPECT_EQ(busy.back()->number, number);
        busy.back()->GetObject().SetActive(true);
        EXPECT_TRUE(PoolShortfalls().empty());
    }
    // busy[1] is number 2. The search begins after number 0, passes number 1, which is busy, and
    // finds this one.
    busy[1]->GetObject().SetActive(false);
    const Handle<Seed> again = pool.GetFree(isFree);
    EXPECT_EQ(again->number, 2);
    again->GetObject().SetActive(true);
    EXPECT_FALSE(busy[1]);
    EXPECT_TRUE(busy[0] && busy[2]);

    // With three busy copies GetFree gives null instead of taking one, yet still counts a
    // shortfall.
    EXPECT_FALSE(pool.GetFree(isFree));
    EXPECT_EQ(PoolShortfalls().at("pool_seed").times, 1);
    EXPECT_EQ(PoolShortfalls().at("pool_seed").mostInUse, 3);
}

TEST_F(GenericPoolTest, AnInactiveCopyIsPreferredAndOnlyAFullRingTakesABusyOne) {
    auto pool = MakePool(3);
    pool.Get()->GetObject().SetActive(true);
    EXPECT_EQ(pool.GetInactive()->number, 2);
    // The next in the ring is busy, so the one after it is taken.
    pool.SetIndexPool(0);
    const Handle<Seed> idle = pool.GetInactive();
    EXPECT_EQ(idle->number, 2);
    idle->GetObject().SetActive(true);
    const Handle<Seed> last = pool.GetInactive();
    EXPECT_EQ(last->number, 0);
    last->GetObject().SetActive(true);
    EXPECT_TRUE(PoolShortfalls().empty());

    // Number 0 went out last, so with the whole ring busy GetInactive takes the next one, number
    // 1.
    EXPECT_EQ(pool.GetInactive()->number, 1);
    EXPECT_EQ(PoolShortfalls().at("pool_seed").times, 1);
    EXPECT_EQ(PoolShortfalls().at("pool_seed").mostInUse, 3);
}

}  // namespace
}  // namespace loam
