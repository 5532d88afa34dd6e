// Tells the tutorial's lessons for the home and the play screen. Its layout, Layouts/Events/TutorialHost, is a canvas
// above the screen's own with the talk window and the pointing hand. No tap reaches the screen while a script runs.
// Lessons are told one at a time: one that is asked for meanwhile waits its turn, and one that is under way or waiting
// is not told twice. Every completion is called, also when a script does not parse.
#pragma once

#include <deque>

#include "gamestate/tutorial/TutorialManager.h"
#include "gamestate/tutorial/TutorialPointer.h"
#include "screens/events/EventController.h"
#include "screens/events/EventTalkPopup.h"

namespace loam {

class TutorialHost : public Component {
public:
    // Takes over TutorialManager's show, pointer, follow and hide events for as long as it lives.
    void BindEvents();
    // A talk by the guide outside any lesson, at the bottom of the screen.
    void ShowGuideTalk(UIView* parent, std::string text);

    bool IsRunning() const { return !m_Lessons.empty(); }
    // The lesson told last or being told, None before the first.
    TutorialStep LastLesson() const { return m_LastLesson; }
    EventTalkPopup& TalkPopup() const { return *eventTalkPopup; }
    TutorialPointer& Pointer() const { return *tutorialPointer; }

    // After a lesson's window has closed and its completions have run.
    Event<> onLessonEnded;

    // `allowsTop` lets scripts place the talk window at the top of the screen.
    LOAM_FIELDS(Component, eventController, eventTalkPopup, tutorialPointer, blocker, m_AllowsTop)

private:
    struct Lesson {
        Handle<UIView> parent;
        TutorialStep step;
        std::vector<Action> completions;
    };

    void OnShowTutorial(UIView* parent, TutorialStep step, Action onComplete);
    void StartLesson();
    void EndLesson();
    void OnEventAction(UIView* parent, const EventAction& action, Action next);
    void HideTalk(Action onClose);

    Handle<EventController> eventController;
    Handle<EventTalkPopup> eventTalkPopup;
    Handle<TutorialPointer> tutorialPointer;
    Handle<Object> blocker;
    bool m_AllowsTop = false;
    // The first is the one being told.
    std::deque<Lesson> m_Lessons;
    TutorialStep m_LastLesson = TutorialStep::None;
};

}  // namespace loam
