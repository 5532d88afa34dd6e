// A clickable that shows its state and raises onClick one frame after a short blink. Locking or hiding it during the
// blink cancels the click. The looks are the material values "_Blink", "_Enable", "_Focus" and "_Close", set on every
// graphic of the button that has them, with "_CloseMute" where the button sets how far its closed look mutes; an
// AlphaGroup on the surface also fades while the button is not interactable.
#pragma once

#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIClickable.h"

namespace loam {

class UIButton : public UIClickable {
public:
    Label* Caption() const { return m_Caption; }
    Image* Icon() const { return m_Icon; }
    // The part that sinks while the button is pressed.
    Object* Surface() const { return m_Surface; }
    // Does nothing without a caption.
    void SetCaption(std::string text);

    bool IsInteractable() const { return m_Interactable; }
    void SetInteractable(bool isInteractable);
    // The closed look, in which the button still reacts.
    bool IsCloseFunction() const { return m_IsCloseFunction; }
    void SetCloseFunction(bool isClosed);
    float TimeBlink() const { return m_TimeBlink; }
    void SetTimeBlink(float seconds) { m_TimeBlink = seconds; }
    bool IsBlinking() const { return m_IsBlinking; }
    bool IsReactionNow() const override { return m_IsBlinking || UIClickable::IsReactionNow(); }
    // Returns to rest, which ends a press or a blink.
    void Redraw();

    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;

    LOAM_FIELDS(UIClickable, m_Caption, m_Icon, m_TimeBlink, m_IsCloseFunction, m_SpriteButtonDown, m_ButtonDownY,
                m_Surface, m_DisabledAlpha, m_CloseMute)

protected:
    void Enabled() override;
    void Disabled() override;

    virtual void StartBlink() {}
    virtual void UpdateBlink() {}
    virtual void EndBlink() {}
    virtual void ChangeEnable(bool isEnabled);
    virtual void ChangeFocus(bool isFocused);
    virtual void ChangeButtonDown();
    virtual void ChangeButtonUp();
    virtual void OnBackupButtonUp() {}

    // Records the resting look, the first time only.
    void BackupButtonUp();
    // Shows the sprite on the target graphic, when there is a sprite and that is an image.
    void ShowSprite(const Sprite* sprite);
    void SinkSurface(bool isDown);

    Handle<Label> m_Caption;
    Handle<Image> m_Icon;
    float m_TimeBlink = 0.1f;
    const Sprite* m_SpriteButtonDown = nullptr;

private:
    Routine WaitForBlink();
    Routine WaitForRelease();
    void StopBlinkLook();
    void FinishBlink();
    void SetLook(std::string_view name, bool isOn);

    bool m_IsCloseFunction = false;
    float m_ButtonDownY = 0;
    Handle<Object> m_Surface;
    float m_DisabledAlpha = 0.75f;
    // How far the closed look mutes the colours, from 0 to 1; below 0 the material's own.
    float m_CloseMute = -1;

    const Sprite* m_SpriteButtonUp = nullptr;
    Vec2 m_SurfaceDefPosition{0};
    RoutineHandle m_Blink, m_Release;
    bool m_IsBackuped = false;
    bool m_IsBlinking = false;
    // The blink's look ends a frame before the blink.
    bool m_HasBlinkLook = false;
};

}  // namespace loam
