// The tutorial's steps. A step can be done once its prerequisites are, and is then done for good and saved at once.
// The manager knows nothing of what a step shows: it passes each request on to whichever screen has subscribed.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "engine/scene/Object.h"
#include "framework/core/Singleton.h"
#include "gamestate/tutorial/TutoUIPoint.h"

namespace loam {

class UIView;
struct PlayerTables;

// The number is saved, and is also the id of the step's event script.
enum class TutorialStep {
    None = 0,
    Introduction = 1,
    Mission_Tree = 2,
    Mission_Party = 3,
    Play_Condition = 10,
    Play_HowTo = 11,
    Play_Merge = 12,
    Play_Skill = 13,
    Play_Gold = 14,
    Play_Gimmick = 15,
    Play_Supply = 16,
    Play_Supply_Merge = 17,
    Play_MagiStone = 18,
    Play_MagiStone_Merge = 19,
    Play_Victory = 20,
    Play_Failure = 21,
    Play_LinkPuzzle = 22,
    Camp = 30,
    Camp_Character = 31,
    Camp_Party = 32,
    Camp_Merge = 33,
    Camp_Retire = 34,
    Camp_MemberChange = 35,
    Camp_LvUp = 36,
    Shop = 40,
    Talent = 50,
    Talent_HeroSkill = 51,
    ShareApp = 60,
};

template <>
inline constexpr int enumLimit<TutorialStep> = 61;

class TutorialManager : public SingletonBase<TutorialManager> {
public:
    using TutorialStep = loam::TutorialStep;
    using ArrowDir = TutoUIPoint::ArrowDir;

    // The steps that end the opening lessons and the whole tutorial.
    static constexpr TutorialStep StartupTutorials = TutorialStep::Play_Victory;
    static constexpr TutorialStep EndTutorial = TutorialStep::ShareApp;

    bool IsDoneStep(TutorialStep step) const;
    bool CanDoneStep(TutorialStep step) const;
    // Does not test the prerequisites.
    void DoneStep(TutorialStep step);
    bool IsTutorialEnded() const { return IsDoneStep(EndTutorial); }
    // The main step to lead the player to next, or None.
    TutorialStep GetSuggestStep() const;

    // For a player whose configuration was lost: marks done, with one save, the steps that the player's tables prove
    // were passed, and gives those that were not done yet. Only what the tables show beyond doubt counts, so a lesson
    // may be shown again but no lesson is skipped that the player has not had.
    std::vector<TutorialStep> DoneStepsProvenBy(const PlayerTables& tables);

    // The act that a step's lesson asks for inside a popup, left unfinished when the popup closed before it was done:
    // the hand leads back to what opens the popup, and points into it again when it opens. Kept for this run of the
    // game only, and no step is marked done or undone by it.
    void SetActLeft(TutorialStep step, bool isLeft);
    bool IsActLeft(TutorialStep step) const { return m_LeftActs.contains(step); }

    // Keeps other lessons of the battle away until this step is done, or until the active scene has gone.
    void ReserveStep(TutorialStep step);
    bool IsReserveAnyStep() const;

    // Has the step's script played over the view. With no screen listening it completes at once.
    void ShowTutorial(UIView* view, TutorialStep step, Action onComplete) const;
    void ShowPointer(const Vec3& pos, ArrowDir arrowDir, const Vec3& offsetUI = {}) const;
    // The hand stays inside `rect`, in world units, unless that is empty. `handScale` shrinks a hand that must fit a
    // narrow room.
    void ShowFollowPointer(Object& target, ArrowDir arrowDir, const Vec3& offsetUI = {}, const Rect& rect = {},
                           float handScale = 1) const;
    // The offset that sets the fingertip of a hand pointing `arrowDir` at the target just outside its rectangle, in the
    // middle of the side that the hand comes from, so that the hand covers none of what it asks the player to tap.
    static Vec3 OffsetBeside(const Object& target, ArrowDir arrowDir);
    // The same, with the fingertip `beyond` that middle rather than just outside it: a screen's own offset from the
    // target's edge in place of its position.
    static Vec3 OffsetBeyond(const Object& target, ArrowDir arrowDir, const Vec3& beyond);
    void HidePointer() const { onHidePointer(); }
    void ShowMask(const Vec3& posFrame, const Vec3& posMask) const { onMask(posFrame, posMask); }
    void HideMask() const { onHideMask(); }

    // Each has one subscriber, the active screen, so bind them with Set.
    Event<const TutoUIPoint&> onPointer;
    Event<const TutoUIPoint&, Object&, const Rect&> onFollowPointer;
    Event<> onHidePointer;
    Event<UIView*, TutorialStep, Action> onShowTutorial;
    Event<const Vec3&, const Vec3&> onMask;
    Event<> onHideMask;

private:
    void OnInit() override;

    // In the order in which they were done. Saved numbers that name no step are kept.
    std::vector<int> m_DoneSteps;
    std::set<TutorialStep> m_LeftActs;
    // With the scene that each was reserved in.
    std::map<TutorialStep, Handle<Object>> m_ReserveSteps;
};

namespace TutorialManagerExtension {

inline bool IsDone(TutorialStep step) {
    return TutorialManager::Instance().IsDoneStep(step);
}
inline bool CanDone(TutorialStep step) {
    return TutorialManager::Instance().CanDoneStep(step);
}
inline void Done(TutorialStep step) {
    TutorialManager::Instance().DoneStep(step);
}
inline void Reserve(TutorialStep step) {
    TutorialManager::Instance().ReserveStep(step);
}

}  // namespace TutorialManagerExtension
}  // namespace loam
