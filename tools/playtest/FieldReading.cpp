/*
 * Measures where figures and damage numbers land on the screen, and tallies whom the enemies' hits
 * strike. A reading starts at ShownBattle, which pairs the stage with a Projection of the main
 * camera; DrawnBox turns the vertices of a draw list into a box in pixels, and CutToScreen trims
 * it. Sample passes such boxes through the plain box functions and appends the results to its
 * lists, which Figures condenses and which ToText and Merge carry as words in one fixed order.
 * HitTally works by callbacks: Watch subscribes, then the health callback and the contact callback
 * meet in OnContact through m_Struck and m_StruckFrame.
 */
#include "FieldReading.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <optional>
#include <sstream>
#include <utility>

#include <fmt/format.h>

#include "battle/chara/CharaCore.h"
#include "battle/chara/CharaHealth.h"
#include "battle/chara/CharaRenderer.h"
#include "battle/chara/EnemyAction.h"
#include "battle/chara/HeroAction.h"
#include "battle/control/EnemyMaster.h"
#include "battle/control/GameMaster.h"
#include "battle/effects/DamageEffect.h"
#include "battle/effects/PlayEffector.h"
#include "battle/stage/PostEffectRoundHorizon.h"
#include "battle/stage/StageRoots.h"
#include "battle/weapons/HitAttacker.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/render/Sorting.h"
#include "engine/time/Time.h"
#include "framework/core/AppLayer.h"
#include "framework/core/CameraManager.h"

namespace loam::playtest {
namespace {

// A figure without an action casts to null and so counts as no boss.
bool IsBoss(const CharaCore& chara) {
    const auto* enemy = dynamic_cast<const EnemyAction*>(chara.charaAction());
    return enemy && enemy->IsBoss();
}

// Where the main camera's picture shows a vertex that it draws: bent by the curvature as world materials are, seen
// through the part of the view that the bend samples, then bent as the picture is.
struct Projection {
    // Members are initialised in the order of these declarations: `shown` reads `bend`, and `view`
    // reads `shown`, so moving one would read another before it is set. The camera is held by
    // reference and must outlive the projection.
    const Camera& camera;
    const PostEffectRoundHorizon* bend;
    Rect shown;
    View view;
    Vec2 screen;

    explicit Projection(const Camera& main)
        : camera(main),
          bend(main.GetObject().Get<PostEffectRoundHorizon>()),
          shown(bend && bend->IsActiveAndEnabled() ? bend->SourceRegion(main.Region()) : main.Region()),
          view(main.ViewOf(shown)),
          screen(Screen::Size()) {
        // Cleared after `shown` has made its own test of the effect; from here on a null `bend`
        // stands for an unbent picture, which is what ToScreen checks.
        if (bend && !bend->IsActiveAndEnabled()) bend = nullptr;
    }

