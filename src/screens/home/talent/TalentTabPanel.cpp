/*
 * Builds the talent tree inside a scroll view and turns taps on it into events. SetTalentTree
 * makes the buttons first, then the lines between them, and last hands over to RefreshTalentPart,
 * which fills in the states and fits the captions. From then on the buttons hold the talents'
 * state: taps, the tutorial hand and the first-unlock check read it back from them through the
 * node map. Scrolling comes last, as it measures the finished captions.
 */
#include "screens/home/talent/TalentTabPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Layout.h"
#include "gamestate/tutorial/TutorialManager.h"
#include "screens/common/LinkLine.h"

namespace loam {

LOAM_REGISTER(TalentTabPanel);

void TalentTabPanel::Started() {
    // Passed by reference, so handlers added to the event after this still hear the click.
    btnHeroSkill->onClick.Add(*this, std::cref(onShowHeroSkill));
}

void TalentTabPanel::SetTalentTree(const std::vector<TalentInfo>& nodeInfos, bool isRefreshScroll) {
    // The map is emptied before its objects are destroyed, so it holds no entry for a node that is
    // going away.
    for (const auto& [talentId, node] : std::exchange(m_KVNodes, {})) {
        node.button->GetObject().Destroy();
        if (node.line) node.line->GetObject().Destroy();
    }

    // Lowers the whole grid so that the last talent lands on the origin. With a step of 100, an
    // origin of -60 and the last talent in row 4, the shift is 400: row 4 lies at -60, row 0 at
    // -460, and the height of 520 leaves 60 below as above.
    const float shift = nodeInfos.empty() ? 0 : nodeInfos.back().mTalent->pos().y * m_NodeShift.y;
    Object& content = scrTalent->Content();
    content.SetSizeDelta({content.SizeDelta().x, shift - 2 * m_NodeOrigin.y});

    const Object* target = nullptr;
    for (const TalentInfo& info : nodeInfos) {
        TalentNodeButton& button = CreateFromTemplate(info.IsSkillType() ? *btnSkillNodeBase : *btnTalentNodeBase);
        button.GetObject().SetName("talent" + std::to_string(info.TalentId()));
        button.GetObject().SetAnchoredPosition(info.mTalent->pos() * m_NodeShift + m_NodeOrigin - Vec2(0, shift));
        button.onClick.Add(*this, [this, &button] { OnClickNode(button); });
        m_KVNodes[info.TalentId()].button = &button;
        // Overwritten on each match, so the last reachable talent in list order wins.
        if (info.CanUnlock()) target = &button.GetObject();
    }
    // A second pass, because a line needs both of its buttons and the list may name a talent
    // before the one it requires. If the required id has no node, no line is drawn.
    for (const TalentInfo& info : nodeInfos) {
        Node& node = m_KVNodes.at(info.TalentId());
        if (const auto before = m_KVNodes.find(info.UnlockId()); before != m_KVNodes.end())
            node.line = &AddConnectLine(before->second.button->GetObject(), node.button->GetObject());
    }
    // The new buttons know no talent until this call, and the scrolling below reads their
    // captions.
    RefreshTalentPart(nodeInfos);

    if (!isRefreshScroll) return;
    if (target) {
        scrTalent->ScrollToTarget(target->LocalPosition());
        ShowCaptionAtBottomEdge();
    } else {
        // The tree grows upward, so its first talents are at the bottom.
        scrTalent->ScrollToBottom();
    }
}

// The target stays near the middle of the view, moved by less than a caption's height at most.
void TalentTabPanel::ShowCaptionAtBottomEdge() {
    // Between a caption's letters and the view's edge.
    constexpr float Gap = 6;
    Object& viewport = scrTalent->Viewport();
    Object& content = scrTalent->Content();
    Layout::Rebuild(content);
    const float edge = viewport.LocalRect().min.y;
    float lift = 0;
    for (const auto& [id, node] : m_KVNodes) {
        const Label* caption = node.button->Caption();
        // The page itself may be hidden: the home sets the tree before it is shown.
        if (!caption || !caption->GetObject().IsActive() || !node.button->GetObject().IsActive()) continue;
        // The letters' rectangle is carried through world space into the viewport's, where the
        // edge is known. Only a caption that straddles the edge counts, and the deepest cut
        // decides: with the edge at -300 and letters from -310 to -290, the lift is 10 + 6 = 16.
        const Rect text = caption->TextRect();
        const Object& box = caption->GetObject();
        const float low = viewport.InverseTransformPoint(box.TransformPoint(Vec3(text.min, 0))).y;
        const float high = viewport.InverseTransformPoint(box.TransformPoint(Vec3(text.Max(), 0))).y;
        if (low < edge && high > edge) lift = std::max(lift, edge - low + Gap);
    }
    // How far the content can move. When it fits the view there is nothing to scroll, and the
    // division below would have no valid divisor.
    const float travel = content.Size().y * content.LocalScale().y - viewport.Size().y;
    if (lift <= 0 || travel <= 0) return;
    // Position 1 is the top and 0 the bottom, so subtracting moves the tree up. A lift of 16 over
    // a travel of 400 takes 0.5 to 0.46.
    scrTalent->SetNormalizedPosition(1, Clamp01(scrTalent->NormalizedPosition().y - lift / travel));
}

void TalentTabPanel::RefreshTalentPart(const std::vector<TalentInfo>& talentInfos) {
    for (const TalentInfo& info : talentInfos) {
        const auto found = m_KVNodes.find(info.TalentId());
        // Talents without a node are passed over, so the list may be any part of the tree.
        if (found == m_KVNodes.end()) continue;
        const Node& node = found->second;
        node.button->SetTalentInfo(info);
        if (node.line && info.CanUnlock()) node.line->SetColor(m_OpenLineColor);
    }
    // Must follow the whole loop: SetTalentInfo has reset the widths, and the room beside a
    // caption depends on its neighbours' new texts.
    FitCaptions();
}

void TalentTabPanel::FitCaptions() {
    // Between one caption's letters and the next.
    constexpr float Gap = 8;
    const Rect bounds = scrTalent->Content().LocalRect();
    for (const auto& [id, node] : m_KVNodes) {
        Label* caption = node.button->Caption();
        // A caption whose text neither overflows nor had to shrink keeps its column width.
        if (!caption || (!caption->IsOverflowing() && caption->FittedFontSize() >= caption->FontSize())) continue;
        const Vec3 at = node.button->GetObject().LocalPosition();
        // The room on either side begins as the distance to the board's edge, and neighbours then
        // narrow it.
        float left = at.x - bounds.min.x, right = bounds.Max().x - at.x;
        for (const auto& [otherId, other] : m_KVNodes) {
            const Vec3 there = other.button->GetObject().LocalPosition();
            const Label* beside = other.button->Caption();
            // Nodes whose heights differ by more than 1 are on another row.
            if (otherId == id || !beside || std::abs(there.y - at.y) > 1) continue;
            // Half of the neighbour's text reaches toward this caption. At 160 apart, with a text
            // 60 wide, 160 - 30 - 8 leaves 122.
            const float room = std::abs(there.x - at.x) - beside->TextRect().size.x / 2 - Gap;
            (there.x < at.x ? left : right) = std::min(there.x < at.x ? left : right, room);
        }
        Object& box = caption->GetObject();
        // The narrower side counts twice, as the box must stay centred on its node: 122 and 90
        // give 180.
        const float width = 2 * std::min(left, right);
        if (width > box.LocalRect().size.x) box.SetSize({width, box.LocalRect().size.y});
    }
}

// From edge to facing edge, whichever node is the one required: within a column a line rises from the lower node's
// top, else it runs from the left node's right edge, and it turns from where it starts.
Image& TalentTabPanel::AddConnectLine(const Object& from, const Object& to) {
    const int axis = IsSameColumn(Vec2(from.Position()), Vec2(to.Position())) ? 1 : 0;
    const bool isFromFirst = axis == 1 ? from.Position().y <= to.Position().y : from.Position().x < to.Position().x;
    const Object &first = isFromFirst ? from : to, &second = isFromFirst ? to : from;
    Vec2 start = first.LocalPosition(), end = second.LocalPosition();
    // For two nodes 40 high in one column, centred at 0 and 100, the line runs from 20 to 80.
    start[axis] += first.Size()[axis] / 2;
    end[axis] -= second.Size()[axis] / 2;
    return CreateLinkLine(*imgLineBase, start, end);
}

void TalentTabPanel::PointAtNextTalent() {
    // The map is ordered by id, so the hand goes to the lowest id that qualifies.
    for (const auto& [talentId, node] : m_KVNodes) {
        const TalentInfo& info = node.button->talentInfo();
        if (!info.CanUnlock() || info.IsUnlocked()) continue;
        Object& button = node.button->GetObject();
        using enum TutoUIPoint::ArrowDir;
        TutorialManager::Instance().ShowFollowPointer(button, Left, TutorialManager::OffsetBeside(button, Left));
        m_IsPointing = true;
        return;
    }
}

bool TalentTabPanel::IsFirstUnlockDue(std::int64_t gems) const {
    bool isAffordable = false;
    for (const auto& [talentId, node] : m_KVNodes) {
        const TalentInfo& info = node.button->talentInfo();
        // One unlocked talent settles the answer, so the loop goes on even after an affordable one
        // is found.
        if (info.IsUnlocked()) return false;
        if (info.CanUnlock() && info.mTalent && info.mTalent->unlock_gem <= gems) isAffordable = true;
    }
    return isAffordable;
}

void TalentTabPanel::OnClickNode(const TalentNodeButton& node) {
    // Clearing the flag along with the test means that later taps leave a pointer shown by others
    // alone.
    if (std::exchange(m_IsPointing, false)) TutorialManager::Instance().HidePointer();
    const TalentInfo& info = node.talentInfo();
    const Vec3 position = node.GetObject().Position();
    if (info.CanUnlock() && !info.IsUnlocked())
        onShowTalentDetail(position, info.TalentId());
    else if (info.IsUnlocked() && info.IsSkillType())
        onShowTalentSkill(position, info.TalentId());
    else
        onShowTalentHint(position, info.TalentId());
}

void TalentTabPanel::OnChangeLanguage(AppRes::Language language) {
    for (const auto& [talentId, node] : m_KVNodes) node.button->OnChangeLanguage(language);
    // The new names were set at column width, so they are measured and widened afresh.
    FitCaptions();
}

}  // namespace loam
