// How readable the battlefield is: where each figure shows on the screen, how many of them pile up at one spot, and
// how tall they stand; and whom the enemies hit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"

namespace loam {
class CharaCore;
class DamageEffect;
}  // namespace loam

namespace loam::playtest {

// A figure as the player sees it: the box of all that its renderers draw, through the main camera, the world's
// curvature and the bend of the picture, in screen pixels from the upper left corner and cut to the screen. `whole` is
// the same box before the cut, which may reach past the screen's edges.
struct FigureBox {
    const CharaCore* chara = nullptr;
    Rect box, whole;
    bool isStanding = false, isBoss = false, isElite = false;
    // Where it comes in the painting: one that compares larger is painted over it.
    std::pair<int, float> paintedAt{0, 0};
};

// The figures of the running battle that show; none outside a battle.
std::vector<FigureBox> ReadFigures();
// The boxes of the damage numbers of the running battle that show, and of their marks, as the figures' are found;
// they are painted over every figure. `isWhole` gives one box for each number, of its text and its mark together.
std::vector<Rect> ReadNumbers(bool isWhole = false);
// The same, each with the number that it shows.
struct NumberBox {
    const DamageEffect* number = nullptr;
    Rect box;
};
std::vector<NumberBox> ReadNumbersOf(bool isWhole = false);
// The same, each number's text and mark as one box, not cut to the screen: a part past a side of it stands out of it.
std::vector<NumberBox> ReadWholeNumbersUncut();

// Where a figure's face shows, as a player would look for it: the upper three tenths of its drawn box, across the
// middle three fifths of its width. Cut to the screen.
Rect FaceOf(const FigureBox& figure);
// Whether a number's box hides a face: it covers a fifth of the face's box or more.
bool IsOverFace(const Rect& number, const Rect& face);

// The share in percent of the figure's box that the figures painted over it and the numbers cover.
float HiddenShare(const FigureBox& figure, const std::vector<FigureBox>& figures, const std::vector<Rect>& numbers);

// The most boxes that overlap at one point.
int CountCrowding(const std::vector<FigureBox>& figures);

// Whether a figure is partly unseen: its whole box leaves the screen of that size, or comes nearer to the right edge
// than a twentieth of the width, where a fight would spill out of the picture.
bool IsCut(const FigureBox& figure, Vec2 screen);

// Where the fight stands in the field's picture, which runs from the screen's top down `fieldHeight` px: `top`, the
// band above the highest figure, a boss too; `middle`, the middle of the figures' span from the highest head to the
// lowest feet, as a share of the field's height; `back`, the heights of the back rows: the standing figures but the
// bosses whose feet stand in the upper third of their feet's span, none with fewer than three such figures. None
// without a figure.
struct FightBand {
    float top = 0, middle = 0;
    std::vector<float> back;
};
std::optional<FightBand> ReadBand(const std::vector<FigureBox>& figures, float fieldHeight);

// What the sampled frames of one or more battles showed.
class FieldReading {
public:
    // Takes the figures that show now; `where` names the frame in the figures.
    void Sample(const std::string& where);
    // crowding, where it was worst, crowding_mean (over the sampled frames that showed a figure), figure_px and boss_px
    // (the median heights of standing figures and bosses; -1 for a figure that no frame had), bosses_cut, the sampled
    // bosses that were partly unseen, with the first frame that had one, and boss_hidden_pct, the most of a boss's box
    // that what was painted over it covered, with where (-1 without a boss); elite_px and elites_cut, the same of the
    // elites; fight_top_px, fight_mid_pct and back_px, the medians of the frames' `FightBand`.
    std::string Figures() const;
    // One line that Merge reads back, for a report from another process.
    std::string ToText() const;
    void Merge(const std::string& text);

private:
    int m_Crowding = -1;
    std::string m_Worst = "none";
    int m_BossesCut = 0;
    std::string m_FirstCut = "none";
    float m_BossHidden = -1;
    std::string m_BossHiddenAt = "none";
    int m_ElitesCut = 0;
    std::string m_FirstEliteCut = "none";
    std::vector<float> m_Heights, m_BossHeights, m_EliteHeights, m_Tops, m_Middles, m_BackHeights;
    std::vector<int> m_Crowdings;
};

// A tally of two counts, which says so by `TwoCounts`, adds up field by field.
template <class Tally>
requires requires {
    typename Tally::TwoCounts;
}
Tally& operator+=(Tally& into, const Tally& other) {
    auto& [first, second] = into;
    const auto& [otherFirst, otherSecond] = other;
    first += otherFirst;
    second += otherSecond;
    return into;
}

// What share of `whole` `part` is, in per cent; -1 of nothing.
inline double PctOf(int part, int whole) {
    return whole > 0 ? 100.0 * part / whole : -1;
}

// Hits on the player's side: those on the hero while a guard stood, and those on the guards.
struct HitCount {
    using TwoCounts = void;
    int hero = 0, guards = 0;

    // The share that struck the hero.
    double HeroPct() const { return PctOf(hero, hero + guards); }
};

// Counts the hits of normal enemies and of bosses on the player's side, as they land, in the battles of the running
// game. Elites' hits are left out of those two, not of `every`.
class HitTally {
public:
    // Once a frame: listens to the figures that have come since.
    void Watch();
    // Looks once whether an enemy, a boss too, stands beside the hero while a guard stands.
    void LookAtHero();

    HitCount normal, boss;
    // Every enemy's hits, on the hero whether a guard stood or not: what the player sees strike the hero.
    HitCount every;
    // Of the looks at a battle with an enemy in it while a guard stood, those with an enemy beside the hero (`hero`)
    // and the others (`guards`).
    HitCount beset;

private:
    void OnContact(const CharaCore& target, Collider& other);

    std::vector<Handle<Collider>> m_Heard;
    // The one whose life a hit has just lowered, and in which frame.
    Handle<CharaCore> m_Struck;
    std::int64_t m_StruckFrame = 0;
    // Owns the subscriptions, which end with it.
    struct Subscriber : Tracked {};
    Subscriber m_Subscriber;
};

}  // namespace loam::playtest
