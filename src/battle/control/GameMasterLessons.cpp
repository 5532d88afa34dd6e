// The lessons that the board starts. Only one runs at a time.
#include "battle/control/GameMaster.h"
#include "battle/puzzle/PuzzleField.h"
#include "gamestate/tutorial/TutorialManager.h"

namespace loam {

using enum TutorialStep;

// Caches whether one of these lessons is still open, so that merges can leave early once all are
// done. The lessons of OnStartTutorial are not in the list, because that method doesn't read the
// flag.
void GameMaster::ValidateTutorialInPlay() {
    constexpr std::array lessons{Play_Merge,   Play_LinkPuzzle,   Play_Gold,
                                 Play_Gimmick, Play_Supply_Merge, Play_MagiStone_Merge};
    m_IsExistTutorialInPlay = !std::ranges::all_of(lessons, TutorialManagerExtension::IsDone);
}

bool GameMaster::CanStartLesson() const {
    return !IsOver() && !TutorialManager::Instance().IsReserveAnyStep();
}

// True means that the step has started or is being held for later. Callers rely on false to try
// their next choice.
bool GameMaster::TryLesson(TutorialStep step, Action onDone) {
    if (!TutorialManagerExtension::CanDone(step)) return false;
    // A hero who is down has the offer of a continue over the board.
    if (m_Play.isOfferOpen || (m_Hero && !GetHero())) {
        // There is one slot, and the first lesson to arrive keeps it. Asking again for the same
        // step gives true but keeps the first onDone; another step gets false.
        if (!m_Play.heldLesson) m_Play.heldLesson = Play::HeldLesson{step, std::move(onDone)};
        return m_Play.heldLesson->step == step;
    }
    TutorialManagerExtension::Reserve(step);
    // While this count is above zero, OnFullChargeSkill raises no offer, so a lesson and an offer
    // don't overlap.
    ++m_Play.runningLessons;
    onTutorialStep(step, Bind(*this, [this, step, onDone = std::move(onDone)] {
                       TutorialManagerExtension::Done(step);
                       ValidateTutorialInPlay();
                       // The count must drop before OnFullChargeSkill below, which would otherwise
                       // turn back.
                       --m_Play.runningLessons;
                       // A collected stage may have been won while the lesson was on the screen.
                       if (m_Play.isCompleted && !m_Play.isFailed) return ReportCompletion();
                       if (onDone) onDone();
                       // A gauge that filled while the lesson talked.
                       OnFullChargeSkill();
                   }));
    return true;
}

void GameMaster::TellHeldLesson() {
    // The slot is emptied before the retry, since TryLesson may have to hold the same lesson
    // again. If no lesson can start now, the held one is dropped.
    auto held = std::exchange(m_Play.heldLesson, std::nullopt);
    if (held && CanStartLesson()) TryLesson(held->step, std::move(held->onDone));
}

void GameMaster::OnStartTutorial() {
    if (!CanStartLesson()) return;
    // Runs when the first lesson ends: it masks the two cells to be merged and locks the board.
    // OnMergeBlock lifts both again.
    const auto askForFirstMerge = [this] {
        TutorialManager::Instance().ShowMask(m_PuzzleField->GetBlockPosition(1, 2),
                                             m_PuzzleField->GetBlockPosition(1, 3));
        m_PuzzleField->SetTutorialLock(true);
    };
    // At most one lesson starts here; each later one gets its chance when those before it can't be
    // done.
    if (TryLesson(Play_HowTo, askForFirstMerge)) return;
    if (m_AreaStage->IsGimmickStage() && TryLesson(Play_Supply)) return;
    if (m_LastGimmickType == GimmickType::Attack) TryLesson(Play_MagiStone);
}

void GameMaster::OnMergeBlock(PuzzleBlock& block) {
    if (!m_IsExistTutorialInPlay || !CanStartLesson()) return;
    if (block.Type() == BlockType::Gold) {
        TryLesson(Play_Gold);
    } else if (block.Type() == BlockType::Gimmick) {
        if (!TryLesson(Play_Supply_Merge)) TryLesson(Play_MagiStone_Merge);
    } else if (TutorialManagerExtension::CanDone(Play_Merge)) {
        // The lock and the mask go before the lesson is tried, so the board is freed even if
        // TryLesson has to hold it.
        m_PuzzleField->SetTutorialLock(false);
        TutorialManager::Instance().HideMask();
        TryLesson(Play_Merge);
    } else {
        TryLesson(Play_LinkPuzzle);
    }
}

void GameMaster::OnPlainGimmickEffect() {
    if (m_IsExistTutorialInPlay && CanStartLesson()) TryLesson(Play_Gimmick);
}

}  // namespace loam
