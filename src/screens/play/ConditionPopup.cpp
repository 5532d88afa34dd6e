#include "screens/play/ConditionPopup.h"

#include "framework/core/AppAudio.h"
#include "gamestate/tutorial/TutorialManager.h"

namespace loam {

LOAM_REGISTER(ConditionPopup);

void ConditionPopup::Started() {
    pnlClickable->onClick.Add(*this, [this] {
        if (!pnlTap->IsVisible()) return;
        pnlTap->Hide();
        AppRes::Play(AppRes::Sound::Decide);
        Hide();
    });
}

void ConditionPopup::ShowCondition(UIView* parent, std::string conditions, Action onClose) {
    pnlTap->Hide();
    pnlCondition->SetLabel(std::move(conditions));
    ShowModal(parent, std::move(onClose));
}

void ConditionPopup::OnShowed() {
    using namespace TutorialManagerExtension;
    constexpr TutorialStep Step = TutorialStep::Play_Condition;
    pnlTap->PlayTapBlink();
    if (CanDone(Step)) TutorialManager::Instance().ShowTutorial(this, Step, [] { Done(Step); });
    UIBasePopup::OnShowed();
}

}  // namespace loam