    // Screen pixels from the upper left corner; none behind the camera.
    std::optional<Vec2> ToScreen(const Vec3& world, bool isBent) const {
        const Vec4 clip = view.ToClip(world, isBent);
        // Dividing by a w of zero or less would fail or mirror the point to the other side of the
        // picture.
        if (clip.w <= 0) return std::nullopt;
        // Clip space runs from -1 to 1 and the viewport from 0 to 1: a quotient of 0.5 becomes
        // 0.75, which is then placed within the shown region.
        Vec2 viewport = shown.min + (Vec2(clip) / clip.w * 0.5f + 0.5f) * shown.size;
        if (bend) viewport = bend->ViewportToDestUV(viewport);
        // The viewport's y rises while screen pixels count downwards, hence the flip: with a
        // height of 0.75 on a screen 2000 px tall, the point lies at 500 px.
        return Vec2(viewport.x * screen.x, (1 - viewport.y) * screen.y);
    }
};

// All that these renderers draw now, as the main camera's list takes it: what lies outside the view or is wholly
// transparent is left out.
template <class Renderers>
std::optional<Rect> DrawnBox(const Renderers& renderers, const Projection& projection, DrawList& list) {
    // Callers hand in one list for box after box, and the loop below reads all its batches, so a
    // box relies on this call to start the list afresh.
    list.Begin(projection.view);
    for (Renderer* renderer : renderers)
        if (renderer && renderer->IsActiveAndEnabled() &&
            projection.camera.Layers().Has(renderer->GetObject().GetLayer()))
            renderer->Draw(list);
    // The box starts inside out, so the first point sets both corners, and a box that got no point
    // can be told at the end. `lowest` is needed since a float's `min` is the smallest positive
    // value.
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    const auto vertices = list.Vertices();
    const auto indices = list.Indices();
    for (const DrawList::Batch& batch : list.Batches()) {
        const bool isBent = batch.material && batch.material->isWorld;
        // Goes through the indices rather than the vertices, so a vertex that no batch uses cannot
        // widen the box.
        for (size_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
            // Points behind the camera are skipped one by one; a shape that reaches behind it is
            // still measured by its points in front.
            if (const auto point = projection.ToScreen(vertices[indices[i]].position, isBent)) {
                low = glm::min(low, *point);
                high = glm::max(high, *point);
            }
        }
    }
    // Still inside out: nothing was drawn in front of the camera. A box of zero width or height
    // passes here and is dropped later by CutToScreen.
    if (high.x < low.x || high.y < low.y) return std::nullopt;
    return Rect{low, high - low};
}

std::optional<Rect> DrawnBox(CharaCore& chara, const Projection& projection, DrawList& list) {
    CharaRenderer* looks = chara.charaRenderer();
    if (!looks) return std::nullopt;
    return DrawnBox(looks->renderers(), projection, list);
}

// Where the figure comes in the painting, as the frame sorts it: by rising order, then from far to near, its own
// group sorting nearer by as much as it stands ahead. A larger one is painted later.
std::pair<int, float> PaintingPlace(const CharaCore& chara, const View& view) {
    const auto* group = chara.GetObject().GetInChildren<SortingGroup>();
    if (!group) return {0, -glm::dot(chara.GetObject().Position() - view.eye, view.forward)};
    // The dot product is the depth along the view, negated so that nearer compares larger. At
    // equal order, a group at depth 12 standing 3 ahead gets -9 and is painted over one at depth
    // 10 with nothing ahead, which gets -10.
    return {group->Order(), group->Ahead() - glm::dot(group->GetObject().Position() - view.eye, view.forward)};
}

// The boxes of the damage numbers that show, their marks too, which are painted over every figure; one for each part,
// or one for each number when `isWhole`.
std::vector<NumberBox> NumberBoxes(const PlayStage& stage, const Projection& projection, DrawList& list,
                                   bool isWhole = false) {
    std::vector<NumberBox> boxes;
    const PlayEffector* effector = stage.GetPlayEffector();
    if (!effector) return boxes;
    for (const DamageEffect* number : effector->GetObject().GetAllInChildren<DamageEffect>()) {
        if (!number->GetObject().IsActiveInHierarchy()) continue;
        // Filled only when `isWhole`; otherwise it stays empty and the push after the loop adds
        // nothing.
        std::optional<Rect> whole;
        for (Renderer* part : number->GetObject().GetAllInChildren<Renderer>()) {
            // A part that has almost faded out counts as not showing, though the draw list might
            // still take it.
            if (part->GetColor().a < 0.1f) continue;
            // Wrapped as a list of one, so that the same DrawnBox measures a single renderer.
            const std::array<Renderer*, 1> one{part};
            const auto box = DrawnBox(one, projection, list);
            if (!box) continue;
            if (!isWhole) {
                boxes.push_back({number, *box});
            } else if (!whole) {
                whole = box;
            } else {
                // Joins by the outer corners, so the gap between a text and its mark belongs to
                // the whole box too.
                const Vec2 low = glm::min(whole->min, box->min), high = glm::max(whole->Max(), box->Max());
                whole = Rect{low, high - low};
            }
        }
        if (whole) boxes.push_back({number, *whole});
    }
    return boxes;
}

std::optional<Rect> CutToScreen(const Rect& whole, Vec2 screen) {
    const Vec2 low = glm::max(whole.min, Vec2(0));
    const Vec2 high = glm::min(whole.Max(), screen);
    // A box that merely touches an edge has no area left and gives none, so a box that passes has
    // a positive width and height. One from -20 to 30 across is cut to 0 to 30.
    if (high.x <= low.x || high.y <= low.y) return std::nullopt;
    return Rect{low, high - low};
}

// The stage of the battle on the screen and how its main camera shows it; none outside a battle.
std::optional<std::pair<const PlayStage*, Projection>> ShownBattle() {
    const GameMaster* battle = GameMaster::Current();
    const PlayStage* stage = battle ? battle->GetPlayStage() : nullptr;
    const Camera* camera = CameraManager::FindMainCamera();
    if (!stage || !camera || !camera->IsActiveAndEnabled()) return std::nullopt;
    // Both halves point at live engine objects that are not owned here, so the pair is for use at
    // once and not for keeping over frames.
    return std::pair<const PlayStage*, Projection>(stage, Projection(*camera));
}

// Takes a copy, so sorting leaves the caller's list in its order. An even count gives the upper of
// the two middle values: 10, 20, 30, 40 gives 30.
double MedianOf(std::vector<float> values) {
    if (values.empty()) return -1;
    std::ranges::sort(values);
    return values[values.size() / 2];
}

}  // namespace

std::vector<FigureBox> ReadFigures() {
    const auto shown = ShownBattle();
    if (!shown) return {};
    const auto& [stage, projection] = *shown;
    DrawList list;
    std::vector<FigureBox> figures;
    for (CharaCore* chara : stage->GetObject().GetAllInChildren<CharaCore>()) {
        if (!chara->IsActiveAndEnabled()) continue;
        const auto whole = DrawnBox(*chara, projection, list);
        // A figure that lies wholly off the screen ends here, while one partly on it keeps both
        // its cut and its uncut box.
        const auto box = whole ? CutToScreen(*whole, projection.screen) : std::nullopt;
        if (!box) continue;
        const CharaAction* action = chara->charaAction();
        // A figure that is dead but still drawn is listed as not standing: it still counts for
        // crowding and can cover others, but its height is not recorded.
        figures.push_back({.chara = chara,
                           .box = *box,
                           .whole = *whole,
                           .isStanding = chara->IsAlive() && action && !action->IsFlyable(),
                           .isBoss = IsBoss(*chara),
                           .isElite = EnemyMaster::IsElite(chara),
                           .paintedAt = PaintingPlace(*chara, projection.view)});
    }
    return figures;
}

std::vector<NumberBox> ReadNumbersOf(bool isWhole) {
    const auto shown = ShownBattle();
    if (!shown) return {};
    const auto& [stage, projection] = *shown;
    DrawList list;
    std::vector<NumberBox> boxes;
    // The cut comes after the parts are joined, so a whole number that is partly off the screen
    // keeps the span of what is left on it.
    for (const NumberBox& whole : NumberBoxes(*stage, projection, list, isWhole))
        if (const auto box = CutToScreen(whole.box, projection.screen)) boxes.push_back({whole.number, *box});
    return boxes;
}

std::vector<NumberBox> ReadWholeNumbersUncut() {
    const auto shown = ShownBattle();
    if (!shown) return {};
    const auto& [stage, projection] = *shown;
    DrawList list;
    return NumberBoxes(*stage, projection, list, true);
}

std::vector<Rect> ReadNumbers(bool isWhole) {
    std::vector<Rect> boxes;
    for (const NumberBox& number : ReadNumbersOf(isWhole)) boxes.push_back(number.box);
    return boxes;
}

Rect FaceOf(const FigureBox& figure) {
    const Rect& whole = figure.whole;
    // Measured on the uncut box, so that the face does not slide down a figure whose head is off
    // the screen. A box at 100,200 of 200x400 px gives a face at 140,200 of 120x120.
    const Rect face{whole.min + whole.size * Vec2(0.2f, 0), whole.size * Vec2(0.6f, 0.3f)};
    // A face that is off the screen becomes a box of no size, which IsOverFace answers with false.
    return CutToScreen(face, Screen::Size()).value_or(Rect{face.min, Vec2(0)});
}

bool IsOverFace(const Rect& number, const Rect& face) {
    const Vec2 low = glm::max(number.min, face.min), high = glm::min(number.Max(), face.Max());
    // Each side is held at zero before the product; otherwise boxes apart in both directions would
    // multiply two negative gaps into a positive area.
    const float covered = std::max(high.x - low.x, 0.f) * std::max(high.y - low.y, 0.f);
    const float area = face.size.x * face.size.y;
    // For a face of 100x50 px the limit is 1000 square px: an overlap of 50x30 hides it, one of
    // 40x20 does not. Testing the area first keeps a face of no size from passing as 0 >= 0.
    return area > 0 && covered >= area * 0.2f;
}

float HiddenShare(const FigureBox& figure, const std::vector<FigureBox>& figures, const std::vector<Rect>& numbers) {
    // The covers are gathered in one list and a point asks whether any of them holds it, so covers
    // that overlap one another are not counted twice. Figures of equal painting place do not cover
    // each other.
    std::vector<Rect> over = numbers;
    for (const FigureBox& other : figures)
        if (&other != &figure && other.paintedAt > figure.paintedAt) over.push_back(other.box);
    // Counted at the middles of a grid of cells over the box, which finds a share to about a percent.
    constexpr int Cells = 100;
    int hidden = 0;
    for (int row = 0; row < Cells; ++row)
        for (int column = 0; column < Cells; ++column) {
            // The half moves the point to the middle of its cell: over a box 200 px wide, the
            // first column lies 1 px in and the last 199 px.
            const Vec2 point =
                figure.box.min + figure.box.size * (Vec2(column, row) + 0.5f) / static_cast<float>(Cells);
            hidden += std::ranges::any_of(over, [&](const Rect& box) { return box.Contains(point); });
        }
    return 100.f * static_cast<float>(hidden) / (Cells * Cells);
}

int CountCrowding(const std::vector<FigureBox>& figures) {
    // The deepest point of overlap lies at the left edge of one box and the upper edge of another.
    int most = 0;
    for (const FigureBox& left : figures) {
        // A box is also paired with itself, which tests its own corner, so a single figure gives a
        // crowding of one. The work grows with the cube of the number of figures.
        for (const FigureBox& top : figures) {
            const Vec2 point(left.box.min.x, top.box.min.y);
            const int count = static_cast<int>(std::ranges::count_if(figures, [&](const FigureBox& figure) {
                const Vec2 max = figure.box.Max();
                // The right and lower edges are left out, so boxes that merely touch, such as 0 to
                // 100 and 100 to 200, do not count as overlapping.
                return figure.box.min.x <= point.x && point.x < max.x && figure.box.min.y <= point.y && point.y < max.y;
            }));
            most = std::max(most, count);
        }
    }
    return most;
}

std::optional<FightBand> ReadBand(const std::vector<FigureBox>& figures, float fieldHeight) {
    // The height is a divisor below, and Sample passes 0 when there is no camera.
    if (figures.empty() || fieldHeight <= 0) return std::nullopt;
    float top = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::lowest();
    float highestFeet = top, lowestFeet = bottom;
    int rowFigures = 0;
    for (const FigureBox& figure : figures) {
        top = std::min(top, figure.box.min.y);
        bottom = std::max(bottom, figure.box.Max().y);
        // Bosses and figures that do not stand widen the span above, but their feet would distort
        // the rows.
        if (!figure.isStanding || figure.isBoss) continue;
        highestFeet = std::min(highestFeet, figure.box.Max().y);
        lowestFeet = std::max(lowestFeet, figure.box.Max().y);
        ++rowFigures;
    }
    // With the highest head at 200 px, the lowest feet at 600 and a field of 1000, the middle is
    // 40 percent.
    FightBand band{.top = top, .middle = 100 * (top + bottom) / 2 / fieldHeight};
    if (rowFigures < 3) return band;
    // Smaller y is higher on the screen and so farther back. Feet at 300, 360 and 480 px put the
    // line at 360, which takes the first two. When the feet are all level, the line falls on them
    // and takes every one.
    const float backLine = highestFeet + (lowestFeet - highestFeet) / 3;
    for (const FigureBox& figure : figures)
        if (figure.isStanding && !figure.isBoss && figure.box.Max().y <= backLine)
            band.back.push_back(figure.box.size.y);
    return band;
}

bool IsCut(const FigureBox& figure, Vec2 screen) {
    const Vec2 max = figure.whole.Max();
    // Needs the uncut box, since the cut one cannot leave the screen. On a screen 1000 px wide, a
    // box ending at 960 counts as cut and one ending at 940 does not.
    return figure.whole.min.x < 0 || figure.whole.min.y < 0 || max.x > screen.x * 0.95f || max.y > screen.y;
}

void FieldReading::Sample(const std::string& where) {
    const std::vector<FigureBox> figures = ReadFigures();
    // A frame without figures leaves no trace, so it does not pull down the mean or the medians.
    if (figures.empty()) return;
    const int crowding = CountCrowding(figures);
    m_Crowdings.push_back(crowding);
    // A tie keeps the earlier frame's name. The starting value of -1 lets the first sample set it.
    if (crowding > m_Crowding) {
        m_Crowding = crowding;
        m_Worst = where;
    }
    const Camera* camera = CameraManager::FindMainCamera();
    // The region is a share of the screen: a camera over 0.8 of a 2000 px screen has a field 1600
    // px high.
    if (const auto band = ReadBand(figures, camera ? camera->Region().size.y * Screen::Size().y : 0)) {
        m_Tops.push_back(band->top);
        m_Middles.push_back(band->middle);
        m_BackHeights.insert(m_BackHeights.end(), band->back.begin(), band->back.end());
    }
    const std::vector<Rect> numbers = ReadNumbers();
    for (const FigureBox& figure : figures) {
        // The height is that of the cut box. An elite's goes here and into the elites' own list as
        // well, so the two medians share figures.
        if (figure.isStanding) (figure.isBoss ? m_BossHeights : m_Heights).push_back(figure.box.size.y);
        if (figure.isElite) {
            if (figure.isStanding) m_EliteHeights.push_back(figure.box.size.y);
            // The count rises only for a cut elite, as the right side runs only then, and it is
            // compared before it rises, so the first one names the frame. An elite cut in three
            // samples counts three times.
            if (IsCut(figure, Screen::Size()) && m_ElitesCut++ == 0) m_FirstEliteCut = where;
        }
        if (!figure.isBoss) continue;
        if (IsCut(figure, Screen::Size())) {
            if (m_BossesCut++ == 0) m_FirstCut = where;
        }
        // Starting from -1, a boss that nothing covers still sets 0 and its frame, which keeps -1
        // for readings without a boss.
        if (const float hidden = HiddenShare(figure, figures, numbers); hidden > m_BossHidden) {
            m_BossHidden = hidden;
            m_BossHiddenAt = where;
        }
    }
}

std::string FieldReading::Figures() const {
    return fmt::format(
        "crowding={} crowding_at={} crowding_mean={:.2f} figure_px={:.0f} boss_px={:.0f} bosses_cut={} "
        "bosses_cut_at={} boss_hidden_pct={:.0f} boss_hidden_at={} elite_px={:.0f} elites_cut={} elites_cut_at={} "
        "fight_top_px={:.0f} fight_mid_pct={:.0f} back_px={:.0f}",
        m_Crowding, m_Worst,
        m_Crowdings.empty()
            ? -1.0
            : std::accumulate(m_Crowdings.begin(), m_Crowdings.end(), 0.0) / static_cast<double>(m_Crowdings.size()),
        MedianOf(m_Heights), MedianOf(m_BossHeights), m_BossesCut, m_FirstCut, m_BossHidden, m_BossHiddenAt,
        MedianOf(m_EliteHeights), m_ElitesCut, m_FirstEliteCut, MedianOf(m_Tops), MedianOf(m_Middles),
        MedianOf(m_BackHeights));
}

// Merge reads these fields back by position, so a change here needs the same change there. Each
// list has its length written ahead of it: crowding 3 with two heights and no boss begins "3 0
// none -1.0 none 2 0 120.5 98.0". Heights are rounded to a tenth.
std::string FieldReading::ToText() const {
    std::string text = fmt::format("{} {} {} {:.1f} {} {} {}", m_Crowding, m_BossesCut, m_FirstCut, m_BossHidden,
                                   m_BossHiddenAt, m_Heights.size(), m_BossHeights.size());
    for (const float height : m_Heights) text += fmt::format(" {:.1f}", height);
    for (const float height : m_BossHeights) text += fmt::format(" {:.1f}", height);
    text += fmt::format(" {}", m_Crowdings.size());
    for (const int crowding : m_Crowdings) text += fmt::format(" {}", crowding);
    text += fmt::format(" {} {} {}", m_ElitesCut, m_FirstEliteCut, m_EliteHeights.size());
    for (const float height : m_EliteHeights) text += fmt::format(" {:.1f}", height);
    // The order of these three must match the loop in Merge, as nothing in the text names them.
    for (const auto* values : {&m_Tops, &m_Middles, &m_BackHeights}) {
        text += fmt::format(" {}", values->size());
        for (const float value : *values) text += fmt::format(" {:.1f}", value);
    }
    // The place of the worst crowding comes last because Merge takes the rest of the line for it,
    // so it may hold spaces. The other places are read back as single words and must not.
    return text + " " + m_Worst;
}

void FieldReading::Merge(const std::string& text) {
    std::istringstream words(text);
    int crowding = -1, bossesCut = 0;
    float bossHidden = -1;
    std::string firstCut, bossHiddenAt;
    size_t heights = 0, bossHeights = 0;
    // A text whose head cannot be read is dropped here, before any member has changed.
    if (!(words >> crowding >> bossesCut >> firstCut >> bossHidden >> bossHiddenAt >> heights >> bossHeights)) return;
    // Must come before the counts are added below, since it asks whether this reading had a cut
    // boss until now.
    if (bossesCut > 0 && m_BossesCut == 0) m_FirstCut = firstCut;
    if (bossHidden > m_BossHidden) {
        m_BossHidden = bossHidden;
        m_BossHiddenAt = bossHiddenAt;
    }
    m_BossesCut += bossesCut;
    // The remaining count is tested before the read, so the loop stops without swallowing the
    // first word of the next field.
    for (float height; heights > 0 && words >> height; --heights) m_Heights.push_back(height);
    for (float height; bossHeights > 0 && words >> height; --bossHeights) m_BossHeights.push_back(height);
    size_t crowdings = 0;
    // When the text has run out, the count stays 0 and the loop after it adds nothing; the later
    // lists work the same way.
    words >> crowdings;
    for (int count; crowdings > 0 && words >> count; --crowdings) m_Crowdings.push_back(count);
    int elitesCut = 0;
    std::string firstEliteCut;
    size_t eliteHeights = 0;
    words >> elitesCut >> firstEliteCut >> eliteHeights;
    if (elitesCut > 0 && m_ElitesCut == 0) m_FirstEliteCut = firstEliteCut;
    m_ElitesCut += elitesCut;
    for (float height; eliteHeights > 0 && words >> height; --eliteHeights) m_EliteHeights.push_back(height);
    for (auto* values : {&m_Tops, &m_Middles, &m_BackHeights}) {
        size_t count = 0;
        words >> count;
        for (float value; count > 0 && words >> value; --count) values->push_back(value);
    }
    std::string where;
    std::getline(words >> std::ws, where);
    // The crowding came first in the text but its place last, so the two can only be taken over
    // together here.
    if (crowding > m_Crowding) {
        m_Crowding = crowding;
        m_Worst = where;
    }
}

void HitTally::Watch() {
    const GameMaster* battle = GameMaster::Current();
    const PlayStage* stage = battle ? battle->GetPlayStage() : nullptr;
    if (!stage) return;
    // Handles whose collider is gone compare equal to null; dropping them keeps the list from
    // growing through battle after battle.
    std::erase(m_Heard, nullptr);
    for (HitListener* listener : stage->GetObject().GetAllInChildren<HitListener>()) {
        CharaCore* target = listener->character();
        if (!target || !target->IsPlayerSide()) continue;
        for (Collider* collider : listener->GetObject().GetAll<Collider>()) {
            // Watch runs again every frame, and a collider subscribed twice would report each of
            // its contacts twice.
            if (std::ranges::any_of(m_Heard, [&](const Handle<Collider>& heard) { return heard.Get() == collider; }))
                continue;
            m_Heard.emplace_back(collider);
            // The health hears a hit while the game's own listener takes it, before this contact is heard here.
            if (CharaHealth* health = target->charaHealth())
                health->onChangeLife.Add(
                    m_Subscriber, [this, struck = Handle<CharaCore>(target)](CharaHealth::HealthState state, int) {
                        if (state != CharaHealth::HealthState::Damage) return;
                        // Only notes who was hurt and when; the contact that follows in the same
                        // frame supplies the attacker. The callbacks hold this tally's address, so
                        // it must stay in place while they are subscribed.
                        m_Struck = struck;
                        m_StruckFrame = Time::Frame();
                    });
            // Holds the target by handle, so a contact that comes after the figure has gone is
            // ignored.
            collider->onTriggerEnter.Add(m_Subscriber, [this, target = Handle<CharaCore>(target)](Collider& other) {
                if (target) OnContact(*target, other);
            });
        }
    }
}

void HitTally::LookAtHero() {
    // Within an ordinary enemy's reach of the hero's side, as the player sees the two together.
    constexpr float Beside = 1.5f;
    const GameMaster* battle = GameMaster::Current();
    const EnemyMaster* waves = battle ? battle->GetEnemyMaster() : nullptr;
    const CharaCore* hero = battle ? battle->GetHero() : nullptr;
    if (!waves || !hero) return;
    // Distance over the ground, leaving height out: an enemy 0.6 across and 0.8 deep from the hero
    // is 1.0 away and counts as beside, while 1.2 and 1.6 make 2.0 and do not.
    const auto flat = [](const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); };
    const CharaCore* any = nullptr;
    bool isBeside = false;
    for (const Handle<CharaCore>& enemy : waves->Enemies()) {
        if (!enemy || !enemy->IsActiveAndAlive()) continue;
        // Any living enemy will do, as it serves only to ask the battle for its targets below.
        any = enemy.Get();
        isBeside |= flat(enemy->GetObject().Position(), hero->GetObject().Position()) <= Beside;
    }
    const auto isStanding = [&](const Handle<CharaCore>& guard) {
        return guard && guard.Get() != hero && guard->IsActiveAndAlive();
    };
    // Without a living enemy or a standing guard the look is not counted at all, so it does not
    // dilute the share.
    if (!any || !std::ranges::any_of(battle->GetTargets(*any), isStanding)) return;
    // Adds one per look, however many enemies stand near: three looks of ten with an enemy beside
    // the hero make a HeroPct of 30.
    ++(isBeside ? beset.hero : beset.guards);
}

