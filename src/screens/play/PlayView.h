// The display over the battlefield and the board: the hero's life, the skill gauge, the counters with the icons that
// fly into them, and the banners of a stage's end. Counters are given running totals, so one whose icon could not fly
// catches up with the next.
#pragma once

#include <optional>

#include "framework/ui/UICaptionLabelPanel.h"
#include "framework/ui/UIEffector.h"
#include "framework/ui/UISoundButton.h"
#include "framework/ui/UIView.h"
#include "screens/play/TutorialMaskPanel.h"

namespace loam {

class PlayView : public UIBaseView {
public:
    // The item counter is used only when both are positive.
    void PreparePlay(int gimmickIconId, int gimmickNeedCount);

    // A loss flashes the screen, and goes on flashing while little life is left.
    void SetLifeGauge(float fill);
    void SetSkillPoint(int points, float time) { pnlSkillGauge->SetValue(points, time); }

    void SetCoinUIEffectFromPuzzle(const Vec3& posPuzzle, int gold);
    void SetDropItemUIEffectFromPuzzle(const Vec3& posPuzzle, int count);
    void SetDropItemUIEffectFromWorld(const Vec3& posWorld, int count);
    void SetGimmickIconUIEffectFromPuzzle(const Vec3& posPuzzle, int count);
    void SetSkillPointUIEffectFromPuzzle(const Vec3& posPuzzle, int points);

    void PauseState() { btnPause->SetVisible(false); }
    void ResumeState() { btnPause->SetVisible(true); }
    // Both are places on the board.
    void ShowTutorialMask(const Vec3& posFrame, const Vec3& posMask);
    void HideTutorialMask() { pnlTutoMask->Hide(); }
    // Where the board lies on the screen.
    Object& BoardArea() const { return *boardArea; }
    // The height, as a share of the screen's from its bottom, kept clear below the lowest edge of the counters and
    // buttons over the top of the field; none while none shows.
    std::optional<float> LowerEdgeOfCounters() const;
    // The hole over the block to be dragged, active while the mask shows.
    Object* TutorialMaskHole() const { return pnlTutoMask->Hole(); }

    // The banner stays until the action that `onShowResult` is given has been called.
    void ShowSuccess(std::function<void(Action)> onShowResult);
    // The banner stays for good.
    void PlayFailedDemo(Action onComplete);

    Event<> onShare, onPause;

    LOAM_FIELDS(UIBaseView, btnShare, btnPause, imgLife, imgLifeGauge, pnlSkillGauge, pnlGold, pnlChest, pnlGimmick,
                m_UIEffector, pnlTutoMask, boardArea, imgFillDamage, pnlVictory, effConfetti, effHalo, pnlFailed,
                m_CountersGap)

protected:
    void Started() override;

private:
    void SetPlayUIVisible(bool isVisible);
    void SetVictoryEffects(bool isOn);
    void PlayDamageFill(float fill);
    void StopDamageFill();
    void SetGimmickCount(int count);
    // Null while the pool's next icon is still flying.
    UIMoveIconEffect* TakeIcon(const Sprite* sprite);
    void FlyItem(const Sprite* sprite, float startScale, const Vec3& posUI, const UICaptionLabelPanel& counter,
                 Action onArrive);
    void SetDropItemUIEffect(const Vec3& posUI, int count);

    Handle<UISoundButton> btnShare, btnPause;
    Handle<Object> imgLife;
    Handle<Image> imgLifeGauge;
    Handle<GaugePanel> pnlSkillGauge;
    Handle<UICaptionLabelPanel> pnlGold, pnlChest, pnlGimmick;
    Handle<UIEffector> m_UIEffector;
    Handle<TutorialMaskPanel> pnlTutoMask;
    Handle<Object> boardArea;
    Handle<Image> imgFillDamage;
    Handle<UIAlphaPanel> pnlVictory, pnlFailed;
    Handle<Object> effConfetti, effHalo;
    // Kept between the counters and what rises below them, in the interface's units.
    float m_CountersGap = 0;

    bool m_UseGimmickCounter = false;
    int m_GimmickIconId = 0, m_GimmickNeedCount = 0;
    Tween m_SeqFillDamage, m_SeqBanner;
};

}  // namespace loam
