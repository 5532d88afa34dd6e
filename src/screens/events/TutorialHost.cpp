#include "screens/events/TutorialHost.h"

namespace loam {

LOAM_REGISTER(TutorialHost);

void TutorialHost::BindEvents() {
    tutorialPointer->BindEvents();
    TutorialManager::Instance().onShowTutorial.Set(*this, [this](UIView* parent, TutorialStep step, Action onComplete) {
        OnShowTutorial(parent, step, std::move(onComplete));
    });
}

void TutorialHost::ShowGuideTalk(UIView* parent, std::string text) {
    if (IsRunning()) return;
    eventTalkPopup->ShowActor();
    eventTalkPopup->ShowTalk(
        parent, TalkInfo::CreateTalks(EventScriptParser::ParseName("t"), std::move(text)), [this] { HideTalk({}); }, {},
        eventController->IsSkip(), false);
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
    Guarded([&] { actions = EventScriptParser::GetEventActions(static_cast<int>(lesson.step)); });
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
    onLessonEnded();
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
    eventTalkPopup->Hide(std::move(onClose));
}

}  // namespace loam
