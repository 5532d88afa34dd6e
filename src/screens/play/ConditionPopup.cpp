/*
 * Shows a stage's conditions in a modal popup and, once that is up, starts its lesson if due.
 */
#include "screens/play/ConditionPopup.h"

#include "gamestate/tutorial/TutorialManager.h"

namespace loam {

LOAM_REGISTER(ConditionPopup);

void ConditionPopup::ShowCondition(UIView* parent, std::string conditions, Action onClose) {
    pnlCondition->SetLabel(std::move(conditions));
    ShowModal(parent, std::move(onClose));
}

void ConditionPopup::OnShowed() {
    using namespace TutorialManagerExtension;
    constexpr TutorialStep Step = TutorialStep::Play_Condition;
    // The step is marked done only in the callback, so it stays due until that runs.
    if (CanDone(Step)) TutorialManager::Instance().ShowTutorial(this, Step, [] { Done(Step); });
    TapPopup::OnShowed();
}

}  // namespace loam
