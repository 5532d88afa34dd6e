#include <gtest/gtest.h>

#include "playtest/FieldReading.h"

namespace loam::playtest {
namespace {

// A boss 100 px wide and 200 tall: what is painted after it hides it, once where two cover one spot, and what is
// painted before it, however near it stands, does not.
TEST(FieldReadingTest, ABossIsHiddenByTheFiguresPaintedOverItAndByTheNumbers) {
    const FigureBox boss{.box = {{100, 100}, {100, 200}}, .isBoss = true, .paintedAt = {0, 5}};
    const FigureBox infront{.box = {{50, 200}, {100, 100}}, .paintedAt = {0, 6}};
    const FigureBox behind{.box = {{150, 100}, {100, 200}}, .paintedAt = {0, 4}};
    const FigureBox ahead{.box = {{150, 100}, {50, 50}}, .paintedAt = {1, -100}};
    const struct {
        std::vector<FigureBox> figures;
        std::vector<Rect> numbers;
        float hidden;
    } cases[] = {
        {{boss}, {}, 0},
        {{boss, behind}, {}, 0},
        {{boss, infront}, {}, 25},
        {{boss, infront, behind}, {{{100, 100}, {100, 50}}}, 50},
        {{boss, infront}, {{{100, 250}, {50, 50}}}, 25},
        {{boss, ahead}, {}, 12.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_NEAR(HiddenShare(c.figures[0], c.figures, c.numbers), c.hidden, 0.5f);
    }
}

// The gallery's pictures are read in several processes: the average crowding counts every picture of each, and the
// worst moment and where it was are kept as before.
TEST(FieldReadingTest, TheAverageCrowdingCountsThePicturesOfEveryPart) {
    FieldReading reading;
    reading.Merge("5 0 none -1.0 none 1 0 90.0 2 5 3 1 en/battle/3 1 120.0 1 300.0 1 70.0 2 60.0 62.0 en/battle/4");
    reading.Merge("4 0 none -1.0 none 0 0 1 4 0 none 1 140.0 2 100.0 120.0 1 50.0 1 80.0 en/bosses/2");
    const std::string figures = reading.Figures();
    EXPECT_NE(figures.find("crowding=5 crowding_at=en/battle/4 "), std::string::npos) << figures;
    EXPECT_NE(figures.find(" crowding_mean=4.00 "), std::string::npos) << figures;
    EXPECT_NE(figures.find(" figure_px=90 "), std::string::npos) << figures;
    EXPECT_NE(figures.find(" elite_px=140 elites_cut=1 elites_cut_at=en/battle/3"), std::string::npos) << figures;
    EXPECT_NE(figures.find(" fight_top_px=120 fight_mid_pct=70 back_px=62"), std::string::npos) << figures;
}

// A field 1000 px tall. The band above the fight ends at the highest head, a boss's too; the back rows are the
// standing figures but the bosses whose feet stand in the upper third of the feet's span, and need three figures.
TEST(FieldReadingTest, TheFightsBandEndsAtTheHighestHeadAndItsBackRowsAreTheFarthestThird) {
    const auto at = [](float top, float height, bool isBoss = false, bool isStanding = true) {
        return FigureBox{.box = {{100, top}, {50, height}}, .isStanding = isStanding, .isBoss = isBoss};
    };
    const struct {
        std::vector<FigureBox> figures;
        float top, middle;
        std::vector<float> back;
    } cases[] = {
        {{at(500, 100), at(600, 100)}, 500, 60, {}},
        {{at(400, 80), at(500, 90), at(700, 100)}, 400, 60, {80}},
        {{at(400, 80), at(420, 80), at(500, 90), at(700, 100)}, 400, 60, {80, 80}},
        {{at(300, 200, true), at(400, 80), at(500, 90), at(700, 100)}, 300, 55, {80}},
        {{at(400, 60, false, false), at(460, 80), at(650, 90), at(700, 100)}, 400, 60, {80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        const auto band = ReadBand(c.figures, 1000);
        ASSERT_TRUE(band);
        EXPECT_FLOAT_EQ(band->top, c.top);
        EXPECT_FLOAT_EQ(band->middle, c.middle);
        EXPECT_EQ(band->back, c.back);
    }
    EXPECT_FALSE(ReadBand({}, 1000));
}

}  // namespace
}  // namespace loam::playtest
