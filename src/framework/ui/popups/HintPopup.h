// A speech balloon that points at a place on the screen and stays inside the popup's area. A tap anywhere closes it.
// The balloon's pivot is the middle of its lower edge.
#pragma once

#include <optional>
#include <vector>

#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIClickablePanel.h"

namespace loam {

// Marks a popup that floats over its parent without taking its place.
class IFloatingPopup {};

class HintPopup : public UIBasePopup, public IFloatingPopup {
public:
    void ShowHint(UIView* parent, const Vec3& posWorldUI, std::string hintText, Action onClose = {});
    void ShowHint(UIView* parent, const Vec3& posWorldUI, const Vec3& offsetUI, std::string hintText,
                  Action onClose = {});

    // A world position of the interface as a point of the popup's area, whose origin is its centre.
    Vec2 GetUIPos(const Vec3& posWorldUI) const;
    // Lays the balloon out for its present content first. It stands above the point; with no room there it is pulled
    // down into the area and the arrow is hidden. Where that would cover a control that stays in place, it hangs below
    // the point with an arrow that points up, or, with no clear room there either, takes the nearest clear place in the
    // area and points at nothing.
    void LayoutBalloon(Vec2 posUI, Vec2 offsetUI = Vec2(0));

    LOAM_FIELDS(UIBasePopup, rtAction, pnlPopupArea, lblMesasge, imgHintArrow, imgHintArrowUp)

protected:
    void Started() override { SetupEvent(); }
    virtual void SetupEvent();
    void OnShowTransition(float t) override;
    void OnHideTransition(float t) override;

    Handle<Object> rtAction;
    Handle<UIClickablePanel> pnlPopupArea;
    Handle<Label> lblMesasge;
    Handle<Image> imgHintArrow;
    // The arrow of a balloon that hangs below its point; without it the balloon never hangs.
    Handle<Image> imgHintArrowUp;

private:
    std::vector<Rect> ControlsToKeepFree(Vec2 posUI) const;
    void ShowGrown(float share);
};

}  // namespace loam
