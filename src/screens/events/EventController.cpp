/*
 * Plays a list of actions as a coroutine. WaitForEventAction gives each one to Perform with a
 * callback and waits until that has been called before it takes the next. A skip drops no steps:
 * it sets a flag and runs the caller's skip action, and the loop still goes through all that is
 * left.
 */
#include "screens/events/EventController.h"

#include "battle/control/GameMaster.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Completion.h"
#include "framework/core/AppAudio.h"
#include "framework/core/SoundPlayer.h"
#include "gamestate/tutorial/TutorialManager.h"

namespace loam {

LOAM_REGISTER(EventController);

namespace {

// An id of 0 or less hides the pointer. When no object bears the tag, the pointer stays as it was.
void Point(const EventAction& action) {
    const TutorialManager& tutorial = TutorialManager::Instance();
    if (action.actionId <= 0) return tutorial.HidePointer();
    if (const Object* target = Scenes::FindTagged(action.name))
        tutorial.ShowPointer(target->Position(), TutoUIPoint::ArrowDir::Up);
}

// A case that returns has handed `next` on; one that breaks reaches the call at the end. So
// without a host or a GameMaster the step finishes at once and the run does not hang.
void Perform(const EventAction& action, const EventController::OnEventAction& host, Action next) {
    using enum EventAction::ActionType;
    GameMaster* master = GameMaster::Current();
    switch (action.actionType) {
        case Talk:
        case TalkOff:
        case ShowImage:
        case HideImage:
            if (host) return host(action, std::move(next));
            break;
        case ZoomIn:
            if (master) return master->ZoomCamera(action.position, GameMaster::AngleZoom, std::move(next));
            break;
        case ZoomOut:
            if (master) return master->ZoomDefault(std::move(next));
            break;
        case Pointer: Point(action); break;
        case PlaySE: AppRes::Play(static_cast<AppRes::Sound>(action.actionId)); break;
        case PlayBGM: AppRes::Play(static_cast<AppRes::BGM>(action.actionId), true); break;
        case StopBGM: SoundPlayer::StopSound(SoundPlayer::Track::BGM); break;
        case None:
        case Call: break;
    }
    next();
}

}  // namespace

void EventController::StartEventAction(std::vector<EventAction> eventActions, OnEventAction onEventAction,
                                       Action onSkipAction, Action onComplete) {
    m_IsSkip = false;
    m_OnSkipAction = std::move(onSkipAction);
    StartRoutine(WaitForEventAction(std::move(eventActions), std::move(onEventAction), std::move(onComplete)));
}

void EventController::Skip() {
    m_IsSkip = true;
    if (m_OnSkipAction) m_OnSkipAction();
}

// The list is taken by value, so the coroutine owns it and `action` stays valid across the waits.
Routine EventController::WaitForEventAction(std::vector<EventAction> eventActions, OnEventAction onEventAction,
                                            Action onComplete) {
    for (const EventAction& action : eventActions) {
        // Each step has its own completion, so a late report of an earlier one finishes nothing.
        const Completion finished;
        Perform(action, onEventAction, finished.Callback());
        co_await finished;
    }
    if (onComplete) onComplete();
}

}  // namespace loam
