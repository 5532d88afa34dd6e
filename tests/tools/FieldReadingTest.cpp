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

}  // namespace
}  // namespace loam::playtest
