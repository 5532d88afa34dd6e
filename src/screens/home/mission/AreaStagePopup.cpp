/*
 * Draws an area's stages as a scrollable graph of nodes and lines, and answers a tap with either a
 * choice or a hint. ShowArea opens the popup, dresses the land and hands the area to
 * SetStageRoute, which builds the route from nothing and can be called again to refresh it. The
 * close look that a node gets when it is built later decides how its tap is answered and which
 * node the tutorial hand points at.
 */
#include "screens/home/mission/AreaStagePopup.h"

#include <cmath>
#include <map>

#include "framework/core/AppText.h"
#include "framework/core/GameSettings.h"
#include "framework/core/ResManager.h"
#include "framework/ui/UIHelpers.h"
#include "framework/util/Extensions.h"
#include "screens/common/Lesson.h"
#include "screens/common/LinkLine.h"

namespace loam {
namespace {

using namespace TutorialManagerExtension;

// The open stages and all that lie beyond them. A link always leads to a higher number.
std::set<int> ReachableFrom(std::set<int> stages, const std::vector<DBTStageLink>& links) {
    // One pass is enough only because the links are sorted: with 1 open and links 1 to 2 and 2 to
    // 4, stage 2 is in the set before the link that leaves it is looked at. In another order 4
    // could be missed.
    for (const DBTStageLink& link : SortedBy(links, &DBTStageLink::from_no))
        if (stages.contains(link.from_no)) stages.insert(link.to_no);
    return stages;
}

}  // namespace

LOAM_REGISTER(AreaStagePopup);

void AreaStagePopup::Started() {
    SetupClose(*this, btnClose, pnlClickable);
}

void AreaStagePopup::ShowArea(UIView* parent, const AreaInfo& areaInfo, Action onClose) {
    if (!areaInfo.mArea) return;
    ShowModal(parent, std::move(onClose));
    ShowLand(*areaInfo.mArea);
    SetStageRoute(areaInfo, true);
}

void AreaStagePopup::ShowLand(const DBMArea& area) {
    imgArea->SetSprite(ResManager::Instance().GetAreaThumbnail(area.area_id));
    lblAreaName->SetText(AppText::GetStr(area.name_key));

    const auto found = std::ranges::find(m_Land, area.area_id, &Land::areaId);
    // An area with no land of its own borrows the first one, so m_Land must hold at least one
    // entry; at(0) throws on an empty list.
    const Land& land = found == m_Land.end() ? m_Land.at(0) : *found;
    imgGround->SetColor(land.color);
    size_t next = 0;
    // The sprites are dealt out in turn and start over when they run out: with 3 of them, the
    // fourth image gets the first again. The land must list at least one.
    for (Image* prop : props->GetAllInChildren<Image>()) prop->SetSprite(land.props[next++ % land.props.size()]);
}

void AreaStagePopup::SetStageRoute(const AreaInfo& areaInfo, bool isRefreshScroll) {
    m_AreaInfo = areaInfo;
    RemovePanels(m_NodeButtons);
    for (Object* line : std::exchange(m_NodeLines, {})) line->Destroy();

    const DBTArea area = areaInfo.tArea ? *areaInfo.tArea : DBTArea();
    const std::set<int> open = area.GetUnlockedStageNos();
    const std::set<int> reachable = ReachableFrom(open, area.links);
    // Taken off each node's y, so that the last stage lands on m_NodeOrigin and lower ones hang
    // beneath it. With a scale of 100 and a last y of 5 the shift is 500, and a stage at y 0 lies
    // 500 below the origin.
    const float shift = area.stages.empty() ? 0 : area.stages.back().y * m_NodeScale.y;
    Object& content = scrArea->Content();
    // The origin's y is counted twice to leave the same margin at both ends: a shift of 500 and an
    // origin at -80 give a height of 660.
    content.SetSize({content.Size().x, shift - 2 * m_NodeOrigin.y});

    std::map<int, const Object*> nodes;
    const Object* scrollTarget = nullptr;
    for (const DBTStage& stage : area.stages) {
        Object& node = AddNode(stage, open.contains(stage.no), reachable.contains(stage.no)).GetObject();
        node.SetAnchoredPosition(NodePosition(stage) * m_NodeScale + m_NodeOrigin - Vec2(0, shift));
        nodes[stage.no] = &node;
        // Later open stages replace earlier ones, so the view goes to the last open stage in the
        // list.
        if (open.contains(stage.no)) scrollTarget = &node;
    }
    // Lines read the positions of their nodes, so they come after all nodes are placed. A link to
    // a stage that is not in the list is skipped, as there would be no node to read.
    for (const DBTStageLink& link : area.links)
        if (nodes.contains(link.from_no) && nodes.contains(link.to_no))
            AddLine(*nodes[link.from_no], *nodes[link.to_no]);

    if (!isRefreshScroll) return;
    if (scrollTarget)
        scrArea->ScrollToTarget(content.InverseTransformPoint(scrollTarget->Position()));
    else
        scrArea->ScrollToBottom();
}

// A node strays far less than half a unit from its column, so its column is the nearest whole number.
Vec2 AreaStagePopup::NodePosition(const DBTStage& stage) const {
    // With m_NodeStray at 0.5, an x of 2.2 becomes 2 + 0.2 * 0.5 = 2.1.
    const float column = std::round(stage.x);
    return {column + (stage.x - column) * m_NodeStray, stage.y};
}

StageNodeButton& AreaStagePopup::AddNode(const DBTStage& stage, bool isFocus, bool isReachable) {
    StageNodeButton& node = AddPanel(*btnStageNodeBase, m_NodeButtons);
    node.SetStage(stage, m_AreaInfo);
    node.SetCloseFunction(!isFocus);
    node.SetFocus(isFocus);
    node.onClick.Add(*this, [this, &node] { OnClickNode(node); });
    if (!isFocus) {
        const GameSettings& settings = *GameSettings::Instance();
        node.SetInteractable(stage.stars > 0 || isReachable);
        node.Icon()->SetColor(node.IsInteractable() ? settings.UIColorOK : settings.UIColorLocked);
    }
    return node;
}

void AreaStagePopup::AddLine(const Object& from, const Object& to) {
    Vec2 start = from.LocalPosition(), end = to.LocalPosition();
    // Puts the ends in one order whichever way the link runs: the lower one first within a column,
    // otherwise the left one.
    if (IsSameColumn(start, end) ? end.y < start.y : end.x < start.x) std::swap(start, end);
    m_NodeLines.push_back(&CreateLinkLine(*imgLineBase, start, end).GetObject());
}

void AreaStagePopup::OnClickNode(const StageNodeButton& node) {
    if (node.IsCloseFunction())
        onShowHint(node.GetObject().Position(), node.GetHintText());
    else
        onSelectStage(m_AreaInfo.mArea->area_id, node.stage().no);
}

StageNodeButton* AreaStagePopup::PickupEnableNodeButton() const {
    const auto found = std::ranges::find(m_NodeButtons, false, &StageNodeButton::IsCloseFunction);
    return found == m_NodeButtons.end() ? nullptr : found->Get();
}

void AreaStagePopup::OnShowed() {
    UIBasePopup::OnShowed();
    SetTutorialDisplay();
}

void AreaStagePopup::OnUnlockModal() {
    // Nothing happens here until the Mission_Tree step is done, so an unlock does not start that
    // lesson itself.
    if (IsDone(TutorialStep::Mission_Tree)) SetTutorialDisplay();
}

void AreaStagePopup::SetTutorialDisplay() {
    // A lesson that plays brings the hand through its callback. Otherwise the hand comes only
    // while the suggested step lies from Mission_Party to Play_Victory, both included, which
    // relies on the order of the enum.
    if (PlayLesson(*this, TutorialStep::Mission_Tree, [this] { PointAtNode(); })) return;
    const TutorialStep suggested = TutorialManager::Instance().GetSuggestStep();
    if (suggested >= TutorialStep::Mission_Party && suggested <= TutorialStep::Play_Victory) PointAtNode();
}

void AreaStagePopup::PointAtNode() {
    using enum TutoUIPoint::ArrowDir;
    // From below, where the route begins: beside the node, the hand would lie over the next node of its row.
    if (const StageNodeButton* node = PickupEnableNodeButton())
        TutorialManager::Instance().ShowFollowPointer(node->GetObject(), Up,
                                                      TutorialManager::OffsetBeside(node->GetObject(), Up),
                                                      scrArea->Viewport().WorldRect());
}

}  // namespace loam
