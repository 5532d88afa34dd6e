#include "screens/common/Lesson.h"

#include "framework/ui/UIView.h"

namespace loam {

bool PlayLesson(UIView& view, TutorialStep step, Action onDone) {
    if (!TutorialManagerExtension::CanDone(step)) return false;
    TutorialManager::Instance().ShowTutorial(&view, step, Bind(view, [step, onDone = std::move(onDone)] {
        TutorialManagerExtension::Done(step);
        if (onDone) onDone();
    }));
    return true;
}

void PlayPointedLesson(UIView& view, TutorialStep step, Action onDone) {
    if (TutorialManagerExtension::CanDone(step)) TutorialManager::Instance().HidePointer();
    PlayLesson(view, step, std::move(onDone));
}

}  // namespace loam
