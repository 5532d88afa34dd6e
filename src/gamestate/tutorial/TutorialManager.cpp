#include "gamestate/tutorial/TutorialManager.h"

#include <algorithm>

#include "engine/scene/Scenes.h"
#include "gamestate/models/AppModel.h"

namespace loam {
namespace {

using enum TutorialStep;

// A step that waits for several others has a row for each.
constexpr struct {
    TutorialStep step, prerequisite;
} StepConditions[] = {
    {Mission_Tree, Introduction},
    {Mission_Party, Mission_Tree},
    {Play_Condition, Mission_Party},
    {Play_HowTo, Play_Condition},
    {Play_Merge, Play_HowTo},
    {Play_LinkPuzzle, Play_Merge},
    {Play_Skill, Play_HowTo},
    {Play_Gold, Play_HowTo},
    {Play_Gimmick, Play_HowTo},
    {Play_Supply, Play_Victory},
    {Play_Supply_Merge, Play_Supply},
    {Play_MagiStone, Play_Victory},
    {Play_MagiStone_Merge, Play_MagiStone},
    {Play_Victory, Play_Condition},
    {Play_Failure, Play_Condition},
    {Camp, Play_Victory},
    {Camp_Character, Camp},
    {Camp_Party, Camp},
    {Camp_Merge, Camp},
    {Camp_Retire, Camp},
    {Camp_MemberChange, Camp_Party},
    {Camp_LvUp, Camp},
    {Shop, Play_Victory},
    {Talent, Play_Victory},
    {Talent_HeroSkill, Talent},
    {ShareApp, Camp},
    {ShareApp, Shop},
    {ShareApp, Talent},
};

constexpr TutorialStep TutoPriorities[] = {Introduction, Mission_Tree, Mission_Party, Play_Condition, Play_Victory,
                                           Camp,         Shop,         Talent,        ShareApp};

}  // namespace

void TutorialManager::OnInit() {
    for (const int step : AppModel::Instance().systemSetting().tutoSteps)
        if (!IsDoneStep(static_cast<TutorialStep>(step))) m_DoneSteps.push_back(step);
}

bool TutorialManager::IsDoneStep(TutorialStep step) const {
    return std::ranges::find(m_DoneSteps, static_cast<int>(step)) != m_DoneSteps.end();
}

bool TutorialManager::CanDoneStep(TutorialStep step) const {
    const auto isWaiting = [&](const auto& row) { return row.step == step && !IsDoneStep(row.prerequisite); };
    return !IsDoneStep(step) && std::ranges::none_of(StepConditions, isWaiting);
}

void TutorialManager::DoneStep(TutorialStep step) {
    if (IsDoneStep(step)) return;
    m_DoneSteps.push_back(static_cast<int>(step));
    m_ReserveSteps.erase(step);
    AppModel::Instance().SaveTutorialSteps(m_DoneSteps);
}

TutorialStep TutorialManager::GetSuggestStep() const {
    if (IsTutorialEnded()) return None;
    for (const TutorialStep step : TutoPriorities)
        if (CanDoneStep(step)) return step;
    return None;
}

void TutorialManager::ReserveStep(TutorialStep step) {
    m_ReserveSteps[step] = &Scenes::Active();
}

bool TutorialManager::IsReserveAnyStep() const {
    return std::ranges::any_of(m_ReserveSteps, [](const auto& entry) { return entry.second != nullptr; });
}

void TutorialManager::ShowTutorial(UIView* view, TutorialStep step, Action onComplete) const {
    if (onShowTutorial)
        onShowTutorial(view, step, std::move(onComplete));
    else if (onComplete)
        onComplete();
}

void TutorialManager::ShowPointer(const Vec3& pos, ArrowDir arrowDir, const Vec3& offsetUI) const {
    onPointer({pos, offsetUI, arrowDir});
}

void TutorialManager::ShowFollowPointer(Object& target, ArrowDir arrowDir, const Vec3& offsetUI,
                                        const Rect& rect) const {
    onFollowPointer({target.Position(), offsetUI, arrowDir}, target, rect);
}

}  // namespace loam
