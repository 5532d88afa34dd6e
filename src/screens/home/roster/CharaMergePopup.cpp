#include "screens/home/roster/CharaMergePopup.h"

#include "framework/ui/UIHelpers.h"
#include "screens/common/GuardLooks.h"
#include "screens/common/Lesson.h"

namespace loam {
namespace {

void ShowChoice(IconPanel& panel, const CharacterButton* choice) {
    if (choice)
        ShowPortrait(panel, *choice->member());
    else
        panel.UnsetIconInfo();
}

}  // namespace

LOAM_REGISTER(CharaMergePopup);

void CharaMergePopup::Started() {
    SetupClose(*this, btnClose, pnlClickable);
    btnMerge->onClick.Add(*this, [this] { OnClickMerge(); });
}

void CharaMergePopup::ShowMerge(UIView* parent, const MemberList& characters, bool canMerge, Action onClose) {
    ShowModal(parent, std::move(onClose));
    SetMergeCharacters(characters, canMerge);
    scrCharacters->ScrollToTop();
    PlayLesson(*this, TutorialStep::Camp_Merge);
}

void CharaMergePopup::SetMergeCharacters(const MemberList& members, bool canMerge) {
    m_SelectedMain = m_SelectedSub = nullptr;
    RemovePanels(m_CharaButtons);
    for (size_t i = 0; i < members.size(); ++i) {
        const Member& member = *members[i];
        const bool hasEqual = (i > 0 && member.IsMergeable(members[i - 1])) ||
                              (i + 1 < members.size() && member.IsMergeable(members[i + 1]));
        if (!member.CanMerge() || !hasEqual) continue;
        CharacterButton& button = AddPanel(*btnCharaBase, m_CharaButtons);
        button.SetMember(members[i]);
        button.onClick.Add(*this, [this, &button] { OnClickCharaButton(button); });
    }
    lblNoMerge->GetObject().SetActive(m_CharaButtons.empty());
    btnMerge->SetCloseFunction(!canMerge);
    ShowChoices();
}

void CharaMergePopup::OnClickCharaButton(CharacterButton& button) {
    if (!m_SelectedMain) {
        m_SelectedMain = &button;
    } else if (m_SelectedSub) {
        if (&button == m_SelectedSub) m_SelectedSub = nullptr;
    } else if (&button == m_SelectedMain) {
        m_SelectedMain = nullptr;
    } else if (m_SelectedMain->member()->IsMergeable(button.member())) {
        m_SelectedSub = &button;
    }
    ShowChoices();
}

void CharaMergePopup::ShowChoices() {
    ShowChoice(*pnlMainChara, m_SelectedMain);
    ShowChoice(*pnlSubChara, m_SelectedSub);
    for (CharacterButton* button : m_CharaButtons) {
        const bool isMain = button == m_SelectedMain;
        button->SetBadgeVisible(isMain || button == m_SelectedSub);
        button->SetSelectLock(m_SelectedMain && !isMain && !m_SelectedMain->member()->IsMergeable(button->member()));
    }
    if (m_SelectedSub) m_SelectedMain->SetInteractable(false);
    btnMerge->SetVisible(m_SelectedSub);
}

void CharaMergePopup::OnClickMerge() {
    if (btnMerge->IsCloseFunction()) {
        onShowHint(btnMerge->GetObject().Position(), AppRes::ToText(AppRes::Str::msg_merge_limit_talk));
    } else if (m_SelectedMain && m_SelectedSub) {
        onMerge(m_SelectedMain->member()->CharacterUId(), m_SelectedSub->member()->CharacterUId());
    }
}

void CharaMergePopup::ViewMergedCharacters(const Member& merged, MemberList characters, bool canMerge,
                                           Action onComplete) {
    Lock();
    effStars->GetObject().SetActive(true);
    effStars->Play();
    ShowPortrait(*pnlMerged, merged);
    Object& result = pnlResult->GetObject();
    result.SetLocalScale(Vec3(0));
    pnlResult->SetAlpha(0);
    pnlResult->Show();

    m_SeqMerge.Kill();
    m_SeqMerge = Sequence(*this)
                     .Append(TweenAlpha(*pnlResult, 1, TimeFade).SetEase(Ease::InExpo))
                     .Join(TweenScale(result, Vec3(1), TimeFade).SetEase(Ease::OutBack))
                     .AppendInterval(TimeMergedShow)
                     .Append(TweenScale(result, Vec3(0), TimeFade).SetEase(Ease::InBack))
                     .Unscaled();
    m_SeqMerge.OnComplete([this, characters = std::move(characters), canMerge, onComplete = std::move(onComplete)] {
        onComplete();
        pnlResult->Hide();
        effStars->GetObject().SetActive(false);
        SetMergeCharacters(characters, canMerge);
        Unlock();
    });
}

}  // namespace loam
