/*
 * Compares the noise generator and the geometry, launch, easing and colour helpers with worked
 * values. The tests share no state, and each calls its helpers directly.
 */
#include <gmock/gmock.h>

#include "engine/physics/Physics.h"
#include "framework/util/Extensions.h"
#include "framework/util/MathUtil.h"
#include "framework/util/PerlinNoise.h"

namespace loam {
namespace {

using namespace MathUtil;
using Cells = std::vector<Vec2i>;
using Points = std::vector<Vec2>;

TEST(PerlinNoise, MatchesADoublePrecisionModel) {
    const PerlinNoise noise;
    // Gradient noise vanishes at whole coordinates, which leaves the middle of the output range.
    EXPECT_EQ(noise.Noise(3, 200, 7), 0.5f);
    EXPECT_NEAR(noise.Noise(3.14f, 42, 7), 0.568460, 1e-5);
    EXPECT_NEAR(noise.Noise(255.3f, 10.6f, 0.25f), 0.361369, 1e-5);
    EXPECT_NEAR(noise.Noise(-0.4f, 1.5f, 2.25f), 0.141022, 1e-5);

    const PerlinNoise repeating(4);
    // The noise repeats every 4 units, so 3.5 and 7.5 are the same place, and 3.999 lies right
    // beside 0.
    EXPECT_EQ(repeating.Noise2D(3.5f, 1.25f), repeating.Noise2D(7.5f, 1.25f));
    EXPECT_NEAR(repeating.Noise2D(3.999f, 1.25f), repeating.Noise2D(0, 1.25f), 1e-2) << "no seam";
}

TEST(MathUtil, GridLinesRunFromEndToEnd) {
    // Between the ends y is 1/3 and then 2/3, which round to 0 and 1. The reversed line below must
    // visit the same cells.
    EXPECT_EQ(GetBlesenhamPositions({0, 0}, {3, 1}), (Cells{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    EXPECT_EQ(GetBlesenhamPositions({3, 1}, {0, 0}), (Cells{{3, 1}, {2, 1}, {1, 0}, {0, 0}}));
    // A steep line takes one cell for each row instead of each column.
    EXPECT_EQ(GetBlesenhamPositions({0, 2}, {1, 0}), (Cells{{0, 2}, {1, 1}, {1, 0}}));
    EXPECT_EQ(GetBlesenhamPositions({2, 4}, {2, 2}), (Cells{{2, 4}, {2, 3}, {2, 2}}));
    EXPECT_EQ(GetBlesenhamPositions({2, 2}, {2, 2}), (Cells{{2, 2}}));
}

TEST(MathUtil, CirclesMeetSegments) {
    EXPECT_EQ(GetCircleLineIntersetions({-2, 0}, {2, 0}, {0, 0}, 1), (Points{{1, 0}, {-1, 0}}));
    // The segment stops at the centre, so the crossing at x = 1 is left out.
    EXPECT_EQ(GetCircleLineIntersetions({-2, 0}, {0, 0}, {0, 0}, 1), (Points{{-1, 0}}));
    EXPECT_EQ(GetCircleLineIntersetions({2, 1}, {4, 1}, {0, 0}, 1), (Points{{0, 1}}));
    EXPECT_EQ(GetCircleLineIntersetions({-2, 2}, {2, 2}, {0, 0}, 1), Points{});
}

TEST(MathUtil, ALaunchLandsOnItsTarget) {
    const Vec3 start(1, 2, 3), target(-4, 0, 6);
    const auto [direction, speed] = PhysUtil::GetVectorSpeedFromTime(start, target, 2);
    // After 2 seconds gravity has added g * t * t / 2, which is twice Gravity.
    EXPECT_NEAR(glm::distance(start + direction * speed * 2.f + Physics::Gravity * 2.f, target), 0, 1e-4);
    // A flight time of 0 has no solution to divide out, and gives speed 0.
    EXPECT_EQ(PhysUtil::GetVectorSpeedFromTime(start, target, 0).speed, 0);
}

TEST(MathUtil, SmallHelpers) {
    EXPECT_EQ(AngleRange360(Vec3(-90, 450, 360)), Vec3(270, 90, 0));
    // With t - 1 = -0.5 and an overshoot of 2, the factor is 0.25 * (3 * -0.5 + 2) + 1 = 1.125.
    EXPECT_EQ(Easing2D::BackOut(0.5f, 1, {0, 0}, {1, 2}, 2), Vec2(1.125f, 2.25f));
    // A zero divisor gives 0 for that component.
    EXPECT_EQ(Divide({1, 2, 3}, {2, 0, 3}), Vec3(0.5f, 0, 1));
    EXPECT_EQ(ToColor("x", Color::FromBytes(226, 7, 76, 9)), "<color=#E2074C>x</color>");
}

}  // namespace
}  // namespace loam
