// Lets the player choose two equal guards. It is locked while ViewMergedCharacters plays the reveal, so a merge that
// is refused leaves it usable.
#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/ui/RecycledGrid.h"
#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UIControls.h"
#include "screens/common/CharacterButton.h"
#include "screens/common/Lesson.h"

namespace loam {

class CharaMergePopup : public UIBasePopup {
public:
    static constexpr float TimeFade = 0.5f, TimeMergedShow = 1;

    // Equal guards must be neighbours in the list.
    void ShowMerge(UIView* parent, const MemberList& characters, bool canMerge, Action onClose = {});
    void ViewMergedCharacters(const Member& merged, MemberList characters, bool canMerge, Action onComplete);

    // The uids of the guard that rises and of the one that leaves.
    Event<std::int64_t, std::int64_t> onMerge;
    Event<const Vec3&, const std::string&> onShowHint;

    LOAM_FIELDS(UIBasePopup, pnlMainChara, pnlSubChara, btnCharaBase, scrCharacters, lblNoMerge, effStars, pnlResult,
                pnlMerged, pnlClickable, btnClose, btnMerge, lblMaxLv, lblMergedMaxLv, lblChoose)

protected:
    void Started() override;
    void OnHideTransition(float t) override;

private:
    RecycledGrid& List();
    // After the merge's lesson, until the two guards are chosen: the hand at the first guard of the list, then at one
    // that the first choice can merge with.
    void PointAtChoice();
    void SetMergeCharacters(const MemberList& members, bool canMerge);
    void OnClickCharaButton(const CharacterButton& button);
    void OnClickMerge();
    // Makes the panels, the list's marks and the merge button agree with the two choices.
    void ShowChoices();
    void ShowEntry(CharacterButton& button, int index) const;

    Handle<IconPanel> pnlMainChara, pnlSubChara, pnlMerged;
    Handle<CharacterButton> btnCharaBase;
    Handle<UIScrollRect> scrCharacters;
    Handle<Label> lblNoMerge, lblMaxLv, lblMergedMaxLv, lblChoose;
    Handle<ParticleSystem> effStars;
    Handle<UIAlphaPanel> pnlResult;
    Handle<UIClickablePanel> pnlClickable;
    Handle<UISoundButton> btnClose, btnMerge;

    // The guards listed, which have an equal neighbour in the list given.
    MemberList m_Listed;
    // Whether the hand is this popup's.
    bool m_IsPointing = false;
    EntryPointer m_Hand;
    std::shared_ptr<Member> m_SelectedMain, m_SelectedSub;
    Tween m_SeqMerge;
};

}  // namespace loam
