/*
 * Turns pointer events into a press, a blink and then the click, and shows these states through
 * material values, sprites and the sinking surface. A click that blinks keeps its reaction open
 * until FinishBlink ends it. Redraw is the common way back to rest when the button is enabled,
 * disabled or changes its state. BackupButtonUp has to record the resting look before the first
 * Redraw, which may put it back.
 */
#include "framework/ui/UIButton.h"

#include "engine/time/Time.h"

namespace loam {
namespace {

bool IsPointerPressed() {
    return !Input::Touches().empty() || Input::IsMouseDown();
}

// A button inside another keeps its own looks.
void SetBelow(const Object& object, std::string_view name, float value) {
    if (auto* graphic = object.Get<Graphic>()) graphic->GetMaterial().SetFloat(name, value);
    for (const auto& child : object.Children())
        if (!child->Get<UIButton>()) SetBelow(*child, name, value);
}

}  // namespace

LOAM_REGISTER(UIButton);

void UIButton::SetCaption(std::string text) {
    if (m_Caption) m_Caption->SetText(std::move(text));
}

void UIButton::SetInteractable(bool isInteractable) {
    if (isInteractable == m_Interactable) return;
    // Stores the new state first, because Redraw applies whatever m_Interactable holds.
    ChangeEnable(isInteractable);
    Redraw();
}

void UIButton::SetCloseFunction(bool isClosed) {
    if (isClosed == m_IsCloseFunction) return;
    m_IsCloseFunction = isClosed;
    Redraw();
}

void UIButton::Redraw() {
    EndKeepDown();
    FinishBlink();
    ChangeButtonUp();
    ChangeFocus(false);
    ChangeEnable(m_Interactable);
    if (m_CloseMute >= 0) SetBelow(GetObject(), "_CloseMute", m_CloseMute);
    SetLook("_Close", m_IsCloseFunction);
}

void UIButton::Enabled() {
    BackupButtonUp();
    Redraw();
}

void UIButton::Disabled() {
    // Redraw reaches into the children's graphics, so it is left out while the object is being
    // destroyed.
    if (!GetObject().IsBeingDestroyed()) Redraw();
}

void UIButton::OnPointerEnter(PointerEvent& event) {
    EndKeepDown();
    if (IsPointerPressed()) {
        // A press that slides onto the button presses it, but its release goes to where the press began.
        OnPointerDown(event);
        m_Release.Stop();
        m_Release = StartRoutine(WaitForRelease());
    }
    if (CanReaction()) ChangeFocus(true);
}

void UIButton::OnPointerExit(PointerEvent& event) {
    UIClickable::OnPointerExit(event);
    ChangeFocus(false);
    ChangeButtonUp();
}

void UIButton::OnPointerDown(PointerEvent& event) {
    UIClickable::OnPointerDown(event);
    if (CanReaction()) ChangeButtonDown();
}

void UIButton::OnPointerUp(PointerEvent& event) {
    UIClickable::OnPointerUp(event);
    ChangeButtonUp();
}

void UIButton::OnPointerClick(PointerEvent&) {
    if (!StartReaction()) return;
    // Without a blink the click is raised and the reaction ended at once, within this call.
    if (m_TimeBlink <= 0) {
        ActionClickEvent();
        EndReaction();
        return;
    }
    m_Blink.Stop();
    StopBlinkLook();
    m_Blink = StartRoutine(WaitForBlink());
}

Routine UIButton::WaitForRelease() {
    while (IsPointerPressed()) co_await NextFrame();
    // No release event comes here for a press that slid in, so one is made up, unless the press
    // has already ended.
    PointerEvent none;
    if (IsKeepDown()) OnPointerUp(none);
}

Routine UIButton::WaitForBlink() {
    m_IsBlinking = m_HasBlinkLook = true;
    SetLook("_Blink", true);
    StartBlink();
    // Counts real time, so the blink also runs while the game's time stands still; UpdateBlink
    // runs at least once when m_TimeBlink is above 0.
    for (const double until = Time::Real() + m_TimeBlink; Time::Real() < until;) {
        UpdateBlink();
        co_await NextFrame();
    }
    StopBlinkLook();
    co_await NextFrame();
    // m_IsBlinking is still true while the click's handlers run, so IsReactionNow holds for them.
    ActionClickEvent();
    FinishBlink();
}

void UIButton::StopBlinkLook() {
    // The exchange lets EndBlink run once for a started blink, though both the routine and
    // FinishBlink come through here.
    if (!std::exchange(m_HasBlinkLook, false)) return;
    EndBlink();
    SetLook("_Blink", false);
}

void UIButton::FinishBlink() {
    m_Blink.Stop();
    StopBlinkLook();
    m_IsBlinking = false;
    EndReaction();
}

void UIButton::ChangeEnable(bool isEnabled) {
    m_Interactable = isEnabled;
    SetLook("_Enable", isEnabled);
    if (auto* group = m_Surface ? m_Surface->Get<AlphaGroup>() : nullptr)
        group->SetAlpha(isEnabled ? 1 : m_DisabledAlpha);
}

void UIButton::ChangeFocus(bool isFocused) {
    SetLook("_Focus", isFocused);
}

void UIButton::ChangeButtonDown() {
    if (!m_SpriteButtonDown) return;
    ShowSprite(m_SpriteButtonDown);
    SinkSurface(true);
}

void UIButton::ChangeButtonUp() {
    // Without a pressed form the sprite never changes here, so one that the owner has set stays.
    if (!m_SpriteButtonDown) return;
    ShowSprite(m_SpriteButtonUp);
    SinkSurface(false);
}

void UIButton::BackupButtonUp() {
    // A later call could find the pressed sprite or the sunk surface and take it for the resting
    // look.
    if (std::exchange(m_IsBackuped, true)) return;
    if (const auto* image = dynamic_cast<Image*>(TargetGraphic())) m_SpriteButtonUp = image->GetSprite();
    if (m_Surface) m_SurfaceDefPosition = m_Surface->AnchoredPosition();
    OnBackupButtonUp();
}

void UIButton::ShowSprite(const Sprite* sprite) {
    if (auto* image = dynamic_cast<Image*>(TargetGraphic()); image && sprite) image->SetSprite(sprite);
}

void UIButton::SinkSurface(bool isDown) {
    // Works from the recorded position, so repeated presses do not sink it further: at rest at 20
    // with m_ButtonDownY 6, it stands at 14. Before the backup that position is still zero, and
    // the surface would jump there.
    if (m_Surface && m_IsBackuped)
        m_Surface->SetAnchoredPosition(m_SurfaceDefPosition - Vec2(0, isDown ? m_ButtonDownY : 0));
}

void UIButton::SetLook(std::string_view name, bool isOn) {
    SetBelow(GetObject(), name, isOn ? 1 : 0);
}

}  // namespace loam
