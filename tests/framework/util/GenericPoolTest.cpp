#include "framework/util/GenericPool.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

struct Seed : Component {
    int number = -1;
};

using GenericPoolTest = EngineTest;

TEST_F(GenericPoolTest, HandsOutInactiveCopiesInARingEvenWhenBusy) {
    Object& parent = Object::Create("field");
    const Seed& source = Spawn(R"(<Object name="seed" pos="3 4" scale="2"/>)").Add<Seed>();
    int made = 0;
    auto pool = GenericPool<Seed>::CreatePool(parent, source, 3, [&](Seed& seed) { seed.number = made++; });

    const Handle<Seed> first = pool.Get();
    EXPECT_EQ(first->GetObject().Parent(), parent.Find("pool_seed"));
    EXPECT_FALSE(first->GetObject().IsActive());
    EXPECT_EQ(first->GetObject().LocalPosition(), Vec3(0));
    EXPECT_EQ(first->GetObject().LocalScale(), Vec3(1));
    first->GetObject().SetActive(true);
    for (const int number : {2, 0, 1, 2}) EXPECT_EQ(pool.Get()->number, number);

    pool.Get()->GetObject().Destroy();
    pool.Clear();
    EXPECT_FALSE(first);
    EXPECT_THROW(pool.Get(), std::out_of_range);
}

}  // namespace
}  // namespace loam
