/*
 * Writes out a list of pages, one at a time. ShowTalk places and opens the window and passes the
 * pages to AppendTalk, which starts PlayTalk. PlayTalk cuts the page at m_IndexTalk to fit and
 * runs a tween that feeds Reveal and ends in OnRevealed. NextTalk, called by a tap or the
 * automatic turn, completes the page or moves the index on and returns to PlayTalk. Past the last
 * page PlayTalk locks the window and runs the end action.
 */
#include "screens/events/EventTalkPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Layout.h"
#include "framework/core/ResManager.h"
#include "framework/ui/UIHelpers.h"

namespace loam {

LOAM_REGISTER(EventTalkPopup);

namespace {

constexpr std::u32string_view SoundSkipCharas = U" \u3000\n\r";

}  // namespace

void EventTalkPopup::Created() {
    UIBasePopup::Created();
    pnlClickable->onClick.Add(*this, [this] {
        // While all is skipped NextTalk does not look at the lock, so taps are kept from it here.
        if (!m_IsSkipAll) NextTalk();
    });
}

void EventTalkPopup::ShowTalk(UIView* parent, std::vector<TalkInfo> talks, Action onEnd, Action onClose, bool isSkipAll,
                              bool isVAlignTop) {
    FinishHide();
    // Pivot and anchor share one edge, so the rest position is the distance from that edge, and a
    // window at the bottom keeps its lower edge when FitHeight shrinks it.
    const Vec2 anchor(0.5f, isVAlignTop ? 1 : 0);
    m_RestPosition = isVAlignTop ? m_PositionTop : m_PositionBottom;
    rtPanel->SetPivot(anchor);
    rtPanel->SetAnchors(anchor, anchor);
    PlaceSpeaker(isVAlignTop);
    Zoom(1);

    // `onClose` is used only when this call opens the window.
    if (!IsVisible()) ShowModal(parent, std::move(onClose));
    if (m_FaceActor) m_FaceActor->Hide();
    HideImage();
    AppendTalk(std::move(talks), std::move(onEnd), isSkipAll);
}

// Replaces the pages and the end action: pages still unread are dropped, and their `onEnd` does
// not run.
void EventTalkPopup::AppendTalk(std::vector<TalkInfo> talks, Action onEnd, bool isSkipAll) {
    m_IsSkipAll = isSkipAll;
    m_Talks = std::move(talks);
    m_OnEndTalk = std::move(onEnd);
    m_IndexTalk = 0;
    PlayTalk();
}

void EventTalkPopup::PlayTalk() {
    // Otherwise the last page's tween would go on revealing in this one, or a pending automatic
    // turn would turn it too early.
    m_SeqTalk.Kill();
    m_AutoTurn.Kill();
    if (m_IndexTalk >= m_Talks.size()) {
        // The lock and the exchange come before the call, because `onEnd` may bring new pages
        // through AppendTalk, which unlocks the window and stores an action of its own.
        Lock();
        if (const Action onEnd = std::exchange(m_OnEndTalk, {})) onEnd();
        return;
    }
    if (!IsFadeInNow()) Unlock();

    lblName->SetText(m_Talks[m_IndexTalk].name);
    pnlName->SetVisible(!lblName->Text().empty());
    // RebuildTalks measures the label's box next, so the layout must be up to date.
    Layout::Rebuild(GetObject());
    if (FaceActor* face = ShownFace()) face->PlayTalk();

    RebuildTalks();
    lblTalk->SetText(m_Talks[m_IndexTalk].talk);
    FitHeight();
    lblTalk->SetColor(m_Talks[m_IndexTalk].color);
    lblTalk->SetVisibleCharacters(0);
    m_LenVisibleWord = 0;
    m_MaxVisibleWord = lblTalk->CharacterCount();
    imgNext->SetEnabled(false);

    // A page of 40 characters takes 2 seconds.
    const float seconds = m_IsSkipAll ? 0 : static_cast<float>(m_MaxVisibleWord) * TimeTalkWord;
    m_SeqTalk = TweenValue(*this, 0, m_MaxVisibleWord, seconds, [this](int count) { Reveal(count); })
                    .SetEase(Ease::Linear)
                    .Unscaled()
                    .OnComplete([this] { OnRevealed(); });
}

// Cuts the present page into as many as the box needs at its full height.
void EventTalkPopup::RebuildTalks() {
    // Read once, before FitHeight has ever shrunk the panel. Each page is then cut at this height,
    // not at the one fitted to the page before.
    if (m_FullHeight <= 0) m_FullHeight = rtPanel->Size().y;
    rtPanel->SetSize({rtPanel->Size().x, m_FullHeight});
    const TalkInfo whole = m_Talks[m_IndexTalk];
    const auto parts = lblTalk->Paginate(whole.talk, lblTalk->GetObject().Size().y);
    if (parts.size() <= 1) return;
    // With 3 parts, 2 copies go in before the page, and the loop fills both and then the page
    // itself. m_IndexTalk thus stands at the first part, and all keep the name and colour.
    auto page = m_Talks.insert(m_Talks.begin() + static_cast<std::ptrdiff_t>(m_IndexTalk), parts.size() - 1, whole);
    for (const std::string& part : parts) (page++)->talk = part;
}

// At the bottom, shrinks the window to its page's lines and margins; the face, the name plate and the mark stand on its
// lower edge. At the top the face hangs within the full height, so that it does not rise over the window there.
void EventTalkPopup::FitHeight() {
    if (m_MinHeight <= 0 || m_IsSpeakerDropped) return;
    // Holds only while the panel has its full height, so RebuildTalks must run first. With a full
    // height of 300 and a label of 200 the margins are 100, and a text 90 high asks for 190.
    const float margins = m_FullHeight - lblTalk->GetObject().Size().y;
    const float height = std::clamp(lblTalk->PreferredSize().y + margins, m_MinHeight, m_FullHeight);
    rtPanel->SetSize({rtPanel->Size().x, std::ceil(height)});
    Layout::Rebuild(GetObject());
}

void EventTalkPopup::Reveal(int count) {
    lblTalk->SetVisibleCharacters(count);
    // Several tween steps can fall on one character, which sounds once. At the full count there is
    // no character left to look up.
    if (std::exchange(m_LenVisibleWord, count) == count || count >= lblTalk->CharacterCount()) return;
    if (SoundSkipCharas.find(lblTalk->Characters()[count]) == SoundSkipCharas.npos) AppRes::Play(m_SoundTalk);
}

void EventTalkPopup::OnRevealed() {
    if (FaceActor* face = ShownFace()) face->PlayIdle();
    // Ends IsTalking, so that NextTalk now turns the page instead of completing it.
    m_LenVisibleWord = m_MaxVisibleWord;
    imgNext->SetEnabled(true);
    if (m_IsSkipAll) m_AutoTurn = DelayedCall(*this, TimeTalkWord, [this] { NextTalk(); });
}

void EventTalkPopup::NextTalk() {
    if (!m_IsSkipAll) {
        if (IsLocked()) return;
        AppRes::Play(AppRes::Sound::Decide);
    }
    if (IsTalking()) return SkipTalk();
    onNext();
    ++m_IndexTalk;
    PlayTalk();
}

void EventTalkPopup::SkipAll() {
    // With the flag set first, a page still being written is completed and OnRevealed arranges its
    // turn. Further calls do nothing, as the pages already turn by themselves.
    if (!std::exchange(m_IsSkipAll, true)) NextTalk();
}

void EventTalkPopup::ShowImage(const EventAction& action) {
    if (!pnlEventImage) return;
    // Kept even while the picture stands aside, since SetImageAside(false) puts it back here.
    m_ImagePosition = action.position;
    PlaceImage();
    pnlEventImage->Show();
    if (const Sprite* sprite = ResManager::Instance().GetSysImage(action.name)) {
        pnlEventImage->SetIcon(sprite);
        pnlEventImage->Icon()->SetNativeSize();
    }
}

void EventTalkPopup::HideImage() {
    if (pnlEventImage) pnlEventImage->Hide();
}

void EventTalkPopup::SetImageAside(bool isAside) {
    m_IsImageAside = isAside;
    PlaceImage();
}

void EventTalkPopup::PlaceImage() {
    if (!pnlEventImage) return;
    Object& image = pnlEventImage->GetObject();
    image.SetLocalPosition(m_IsImageAside ? m_ImageAsidePosition : m_ImagePosition);
    const float scale = m_IsImageAside ? m_ImageAsideScale : 1;
    image.SetLocalScale({scale, scale, 1});
}

void EventTalkPopup::OnShowTransition(float t) {
    // `t` is the share of the transition still to go, so the window grows with 1 - t here and
    // shrinks with t in OnHideTransition.
    Zoom(Clamp01(1 - t));
}

void EventTalkPopup::OnShowed() {
    if (m_IsReserveShowActor && m_FaceActor) {
        m_FaceActor->Show();
        // The first page began while the face was hidden, so PlayTalk could not start it speaking.
        if (IsTalking()) m_FaceActor->PlayTalk();
    }
    UIBasePopup::OnShowed();
}

void EventTalkPopup::OnHideTransition(float t) {
    if (FaceActor* face = ShownFace()) face->Hide();
    HideImage();
    Zoom(Clamp01(t));
}

// Fades the window and scales it about the zoom point. Working from the rest position keeps a scale of 0 undoable.
void EventTalkPopup::Zoom(float amount) {
    SetAlpha(amount);
    rtPanel->SetLocalScale(Vec3(1));
    rtPanel->SetAnchoredPosition(m_RestPosition);
    if (m_ZoomPoints.empty() || amount == 1) return;
    ScaleAround(*rtPanel, rtPanel->Parent()->InverseTransformPoint(m_ZoomPoints[0]->Position()), {amount, amount, 1});
}

// The places laid out are those at the bottom.
void EventTalkPopup::PlaceSpeaker(bool isVAlignTop) {
    // The moves below are relative and would add up if made twice for the same side.
    if (std::exchange(m_IsSpeakerDropped, isVAlignTop) == isVAlignTop) return;
    const float sign = isVAlignTop ? -1 : 1;
    const auto move = [](Object& node, float y) { node.SetAnchoredPosition(node.AnchoredPosition() + Vec2(0, y)); };
    if (rtFace) move(*rtFace, sign * m_FaceDropTop);
    move(pnlName->GetObject(), sign * m_NameDropTop);
}

FaceActor* EventTalkPopup::ShownFace() const {
    return m_FaceActor && m_FaceActor->IsVisible() ? m_FaceActor.Get() : nullptr;
}

}  // namespace loam
