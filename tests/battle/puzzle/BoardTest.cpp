/*
 * Plays the puzzle board through the stage fixture and compares the outcome with decks written as
 * text. Most tests start a stage, lay out rows, then touch or drag, and read back the deck, the
 * skill points or single blocks. Timing matters throughout: what is read straight after the touch
 * is the first pass, while final positions need the board to come to rest first. Cells and Padded
 * bring the real board and the short row notation to the same full-size text, so that the two can
 * be compared.
 */
#include <gmock/gmock.h>

#include "battle/StageTest.h"
#include "battle/units/UnitAction.h"
#include "engine/core/Strings.h"
#include "engine/render/Frame.h"
#include "framework/core/CameraManager.h"
#include "harness/BoardBot.h"

namespace loam {
namespace {

using BoardTest = StageTest;

// Rows from the top, parted by spaces. Several tests below rely on this deal being on the board
// after Start when they lay out nothing themselves.
constexpr const char* TutorialDeal = "422512 414245 142455 251243 131343 323154";

// The whole deck in the marks of Lay, with rows from the top: a digit is a type at rank 0, 'a' to 'e' and 'A' to 'E'
// are the types at ranks 1 and 2, '.' is a filler of Lay and '-' an empty cell.
std::string Cells(const PuzzleField& board) {
    std::string text;
    for (int y = PuzzleField::MaxRows - 1; y >= 0; --y) {
        for (int x = 0; x < PuzzleField::MaxCols; ++x) {
            const PuzzleBlock* block = board.BlockAt({x, y});
            // Types count from 1 and the marks from 0: type 3 at rank 2 gives type 2 here, and
            // then "aA"[1] + 2, which is 'C'. Ranks must be 0, 1, 2 or at least 10 for the lookup
            // to hold.
            const int type = block ? static_cast<int>(block->Type()) - 1 : 0;
            if (!block)
                text += '-';
            else if (block->Rank() >= 10)
                text += '.';
            else
                text += block->Rank() == 0 ? static_cast<char>('1' + type)
                                           : static_cast<char>("aA"[block->Rank() - 1] + type);
        }
        if (y > 0) text += ' ';
    }
    return text;
}

// The rows given, and fillers below and to the right of them.
std::string Padded(std::string_view rows) {
    std::string text;
    const auto lines = Split(rows);
    for (int row = 0; row < PuzzleField::MaxRows; ++row) {
        // Rows left out become empty strings and so full rows of fillers: "11.1 1.1" gives "11.1..
        // 1.1... ......" and so on. A row must not be longer than MaxCols, as the unsigned
        // subtraction would wrap.
        std::string line = row < std::ssize(lines) ? std::string(lines[row]) : "";
        text +=
            line + std::string(PuzzleField::MaxCols - line.size(), '.') + (row + 1 < PuzzleField::MaxRows ? " " : "");
    }
    return text;
}

TEST_F(BoardTest, TheDealIsTheSameAtAnyFrameRate) {
    std::set<std::string> afterACascade;
    for (const float frame : {1 / 240.f, 1 / 60.f, 1 / 30.f, 1 / 13.f, 1 / 3.f}) {
        // The bound of 5000 steps ends the loop even if the board stays busy, so the test cannot
        // hang here.
        const auto rest = [&] {
            for (int i = 0; i < 5000 && Board().IsBusy(); ++i) Step(1, frame);
        };
        Prepare(QuietRow());
        Master().StartGame();
        rest();
        EXPECT_EQ(Deck(), TutorialDeal) << frame;

        // Resting after this layout takes merges, slides and refills, so the deck in the set also
        // depends on which new blocks came in, and one entry at the end means all five frame
        // lengths agreed.
        Lay("555555 .555 ..5 111 ...5 ...555");
        Touch();
        rest();
        afterACascade.insert(Deck());
    }
    EXPECT_EQ(afterACascade.size(), 1u);

    // Once this step is done, a new start no longer gives the fixed deal.
    TutorialManagerExtension::Done(TutorialStep::Play_Victory);
    Start();
    EXPECT_NE(Deck(), TutorialDeal);
}

TEST_F(BoardTest, ShapesMergeOrTakeEffect) {
    const struct {
        const char *name, *rows;
        // The cell and the new rank of each merge, with rows from the top.
        const char* merges;
        // Each merge event is worth 10 points and each effect 2: a cross of coins has two merges
        // and one effect, 22, and three rocks have three effects, 6.
        int effects, points;
        // The deck once the pass has merged, before anything slides: the outer blocks have left, the middle ones
        // have ranked up, and blocks that take effect stay until their effect ends.
        const char* after;
    } cases[] = {
        {"nothing", "11.1 1.1", "", 0, 0, "11.1 1.1"},
        {"unequal ranks", "1a1", "", 0, 0, "1a1"},
        {"three in a row", "111", "1,0=1 ", 0, 10, "-a-"},
        {"three guards in a column", "b b b", "0,1=2 ", 0, 10, "- B -"},
        {"four", "1111", "1,0=1 2,0=1 ", 0, 20, "-aa-"},
        {"five", "11111", "1,0=1 2,0=1 3,0=1 ", 0, 30, "-aaa-"},
        {"an L", "1 1 111", "1,2=1 0,1=1 ", 0, 20, "- a -a-"},
        {"a T", "111 .1 .1", "1,1=1 1,0=1 ", 0, 20, "-a- .a .-"},
        {"a cross", ".1 111 .1", "1,1=1 1,1=2 ", 0, 20, ".- -A- .-"},
        {"three coins make a chest", "444", "1,0=1 ", 1, 12, "-d-"},
        {"a cross of coins makes one chest", ".4 444 .4", "1,1=1 1,1=2 ", 1, 22, ".- -D- .-"},
        {"rocks", "555", "", 3, 6, "555"},
        {"an L of rocks", "5 5 555", "", 5, 10, "5 5 555"},
    };
    for (const auto& shape : cases) {
        SCOPED_TRACE(shape.name);
        Start();
        Lay(shape.rows);
        std::string merges;
        int effects = 0;
        {
            // The listeners live for this scope, which closes before the board is run to rest. The
            // expectations after it thus see what Touch alone set off, not later cascades.
            Tracked firstPass;
            Board().onMergeBlock.Add(firstPass, [&](PuzzleBlock& block) {
                // Grid rows count from the bottom, so 5 - y turns them into rows from the top. The
                // text also fixes the order of the merges: a cross reports its centre twice, at
                // rank 1 and then at rank 2.
                merges += std::to_string(block.GridPos().x) + "," + std::to_string(5 - block.GridPos().y) + "=" +
                          std::to_string(block.Rank()) + " ";
            });
            Board().onEffectBlock.Add(firstPass, [&] { ++effects; });
            Touch();
        }
        EXPECT_EQ(merges, shape.merges);
        EXPECT_EQ(effects, shape.effects);
        EXPECT_EQ(Master().SkillPointNow(), shape.points);
        EXPECT_EQ(Cells(Board()), Padded(shape.after));

        WaitForRest();
        // Cell i is column i % 6 and row i / 6, so 13 is (1, 2). The grid, the block's own idea of
        // its cell and the object's position must all agree after the slide.
        for (int i = 0; i < 36; ++i) {
            const Vec2i cell(i % 6, i / 6);
            ASSERT_TRUE(Board().BlockAt(cell) && Board().BlockAt(cell)->GridPos() == cell);
            const Vec2 off = Board().BlockAt(cell)->GetObject().LocalPosition() - Board().GridPosToLocalPos(cell);
            EXPECT_LT(glm::length(off), 1e-4f);
        }
        EXPECT_EQ(Board().GetObject().GetAllInChildren<UnitAction>().size(), 42u) << "36 in the deck and 6 waiting";
    }
}

TEST_F(BoardTest, BlocksSlideRightIntoTheHoles) {
    Start();
    Lay("23111");
    // The triple is in columns 2 to 4, so its middle is column 3. The merge empties columns 2 and
    // 4: the middle moves one to the right, and the 2 moves two, from column 0 to 2. The pointers
    // follow the same blocks through the slide.
    const PuzzleBlock *two = Board().BlockAt({0, 5}), *middle = Board().BlockAt({3, 5});
    Touch();
    WaitForRest();
    EXPECT_EQ(middle->GridPos(), Vec2i(4, 5));
    EXPECT_EQ(two->GridPos(), Vec2i(2, 5));
}

// A newcomer reads the board from the top and takes the first merge there, though gold brings no guard and the
// guards' triple below is shorter to make.
TEST_F(BoardTest, TheNewcomersDragMakesTheHighestTriple) {
    Start();
    Lay("4..44 . . . . 1.11");
    // Moving the left 4 over two cells completes columns 2 to 4 in the top row, while the 1 at the
    // bottom needs a single step.
    const std::vector<Vec2> seen = BoardBot::PlanFirstSightDrag(Board());
    EXPECT_THAT(seen, testing::ElementsAre(At(0, 5), At(1, 5), At(2, 5)));
    EXPECT_THAT(BoardBot::PlanDrag(Board()), testing::ElementsAre(At(0, 0), At(1, 0)));
}

TEST_F(BoardTest, ADragSwapsAlongItsPathAndMatchesOnlyOnRelease) {
    Start();
    Lay("123... .1 .1");
    m_Finger.Down(At(0, 5));
    m_Finger.MoveTo(At(1, 5));
    RunFor(1);
    // The 1 now tops a column of three, yet no points come while the finger is down. Fillers read
    // as 4 in this deck text.
    EXPECT_EQ(Deck().substr(0, 6), "213444");
    EXPECT_EQ(Master().SkillPointNow(), 0);

    // The target is beyond the last column and above the top row, so the block stops at the
    // corner. Each block passed on the way shifts one to the left; a direct swap of the two ends
    // would give another row.
    m_Finger.MoveTo(At(5, 5) + Vec2(50, 300));
    EXPECT_EQ(Deck().substr(0, 6), "234441") << "a leap past the corner goes cell by cell";
    m_Finger.MoveTo(At(1, 5));
    m_Finger.Up();
    EXPECT_EQ(Master().SkillPointNow(), 10);
}

// Blocks at rest sort among each other, so that a full board paints its tiles, units and stars in a few draw calls
// (the tiles' one-coloured middles, painted without their texture, take one of their own); the one that is held is
// painted whole after all the others.
TEST_F(BoardTest, ABoardAtRestTakesFewDrawCallsAndTheHeldBlockIsPaintedLast) {
    Start();
    Lay("abcdeb cdeabc eabcde bcdeab deabcd abcdea");
    WaitForRest();
    const Life& puzzle = CameraManager::Instance().PuzzleCamera()->GetLife();
    Frame frame;
    // Rebuilds the frame and takes the batches of the pass drawn by the puzzle camera, or an empty
    // span if there is none.
    const auto boardBatches = [&] {
        frame.Build();
        const auto passes = frame.Passes();
        const auto board = std::ranges::find(passes, puzzle, &Pass::camera);
        return board == passes.end() ? std::span<const DrawList::Batch>() : board->list.Batches();
    };
    EXPECT_LE(boardBatches().size(), 9u);

    // Searches from the bottom left, along a row and then up. There is no upper limit, so the
    // layout must contain a unit.
    Vec2i cell(0, 0);
    while (!Board().BlockAt(cell)->IsUnitType()) cell = cell.x < 5 ? cell + Vec2i(1, 0) : Vec2i(0, cell.y + 1);
    m_Finger.Down(At(cell.x, cell.y));
    m_Finger.MoveTo(At(cell.x, cell.y) + Vec2(30, 20));
    RunFor(0.2f);
    const auto batches = boardBatches();
    ASSERT_GE(batches.size(), 2u);
    // Its tile comes after the last unit of any other block: the batches after the tile hold only its own triangles.
    const auto tile = std::ranges::find_if(batches.rbegin(), batches.rend(), [&](const DrawList::Batch& batch) {
        return batch.material->shader->name == "Sprite";
    });
    ASSERT_NE(tile, batches.rend());
    // Three indices make a triangle. Counting from the last batch back to the held tile gives what
    // is painted over it: more than nothing, as its unit must be there, but too little for another
    // unit as well.
    size_t after = 0;
    for (auto each = batches.rbegin(); each != tile; ++each) after += each->indexCount / 3;
    EXPECT_GT(after, 0u);
    EXPECT_LT(after, 400u) << "no other block's unit is painted over the held one";
    m_Finger.Up();
}

TEST_F(BoardTest, HalvesRoundToTheEvenCell) {
    // With gaps of 1 and the origin at 0, local positions equal grid coordinates. So 2.5 goes down
    // to 2 and 3.5 up to 4, while values far outside are clamped to the nearest edge cell, even
    // one too large for an int.
    const auto& field =
        *Spawn(R"(<Object active="false"><PuzzleField blockGaps="1 1" originLeftBottom="0 0"/></Object>)")
             .Get<PuzzleField>();
    EXPECT_EQ(field.LocalPosToNearGridPos({2.5f, 3.5f}), Vec2i(2, 4));
    EXPECT_EQ(field.LocalPosToNearGridPos({-9, 1e20f}), Vec2i(0, 5));
}

TEST_F(BoardTest, ThePressMustReachTheBoardButTheDragMayCrossTheInterface) {
    Start();
    m_Finger.Down(At(3, 5) + Vec2(0, 120));
    EXPECT_FALSE(Board().SelectedBlock());
    m_Finger.Up();

    // The hit area covers the left half of the screen, so a press on column 2 is refused. The drag
    // starts on column 3, outside it, and carries a 2 into column 2, where the deal has 2s above
    // and below: one merge, 10 points.
    Spawn(R"(<Object><Canvas/><Object anchor="0 0 0.5 1"><HitArea/></Object></Object>)");
    Step();
    m_Finger.Down(At(2, 4));
    EXPECT_FALSE(Board().SelectedBlock());
    m_Finger.Up();
    m_Finger.Drag(At(3, 4), At(2, 4));
    EXPECT_EQ(Master().SkillPointNow(), 10);
}

TEST_F(BoardTest, ABlockCaughtWhileItIsPushedAsideEndsOnItsCell) {
    Start();
    Lay("");
    const PuzzleBlock& block = *Board().BlockAt({1, 0});
    // The first drag pushes this block from (1, 0) to (0, 0). The second picks it up there at
    // once, before time is given for it to settle, so a leftover slide must not pull it back from
    // (0, 1).
    m_Finger.Drag(At(0, 0), At(1, 0), 1);
    m_Finger.Drag(At(0, 0), At(0, 1), 1);
    RunFor(1);
    ASSERT_EQ(block.GridPos(), Vec2i(0, 1));
    EXPECT_EQ(Vec2(block.GetObject().LocalPosition()), Vec2(Board().GridPosToLocalPos({0, 1})));
}

TEST_F(BoardTest, ADragThatEndsDuringAPauseLeavesTheBlockWhereItWas) {
    Start();
    m_Finger.Down(At(0, 0));
    Master().PauseGame();
    // The release and the tap both fall within the pause. After resuming, the board must have let
    // go of the block, and neither may have changed the deck.
    m_Finger.Up();
    m_Finger.Tap(At(5, 5));
    Master().ResumeGame();
    Step();
    EXPECT_FALSE(Board().SelectedBlock());
    EXPECT_EQ(Deck(), TutorialDeal);
}

TEST_F(BoardTest, NothingIsPickedOrRankedUpUntilTheCascadeRests) {
    Start();
    Lay("555 . . 2.2");
    const PuzzleBlock& weapon = *Board().BlockAt({0, 2});
    Touch();
    // Asked for while the cascade runs, the rank-up is held back: the rank stays 0 as long as the
    // corner cell is empty and is 1 once the board rests.
    Board().RankupWeaponBlocks(BlockType::Unit2);
    for (int frame = 0; Board().IsBusy(); ++frame) {
        if (!Board().BlockAt({0, 5})) {
            ASSERT_EQ(weapon.Rank(), 0);
        }
        ASSERT_FALSE(Board().SelectedBlock());
        // Presses and releases alternate, and these calls are what moves time on in this loop.
        frame % 2 ? m_Finger.Up() : m_Finger.Down(At(5, 0));
    }
    EXPECT_EQ(weapon.Rank(), 1);
}

TEST_F(BoardTest, RankUpSkillsTouchOnlyTheirBlocks) {
    Start();
    Lay("a.b.1 . 4.5.d");
    const auto ranks = [] {
        std::vector<int> found;
        for (const Vec2i& cell : {Vec2i(0, 5), {2, 5}, {4, 5}, {0, 3}, {2, 3}, {4, 3}})
            found.push_back(Board().BlockAt(cell)->Rank());
        return found;
    };
    Board().RankupWeaponBlocks(BlockType::Gold);
    // Nine is more than the layout's marked blocks can use. The a and b rise to rank 2, while the
    // 1 at rank 0, the coins and the rock stay as they were. The Gold call before it changes
    // nothing.
    Board().RandomUnitRankUp(9);
    EXPECT_THAT(ranks(), testing::ElementsAre(2, 2, 0, 0, 0, 1));
    // Now the 1 rises from 0 to 1, and the a, of the same type, stays at 2.
    Board().RankupWeaponBlocks(BlockType::Unit1);
    EXPECT_THAT(ranks(), testing::ElementsAre(2, 2, 1, 0, 0, 1));
}

TEST_F(BoardTest, UnitsWithoutTwoEqualsHaveAFaintOutline) {
    Start();
    Lay("1.1.1 2.2");
    Touch();
    const auto outline = [](Vec2i cell) { return Board().BlockAt(cell)->Unit()->GetUnitRenderer()->GetOutlineColor(); };
    // The layout has three 1s but just two 2s, so a 2 lacks the two equals it needs for a group.
    EXPECT_EQ(outline({0, 5}).a, 1);
    EXPECT_EQ(outline({0, 4}), UnitAction::ColorNoGroup);
}

TEST_F(BoardTest, TheLessonsFollowTheFirstMerges) {
    using enum TutorialStep;
    TutorialManagerExtension::Done(Play_Condition);
    Start();
    ASSERT_TRUE(Board().IsTutorialLock());
    // While the lesson locks the board, a drag other than the one it asks for leaves the deck
    // alone; the bot's move is accepted and lifts the lock.
    m_Finger.Drag(At(3, 4), At(3, 0));
    EXPECT_EQ(Deck(), TutorialDeal);
    MakeBotMove();
    EXPECT_FALSE(Board().IsTutorialLock());

    const auto play = [&](const char* rows) {
        // The previous layout may still be cascading, so the board must rest before new rows are
        // laid.
        WaitForRest();
        Lay(rows);
        Touch();
    };
    for (const char* rows : {"111", "444", "555"}) play(rows);
    // The matcher wants exactly these lessons in any order, so an extra or repeated one fails too.
    EXPECT_THAT(m_Heard.lessons,
                testing::UnorderedElementsAre(Play_HowTo, Play_Merge, Play_LinkPuzzle, Play_Gold, Play_Gimmick));

    TutorialManagerExtension::Done(Play_Victory);
    Prepare(QuietRow(300));
    Master().StartGame();
    play("555");
    // The first stage's lessons are absent here, so what was heard counts per stage. The same
    // three rocks teach different lessons depending on the gimmick the stage is given.
    EXPECT_THAT(m_Heard.lessons, testing::UnorderedElementsAre(Play_MagiStone, Play_MagiStone_Merge));
    DBMAreaStage collect = QuietRow(200);
    collect.gimmick_need = 9;
    Start(collect);
    play("555");
    EXPECT_THAT(m_Heard.lessons, testing::UnorderedElementsAre(Play_Supply, Play_Supply_Merge));
}

}  // namespace
}  // namespace loam
