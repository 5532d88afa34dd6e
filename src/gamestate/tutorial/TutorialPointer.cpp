/*
 * Turns a pointing request into a hand and a ring on the canvas. Unless the pointer is locked, a
 * request records whether an object is followed, then picks the hand for its direction, scales it
 * and sees that the bob is running. While an object is followed, late ticks move the panel after
 * it and, given a room, turn the hand and hold it inside. The ring is placed anew with every move,
 * and the hand getters work from the same state.
 */
#include "gamestate/tutorial/TutorialPointer.h"

#include "engine/tween/Tween.h"
#include "gamestate/tutorial/TutorialManager.h"

namespace loam {
namespace {

// For each hand: the way from fingertip to wrist in its own picture, and the same on the screen.
const struct {
    // The index is the ArrowDir less one, since None has no hand.
    Vec2 top, back;
} Directions[TutoUIPoint::CountDir] = {{{0, 1}, {1, 0}}, {{0, -1}, {-1, 0}}, {{0, -1}, {0, -1}}, {{0, 1}, {0, 1}}};

float AngleOf(Vec2 direction) {
    return glm::degrees(std::atan2(direction.y, direction.x));
}

}  // namespace

LOAM_REGISTER(TutorialPointer);

void TutorialPointer::BindEvents() {
    auto& tutorial = TutorialManager::Instance();
    tutorial.onPointer.Set(*this, std::bind_front(&TutorialPointer::ShowPointer, this));
    tutorial.onFollowPointer.Set(*this, std::bind_front(&TutorialPointer::ShowFollowPointer, this));
    tutorial.onHidePointer.Set(*this, [this] { Hide(); });
}

void TutorialPointer::SetLock(bool isLock) {
    m_IsLock = isLock;
    // Unlocking does not show the pointer again; that takes a new request.
    if (isLock) Hide();
}

void TutorialPointer::ShowPointer(const TutoUIPoint& tutoPoint) {
    if (m_IsLock) return;
    m_IsFollowing = false;
    LayoutPointer(tutoPoint, tutoPoint.pos);
}

void TutorialPointer::ShowFollowPointer(const TutoUIPoint& tutoPoint, Object& target, const Rect& area) {
    if (m_IsLock) return;
    // The following state is set before the layout, because PlaceRing already asks Target() during
    // it.
    m_IsFollowing = true;
    m_Target = &target;
    m_TargetArea = area;
    LayoutPointer(tutoPoint, target.Position());
}

void TutorialPointer::LateTick() {
    if (!m_IsFollowing) return;
    if (!m_Target) return Hide();
    if (!m_CurrentHand || !m_Target->IsActiveInHierarchy()) return;

    Vec3 world = m_Target->Position();
    if (m_TargetArea.size.x > 0 && m_TargetArea.size.y > 0) {
        // Turns before the clamp, which overwrites the target's true position. With a room ending
        // at x 10 and a target at 14, the hand stands at 10 but still points toward 14.
        TurnHandToward(world);
        world = {glm::clamp(Vec2(world), m_TargetArea.min, m_TargetArea.Max()), world.z};
    }
    MoveTo(world);
}

void TutorialPointer::LayoutPointer(const TutoUIPoint& tutoPoint, const Vec3& world) {
    m_UIPoint = tutoPoint;
    Show();
    MoveTo(world);

    // Undoes the turn that following gave the last hand. Otherwise, if the same hand is chosen
    // again, the turned rotation would be stored below as its resting one.
    if (m_CurrentHand) m_CurrentHand->SetLocalRotation(m_CurrentHandRotate);
    m_CurrentHand = nullptr;
    for (int i = 0; i < TutoUIPoint::CountDir && i < std::ssize(imgHands); ++i) {
        if (!imgHands[i]) continue;
        Object& hand = imgHands[i]->GetObject();
        hand.SetActive(i + 1 == static_cast<int>(tutoPoint.arrowDir));
        if (!hand.IsActive()) continue;
        m_CurrentHand = &hand;
        m_CurrentHandIndex = i;
        m_CurrentHandRotate = hand.LocalRotation();
        m_CurrentHandTop = Directions[i].top;
    }
    if (m_CurrentHand && m_CurrentHand->Parent()) {
        Object& hands = *m_CurrentHand->Parent();
        // Taken once, so that scales do not pile up: two requests at 0.5 both give half the
        // authored size, not a quarter.
        if (!m_HandsScale) m_HandsScale = hands.LocalScale();
        hands.SetLocalScale(Vec3(Vec2(*m_HandsScale) * tutoPoint.handScale, m_HandsScale->z));
    }
    if (effPointer) effPointer->SetActive(true);
    SetAnimation();
}

void TutorialPointer::MoveTo(const Vec3& world) {
    Object& panel = GetObject();
    const Vec2 onCanvas = panel.Parent()->InverseTransformPoint(world);
    // The panel moves before the ring is placed, as PlaceRing reads the panel's position as the
    // fingertip and converts into its local space.
    panel.SetLocalPosition(Vec3(onCanvas, 0) + m_UIPoint.offsetUI);
    PlaceRing(world);
}

void TutorialPointer::PlaceRing(const Vec3& world) {
    if (!effPointer) return;
    Vec3 centre = world;
    float scale = 1;
    // The ring and the hand are seen as one: the ring lies round the part of the followed object that the fingertip
    // reaches, wherever the offset stands the hand beside it, and no larger than the object's narrower side and the
    // margin, so that it stays off its neighbours. A mere point placed on a control, which has no size, stands for
    // that control. A hand kept in its room away from the object has the ring at the nearest part of the object.
    // Otherwise the ring lies round the point itself.
    if (const Object* target = Target()) {
        const Object* around = target->Size() == Vec2(0) && target->Parent() ? target->Parent() : target;
        const Vec2 size = around->Size() * Vec2(around->WorldScale()) / Vec2(GetObject().WorldScale());
        const float largest = effPointer->Size().x;
        const float narrower = std::min(size.x, size.y);
        // Shrinks but never enlarges. A button of 100 by 40 with a margin of 10 and a ring of 120
        // gives (40 + 20) / 120, so half size.
        if (largest > 0 && narrower > 0) scale = std::min(1.f, (narrower + 2 * m_RingMargin) / largest);
        const Rect rect = around->WorldRect();
        const float radius = largest * scale * 0.5f * GetObject().WorldScale().x;
        const Vec2 tip(GetObject().Position());
        Vec2 middle = rect.Center();
        for (int axis = 0; axis < 2; ++axis) {
            const float low = rect.min[axis] + radius, high = rect.Max()[axis] - radius;
            // An axis too short for the ring keeps the middle. In the same example, at world scale
            // 1 and with the button's corner at 0, the radius is 30: a fingertip at x 110 is
            // clamped to 70, while y, with low 30 above high 10, stays at 20.
            if (low < high) middle[axis] = glm::clamp(tip[axis], low, high);
        }
        centre = Vec3(middle, world.z);
    }
    effPointer->SetLocalPosition(Vec3(Vec2(GetObject().InverseTransformPoint(centre)), 0));
    effPointer->SetLocalScale(Vec3(scale, scale, 1));
}

// Needs a current hand, which LateTick checks first. It turns the wrist side away from the target:
// a picture with its wrist up, at 90 degrees, standing to the right of the target, at 0, is turned
// by -90.
void TutorialPointer::TurnHandToward(const Vec3& world) {
    const Vec2 away = Normalized(Vec2(m_CurrentHand->Position() - world));
    m_CurrentHand->SetLocalRotation(away == Vec2(0) ? m_CurrentHandRotate
                                                    : AboutZ(AngleOf(away) - AngleOf(m_CurrentHandTop)));
}

std::pair<Vec3, Vec3> TutorialPointer::HandTravel() const {
    const Object* hand = m_CurrentHand.Get();
    const auto index = static_cast<size_t>(m_CurrentHandIndex);
    if (!hand || !hand->Parent() || index >= m_HandRests.size()) {
        const Vec3 at = hand ? hand->Position() : GetObject().Position();
        return {at, at};
    }
    // Must match the offset that SetAnimation gives the tween, or the reported travel would differ
    // from the drawn one.
    const Vec3 back(Directions[index].back * TutoAnimationMove, 0);
    return {hand->Parent()->TransformPoint(m_HandRests[index]),
            hand->Parent()->TransformPoint(m_HandRests[index] + back)};
}

Vec3 TutorialPointer::HandWay() const {
    const Object* hand = m_CurrentHand.Get();
    if (!hand) return Vec3(0);
    const Vec2 top = Directions[m_CurrentHandIndex].top;
    return Normalized(hand->TransformPoint(Vec3(0)) - hand->TransformPoint(Vec3(top, 0)));
}

Rect TutorialPointer::HandSweep() const {
    const Object* hand = m_CurrentHand.Get();
    if (!hand || !hand->IsActive()) return {};
    const Rect now = hand->WorldRect();
    const auto [rest, back] = HandTravel();
    const Vec2 a = Vec2(rest - hand->Position()), b = Vec2(back - hand->Position());
    // The result does not depend on the moment of the bob. Midway through a bob of 2 along x, the
    // ends lie at -1 and 1, so a hand over 10 to 20 sweeps 9 to 21.
    return {now.min + glm::min(a, b), now.size + glm::abs(b - a)};
}

void TutorialPointer::SetMuted(bool isMuted) {
    if (std::exchange(m_IsMuted, isMuted) != isMuted) SetAlpha(isMuted ? 0 : 1);
}

void TutorialPointer::SetAnimation() {
    // The tweens loop forever, so they start only once. A second start would take a position in
    // mid-bob for the rest and let the hand drift. Hands not in use bob as well, so changing
    // direction needs no new tween.
    if (std::exchange(m_IsBobbing, true)) return;
    m_HandRests.assign(imgHands.size(), Vec3(0));
    for (int i = 0; i < TutoUIPoint::CountDir && i < std::ssize(imgHands); ++i) {
        if (!imgHands[i]) continue;
        Object& hand = imgHands[i]->GetObject();
        m_HandRests[static_cast<size_t>(i)] = hand.LocalPosition();
        const Vec3 back(Directions[i].back * TutoAnimationMove, 0);
        TweenLocalPosition(hand, hand.LocalPosition() + back, TimeTutoAnimation)
            .SetLoops(Forever, LoopType::Yoyo)
            .Unscaled();
    }
}

}  // namespace loam
