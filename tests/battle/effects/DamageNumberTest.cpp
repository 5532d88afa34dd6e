#include <set>

#include "battle/effects/PlayEffector.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

class DamageNumberTest : public EngineTest {
protected:
    // Where the texts of the numbers that are showing stand.
    std::vector<Vec3> ShownTexts() {
        std::vector<Vec3> places;
        for (const Label* label : ShownLabels()) places.push_back(label->GetObject().Position());
        return places;
    }
    std::vector<const Label*> ShownLabels() {
        std::vector<const Label*> labels;
        for (const Label* label : m_Effector->GetObject().GetAllInChildren<Label>())
            if (label->GetObject().IsActiveInHierarchy()) labels.push_back(label);
        return labels;
    }
    std::multiset<std::string> ShownValues() {
        std::multiset<std::string> values;
        for (const Label* label : ShownLabels()) values.insert(label->IsEnabled() ? label->Text() : "(hidden)");
        return values;
    }
    int ShownMarks() {
        return static_cast<int>(std::ranges::count_if(
            m_Effector->GetObject().GetAllInChildren<SpriteRenderer>(), [](const SpriteRenderer* mark) {
                return mark->GetObject().IsActiveInHierarchy() && mark->IsEnabled() && mark->GetSprite();
            }));
    }
    int PlayingBursts() {
        return static_cast<int>(std::ranges::count_if(m_Effector->GetObject().GetAllInChildren<ParticleEffect>(),
                                                      &ParticleEffect::IsVisible));
    }

    PlayEffector* m_Effector = Spawn(R"(<Object use="Prefabs/Effects/PlayEffector"/>)").Get<PlayEffector>();
};

TEST_F(DamageNumberTest, NumbersAtOneSpotFanOutAndARoundStartsAgainWhereItBegan) {
    Step();
    const Vec3 spot(-4, 1, 0);
    for (int i = 0; i < PlayEffector::CountDamageEffectPool; ++i) m_Effector->ShowPlayerDamage(spot, 67);
    Step();
    const std::vector<Vec3> places = ShownTexts();
    ASSERT_EQ(places.size(), PlayEffector::CountDamageEffectPool);
    // Any five neighbours of the ring stand apart, across or up, by at least a third of a text's height.
    for (size_t i = 0; i < places.size(); ++i)
        for (size_t j = i + 1; j < std::min(places.size(), i + 5); ++j) {
            const Vec3 apart = glm::abs(places[i] - places[j]);
            EXPECT_GT(std::max(apart.x, apart.y), 0.15f) << i << " " << j;
        }
    for (const Vec3& place : places) EXPECT_LT(glm::distance(place, places[0]), 1.2f);

    // The 21st takes the first number again, in its first place, while the others have risen.
    m_Effector->ShowEnemyDamage(spot, 5);
    Step();
    const auto isAt = [](const Vec3& place) {
        return [place](const Vec3& other) { return glm::distance(place, other) < 1e-4f; };
    };
    const std::vector<Vec3> again = ShownTexts();
    EXPECT_EQ(std::ranges::count_if(again, [&](const Vec3& place) { return std::ranges::any_of(places, isAt(place)); }),
              1);
}

TEST_F(DamageNumberTest, HitsOnATargetAddUpInOneNumberAndOneBurstWhileTheyShow) {
    Step();
    Object& first = Spawn("<Object/>");
    Object& second = Spawn("<Object/>");
    const Vec3 spot(0, 1, 0);
    m_Effector->ShowEnemyDamage(spot, 5, DamageState::None, &first);
    Step(30);
    m_Effector->ShowEnemyDamage(spot, 7, DamageState::Critical, &first);
    m_Effector->ShowEnemyDamage(spot + Vec3(0.2f, 0, 0), 3, DamageState::None, &first);
    m_Effector->ShowEnemyDamage(spot, 4, DamageState::None, &second);
    m_Effector->ShowPlayerDamage(spot, 9, DamageState::None, &first);
    m_Effector->ShowCure(spot, 6, &first);
    m_Effector->ShowCure(spot, 2, &first);
    Step();
    // Of another kind a number is a number of its own.
    EXPECT_EQ(ShownValues(), (std::multiset<std::string>{"15", "4", "9", "8"}));
    EXPECT_EQ(ShownMarks(), 1);
    EXPECT_EQ(PlayingBursts(), 2 + 1);

    // The sum rises from its start again, for the whole time of a number.
    const Label* sum = nullptr;
    for (const Label* label : ShownLabels())
        if (label->Text() == "15") sum = label;
    ASSERT_TRUE(sum);
    EXPECT_NEAR(sum->GetObject().Parent()->Position().y, spot.y, 0.1f);
    EXPECT_NEAR(sum->GetObject().Parent()->Position().x, spot.x + 0.2f, 1e-4f);
    Step(static_cast<int>(DamageEffect::TimeEffect / FrameTime) - 10);
    EXPECT_TRUE(sum->GetObject().IsActiveInHierarchy());
    Step(20);
    EXPECT_TRUE(ShownLabels().empty());

    // Once it is gone, a hit shows a number of its own.
    m_Effector->ShowEnemyDamage(spot, 5, DamageState::None, &first);
    m_Effector->ShowEnemyDamage(spot, 1, DamageState::Death, &first);
    Step();
    EXPECT_EQ(ShownValues(), (std::multiset<std::string>{"(hidden)"}));
    EXPECT_EQ(ShownMarks(), 1);
}

// The busiest battle has many more hits in a second than a pool has copies, but seldom more targets under fire.
TEST_F(DamageNumberTest, AHailOfHitsOnAsManyTargetsAsThePoolHoldsNeedsNoMore) {
    Step();
    std::vector<Object*> targets;
    for (int i = 0; i < PlayEffector::CountDamageEffectPool; ++i) targets.push_back(&Spawn("<Object/>"));
    for (int frame = 0; frame < 120; ++frame) {
        for (int i = frame % 3; i < std::ssize(targets); i += 3)
            m_Effector->ShowEnemyDamage(Vec3(static_cast<float>(i), 0, 0), 10, DamageState::None, targets[i]);
        Step();
    }
    EXPECT_TRUE(PoolShortfalls().empty());
    EXPECT_EQ(std::ssize(ShownLabels()), PlayEffector::CountDamageEffectPool);
    EXPECT_EQ(PlayingBursts(), PlayEffector::CountHitEffectPool);
}

}  // namespace
}  // namespace loam
