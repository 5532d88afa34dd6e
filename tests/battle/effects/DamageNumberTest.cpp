#include "battle/effects/PlayEffector.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

class DamageNumberTest : public EngineTest {
protected:
    // Where the texts of the numbers that are showing stand.
    std::vector<Vec3> ShownTexts() {
        std::vector<Vec3> places;
        for (const Label* label : m_Effector->GetObject().GetAllInChildren<Label>())
            if (label->GetObject().IsActiveInHierarchy()) places.push_back(label->GetObject().Position());
        return places;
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

}  // namespace
}  // namespace loam
