#include "battle/effects/DamageEffect.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>

#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "framework/core/GameSettings.h"
#include "framework/ui/UIEffector.h"
#include "framework/util/Extensions.h"

namespace loam {
namespace {

// In front of the characters.
constexpr float Depth = -1;

// Kept clear around each number's text and mark, as a share of its height, so that two numbers stand at least twice as
// far apart and read as two.
constexpr float TextGap = 0.2f;

// How far out, in turns of the spread, a number looks for a clear place.
constexpr std::array<float, 3> Reaches{1, 2, 3};

// What it costs a number to stand its own height away from where it would stand over its target, as a share of its
// box that it covered throughout its show; twice as far costs four times as much.
constexpr float AwayWeight = 0.0175f;

// A number over another hides both, where one over a face hides only a part of the figure: it weighs as much as
// covering this many faces.
constexpr float OverNumberWeight = 3;

// The least share of its rise that a number keeps under a ceiling, so that it still reads as rising.
constexpr float LeastRise = 0.64f;

float MomentLater(size_t moment) {
    return DamageEffect::TimeEffect * static_cast<float>(moment) / DamageEffect::CheckedMoments;
}

float CoveredArea(const Rect& a, const Rect& b) {
    const Vec2 low = glm::max(a.min, b.min), high = glm::min(a.Max(), b.Max());
    return std::max(high.x - low.x, 0.f) * std::max(high.y - low.y, 0.f);
}

// By DamageState. A miss adds nothing, so it gives way to any hit that struck.
constexpr std::array<int, 5> Strength{1, 2, 3, 4, 0};

int StrengthOf(DamageState state) {
    const auto index = static_cast<size_t>(state);
    return index < Strength.size() ? Strength[index] : 0;
}

}  // namespace

LOAM_REGISTER(DamageEffect);

Vec2 DamageEffect::SpreadShift(int turn, float reach) const {
    const std::vector<Vec2>& places = GameSettings::InstanceOrDefault().DamageSpreadPlaces;
    const Vec2 share = places.empty() ? Vec2(0) : places[static_cast<size_t>(std::abs(turn)) % places.size()];
    return m_Spread * share * reach;
}

void DamageEffect::Spread(int turn, float reach) {
    m_Turn = turn;
    m_Reach = reach;
    const auto part = [](const auto& handle) -> Object* { return handle ? &handle->GetObject() : nullptr; };
    Object* label = part(lblDamage);
    Object* mark = part(m_StateRenderer);
    if (!m_PartsAt)
        m_PartsAt = Parts{label ? label->LocalPosition() : Vec3(0), mark ? mark->LocalPosition() : Vec3(0),
                          label ? label->LocalScale() : Vec3(1), mark ? mark->LocalScale() : Vec3(1)};
    const Vec3 shift = Vec3(SpreadShift(turn, reach), 0) + Vec3(m_Nudge, m_Lift - m_Drop, 0);
    // Smaller, the text and its mark draw together about the object's middle, and stand as far in front.
    const Vec3 size(m_Size, m_Size, 1);
    if (label) {
        label->SetLocalPosition(m_PartsAt->labelAt * size + shift);
        label->SetLocalScale(m_PartsAt->labelScale * m_Size);
    }
    if (mark) {
        mark->SetLocalPosition(m_PartsAt->markAt * size + shift);
        mark->SetLocalScale(m_PartsAt->markScale * m_Size);
    }
}

std::optional<DamageEffect::Corners> DamageEffect::TextCorners() const {
    if (!IsShowing() || !lblDamage || !lblDamage->IsEnabled()) return std::nullopt;
    // The outline is painted round the letters, and reaches a side of the screen as they do.
    const Vec2 half = lblDamage->PreferredSize() * 0.5f;
    const Object& label = lblDamage->GetObject();
    return Corners{label.TransformPoint(Vec3(-half, 0)), label.TransformPoint(Vec3(half.x, -half.y, 0)),
                   label.TransformPoint(Vec3(-half.x, half.y, 0)), label.TransformPoint(Vec3(half, 0))};
}

std::optional<DamageEffect::Corners> DamageEffect::MarkCorners() const {
    if (!IsShowing() || !m_StateRenderer || !m_StateRenderer->IsEnabled() || !m_StateRenderer->GetSprite())
        return std::nullopt;
    const Vec2 size = m_StateRenderer->Size();
    const Vec2 low = -m_StateRenderer->GetSprite()->pivot * size, high = low + size;
    const Object& mark = m_StateRenderer->GetObject();
    return Corners{mark.TransformPoint(Vec3(low, 0)), mark.TransformPoint(Vec3(high.x, low.y, 0)),
                   mark.TransformPoint(Vec3(low.x, high.y, 0)), mark.TransformPoint(Vec3(high, 0))};
}

std::pair<std::array<Vec3, 8>, size_t> DamageEffect::ShownCorners() const {
    std::pair<std::array<Vec3, 8>, size_t> shown{};
    for (const auto& corners : {TextCorners(), MarkCorners()})
        for (size_t i = 0; corners && i < corners->size(); ++i) shown.first[shown.second++] = (*corners)[i];
    return shown;
}

std::optional<float> DamageEffect::RiseLater(float later) const {
    const float age = static_cast<float>(Time::Now() - m_ShownAt);
    if (age + later >= TimeEffect) return std::nullopt;
    const auto risen = [this](float seconds) { return m_Rise * Evaluate(Ease::OutCubic, seconds / TimeEffect); };
    return risen(age + later) - risen(age);
}

void DamageEffect::KeepUnderCeiling() {
    m_Rise = m_MoveUp;
    m_Drop = 0;
    Spread(m_Turn, m_Reach);
    const Camera* camera = Camera::Main();
    if (!m_Ceiling || !camera || m_MoveUp <= 0) return;
    const Camera::Mapping mapping = camera->MappingNow();
    const IPictureBend* bend = camera->GetObject().Get<IPictureBend>();
    // Up the screen, as a share of its height, where the picture shows a point of the world.
    const auto up = [&](const Vec3& world) {
        const Vec3 viewport = mapping.ToViewport(world);
        return bend ? bend->BendViewportPoint(viewport).y : viewport.y;
    };
    // The top of the text and the mark, whichever show, where they stand now and how far it goes up on the screen as
    // they rise by a unit of the world and as they are lowered by one of their own.
    const auto top = [&]() -> std::optional<std::array<float, 3>> {
        std::optional<std::array<float, 3>> highest;
        const Object& object = GetObject();
        const Vec3 ownUp = object.TransformPoint(Vec3(0, 1, 0)) - object.Position();
        const auto [shown, count] = ShownCorners();
        for (size_t i = 0; i < count; ++i) {
            const Vec3& corner = shown[i];
            const float at = up(corner);
            if (!highest || at > (*highest)[0])
                highest = {at, up(corner + Vec3(0, 1, 0)) - at, up(corner + ownUp) - at};
        }
        return highest;
    };
    const auto start = top();
    if (!start) return;
    const auto [at, perRise, perOwn] = *start;
    if (perRise <= 1e-6f || at + m_MoveUp * perRise <= *m_Ceiling) return;
    m_Rise = std::clamp((*m_Ceiling - at) / perRise, m_MoveUp * LeastRise, m_MoveUp);
    if (perOwn <= 1e-6f) return;
    // The bent picture needs a step or two to find how far to lower it.
    for (int step = 0; step < 3; ++step) {
        const auto now = top();
        if (!now) return;
        const float over = (*now)[0] + m_Rise * (*now)[1] - *m_Ceiling;
        if (over < 1e-4f) return;
        m_Drop += over / (*now)[2];
        Spread(m_Turn, m_Reach);
    }
}

void DamageEffect::KeepOnScreen() {
    m_Nudge = 0;
    KeepUnderCeiling();
    NudgeInside(m_Rise);
}

void DamageEffect::LateTick() {
    // The camera may move while a number shows, as when it makes room for a boss or gives it back, and the bent
    // picture carries a number that rises near a side further out than its start and end alone tell: so what is left
    // of the rise is kept within the sides at each frame.
    if (!IsShowing()) return;
    NudgeInside(std::max(m_Rise - (GetObject().Position().y - m_Start.y), 0.f));
}

void DamageEffect::NudgeInside(float rise) {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const Camera::Mapping mapping = camera->MappingNow();
    const IPictureBend* bend = camera->GetObject().Get<IPictureBend>();
    // Across the screen, as a share of its width, where the picture shows a point of the world.
    const auto across = [&](const Vec3& world) {
        const Vec3 viewport = mapping.ToViewport(world);
        return bend ? bend->BendViewportPoint(viewport).x : viewport.x;
    };
    // The picture is bent, so a step or two of the way that the nudge is measured finds it.
    for (int step = 0; step < 3; ++step) {
        // The text and the mark, whichever show.
        const auto [shown, count] = ShownCorners();
        if (count == 0) return;
        float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
        Vec3 middle(0);
        for (const Vec3& corner : std::span(shown).first(count)) {
            middle += corner / static_cast<float>(count);
            for (const float risen : {0.f, rise / 2, rise}) {
                const float x = across(corner + Vec3(0, risen, 0));
                low = std::min(low, x);
                high = std::max(high, x);
            }
        }
        // Too wide to stand inside: its middle goes to the screen's.
        const float wanted = high - low > 1 - 2 * m_EdgeGap ? 0.5f - (low + high) / 2
                             : low < m_EdgeGap              ? m_EdgeGap - low
                             : high > 1 - m_EdgeGap         ? 1 - m_EdgeGap - high
                                                            : 0.f;
        if (std::abs(wanted) < 1e-4f) return;
        const Object& object = GetObject();
        const Vec3 unit = object.TransformPoint(Vec3(1, 0, 0)) - object.TransformPoint(Vec3(0));
        const float perUnit = across(middle + unit) - across(middle);
        if (std::abs(perUnit) < 1e-6f) return;
        m_Nudge += wanted / perUnit;
        Spread(m_Turn, m_Reach);
    }
}

void DamageEffect::LiftOverHead() {
    m_Lift = 0;
    const Camera* camera = Camera::Main();
    if (!m_Head || !camera) return;
    Spread(m_Turn, m_Reach);
    const auto corners = TextCorners();
    if (!corners) return;
    const Camera::Mapping mapping = camera->MappingNow();
    const auto down = [&mapping](const Vec3& world) { return mapping.ToScreen(world).y; };
    // The middle of the text's lower edge, and how far on the screen it moves as it is raised by a unit of the
    // object's own, which leans back.
    const Object& object = GetObject();
    const Vec3 low = ((*corners)[0] + (*corners)[1]) * 0.5f;
    const float perUnit = down(low + object.TransformPoint(Vec3(0, 1, 0)) - object.Position()) - down(low);
    if (std::abs(perUnit) < 1e-3f) return;
    // Measured from where the text would stand without the rise of its place, the one it stood at last: so every
    // place that SpreadClearOf then tries stands over the head, as high over it as that place stands over the first.
    m_Lift = std::max((down(*m_Head) - down(low)) / perUnit + SpreadShift(m_Turn, m_Reach).y, 0.f);
    Spread(m_Turn, m_Reach);
}

void DamageEffect::SpreadClearOf(const std::vector<const DamageEffect*>& others, const std::vector<Rect>& faces,
                                 int turn) {
    const Camera* camera = Camera::Main();
    // Several hundred points go through it in a crowd.
    const std::optional<Camera::Mapping> mapping =
        camera ? std::optional(camera->MappingNow()) : std::optional<Camera::Mapping>();
    // The box on the screen, or in world x and y without a camera, of a number's text and mark whose corners have
    // risen by `rise`: a mark beside one number covers the text of another as much as a text does.
    const auto boxOf = [&mapping](const std::pair<std::array<Vec3, 8>, size_t>& shown, float rise) {
        Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        for (const Vec3& corner : std::span(shown.first).first(shown.second)) {
            const Vec3 world = corner + Vec3(0, rise, 0);
            const Vec2 seen(mapping ? mapping->ToScreen(world) : world);
            low = glm::min(low, seen);
            high = glm::max(high, seen);
        }
        const Vec2 gap((high.y - low.y) * TextGap);
        return Rect{low - gap, high - low + 2.f * gap};
    };
    // Kept from call to call, so that placing a number allocates nothing once the crowd has been as thick before.
    auto& theirs = m_OthersAt;
    for (std::vector<Rect>& boxes : theirs) boxes.clear();
    for (const DamageEffect* other : others) {
        if (other == this) continue;
        const auto corners = other->ShownCorners();
        for (size_t moment = 0; corners.second > 0 && moment < theirs.size(); ++moment)
            if (const auto rise = other->RiseLater(MomentLater(moment)))
                theirs[moment].push_back(boxOf(corners, *rise));
    }

    // Of the faces, those that a place of the fan could reach: within a few times the number's size of where it begins
    // and of where it ends.
    m_FacesNear.clear();
    if (!faces.empty()) {
        Spread(turn, 1);
        KeepOnScreen();
        const auto corners = ShownCorners();
        if (corners.second > 0) {
            const Rect first = boxOf(corners, 0), last = boxOf(corners, m_Rise);
            const Vec2 low = glm::min(first.min, last.min), high = glm::max(first.Max(), last.Max());
            const Vec2 margin = first.size * static_cast<float>(Reaches.size() + 1);
            const Rect reach{low - margin, high - low + 2.f * margin};
            for (const Rect& face : faces)
                if (CoveredArea(reach, face) > 0) m_FacesNear.push_back(face);
        }
    }

    // Where the number would stand with no shift of its place, from which the places are weighed by how far they
    // take it: one a little off a face near its target reads as its target's, one clear of all far over the crowd
    // reads as nobody's.
    Spread(turn, 0);
    KeepOnScreen();
    const auto home = ShownCorners();
    if (home.second == 0) return;
    const Rect homeBox = boxOf(home, 0);
    // For each square unit of the way away, so that a place its own height away costs AwayWeight of its box at every
    // moment checked.
    const float awayCost = homeBox.size.x / homeBox.size.y * static_cast<float>(CheckedMoments) * AwayWeight;

    const std::vector<Vec2>& places = GameSettings::InstanceOrDefault().DamageSpreadPlaces;
    const int count = std::max(static_cast<int>(places.size()), 1);
    m_Places.clear();
    for (const float reach : Reaches)
        for (int i = 0; i < count; ++i) {
            Spread(turn + i, reach);
            KeepOnScreen();
            const auto corners = ShownCorners();
            if (corners.second == 0) return;
            const Vec2 away = boxOf(corners, 0).Center() - homeBox.Center();
            m_Places.push_back({turn + i, reach, awayCost * glm::dot(away, away)});
        }
    // The nearest first; of those as near, the one that comes first in the round from `turn`.
    std::ranges::stable_sort(m_Places, {}, &Place::cost);

    float least = std::numeric_limits<float>::max();
    std::pair<int, float> best{turn, 1};
    for (const Place& place : m_Places) {
        // No place further out can cost less than the best one found.
        if (place.cost >= least) break;
        // Each place is judged where the text will stand, nudged in from a side of the screen.
        Spread(place.turn, place.reach);
        KeepOnScreen();
        const auto corners = ShownCorners();
        // A place that already costs as much as the best one found cannot take its place, so its sum stops there.
        float cost = place.cost;
        for (size_t moment = 0; moment < theirs.size() && cost < least; ++moment) {
            const auto rise = RiseLater(MomentLater(moment));
            if (!rise) continue;
            const Rect own = boxOf(corners, *rise);
            for (const Rect& other : theirs[moment]) cost += CoveredArea(own, other) * OverNumberWeight;
            for (const Rect& face : m_FacesNear) cost += CoveredArea(own, face);
        }
        if (cost < least) {
            least = cost;
            best = {place.turn, place.reach};
        }
    }
    Spread(best.first, best.second);
    KeepOnScreen();
}

void DamageEffect::AddValue(int value, DamageState damageState) {
    const auto sum = std::clamp(static_cast<std::int64_t>(m_Value) + value,
                                static_cast<std::int64_t>(std::numeric_limits<int>::min()),
                                static_cast<std::int64_t>(std::numeric_limits<int>::max()));
    m_Value = static_cast<int>(sum);
    if (StrengthOf(damageState) > StrengthOf(m_State)) m_State = damageState;
    ShowParts();
}

void DamageEffect::ShowDamage(const Vec3& pos, int value, const Color& textColor, DamageState damageState) {
    m_Value = value;
    m_TextColor = textColor;
    m_State = damageState;
    m_ShownAt = Time::Now();
    m_Nudge = 0;
    m_Drop = 0;
    m_Rise = m_MoveUp;
    m_Start = {pos.x, pos.y, Depth};
    Object& object = GetObject();
    object.SetActive(true);
    object.SetPosition(m_Start);
    m_SeqEffect.Kill();
    // The rise is read as it goes, since KeepOnScreen may shorten it once it has begun.
    const auto rise = [this](float risen) { GetObject().SetPosition(m_Start + Vec3(0, m_Rise * risen, 0)); };
    m_SeqEffect = Sequence(*this)
                      .Append(TweenValue(*this, 0.f, 1.f, TimeEffect, rise).SetEase(Ease::OutCubic))
                      .OnComplete([this] { GetObject().SetActive(false); });
    const auto fadeFrom = [this](Renderer& renderer, const Color& color) {
        renderer.SetColor(color);
        m_SeqEffect.Join(TweenAlpha(renderer, 0, TimeEffect).SetEase(Ease::InCubic));
    };

    if (lblDamage) fadeFrom(*lblDamage, textColor);
    if (m_StateRenderer) fadeFrom(*m_StateRenderer, Color());
    ShowParts();
    LiftOverHead();
}

void DamageEffect::ShowParts() {
    if (lblDamage) {
        lblDamage->SetText(std::to_string(m_Value));
        lblDamage->SetEnabled(m_State != DamageState::Death && m_Value != 0);
    }
    if (m_StateRenderer) {
        const int index = static_cast<int>(m_State) - 1;
        m_StateRenderer->SetSprite(IsDefinedAt(m_StateSprites, index) ? m_StateSprites[index] : nullptr);
        m_StateRenderer->SetEnabled(m_StateRenderer->GetSprite());
    }
}

}  // namespace loam
