#include "gamestate/tutorial/TutorialManager.h"

#include <algorithm>

#include "database/player/PlayerTables.h"
#include "engine/scene/Scenes.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/models/HeroModel.h"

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

// The steps that the player's tables prove were passed, each with its reason, in the order in which they are met.
std::vector<TutorialStep> StepsProvenBy(const PlayerTables& tables) {
    std::vector<TutorialStep> steps;
    // A stage is won only after the lessons that lead into a battle, each shown where the road to it passes, and the
    // first victory's lesson follows on the result. A lost stage leaves no mark that lasts: its map is made again.
    const auto isWon = [](const auto& area) {
        return area->IsCleared() ||
               std::ranges::any_of(area->stages, [](const DBTStage& stage) { return stage.stars > 0; });
    };
    if (std::ranges::any_of(tables.dbTAreaCache.GetAllRecords(), isWon))
        steps.insert(steps.end(),
                     {Introduction, Mission_Tree, Mission_Party, Play_Condition, Play_HowTo, Play_Victory});
    // Each of these is done only on a tab whose lesson plays as the tab is first entered: the hero is changed in the
    // Camp, a loot box is drawn free in the Shop, and a talent is unlocked in the Talent tab.
    const auto user = tables.dbTUserCache.GetFirst();
    if (user && user->hero_id != 0 && user->hero_id != HeroModel::StartupHeroId) steps.push_back(Camp);
    const auto isFreeDraw = [](const auto& time) {
        return time->reward_type == static_cast<int>(DBTRewardTime::RewardType::LootBox);
    };
    if (std::ranges::any_of(tables.dbTRewardTimeCache.GetAllRecords(), isFreeDraw)) steps.push_back(Shop);
    const auto isUnlocked = [](const auto& talent) { return talent->IsUnlocked(); };
    if (std::ranges::any_of(tables.dbTTalentCache.GetAllRecords(), isUnlocked)) steps.push_back(Talent);
    return steps;
}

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

void TutorialManager::SetActLeft(TutorialStep step, bool isLeft) {
    if (isLeft)
        m_LeftActs.insert(step);
    else
        m_LeftActs.erase(step);
}

TutorialStep TutorialManager::GetSuggestStep() const {
    if (IsTutorialEnded()) return None;
    for (const TutorialStep step : TutoPriorities)
        if (CanDoneStep(step)) return step;
    return None;
}

std::vector<TutorialStep> TutorialManager::DoneStepsProvenBy(const PlayerTables& tables) {
    std::vector<TutorialStep> marked;
    for (const TutorialStep step : StepsProvenBy(tables)) {
        if (IsDoneStep(step)) continue;
        m_DoneSteps.push_back(static_cast<int>(step));
        marked.push_back(step);
    }
    if (!marked.empty()) AppModel::Instance().SaveTutorialSteps(m_DoneSteps);
    return marked;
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

Vec3 TutorialManager::OffsetBeside(const Object& target, ArrowDir arrowDir) {
    // Between the fingertip and the edge.
    constexpr float Gap = 4;
    switch (arrowDir) {
        case ArrowDir::Left: return OffsetBeyond(target, arrowDir, {Gap, 0, 0});
        case ArrowDir::Right: return OffsetBeyond(target, arrowDir, {-Gap, 0, 0});
        case ArrowDir::Up: return OffsetBeyond(target, arrowDir, {0, -Gap, 0});
        case ArrowDir::Down: return OffsetBeyond(target, arrowDir, {0, Gap, 0});
        case ArrowDir::None: break;
    }
    return OffsetBeyond(target, arrowDir, {});
}

Vec3 TutorialManager::OffsetBeyond(const Object& target, ArrowDir arrowDir, const Vec3& beyond) {
    const Vec2 size = target.Size(), centre = (Vec2(0.5f) - target.Pivot()) * size, half = size * 0.5f;
    switch (arrowDir) {
        case ArrowDir::Left: return Vec3(centre.x + half.x, centre.y, 0) + beyond;
        case ArrowDir::Right: return Vec3(centre.x - half.x, centre.y, 0) + beyond;
        case ArrowDir::Up: return Vec3(centre.x, centre.y - half.y, 0) + beyond;
        case ArrowDir::Down: return Vec3(centre.x, centre.y + half.y, 0) + beyond;
        case ArrowDir::None: break;
    }
    return Vec3(centre, 0) + beyond;
}

void TutorialManager::ShowFollowPointer(Object& target, ArrowDir arrowDir, const Vec3& offsetUI, const Rect& rect,
                                        float handScale) const {
    onFollowPointer({target.Position(), offsetUI, arrowDir, handScale}, target, rect);
}

}  // namespace loam