// The enemy that a projectile was shot by: it carries the status record of its shooter and no owner. None when the
// shooter has gone.
namespace {
const CharaCore* ShooterOf(const HitAttacker& attacker) {
    const GameMaster* battle = GameMaster::Current();
    const EnemyMaster* waves = battle ? battle->GetEnemyMaster() : nullptr;
    // Without the test for a status record, an attacker that has none would match the first enemy
    // that has none either.
    if (!waves || !attacker.charaStatus()) return nullptr;
    for (const Handle<CharaCore>& enemy : waves->Enemies())
        if (enemy && enemy->charaAction() && enemy->charaAction()->charaStatus() == attacker.charaStatus())
            return enemy.Get();
    return nullptr;
}
}  // namespace

// A hit of a normal enemy or a boss, a blow or a projectile, at the moment it struck: the contacts that the game took
// as a hit, an evaded one too, and not those of a blade whose one hit is spent or of a projectile already used up.
void HitTally::OnContact(const CharaCore& target, Collider& other) {
    const bool isStruck = m_Struck.Get() == &target && m_StruckFrame == Time::Frame();
    // Cleared once the match has been read, whatever the checks below decide, so that one loss of
    // life vouches for one contact and a second contact in the same frame needs its own.
    m_Struck = {};
    if (!isStruck || other.GetObject().GetLayer() != AppLayer::HitAttack() || !target.IsActive()) return;
    const auto* attacker = other.GetObject().Get<HitAttacker>();
    if (!attacker || attacker->belong() != CharaCore::Belong::EnemySide) return;
    // A maximum of zero or less skips this test, so such an attacker counts whatever its present
    // count is.
    if (attacker->HitCountMax() > 0 && attacker->HitCountNow() < 1) return;
    const CharaCore* owner = attacker->character() ? attacker->character() : ShooterOf(*attacker);
    const auto* enemy = owner ? dynamic_cast<const EnemyAction*>(owner->charaAction()) : nullptr;
    if (!enemy) return;
    const bool isHero = dynamic_cast<const HeroAction*>(target.charaAction()) != nullptr;
    // Counted before the elites are sent away and before the guards are looked for, which is why
    // `every` can exceed `normal` and `boss` together.
    ++(isHero ? every.hero : every.guards);
    if (enemy->IsElite()) return;
    HitCount& count = enemy->IsBoss() ? boss : normal;
    if (!isHero) {
        ++count.guards;
        return;
    }
    const auto& side = GameMaster::Current()->GetTargets(*owner);
    // A hit on the hero enters the share only if another target was alive to be struck instead.
    // One such hit beside three on guards gives a HeroPct of 25; hits on a hero left alone would
    // push it up without any choice behind them.
    if (std::ranges::any_of(side, [&](const Handle<CharaCore>& guard) {
            return guard && guard.Get() != &target && guard->IsActiveAndAlive();
        }))
        ++count.hero;
}

}  // namespace loam::playtest
