#include "screens/events/TutorialHost.h"

#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/ScrollView.h"

namespace loam {
namespace {

// How far ahead of a fingertip that stands at a point the control is looked for, in pixels.
constexpr float Ahead = 10;

bool IsControl(const Object& node) {
    return node.Get<PressHandler>() && !node.Get<ScrollView>();
}

const Object* ControlAbove(const Object* node) {
    for (; node; node = node->Parent())
        if (IsControl(*node)) return node;
    return nullptr;
}

}  // namespace

LOAM_REGISTER(TutorialHost);

void TutorialHost::BindEvents() {
    tutorialPointer->BindEvents();
    TutorialManager::Instance().onShowTutorial.Set(*this, [this](UIView* parent, TutorialStep step, Action onComplete) {
        OnShowTutorial(parent, step, std::move(onComplete));
    });
}

void TutorialHost::ShowGuideTalk(UIView* parent, std::string text, bool isTop) {
    if (IsRunning()) return;
    eventTalkPopup->ShowActor();
    eventTalkPopup->ShowTalk(
        parent, TalkInfo::CreateTalks(EventScriptParser::ParseName("t"), std::move(text)), [this] { HideTalk({}); }, {},
        eventController->IsSkip(), isTop);
}

void TutorialHost::OnShowTutorial(UIView* parent, TutorialStep step, Action onComplete) {
    if (const auto known = std::ranges::find(m_Lessons, step, &Lesson::step); known != m_Lessons.end())
        return known->completions.push_back(std::move(onComplete));
    m_Lessons.push_back({parent, step, {std::move(onComplete)}});
    if (m_Lessons.size() == 1) StartLesson();
}

void TutorialHost::StartLesson() {
    blocker->SetActive(true);
    const Lesson& lesson = m_Lessons.front();
    m_LastLesson = lesson.step;
    std::vector<EventAction> actions;
    Guarded([&] {
        actions = EventScriptParser::GetEventActions(static_cast<int>(lesson.step));
        if (onPrepareLesson) onPrepareLesson(lesson.step, actions);
    });
    eventController->StartEventAction(
        std::move(actions),
        [this, parent = lesson.parent](const EventAction& action, Action next) {
            OnEventAction(parent, action, std::move(next));
        },
        [this] {
            if (eventTalkPopup->IsVisible()) eventTalkPopup->SkipAll();
        },
        [this] { HideTalk([this] { EndLesson(); }); });
}

void TutorialHost::EndLesson() {
    const Lesson ended = std::move(m_Lessons.front());
    m_Lessons.pop_front();
    // A lesson that a completion asks for starts by itself, unless others were waiting before it.
    const bool areOthersWaiting = IsRunning();
    blocker->SetActive(areOthersWaiting);
    for (const Action& onComplete : ended.completions)
        if (onComplete) Guarded(onComplete);
    onLessonEnded(ended.parent.Get());
    if (areOthersWaiting) StartLesson();
}

void TutorialHost::OnEventAction(UIView* parent, const EventAction& action, Action next) {
    using enum EventAction::ActionType;
    if (action.actionType == TalkOff) return HideTalk(std::move(next));
    if (action.actionType == Talk) {
        const bool isSkip = eventController->IsSkip();
        if (eventTalkPopup->IsVisible() && !eventTalkPopup->IsFadeOutNow())
            return eventTalkPopup->AppendTalk(action.talks, std::move(next), isSkip);
        eventTalkPopup->ShowActor();
        return eventTalkPopup->ShowTalk(parent, action.talks, std::move(next), {}, isSkip,
                                        m_AllowsTop && action.actionId > 0);
    }
    if (action.actionType == ShowImage) eventTalkPopup->ShowImage(action);
    if (action.actionType == HideImage) eventTalkPopup->HideImage();
    next();
}

void TutorialHost::HideTalk(Action onClose) {
    // Before it shrinks away. One closed while it was still opening stood nowhere whole; one already closing, or
    // closed, keeps the place where it stood.
    if (eventTalkPopup->IsFadeInNow())
        m_TalkPlace = {};
    else if (eventTalkPopup->IsVisible() && !eventTalkPopup->IsFadeOutNow())
        m_TalkPlace = eventTalkPopup->Panel().WorldRect();
    eventTalkPopup->Hide([this, onClose = std::move(onClose)] {
        m_TalkGoneAt = Time::UnscaledNow();
        // With no run under way, the talk's place alone is held a moment, for the reader who taps once more after its
        // last page; after that no later run holds taps there.
        if (Pointers::SinceRelease() < m_HoldTaps)
            HoldRun();
        else if (m_TalkPlace.size.x > 0 && m_TalkPlace.size.y > 0)
            HoldTalkPlace();
        else if (!tapHolder->IsActive())
            m_TalkPlace = {};
        if (onClose) onClose();
    });
}

void TutorialHost::HoldRun() {
    HoldTalkPlace();
    m_IsRun = true;
    const auto* canvas = tapHolder->GetInParents<Canvas>();
    if (!canvas) return;
    const Vec3 lastTap = canvas->ScreenToWorld(Pointers::LastPressPosition());
    runPlace->SetPosition(Vec3(Vec2(lastTap), runPlace->Position().z));
    runPlace->SetSize(Vec2(2 * m_HoldReach));
}

void TutorialHost::HoldTalkPlace() {
    tapHolder->SetActive(true);
    m_PressesSeen = Pointers::PressCount();
    m_IsRun = false;
    runPlace->SetSize(Vec2(0));
    const Vec2 scale(tapHolder->WorldScale());
    talkPlace->SetPosition(Vec3(m_TalkPlace.Center(), talkPlace->Position().z));
    talkPlace->SetSize(m_TalkPlace.size / scale);
    PlaceTapHole();
}

bool TutorialHost::IsHeldPress() const {
    const auto* canvas = tapHolder->GetInParents<Canvas>();
    if (!canvas) return false;
    const Vec2 at(canvas->ScreenToWorld(Pointers::LastPressPosition()));
    if (runHole->WorldRect().Contains(at)) return false;
    return runPlace->WorldRect().Contains(at) || IsOnTalkPlace();
}

bool TutorialHost::IsOnTalkPlace() const {
    const auto* canvas = tapHolder->GetInParents<Canvas>();
    if (!canvas) return false;
    const Vec2 at(canvas->ScreenToWorld(Pointers::LastPressPosition()));
    return talkPlace->WorldRect().Contains(at) && !talkHole->WorldRect().Contains(at);
}

void TutorialHost::EndRun() {
    tapHolder->SetActive(false);
    m_IsRun = false;
    m_TalkPlace = {};
}

const Object* TutorialHost::PointedControl() const {
    const TutorialPointer& pointer = *tutorialPointer;
    const Object* hand = pointer.Hand();
    if (!pointer.GetObject().IsActiveInHierarchy() || !hand || !hand->IsActiveInHierarchy()) return nullptr;
    if (const Object* target = pointer.Target()) return ControlAbove(target);
    const auto* canvas = pointer.GetObject().GetInParents<Canvas>();
    if (!canvas) return nullptr;
    using enum TutoUIPoint::ArrowDir;
    const TutoUIPoint::ArrowDir way = pointer.ArrowDir();
    const Vec2 ahead = way == Left ? Vec2(-1, 0) : way == Right ? Vec2(1, 0) : way == Up ? Vec2(0, 1) : Vec2(0, -1);
    for (const Object* hit : Pointers::HitsAt(canvas->WorldToScreen(pointer.PointedAt()) + ahead * Ahead))
        if (!hit->IsWithin(GetObject())) return ControlAbove(hit);
    return nullptr;
}

void TutorialHost::LateTick() {
    KeepHandOffTalk();
    if (!tapHolder->IsActive()) return;
    // The run is over once the taps have paused; the talk's place may still be held a little longer.
    if (m_IsRun && Pointers::SinceRelease() >= m_HoldTaps) {
        m_IsRun = false;
        runPlace->SetSize(Vec2(0));
    }
    const bool isTalkHeld =
        m_TalkPlace.size.x > 0 && m_TalkPlace.size.y > 0 && Time::UnscaledNow() - m_TalkGoneAt < m_HoldTalk;
    if (!m_IsRun && !isTalkHeld) return EndRun();
    // A tap that fell outside the run's places, or on what the lesson asks for, went through: the player has moved
    // on. One held carries the run on from there.
    if (Pointers::PressCount() != m_PressesSeen) {
        if (!IsHeldPress()) return EndRun();
        // A reader slower than a run, whose tap on where the talk stood is held only by that place, has it held on
        // from this tap.
        if (!m_IsRun && IsOnTalkPlace()) m_TalkGoneAt = Time::UnscaledNow();
        return HoldRun();
    }
    PlaceTapHole();
}

void TutorialHost::KeepHandOffTalk() {
    // While the talk is open it takes every tap, so a hand elsewhere would point at what a tap cannot reach yet: the
    // first tap there would only turn the page or close the talk. The hand shows once the talk has gone.
    // Nor does a hand stay on a control of a view that is closing.
    // The farewell is the one lesson that points while it talks: its hand at Share comes with its words, which ask for
    // a picture, and goes with them, as the tutorial ends there.
    TutorialPointer& pointer = *tutorialPointer;
    const bool isFarewell = IsRunning() && m_Lessons.front().step == TutorialStep::ShareApp;
    bool isClosing = false;
    for (const Object* at = pointer.Target(); at && !isClosing; at = at->Parent()) {
        const auto* view = at->Get<UIView>();
        isClosing = view && view->IsFadeOutNow();
    }
    pointer.SetMuted(pointer.GetObject().IsActiveInHierarchy() &&
                     ((eventTalkPopup->IsVisible() && !isFarewell) || isClosing));
}

void TutorialHost::PlaceTapHole() {
    const Object* asked = PointedControl();
    if (!asked && m_AskedPlace && m_AskedPlace->IsActiveInHierarchy()) asked = m_AskedPlace.Get();
    const auto* from = asked ? asked->GetInParents<Canvas>() : nullptr;
    const auto* to = tapHolder->GetInParents<Canvas>();
    for (Object* hole : {runHole.Get(), talkHole.Get()}) {
        if (!from || !to) {
            hole->SetSize(Vec2(0));
            continue;
        }
        const Rect rect = asked->WorldRect();
        const Vec3 low = to->ScreenToWorld(from->WorldToScreen(Vec3(rect.min, 0)));
        const Vec3 high = to->ScreenToWorld(from->WorldToScreen(Vec3(rect.Max(), 0)));
        hole->SetPosition(Vec3(Vec2(low + high) * 0.5f, hole->Position().z));
        hole->SetSize(glm::abs(Vec2(high - low)) / Vec2(hole->WorldScale()));
    }
}

}  // namespace loam
