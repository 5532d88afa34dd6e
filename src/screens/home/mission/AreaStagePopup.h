// An area's map of stages. A stage that can be played now is chosen by a tap; one that is cleared or still within reach
// gives a hint; any other does not react. The containers of the nodes and of the lines both fill the content, and nodes
// hang from its top.
#pragma once

#include <vector>

#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UIControls.h"
#include "screens/home/mission/StageNodeButton.h"

namespace loam {

class AreaStagePopup : public UIBasePopup {
public:
    // Does nothing for an area that does not exist.
    void ShowArea(UIView* parent, const AreaInfo& areaInfo, Action onClose = {});
    void SetStageRoute(const AreaInfo& areaInfo, bool isRefreshScroll);
    void SetTutorialDisplay();
    // The first node that can be played now, or null.
    StageNodeButton* PickupEnableNodeButton() const;

    // The area's id and the stage's number.
    Event<int, int> onSelectStage;
    Event<const Vec3&, const std::string&> onShowHint;

    LOAM_FIELDS(UIBasePopup, pnlClickable, btnClose, imgArea, lblAreaName, scrArea, btnStageNodeBase, imgLineBase,
                imgGround, props, m_NodeOrigin, m_NodeScale, m_NodeStray, m_Land)

protected:
    void Started() override;
    void OnShowed() override;
    void OnUnlockModal() override;

private:
    // The ground and the scenery of one area's map.
    struct Land {
        int areaId = 0;
        Color color;
        std::vector<const Sprite*> props;
        LOAM_RECORD_FIELDS(areaId, color, props)
    };

    void ShowLand(const DBMArea& area);
    // Where a stage's node stands on the map, in map units.
    Vec2 NodePosition(const DBTStage& stage) const;
    StageNodeButton& AddNode(const DBTStage& stage, bool isFocus, bool isReachable);
    void AddLine(const Object& from, const Object& to);
    void OnClickNode(const StageNodeButton& node);
    void PointAtNode();

    Handle<UIClickablePanel> pnlClickable;
    Handle<UISoundButton> btnClose;
    Handle<Image> imgArea, imgGround, imgLineBase;
    Handle<Object> props;
    Handle<Label> lblAreaName;
    Handle<UIScrollRect> scrArea;
    Handle<StageNodeButton> btnStageNodeBase;
    // Where the last stage lies, counted from the middle of the content's top edge, and the size of a map unit.
    Vec2 m_NodeOrigin{0}, m_NodeScale{1};
    // The share of a node's stray from its column that the map shows, so that neighbours on one level never come
    // close enough to touch, their rings and flags included, whichever way they stray.
    float m_NodeStray = 1;
    std::vector<Land> m_Land;

    AreaInfo m_AreaInfo;
    std::vector<Handle<StageNodeButton>> m_NodeButtons;
    std::vector<Handle<Object>> m_NodeLines;
};

}  // namespace loam
