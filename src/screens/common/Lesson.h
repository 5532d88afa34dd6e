// The usual way for a view to give a step of the tutorial.
#pragma once

#include "gamestate/tutorial/TutorialManager.h"

namespace loam {

// When the step can be done: plays its script over the view, marks it done and calls `onDone`, unless the view has
// gone by then. False, and nothing happens, when it cannot.
bool PlayLesson(UIView& view, TutorialStep step, Action onDone = {});
// The same for the lesson that the hand has been leading to: the hand goes away when it starts.
void PlayPointedLesson(UIView& view, TutorialStep step, Action onDone = {});

}  // namespace loam
