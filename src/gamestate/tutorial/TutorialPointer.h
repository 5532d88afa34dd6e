// The tutorial's pointing hand, a direct child of its canvas. It stands at a point or follows an object, and keeps
// bobbing while the game is paused. A new request replaces the old one, and a target that is destroyed hides it.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/ui/Image.h"
#include "framework/ui/UIPanel.h"
#include "gamestate/tutorial/TutoUIPoint.h"

namespace loam {

class TutorialPointer : public UIAlphaPanel {
public:
    static constexpr float TutoAnimationMove = 2;
    static constexpr float TimeTutoAnimation = 0.5f;

    // Takes over TutorialManager's pointer, follow and hide events for as long as it lives.
    void BindEvents();

    // A locked pointer is hidden and ignores requests.
    bool IsLock() const { return m_IsLock; }
    void SetLock(bool isLock);

    void ShowPointer(const TutoUIPoint& tutoPoint);
    // Unless `area`, in world units, is empty, the hand stays inside it and turns toward the target.
    void ShowFollowPointer(const TutoUIPoint& tutoPoint, Object& target, const Rect& area);

    // What the hand points at: the followed object, or null when it stands at a point or follows nothing.
    const Object* Target() const { return m_IsFollowing ? m_Target.Get() : nullptr; }
    // The world point that it points at, whether it follows or stands.
    Vec3 PointedAt() const { return Target() ? Target()->Position() : m_UIPoint.pos; }
    TutoUIPoint::ArrowDir ArrowDir() const { return m_UIPoint.arrowDir; }
    // The picture of the hand in use, or null when it shows none.
    const Object* Hand() const { return m_CurrentHand.Get(); }
    // Where the hand in use stands, in world units, at the two ends of its bob: forward at rest, and drawn back.
    // Both are its own position while it shows no hand.
    std::pair<Vec3, Vec3> HandTravel() const;
    // The way that the hand in use points, as drawn and turned, in world units of length 1; none while it shows no
    // hand.
    Vec3 HandWay() const;
    // What the hand in use lies over all along its bob, in world units; empty while it shows no hand.
    Rect HandSweep() const;
    // A muted pointer keeps its request and goes on following, unseen, until it is no longer muted.
    void SetMuted(bool isMuted);

    LOAM_FIELDS(UIAlphaPanel, imgHands, effPointer, m_RingMargin)

protected:
    void LateTick() override;

private:
    void LayoutPointer(const TutoUIPoint& tutoPoint, const Vec3& world);
    void MoveTo(const Vec3& world);
    // Round what the hand points at, whatever the offset puts the hand beside it.
    void PlaceRing(const Vec3& world);
    void TurnHandToward(const Vec3& world);
    void SetAnimation();

    // Left, right, up and down.
    std::vector<Handle<Image>> imgHands;
    // The effect's size is that of its largest ring.
    Handle<Object> effPointer;
    // How far the ring may reach beyond the narrower side of what it lies round.
    float m_RingMargin = 10;

    TutoUIPoint m_UIPoint;
    bool m_IsFollowing = false;
    Handle<Object> m_Target;
    Rect m_TargetArea;
    Handle<Object> m_CurrentHand;
    int m_CurrentHandIndex = 0;
    Quat m_CurrentHandRotate;
    Vec2 m_CurrentHandTop{0, 1};
    bool m_IsLock = false;
    bool m_IsMuted = false;
    bool m_IsBobbing = false;
    // Each hand's local position before its bob began, which is the forward end of the bob.
    std::vector<Vec3> m_HandRests;
    // The authored scale of what holds the hands, once a request has been laid out.
    std::optional<Vec3> m_HandsScale;
};

}  // namespace loam
