#include "screens/home/roster/CharaMergePopup.h"

#include "framework/core/AppDef.h"
#include "framework/ui/ListWindow.h"
#include "framework/ui/UIHelpers.h"
#include "gamestate/models/CharacterModel.h"
#include "screens/common/GuardLooks.h"
#include "screens/common/Lesson.h"
#include "screens/common/StatusPanel.h"

namespace loam {
namespace {

constexpr float AlphaFlash = 1, TimeFlashIn = 0.08f, TimeFlashOut = 0.6f, ScaleFlashFrom = 0.4f, ScaleFlashTo = 2.2f;

// A merge leaves the level and so the stats as they were: what rises with the rarity is the highest level.
std::string MaxLevelGain(int rarity) {
    return AppRes::ToFormat(AppRes::Str::format_merge_max_lv,
                            StatusPanel::FormatLvToUp(AppRes::ToNumber(Member::GetMaxLevelByRarity(rarity)),
                                                      AppRes::ToNumber(Member::GetMaxLevelByRarity(rarity + 1))));
}

void ShowChoice(IconPanel& panel, const Member* choice) {
    if (choice)
        ShowPortrait(panel, *choice);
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
    // The hand asks for a merge only while two of the list can be merged: with none, the popup says so, and a hand
    // that waited at Merge for a merge that cannot be made would never go.
    const bool hasPair = CharacterModel::Instance().IsMergeable(characters);
    PlayLesson(*this, TutorialStep::Camp_Merge, [this, hasPair] {
        m_IsPointing = hasPair;
        PointAtChoice();
    });
    // Closed before the merge that its lesson asked for: the hand points into the list again, as the first time.
    if (TutorialManager::Instance().IsActLeft(TutorialStep::Camp_Merge) && hasPair) {
        TutorialManager::Instance().SetActLeft(TutorialStep::Camp_Merge, false);
        m_IsPointing = true;
        PointAtChoice();
    }
}

// The hand leaves with the popup, rather than linger over the camp.
void CharaMergePopup::OnHideTransition(float t) {
    m_Hand.Forget();
    if (std::exchange(m_IsPointing, false)) {
        TutorialManager::Instance().SetActLeft(TutorialStep::Camp_Merge, true);
        TutorialManager::Instance().HidePointer();
    }
    UIBasePopup::OnHideTransition(t);
}

void CharaMergePopup::PointAtChoice() {
    if (!m_IsPointing) return;
    int index = 0;
    if (m_SelectedMain) {
        const auto equal = std::ranges::find_if(m_Listed, [this](const std::shared_ptr<Member>& member) {
            return member != m_SelectedMain && m_SelectedMain->IsMergeable(member);
        });
        index = m_SelectedSub || equal == m_Listed.end() ? -1 : static_cast<int>(equal - m_Listed.begin());
    }
    if (index < 0) {
        m_IsPointing = false;
        m_Hand.Forget();
        return TutorialManager::Instance().HidePointer();
    }
    m_Hand.Point(index, [this](Object& cell) {
        // From above the list: beside the guard, the hand would lie over the next one. Smaller, to fit between the
        // list and the popup's hint of what to choose.
        constexpr float Smaller = 0.6f;
        using enum TutoUIPoint::ArrowDir;
        TutorialManager::Instance().ShowFollowPointer(cell, Down, TutorialManager::OffsetBeside(cell, Down),
                                                      m_Hand.RoomAbove(cell), Smaller);
    });
}

RecycledGrid& CharaMergePopup::List() {
    RecycledGrid& list = *scrCharacters->Content().Get<RecycledGrid>();
    if (!list.IsSetUp()) {
        list.Setup(
            [this]() -> Object& {
                CharacterButton& button = CreateFromTemplate(*btnCharaBase);
                button.onClick.Add(*this, [this, &button] { OnClickCharaButton(button); });
                return button.GetObject();
            },
            [this](Object& cell, int index) { ShowEntry(*cell.Get<CharacterButton>(), index); });
        m_Hand.Watch(*this, list);
    }
    return list;
}

void CharaMergePopup::SetMergeCharacters(const MemberList& members, bool canMerge) {
    m_SelectedMain = m_SelectedSub = nullptr;
    m_Listed.clear();
    for (size_t i = 0; i < members.size(); ++i) {
        const Member& member = *members[i];
        const bool hasEqual = (i > 0 && member.IsMergeable(members[i - 1])) ||
                              (i + 1 < members.size() && member.IsMergeable(members[i + 1]));
        if (member.CanMerge() && hasEqual) m_Listed.push_back(members[i]);
    }
    lblNoMerge->GetObject().SetActive(m_Listed.empty());
    btnMerge->SetCloseFunction(!canMerge);
    // The note on an empty list, with its example of a merge, takes the whole window.
    if (auto* window = scrCharacters->GetObject().GetInParents<ListWindow>())
        m_Listed.empty() ? window->ShowWhole() : window->Fit(static_cast<int>(m_Listed.size()));
    ShowChoices();
}

void CharaMergePopup::OnClickCharaButton(const CharacterButton& button) {
    // The cell shows another guard once the list has scrolled, so the choice is the guard and not the cell.
    const std::shared_ptr<Member>& tapped = button.member();
    if (!tapped) return;
    if (!m_SelectedMain) {
        m_SelectedMain = tapped;
    } else if (m_SelectedSub) {
        if (tapped == m_SelectedSub) m_SelectedSub = nullptr;
    } else if (tapped == m_SelectedMain) {
        m_SelectedMain = nullptr;
    } else if (m_SelectedMain->IsMergeable(tapped)) {
        m_SelectedSub = tapped;
    }
    ShowChoices();
    PointAtChoice();
}

void CharaMergePopup::ShowChoices() {
    ShowChoice(*pnlMainChara, m_SelectedMain.get());
    ShowChoice(*pnlSubChara, m_SelectedSub.get());
    lblMaxLv->GetObject().SetActive(m_SelectedMain != nullptr);
    if (m_SelectedMain) lblMaxLv->SetText(MaxLevelGain(m_SelectedMain->tCharacter()->rarity));
    List().SetCount(static_cast<int>(m_Listed.size()));
    btnMerge->SetVisible(m_SelectedSub != nullptr);
    // What to choose is said until both are chosen; the button then stands in its place.
    lblChoose->GetObject().SetActive(m_SelectedSub == nullptr);
}

void CharaMergePopup::ShowEntry(CharacterButton& button, int index) const {
    const std::shared_ptr<Member>& member = m_Listed.at(static_cast<size_t>(index));
    const bool isMain = member == m_SelectedMain;
    button.SetMember(member);
    button.SetBadgeVisible(isMain || member == m_SelectedSub);
    button.SetSelectLock(m_SelectedMain && !isMain && !m_SelectedMain->IsMergeable(member));
    if (isMain && m_SelectedSub) button.SetInteractable(false);
}

void CharaMergePopup::OnClickMerge() {
    if (btnMerge->IsCloseFunction()) {
        onShowHint(btnMerge->GetObject().Position(), AppRes::ToText(AppRes::Str::msg_merge_limit_talk));
    } else if (m_SelectedMain && m_SelectedSub) {
        onMerge(m_SelectedMain->CharacterUId(), m_SelectedSub->CharacterUId());
    }
}

void CharaMergePopup::ViewMergedCharacters(const Member& merged, MemberList characters, bool canMerge,
                                           Action onComplete) {
    Lock();
    effStars->GetObject().SetActive(true);
    effStars->Play();
    ShowPortrait(*pnlMerged, merged);
    lblMergedMaxLv->SetText(MaxLevelGain(merged.tCharacter()->rarity - 1));
    Object& result = pnlResult->GetObject();
    result.SetLocalScale(Vec3(0));
    pnlResult->SetAlpha(0);
    pnlResult->Show();

    // The merged guard comes with a chime and a flash, which fades as it settles.
    Image* flash = nullptr;
    if (Object* node = result.Find("imgFlash")) flash = node->Get<Image>();
    if (flash) flash->SetColor(AppDef::ColorInvisible);
    AppRes::Play(AppRes::Sound::Achieve);

    m_SeqMerge.Kill();
    m_SeqMerge = Sequence(*this)
                     .Append(TweenAlpha(*pnlResult, 1, TimeFade).SetEase(Ease::InExpo))
                     .Join(TweenScale(result, Vec3(1), TimeFade).SetEase(Ease::OutBack))
                     .AppendInterval(TimeMergedShow)
                     .Append(TweenScale(result, Vec3(0), TimeFade).SetEase(Ease::InBack));
    if (flash) {
        flash->GetObject().SetLocalScale(Vec3(ScaleFlashFrom));
        m_SeqMerge.Insert(TimeFade / 2, Sequence(*this)
                                            .Append(TweenAlpha(*flash, AlphaFlash, TimeFlashIn))
                                            .Append(TweenAlpha(*flash, 0, TimeFlashOut).SetEase(Ease::InQuad)));
        m_SeqMerge.Insert(
            TimeFade / 2,
            TweenScale(flash->GetObject(), Vec3(ScaleFlashTo), TimeFlashIn + TimeFlashOut).SetEase(Ease::OutQuart));
    }
    m_SeqMerge.Unscaled();
    m_SeqMerge.OnComplete([this, characters = std::move(characters), canMerge, onComplete = std::move(onComplete)] {
        onComplete();
        pnlResult->Hide();
        effStars->GetObject().SetActive(false);
        SetMergeCharacters(characters, canMerge);
        Unlock();
    });
}

}  // namespace loam
