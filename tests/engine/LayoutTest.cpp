/*
 * Lays out small trees and compares the boxes that rows, grids, columns and fitted labels come to.
 * Lay spawns a tree and steps once so that the layout has run, and BoxOf reads a box by name;
 * after a later change a test must Step or call Layout::Rebuild before it reads again.
 */
#include "engine/text/Label.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

class LayoutTest : public EngineTest {
protected:
    Object& Lay(std::string_view xml) {
        Object& object = Spawn(xml, &m_Canvas);
        Step();
        return object;
    }
    // Left, top, width and height, counted from the parent's top left.
    glm::ivec4 BoxOf(std::string_view name) {
        const Object& object = *m_Canvas.Find(name);
        // World y grows upwards, so the top is the distance between the two upper edges.
        const Rect rect = object.WorldRect(), outer = object.Parent()->WorldRect();
        return glm::round(Vec4(rect.min.x - outer.min.x, outer.Max().y - rect.Max().y, rect.size));
    }

    Object& m_Canvas = Spawn("<Object><Canvas/></Object>");
};

using Box = glm::ivec4;

TEST_F(LayoutTest, ARowSharesOutItsRoomAndFollowsChanges) {
    Object& row = Lay(R"(<Object size="500 100"><RowLayout padding="10 20 30 0" spacing="5" align="BottomRight"/>
        <Object name="a" size="50 40" pivot="0 1"/>
        <Object name="free" size="7 7"><LayoutItem ignore="true"/></Object>
        <Object name="b" size="9 9"><LayoutItem flexible="1 1"/></Object>
        <Object name="c"><LayoutItem preferred="100 10"/></Object></Object>)");
    EXPECT_EQ(BoxOf("a"), Box(10, 60, 50, 40));
    // What is left for b is 500 - 10 - 30 of padding - 2 * 5 of spacing - 50 - 100 = 300; its own
    // size of 9 does not count.
    EXPECT_EQ(BoxOf("b"), Box(65, 20, 300, 80));
    EXPECT_EQ(BoxOf("c"), Box(370, 90, 100, 10));
    EXPECT_EQ(row.Find("free")->LocalPosition(), Vec3(0));
    EXPECT_FALSE(m_Canvas.IsMarkedForLayout());

    row.Find("b")->SetActive(false);
    Step();
    // The gap beside b goes with it: 470 - (50 + 5 + 100) = 315.
    EXPECT_EQ(BoxOf("a").x, 315);
    row.Find("a")->BringToFront();
    Step();
    EXPECT_EQ(BoxOf("a").x, 420);
}

TEST_F(LayoutTest, AGridReflowsWhenAnAncestorIsResized) {
    Object& window = Lay(R"(<Object size="320 500"><Object name="grid" anchor="stretch-top">
        <GridLayout cellSize="100 50" spacing="10 20" align="TopLeft"/><FitContent height="true"/>
        <Object/><Object/><Object/><Object name="last"/></Object></Object>)");
    // Three cells and two gaps fill 320 exactly, so the fourth wraps to 50 + 20 = 70; at 430 four
    // fit in one row.
    EXPECT_EQ(BoxOf("last"), Box(0, 70, 100, 50));
    EXPECT_EQ(BoxOf("grid"), Box(0, 0, 320, 120));
    window.SetSize({430, 500});
    Step();
    EXPECT_EQ(BoxOf("last"), Box(330, 0, 100, 50));
    EXPECT_EQ(BoxOf("grid").w, 50);
}

TEST_F(LayoutTest, ABalloonFitsItsTextAtOnceEvenWhileHidden) {
    Object& balloon = Lay(R"(<Object active="false">
        <ColumnLayout padding="10 10 10 10" stretch="true"/><FitContent width="true" height="true" max="300 0"/>
        <Object name="text"><Label fontSize="20"/><FitContent width="true" height="true"/></Object></Object>)");
    Label& label = *balloon.GetInChildren<Label>();
    label.SetText("Short text");
    Layout::Rebuild(balloon);
    EXPECT_NEAR(balloon.Size().x, label.PreferredSize().x + 20, 0.01f);
    EXPECT_FLOAT_EQ(balloon.Size().y, 45);

    label.SetText("A text that is much too long for one line");
    Layout::Rebuild(label.GetObject());
    // The width stops at 300 and the text wraps: 20 of padding and two lines of 25. The maximum of
    // 0 leaves the height free.
    EXPECT_EQ(balloon.Size(), Vec2(300, 70));
    EXPECT_EQ(label.FittedFontSize(), 20);
}

}  // namespace
}  // namespace loam
