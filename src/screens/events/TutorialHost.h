// Tells the tutorial's lessons for the home and the play screen. Its layout, Layouts/Events/TutorialHost, is a canvas
// above the screen's own with the talk window and the pointing hand. No tap reaches the screen while a script runs.
// Lessons are told one at a time: one that is asked for meanwhile waits its turn, and one that is under way or waiting
// is not told twice. Every completion is called, also when a script does not parse.
//
// A player reads in runs of taps, and a run goes on a moment after the last page. Once the talk window has closed, the
// taps of a run that was under way keep falling on this canvas for as long as they come at a reader's pace, however
// long that is, so that none lands on a locked tab or a popup's background under the window. A reader taps where the
// last tap fell, or on the talk, so only taps there are held: near the run's last tap, and where the window stood. A
// tap elsewhere is the player's own and goes through at once, and it ends the run; so does a tap on what the lesson
// now asks for, wherever it lands: the control that the hand points at, or else the place set with SetAskedPlace,
// such as the board. A slower reader, who taps once more after the last page, is held as well: where the window stood
// takes taps for a moment after it has gone, also when no run was under way, and so for a moment after each such
// reader's tap held there.
//
// The hand is kept unseen while the talk window is open, which takes every tap: it shows once the talk has gone, so
// that the first tap on what it points at acts. The farewell's hand alone shows with its talk, which takes it away.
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
    // A talk by the guide outside any lesson, at the bottom of the screen, or at its top where it would cover what the
    // player is led to.
    void ShowGuideTalk(UIView* parent, std::string text, bool isTop = false);

    bool IsRunning() const { return !m_Lessons.empty(); }
    // The lesson told last or being told, None before the first.
    TutorialStep LastLesson() const { return m_LastLesson; }
    EventTalkPopup& TalkPopup() const { return *eventTalkPopup; }
    TutorialPointer& Pointer() const { return *tutorialPointer; }
    // The control that the hand points at: the followed object or the first above it that takes taps, or else the
    // first that takes taps just ahead of its fingertip, this canvas left out. Null while no hand shows.
    const Object* PointedControl() const;
    // What the lesson asks for where no hand points, such as the board or the cell that a mask leaves open; null for
    // none.
    void SetAskedPlace(Object* place) { m_AskedPlace = place; }

    // After a lesson's window has closed and its completions have run, with the view that it was told over.
    Event<UIView*> onLessonEnded;
    // Lets the screen fit a lesson's steps to what it will ask for, just before the lesson is told: a page asks for
    // one act, the one that the hand will point at.
    std::function<void(TutorialStep, std::vector<EventAction>&)> onPrepareLesson;

    // `allowsTop` lets scripts place the talk window at the top of the screen.
    // `holdTaps` is the longest pause, in seconds, between two taps of one run, and `holdReach` how far from the last
    // one, in interface units across and up, another still counts as the run's. `holdTalk` is how long, in seconds,
    // the talk's place takes taps after the talk has gone, also when no run was under way, and
    // after each tap held there by that alone.
    LOAM_FIELDS(Component, eventController, eventTalkPopup, tutorialPointer, blocker, tapHolder, runPlace, runHole,
                talkPlace, talkHole, m_AllowsTop, m_HoldTaps, m_HoldReach, m_HoldTalk)

protected:
    void LateTick() override;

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
    // Holds the taps of the run from now on, around its last tap and where the talk stood.
    void HoldRun();
    // Holds the taps where the talk stood, for `holdTalk` seconds after it has gone.
    void HoldTalkPlace();
    // Whether the last press fell where the run's taps are held.
    bool IsHeldPress() const;
    // Whether the last press fell where the talk stood, and not on what the lesson asks for.
    bool IsOnTalkPlace() const;
    void EndRun();
    // Keeps the taps of the run off the screen, all but those on what the lesson asks for.
    void PlaceTapHole();
    // Mutes the hand while the talk window is open, or while the view of the control that it follows is closing.
    void KeepHandOffTalk();

    Handle<EventController> eventController;
    Handle<EventTalkPopup> eventTalkPopup;
    Handle<TutorialPointer> tutorialPointer;
    Handle<Object> blocker;
    // Takes taps in its places, each all round its hole.
    Handle<Object> tapHolder, runPlace, runHole, talkPlace, talkHole;
    bool m_AllowsTop = false;
    float m_HoldTaps = 1, m_HoldReach = 120, m_HoldTalk = 2;
    // Whether a run of taps is under way, and when the talk window last finished closing or a slower reader's tap
    // was last held where it stood, on the unscaled clock.
    bool m_IsRun = false;
    double m_TalkGoneAt = 0;
    // Where the talk window last stood whole, in this canvas; empty once the run is over, or when none followed it.
    Rect m_TalkPlace{};
    std::uint64_t m_PressesSeen = 0;
    Handle<Object> m_AskedPlace;
    // The first is the one being told.
    std::deque<Lesson> m_Lessons;
    TutorialStep m_LastLesson = TutorialStep::None;
};

}  // namespace loam
