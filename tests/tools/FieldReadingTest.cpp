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
    reading.Merge("5 0 none -1.0 none 1 0 90.0 2 5 3 1 en/battle/3 1 120.0 en/battle/4");
    reading.Merge("4 0 none -1.0 none 0 0 1 4 0 none 1 140.0 en/bosses/2");
    const std::string figures = reading.Figures();
    EXPECT_NE(figures.find("crowding=5 crowding_at=en/battle/4 "), std::string::npos) << figures;
    EXPECT_NE(figures.find(" crowding_mean=4.00 "), std::string::npos) << figures;
    EXPECT_NE(figures.find(" figure_px=90 "), std::string::npos) << figures;
    EXPECT_NE(figures.find(" elite_px=140 elites_cut=1 elites_cut_at=en/battle/3"), std::string::npos) << figures;
}

}  // namespace
}  // namespace loam::playtest
