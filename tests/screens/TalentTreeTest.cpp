#include <gmock/gmock.h>

#include "screens/home/talent/TalentTabPanel.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

struct TalentTreeTest : EngineTest {
    static TalentInfo Node(int id, int unlockId, int x, int y) {
        DBMTalent row;
        row.name_key = "home_tab_talent";
        row.talent_id = id;
        row.unlock_id = unlockId;
        row.x = x;
        row.y = y;
        row.tallent_type = static_cast<int>(DBMTalent::TalentType::Buff);
        return {.mTalent = std::make_shared<const DBMTalent>(row), .canUnlock = unlockId == 0};
    }
    // The way the line runs from its start.
    static Vec2 Heading(const Object& line) { return Vec2(line.LocalRotation() * Vec3(1, 0, 0)); }
};

// A line starts at the left node, or at the lower one within a column, wherever the required talent stands.
TEST_F(TalentTreeTest, LinesStartAtTheLeftOrLowerNode) {
    Object& canvas = Spawn(R"(<Object><Canvas/><Object name="tab" use="Layouts/Home/Talent/TalentTab"/></Object>)");
    Object& tab = *canvas.Find("tab");
    tab.SetActive(true);
    Step();
    // The talent required by both others stands above one of them and to the right of the other.
    tab.Get<TalentTabPanel>()->SetTalentTree({Node(2, 1, 2, 1), Node(3, 1, 3, 1), Node(1, 0, 3, 2)});
    Step();

    const Object &left = *tab.Find("talent2"), &below = *tab.Find("talent3"), &top = *tab.Find("talent1");
    std::vector<const Object*> lines;
    for (const auto& child : tab.Find("lines")->Children())
        if (child->IsActive()) lines.push_back(child.get());
    ASSERT_EQ(lines.size(), 2u);

    const Object &across = *lines[0], &up = *lines[1];
    EXPECT_NEAR(across.LocalPosition().x, left.LocalPosition().x + left.Size().x / 2, 0.01f);
    EXPECT_NEAR(across.LocalPosition().y, left.LocalPosition().y, 0.01f);
    EXPECT_GT(Heading(across).x, 0);
    EXPECT_GT(Heading(across).y, 0);
    EXPECT_NEAR(across.Size().x,
                glm::distance(Vec2(across.LocalPosition()), Vec2(top.LocalPosition()) - Vec2(top.Size().x / 2, 0)),
                0.01f);

    EXPECT_NEAR(up.LocalPosition().x, below.LocalPosition().x, 0.01f);
    EXPECT_NEAR(up.LocalPosition().y, below.LocalPosition().y + below.Size().y / 2, 0.01f);
    EXPECT_NEAR(Heading(up).x, 0, 1e-4f);
    EXPECT_NEAR(Heading(up).y, 1, 1e-4f);
}

// Whichever node the tree opens at, no caption is cut by the view's lower edge.
TEST_F(TalentTreeTest, OpensWithNoCaptionCutByTheLowerEdge) {
    Object& canvas = Spawn(R"(<Object><Canvas/><Object name="tab" use="Layouts/Home/Talent/TalentTab"/></Object>)");
    Object& tab = *canvas.Find("tab");
    tab.SetActive(true);
    Step();
    const Object& viewport = *tab.Find("viewport");
    constexpr int Rows = 12;
    // Screens of other shapes give the view other heights, and the rows other places against its edge.
    for (int shorter = 0; shorter < 190; shorter += 10) {
        tab.SetSizeDelta({0, static_cast<float>(-shorter)});
        for (int target = 0; target < Rows; ++target) {
            std::vector<TalentInfo> tree;
            for (int row = 0; row < Rows; ++row) {
                tree.push_back(Node(row + 1, row, 2, row));
                tree.back().canUnlock = row == target;
            }
            // The home sets the tree while the page is hidden.
            tab.SetActive(false);
            tab.Get<TalentTabPanel>()->SetTalentTree(tree);
            tab.SetActive(true);
            Step();
            const float edge = viewport.LocalRect().min.y;
            for (int row = 0; row < Rows; ++row) {
                const Label& caption = *tab.Find("talent" + std::to_string(row + 1))->Find("caption")->Get<Label>();
                const Rect text = caption.TextRect();
                ASSERT_GT(text.size.y, 0);
                const auto height = [&](Vec2 point) {
                    return viewport.InverseTransformPoint(caption.GetObject().TransformPoint(Vec3(point, 0))).y;
                };
                EXPECT_FALSE(height(text.min) < edge && height(text.Max()) > edge)
                    << shorter << " shorter, opened at row " << target << ", the caption of row " << row << " is cut";
            }
        }
    }
}

}  // namespace
}  // namespace loam
