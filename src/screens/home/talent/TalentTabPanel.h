// The Talent page: the tree on a grid, growing upward, with a line to each talent from the one that it requires.
// The list's last talent must lie in the top row. The content hangs from its top, and the lines share its space.
#pragma once

#include <map>

#include "framework/ui/UIControls.h"
#include "screens/home/talent/TalentNodeButton.h"

namespace loam {

class TalentTabPanel : public UIAlphaPanel {
public:
    // Scrolling centres the last talent that is within reach, be it unlocked already.
    void SetTalentTree(const std::vector<TalentInfo>& nodeInfos, bool isRefreshScroll = true);
    // Redraws those talents where they are.
    void RefreshTalentPart(const std::vector<TalentInfo>& talentInfos);
    // After the Talent tab's lesson: the hand at the first talent that can be unlocked, until a talent is tapped.
    void PointAtNextTalent();
    // Whether the Talent tab's lesson still waits for its first unlock: none is unlocked, and one that can be costs no
    // more than `gems`.
    bool IsFirstUnlockDue(std::int64_t gems) const;
    void OnChangeLanguage(AppRes::Language language);

    // The node's world position and its talent's id.
    Event<const Vec3&, int> onShowTalentDetail, onShowTalentSkill, onShowTalentHint;
    Event<> onShowHeroSkill;

    LOAM_FIELDS(UIAlphaPanel, scrTalent, btnTalentNodeBase, btnSkillNodeBase, imgLineBase, m_NodeOrigin, m_NodeShift,
                m_OpenLineColor, btnHeroSkill)

protected:
    void Started() override;

private:
    // Every caption keeps to its own column. One that does not fit there at its full size, as a new hero's name in a
    // language whose names cannot break, widens into what its neighbours on the row and the board's edges leave free.
    void FitCaptions();
    // Scrolls the tree up a little when the view's lower edge cuts a caption, so that the caption shows whole.
    void ShowCaptionAtBottomEdge();
    struct Node {
        Handle<TalentNodeButton> button;
        // The line that leads here, if any.
        Handle<Image> line;
    };

    Image& AddConnectLine(const Object& from, const Object& to);
    void OnClickNode(const TalentNodeButton& node);

    Handle<UIScrollRect> scrTalent;
    Handle<TalentNodeButton> btnTalentNodeBase, btnSkillNodeBase;
    Handle<Image> imgLineBase;
    Handle<UISoundButton> btnHeroSkill;
    // Where the grid's first column and top row lie, and the step from cell to cell.
    Vec2 m_NodeOrigin{0}, m_NodeShift{1};
    // Of the lines that lead to talents within reach.
    Color m_OpenLineColor;
    std::map<int, Node> m_KVNodes;
    // Whether the hand is this page's.
    bool m_IsPointing = false;
};

}  // namespace loam
