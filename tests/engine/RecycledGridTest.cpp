#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RecycledGrid.h"
#include "engine/ui/ScrollView.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

constexpr int Columns = 4, Entries = 1001;
constexpr float Pitch = 110, TopPadding = 12;

// Four columns of 100 x 100 cells, 10 apart, in a view 400 high.
class RecycledGridTest : public EngineTest {
protected:
    RecycledGridTest() {
        m_Grid.Setup(
            [this]() -> Object& {
                ++m_Made;
                return Spawn(R"(<Object name="cell"/>)", &m_Content);
            },
            [this](Object& cell, int index) {
                ++m_Bound;
                cell.SetName(std::to_string(index));
            });
        m_Grid.SetCount(Entries);
        Step();
    }

    // Checks that the cells in sight show the entries that belong there, in the tree's order, where a full grid
    // would have placed them.
    void ExpectCellsInPlace() const {
        const std::vector<Object*> cells = m_Grid.Cells();
        ASSERT_FALSE(cells.empty());
        const float top = m_Content.LocalRect().Max().y;
        int previous = -1;
        for (const Object* cell : cells) {
            const int index = std::stoi(cell->Name());
            EXPECT_EQ(index, previous < 0 ? index : previous + 1);
            EXPECT_EQ(m_Grid.IndexOf(*cell), index);
            EXPECT_EQ(m_Grid.CellOf(index), cell);
            previous = index;
            const Vec2 place(-170 + Pitch * static_cast<float>(index % Columns),
                             top - TopPadding - Pitch * static_cast<float>(index / Columns) - 50);
            EXPECT_NEAR(cell->LocalPosition().x, place.x, 0.01f) << index;
            EXPECT_NEAR(cell->LocalPosition().y, place.y, 0.01f) << index;
        }
        EXPECT_TRUE(std::ranges::is_sorted(cells, {}, &Object::SiblingIndex));

        // Every row that the view shows has its cells: the view's edges lie this far below the first row.
        const float shownFrom = m_Content.LocalPosition().y + top - 200 - TopPadding, shownTo = shownFrom + 400;
        const int rows = (m_Grid.Count() + Columns - 1) / Columns;
        const int firstRow = std::max(static_cast<int>(std::floor(shownFrom / Pitch)), 0);
        const int lastRow = std::min(static_cast<int>(std::floor(shownTo / Pitch)), rows - 1);
        EXPECT_LE(std::stoi(cells.front()->Name()), firstRow * Columns);
        EXPECT_GE(std::stoi(cells.back()->Name()), std::min(m_Grid.Count() - 1, lastRow * Columns + Columns - 1));
    }

    int ActiveCells() const {
        int active = 0;
        for (const auto& child : m_Content.Children()) active += child->IsActive();
        return active;
    }

    Object& m_Canvas = Spawn(R"(<Object><Canvas/>
        <Object name="list" size="440 400"><HitArea/><ClipArea/><ScrollView/>
          <Object name="content" anchor="stretch-top"><FitContent height="true"/>
            <GridLayout padding="0 12 0 8" cellSize="100 100" spacing="10 10" align="TopLeft"/><RecycledGrid/>
          </Object></Object></Object>)");
    Object& m_Content = *m_Canvas.Find("content");
    ScrollView& m_View = *m_Canvas.Find("list")->Get<ScrollView>();
    RecycledGrid& m_Grid = *m_Content.Get<RecycledGrid>();
    int m_Made = 0, m_Bound = 0;
};

TEST_F(RecycledGridTest, KeepsCellsForTheRowsInSightWhereverTheListIsScrolled) {
    // The whole list's height, and cells for four rows in sight and a row beyond on either side.
    EXPECT_NEAR(m_Content.Size().y, 12 + 251 * Pitch - 10 + 8, 0.01f);
    EXPECT_LE(m_Made, 6 * Columns);
    ExpectCellsInPlace();

    for (const float position : {0.5f, 0.f, 0.25f, 1.f}) {
        m_View.SetNormalizedPosition(1, position);
        Step();
        ExpectCellsInPlace();
        EXPECT_NEAR(m_Content.Size().y, 12 + 251 * Pitch - 10 + 8, 0.01f);
    }
    EXPECT_LE(m_Made, 7 * Columns);
    EXPECT_EQ(ActiveCells(), static_cast<int>(m_Grid.Cells().size()));

    // Scrolling by a row binds only the row that comes into sight.
    m_View.SetNormalizedPosition(1, 0.5f);
    Step();
    m_Bound = 0;
    m_View.SetVelocity({0, 0});
    m_Content.SetLocalPosition(m_Content.LocalPosition() + Vec3(0, Pitch, 0));
    Step();
    EXPECT_EQ(m_Bound, Columns);
    ExpectCellsInPlace();
}

