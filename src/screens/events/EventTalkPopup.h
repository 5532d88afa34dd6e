// The talk window. It writes each page out character by character; a tap completes the page, and the next one turns
// it. After the last page it stays open and locked until it is given more or hidden. It runs in unscaled time.
#pragma once

#include "battle/stage/FaceActor.h"
#include "engine/tween/Tween.h"
#include "framework/core/AppAudio.h"
#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UICaptionLabelPanel.h"
#include "framework/ui/UIClickablePanel.h"
#include "screens/events/EventScript.h"

namespace loam {

class EventTalkPopup : public UIBasePopup {
public:
    static constexpr float TimeTalkWord = 0.05f;

    // `onEnd` runs when the last page has been read, at once when there is none; `onClose` when the window has hidden.
    void ShowTalk(UIView* parent, std::vector<TalkInfo> talks, Action onEnd, Action onClose, bool isSkipAll,
                  bool isVAlignTop);
    // New pages for the open window.
    void AppendTalk(std::vector<TalkInfo> talks, Action onEnd, bool isSkipAll);
    // From now on the face appears whenever the window has opened.
    void ShowActor() { m_IsReserveShowActor = true; }
    void ShowImage(const EventAction& action);
    void HideImage();
    // While skills are offered their cards fill the middle of the screen, where a lesson's picture stands: the picture
    // then stands lower and smaller, between the cards and a window at the bottom, until the offer is answered.
    void SetImageAside(bool isAside);

    // The window's box, at the top or the bottom of the screen.
    const Object& Panel() const { return *rtPanel; }
    bool IsTalking() const { return m_LenVisibleWord < m_MaxVisibleWord; }
    void NextTalk();
    void SkipTalk() { m_SeqTalk.Complete(); }
    // Pages show at once and turn by themselves, until the next ShowTalk or AppendTalk.
    void SkipAll();

    // A complete page is being turned.
    Event<> onNext;

    LOAM_FIELDS(UIBasePopup, pnlClickable, pnlName, lblName, lblTalk, imgNext, rtPanel, m_ZoomPoints, m_SoundTalk,
                m_FaceActor, rtFace, pnlEventImage, m_PositionBottom, m_PositionTop, m_FaceDropTop, m_NameDropTop,
                m_ImageAsidePosition, m_ImageAsideScale, m_MinHeight)

protected:
    void Created() override;
    void OnShowTransition(float t) override;
    void OnShowed() override;
    void OnHideTransition(float t) override;

private:
    void PlayTalk();
    void RebuildTalks();
    void FitHeight();
    void Reveal(int count);
    void OnRevealed();
    void Zoom(float amount);
    void PlaceSpeaker(bool isVAlignTop);
    void PlaceImage();
    FaceActor* ShownFace() const;

    Handle<UIClickablePanel> pnlClickable;
    Handle<UIPanel> pnlName;
    Handle<Label> lblName, lblTalk;
    Handle<Image> imgNext;
    Handle<Object> rtPanel;
    // The window grows from the first.
    std::vector<Handle<Object>> m_ZoomPoints;
    AppRes::Sound m_SoundTalk = AppRes::Sound::None;
    Handle<FaceActor> m_FaceActor;
    // The frame of the bust, which stands on the middle of its lower edge.
    Handle<Object> rtFace;
    Handle<UICaptionLabelPanel> pnlEventImage;
    // The picture's place and size from the middle of the screen while it stands aside.
    Vec3 m_ImageAsidePosition{24, -406, 0};
    float m_ImageAsideScale = 0.65f;
    // The place the lesson gave the picture.
    Vec3 m_ImagePosition{0};
    bool m_IsImageAside = false;
    // The window's place from the middle of the lower and of the upper edge.
    Vec2 m_PositionBottom{0, 20}, m_PositionTop{0, -80};
    // At the top of the screen the face would rise over the header: there it and the name plate stand so much lower,
    // and the face hangs out under the box's lower edge instead, with the plate over its foot.
    float m_FaceDropTop = 0, m_NameDropTop = 0;
    bool m_IsSpeakerDropped = false;
    // At the bottom the window is as tall as its page's lines, from this up to the height it is laid out with, so that
    // a short page covers less of what it talks over; 0 keeps the laid-out height.
    float m_MinHeight = 0, m_FullHeight = 0;

    std::vector<TalkInfo> m_Talks;
    size_t m_IndexTalk = 0;
    int m_LenVisibleWord = 0, m_MaxVisibleWord = 0;
    bool m_IsSkipAll = false;
    bool m_IsReserveShowActor = false;
    Action m_OnEndTalk;
    Tween m_SeqTalk, m_AutoTurn;
    // Where the window stands at its full size.
    Vec2 m_RestPosition{0};
};

}  // namespace loam
