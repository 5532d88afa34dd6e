#include "Numbers.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "../FieldReading.h"
#include "battle/chara/CharaCore.h"
#include "battle/control/GameMaster.h"
#include "battle/effects/PlayEffector.h"
#include "battle/stage/StageRoots.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

namespace loam::playtest {
namespace {

// A number at the very end of its fade is as good as gone.
constexpr float SeenAlpha = 0.1f;

// The bounds on the screen of a box in a part's plane, as the camera sees it.
void Take(const Camera& camera, const Object& part, Vec2 from, Vec2 to, Vec2& low, Vec2& high) {
    for (const Vec2& corner : {from, Vec2(to.x, from.y), Vec2(from.x, to.y), to}) {
        const Vec2 screen(camera.WorldToScreen(part.TransformPoint(Vec3(corner, 0))));
        low = glm::min(low, screen);
        high = glm::max(high, screen);
    }
}

// What a number shows: its text and the mark of a special hit beside it, which covers another number as its text
// does; none when neither shows.
std::optional<Rect> ScreenBox(const Camera& camera, const DamageEffect& number) {
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Label* label : number.GetObject().GetAllInChildren<Label>())
        if (label->IsEnabled() && !label->Text().empty() && label->GetColor().a >= SeenAlpha) {
            const Vec2 half = label->PreferredSize() * 0.5f;
            Take(camera, label->GetObject(), -half, half, low, high);
        }
    for (const SpriteRenderer* mark : number.GetObject().GetAllInChildren<SpriteRenderer>())
        if (mark->IsEnabled() && mark->GetSprite() && mark->GetColor().a >= SeenAlpha) {
            const Vec2 from = -mark->GetSprite()->pivot * mark->Size();
            Take(camera, mark->GetObject(), from, from + mark->Size(), low, high);
        }
    if (high.x < low.x) return std::nullopt;
    return Rect{low, high - low};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

}  // namespace

void NumberOverlap::Sample() {
    const GameMaster* battle = GameMaster::Current();
    const Camera* camera = Camera::Main();
    const PlayStage* stage = battle ? battle->GetPlayStage() : nullptr;
    const PlayEffector* effector = stage ? stage->GetPlayEffector() : nullptr;
    if (!camera || !effector) return;
    std::vector<Rect> boxes;
    for (const DamageEffect* number : effector->GetObject().GetAllInChildren<DamageEffect>()) {
        if (!number->GetObject().IsActiveInHierarchy()) continue;
        if (const auto box = ScreenBox(*camera, *number)) boxes.push_back(*box);
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        ++m_Drawn;
        for (size_t j = 0; j < boxes.size(); ++j)
            if (i != j && Overlap(boxes[i], boxes[j])) {
                ++m_Overlapping;
                break;
            }
    }
    // A number is cut where the bent picture shows any of it past a side of the screen, by a pixel or more.
    const Vec2 screen(Screen::Size());
    for (const NumberBox& number : ReadWholeNumbersUncut()) {
        const Vec2 high = number.box.Max();
        m_Cut += number.box.min.x < -1 || number.box.min.y < -1 || high.x > screen.x + 1 || high.y > screen.y + 1;
    }
    // The faces are read where the picture shows them, bent as it is; so are the numbers, as one box each.
    const std::vector<NumberBox> whole = ReadNumbersOf(true);
    if (whole.empty()) return;
    const std::vector<FigureBox> figures = ReadFigures();
    std::vector<Rect> faces;
    for (const FigureBox& figure : figures)
        if (figure.chara && figure.chara->IsAlive()) faces.push_back(FaceOf(figure));
    for (const NumberBox& number : whole) {
        m_OnFaces += std::ranges::any_of(faces, [&](const Rect& face) { return IsOverFace(number.box, face); });
        // A number that has just begun, or begun again, is measured from its target's head, and once more when it has
        // shown for half its time.
        const double begun = number.number->ShownAt();
        const auto [known, isNew] = m_Shows.try_emplace(number.number, Show{begun});
        const bool isBegun = isNew || known->second.begun != begun;
        if (isBegun) known->second = Show{begun};
        const bool isHalfway = !known->second.isHalfwaySeen && Time::Now() - begun >= DamageEffect::TimeEffect / 2;
        if (!isBegun && !isHalfway) continue;
        const Object* target = effector->TargetOf(*number.number);
        const CharaCore* chara = target ? target->Get<CharaCore>() : nullptr;
        const auto figure =
            std::ranges::find_if(figures, [&](const FigureBox& seen) { return chara && seen.chara == chara; });
        if (figure == figures.end()) continue;
        const Vec2 head(figure->whole.min.x + figure->whole.size.x / 2, figure->whole.min.y);
        const Vec2 middle = number.box.min + number.box.size / 2.f;
        const bool isFar = glm::length(middle - head) > FarPx;
        if (isBegun) {
            ++m_Begun;
            m_Far += isFar;
        }
        if (isHalfway) {
            known->second.isHalfwaySeen = true;
            ++m_Halfway;
            m_FarHalfway += isFar;
        }
    }
}

double NumberOverlap::FarPercent() const {
    return m_Begun > 0 ? 100.0 * m_Far / m_Begun : 0;
}

double NumberOverlap::FarHalfwayPercent() const {
    return m_Halfway > 0 ? 100.0 * m_FarHalfway / m_Halfway : 0;
}

double NumberOverlap::CutPercent() const {
    return m_Drawn > 0 ? 100.0 * m_Cut / m_Drawn : 0;
}

double NumberOverlap::OnFacesPercent() const {
    return m_Drawn > 0 ? 100.0 * m_OnFaces / m_Drawn : 0;
}

double NumberOverlap::Percent() const {
    return m_Drawn > 0 ? 100.0 * m_Overlapping / m_Drawn : 0;
}

}  // namespace loam::playtest