// An entry counts as in view only while the whole of its cell is: at the top the fourth row reaches 42 below the view,
// and 50 further down the first row stands 38 above it.
TEST_F(RecycledGridTest, GivesTheCellOfAnEntryOnlyWhileItIsWhollyInView) {
    const auto inView = [this](int index) { return m_Grid.CellInView(index) != nullptr; };
    EXPECT_TRUE(inView(0));
    EXPECT_TRUE(inView(2 * Columns + 3));
    EXPECT_FALSE(inView(3 * Columns));
    m_View.SetVelocity({0, 0});
    m_Content.SetLocalPosition(m_Content.LocalPosition() + Vec3(0, 50, 0));
    Step();
    EXPECT_FALSE(inView(0));
    EXPECT_TRUE(inView(Columns));
    EXPECT_TRUE(inView(3 * Columns + 3));
    EXPECT_FALSE(inView(4 * Columns));
}

// A view that grows while the list is scrolled needs cells above and below those it keeps, and every entry in sight
// is bound anew where the owner asks for it, on the cells that it keeps too.
TEST_F(RecycledGridTest, BindsEveryCellInSightWhenTheViewGrowsAroundTheCellsThatItKeeps) {
    m_View.SetNormalizedPosition(1, 0.5f);
    Step();
    const int made = m_Made;
    m_Canvas.Find("list")->SetSize({440, 1600});
    Layout::Rebuild(m_Canvas);
    m_View.SetVelocity({0, 0});
    m_Content.SetLocalPosition(m_Content.LocalPosition() - Vec3(0, 6 * Pitch, 0));
    m_Bound = 0;
    m_Grid.Rebind();
    Step();
    EXPECT_GT(m_Made, made);
    EXPECT_GE(m_Bound, static_cast<int>(m_Grid.Cells().size()));
    const std::vector<Object*> cells = m_Grid.Cells();
    ASSERT_FALSE(cells.empty());
    for (size_t i = 1; i < cells.size(); ++i)
        EXPECT_EQ(std::stoi(cells[i]->Name()), std::stoi(cells[i - 1]->Name()) + 1);
    for (const Object* cell : cells) EXPECT_EQ(m_Grid.IndexOf(*cell), std::stoi(cell->Name()));
}

// While the list is scrolled, the rows out of sight are the layout's padding, which the height for a count leaves out.
TEST_F(RecycledGridTest, TellsTheHeightThatTheContentTakesForAnyCount) {
    m_View.SetNormalizedPosition(1, 0.5f);
    Step();
    EXPECT_NEAR(m_Grid.HeightFor(5), 12 + 2 * Pitch - 10 + 8, 0.01f);
    for (const int count : {Entries - 1, 9, 5, 4, 1, 0}) {
        const float height = m_Grid.HeightFor(count);
        m_Grid.SetCount(count);
        Step();
        EXPECT_NEAR(m_Content.Size().y, height, 0.01f) << count;
    }
}

TEST_F(RecycledGridTest, FollowsChangesOfLengthAndCellsThatTheOwnerTakesAway) {
    m_View.SetNormalizedPosition(1, 0);
    Step();
    // A shorter list keeps the view within it, and a short one has no padding beyond the authored.
    m_Grid.SetCount(30);
    Step();
    ExpectCellsInPlace();
    EXPECT_NEAR(m_Content.Size().y, 12 + 8 * Pitch - 10 + 8, 0.01f);
    m_Grid.SetCount(6);
    Step();
    ExpectCellsInPlace();
    EXPECT_EQ(m_Grid.Cells().size(), 6u);
    EXPECT_EQ(m_Content.Get<GridLayout>()->Padding(), Vec4(0, 12, 0, 8));

    // A released cell is the owner's; a spare that is taken leaves the grid; one adopted serves again.
    Object& taken = *m_Grid.CellOf(2);
    m_Grid.Release(taken);
    EXPECT_EQ(m_Grid.IndexOf(taken), -1);
    m_Grid.SetCount(6);
    EXPECT_NE(m_Grid.CellOf(2), &taken);
    Object* spare = m_Grid.TakeSpare();
    ASSERT_NE(spare, nullptr);
    EXPECT_FALSE(spare->IsActive());
    m_Grid.Adopt(taken);
    m_Grid.Adopt(taken);
    EXPECT_FALSE(taken.IsActive());
    EXPECT_EQ(taken.Parent(), &m_Content);
    // Adopted twice, it still shows one entry at a time.
    m_Grid.SetCount(Entries);
    Step();
    ExpectCellsInPlace();
    m_Grid.SetCount(0);
    Step();
    EXPECT_TRUE(m_Grid.Cells().empty());
    EXPECT_EQ(ActiveCells(), 0);
}

}  // namespace
}  // namespace loam
