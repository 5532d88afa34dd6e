/*
 * Shows one guard's level, equipment, skills and model, and lets the owner carry out what the
 * buttons ask for. ShowCharaDetail stores the guard and the gold, then SetMemberStatus rebuilds
 * the skill cards and has RefreshStatus fill in the rest. Equipping and levelling go out as events
 * with a callback; when it reports a change, the page is filled again and m_DoneAction becomes
 * Modify, which the close handler receives. The tutorial hand is placed when the page has been
 * shown and again after either callback.
 */
#include "screens/home/roster/CharaDetailPopup.h"

#include "framework/core/AppText.h"
#include "framework/core/GameSettings.h"
#include "framework/core/ResManager.h"
#include "framework/ui/UIHelpers.h"
#include "framework/util/Extensions.h"
#include "gamestate/status/Member.h"
#include "screens/common/GuardLooks.h"
#include "screens/common/Lesson.h"

namespace loam {
namespace {

using AppRes::Str;

constexpr std::string_view IconKey_Plus = "ico_plus";
// From the point that the layout gives the hand on Level up.
constexpr Vec3 OffSetLvUp{0, 10, 0};

// A null item is an empty slot: it gets the plus icon and the given caption.
void ShowSlot(IconPanelButton& button, const DBMItem* item, Str emptyCaption) {
    const ResManager& resources = ResManager::Instance();
    if (item)
        button.SetIconInfo(resources.GetItemIcon(item->item_id));
    else
        button.UnsetIcon(resources.GetSysImage(IconKey_Plus));
    button.SetCaption(item ? AppText::GetStr(item->name_key) : AppRes::ToText(emptyCaption));
}

}  // namespace

LOAM_REGISTER(CharaDetailPopup);

void CharaDetailPopup::Started() {
    btnClose->onClick.Add(*this, [this] { tfGuardMount->SetModelVisible(false); });
    SetupClose(*this, btnClose, pnlClickable);
    btnEquipMain->onClick.Add(*this, [this] { OnClickEquipment(EquipSlot::EquipMain); });
    btnEquipSub->onClick.Add(*this, [this] { OnClickEquipment(EquipSlot::EquipSub); });
    btnEnhance->onClick.Add(*this, [this] { OnClickEnhance(); });
    btnRetire->onClick.Add(*this, [this] { OnClickRetire(); });
}

void CharaDetailPopup::ShowCharaDetail(UIView* parent, std::int64_t gold, std::shared_ptr<Member> member,
                                       bool canRetire, std::function<void(DoneAction)> onClose) {
    FinishHide();
    // Arms OnHideTransition to take the hand away once in this showing.
    m_HasLetHandGo = false;
    m_DoneAction = DoneAction::None;
    m_Member = std::move(member);
    m_Gold = gold;
    SetMemberStatus();
    // A guard that may not retire gets a closed button, which still takes clicks: OnClickRetire
    // answers them with the reason.
    btnRetire->SetCloseFunction(!canRetire);
    // Reads m_DoneAction at the close, not now, so changes made while the page is open are
    // reported.
    ShowModal(parent, [this, onClose = std::move(onClose)] { onClose(m_DoneAction); });
    tfGuardMount->SetGuardModel(*m_Member->mCharacter());
    tfGuardMount->SetGuardEquips(*m_Member);
}

void CharaDetailPopup::OnShowed() {
    UIBasePopup::OnShowed();
    SetTutorialDisplay();
}

// A hand at Level up or at the close, the only ones that point into this page, goes with it as it shrinks away, rather
// than stand over it out of place; what lies beneath points anew once the page is gone.
void CharaDetailPopup::OnHideTransition(float t) {
    // Only the first call of a hide takes the hand away. Later calls would remove one that another
    // view may have shown since.
    if (!std::exchange(m_HasLetHandGo, true)) TutorialManager::Instance().HidePointer();
    UIBasePopup::OnHideTransition(t);
}

// The cards come first: RefreshStatus ends in PreviewStatus, which goes through them to set their
// unlock state and must find the new ones.
void CharaDetailPopup::SetMemberStatus() {
    SetSkillCards();
    RefreshStatus();
}

void CharaDetailPopup::RefreshStatus() {
    if (!m_Member) return;
    const Member& member = *m_Member;
    const DBMCharacter& mChara = *member.mCharacter();
    pnlGuard->SetIconInfo(nullptr, member.tCharacter()->characterRarity());
    lblCharaName->SetText(AppText::GetStr(mChara.name_key));
    pnlInfo->SetLabel(AppText::GetStr(mChara.info_key));
    ShowKind(imgKindIcon, mChara);

    pnlExp->SetLabel(AppRes::ToNumber(member.tCharacter()->exp));
    imgGaugeExp->SetFillAmount(member.GetNextExpGaugeFill(0));
    imgLvUpBadge->GetObject().SetActive(member.CanLevelUp());
    // Gold equal to the cost is enough: at a cost of 500, 499 closes the button and 500 leaves it
    // open if CanLevelUp agrees. PointAtEnhance reads this state, so it also decides whether the
    // hand appears.
    btnEnhance->SetCloseFunction(!member.CanLevelUp() || m_Gold < member.GetLevelUpCost(1));

    ShowSlot(*btnEquipMain, member.EquipMain().get(), Str::msg_equip_weapon);
    ShowSlot(*btnEquipSub, member.EquipSub().get(), Str::msg_equip_armor);
    PreviewStatus(0);
}

void CharaDetailPopup::PreviewStatus(int previewLv) {
    if (!m_Member) return;
    const Member& member = *m_Member;
    // Zero or less stands for the guard's own level. For a guard at level 5, both 0 and 5 show the
    // plain status, while 8 shows the preview beside the current values, a level text from 5 to 8,
    // and the cards as they would be at level 8.
    const int level = previewLv > 0 ? previewLv : member.Level();
    std::string levelText = std::to_string(member.Level());
    if (level == member.Level()) {
        pnlStatus->SetStatus(member.Status());
    } else {
        levelText = StatusPanel::FormatLvToUp(levelText, std::to_string(level));
        pnlStatus->SetPreview(member.Status(), member.Preview(level));
    }
    lblLv->SetText(
        AppRes::ToFormat(Str::format_lv, AppRes::ToFormat(Str::format_val_max, levelText, member.MaxLevel())));
    for (SkillCardButton* card : m_SkillCardButtons) card->SetUnlock(level);
}

void CharaDetailPopup::SetSkillCards() {
    RemovePanels(m_SkillCardButtons);
    for (const SkillInfo& skill : m_Member->GetSkillInfos()) {
        SkillCardButton& card = AddPanel(*btnSkillCardBase, m_SkillCardButtons);
        card.SetSkillInfo(skill, m_Member->Level() >= skill.mCharaSkill->lv);
        // The handler keeps its own copy of the skill, as the list walked here need not outlast
        // this call.
        card.onClick.Add(*this, [this, &card, skill] { OnClickSkill(card, skill); });
    }
    scrSkills->ScrollToTop();
}

void CharaDetailPopup::OnClickSkill(const SkillCardButton& card, const SkillInfo& skill) {
    std::string text = skill.ToInfoText();
    // Asked at the click rather than when the card was made, since PreviewStatus may have changed
    // the card in between.
    if (card.IsCloseFunction()) {
        const std::string unlock = AppRes::ToFormat(Str::msg_unlock_skill, skill.mCharaSkill->lv);
        text = ToColor(unlock, GameSettings::Instance()->UIColorNG) + "\n\n" + text;
    }
    onShowHint(card.GetObject().Position(), text);
}

void CharaDetailPopup::OnClickEquipment(EquipSlot slot) {
    tfGuardMount->SetModelVisible(false);
    // The owner must call this back even when nothing was changed, or the model stays hidden and
    // the hand is not placed again.
    const auto onClose = [this](bool isModify) {
        if (isModify) {
            SetMemberStatus();
            tfGuardMount->SetGuardEquips(*m_Member);
            m_DoneAction = DoneAction::Modify;
        }
        tfGuardMount->SetModelVisible(true);
        SetTutorialDisplay();
    };
    onShowEquipment(m_Member->CharacterUId(), slot, Bind(*this, onClose));
}

void CharaDetailPopup::OnClickEnhance() {
    // The hand has been answered, and would cover the balloon; it comes back if the balloon is closed unused, also
    // when the balloon's lesson has been told by then, as what it asked for is still to do.
    const bool isTeaching = m_IsLvUpUnanswered || TutorialManagerExtension::CanDone(TutorialStep::Camp_LvUp);
    if (isTeaching) TutorialManager::Instance().HidePointer();
    const auto onEnhanced = [this, isTeaching](bool isModify, std::int64_t gold) {
        // The gold must be stored before SetMemberStatus, which weighs it against the next cost.
        if (isModify) {
            m_Gold = gold;
            m_DoneAction = DoneAction::Modify;
        }
        // Set before SetTutorialDisplay, which reads it through PointAtEnhance. Closing the
        // balloon unused during the lesson sets it, so the next click counts as teaching even if
        // CanDone has turned false; a level gained clears it and raises onLessonAnswered.
        m_IsLvUpUnanswered = isTeaching && !isModify;
        // Runs without a change too, as it ends in PreviewStatus(0) and so takes back any level
        // still being previewed.
        SetMemberStatus();
        SetTutorialDisplay();
        if (isTeaching && isModify) onLessonAnswered();
    };
    onCharaEnhance(m_Member->CharacterUId(), btnEnhance->GetObject().Position(), Bind(*this, onEnhanced));
}

void CharaDetailPopup::OnClickRetire() {
    if (btnRetire->IsCloseFunction())
        onShowHint(btnRetire->GetObject().Position(), AppRes::ToText(Str::msg_retire_limit_talk));
    else
        onCharaRetire(m_Member->CharacterUId());
}

void CharaDetailPopup::SetTutorialDisplay() {
    // The hand at Level up shows at once, while the guard's lesson is told as well: it stands clear of the talk, on the
    // button that the talk speaks of.
    PlayLesson(*this, TutorialStep::Camp_Character, [this] { PointAtEnhance(); });
    PointAtEnhance();
}

void CharaDetailPopup::PointAtEnhance() {
    // No hand at a button that the guard cannot use now. This relies on RefreshStatus having run
    // for the current guard and gold.
    if (btnEnhance->IsCloseFunction()) return;
    if (!m_IsLvUpUnanswered && !TutorialManagerExtension::CanDone(TutorialStep::Camp_LvUp)) return;
    TutorialManager::Instance().ShowFollowPointer(*tfLvUpPointer, TutoUIPoint::ArrowDir::Down, OffSetLvUp, {},
                                                  m_HandScale);
}

}  // namespace loam
