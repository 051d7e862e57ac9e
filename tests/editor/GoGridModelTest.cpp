/*
 * Tests of the grid editor's model: tools on single cells and over the block, typed keys, arrow
 * moves, number checks, the undo snapshot, the copy buffer, file loading, the unsaved-work flag,
 * resizing, new diagrams and filling from the game tables in Reco. Grids are written as text and
 * parsed by dgrGridFromText, so each case reads as a small picture of cells. RecordingHost stands
 * in for the window and logs every redraw, relayout and scroll the model asks for, so tests can
 * check their order. Tests that fill Reco call resetTablesToStart first and last, because those
 * tables outlive one test.
 */
#include "DgrText.h"
#include "common/TempFolder.h"
#include "editor/GoGridModel.h"
#include "model/Recotypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace quon;
using namespace quon::test;

namespace {

// Parses the expected text and prints it again before comparing, so the spaces and leading newline
// of the raw strings below don't count, and a failure shows both grids as text.
#define EXPECT_GRID(grid, text) EXPECT_EQ(dgrGridText(grid), dgrGridText(dgrGridFromText(text)))

// The block is set to the whole grid before the model is built, so CycleBlock and TestNumbers act
// on every cell unless a test narrows the block.
GoGridModel modelOf(const std::string& text)
{
    tDgrData d(1, 1);
    d.Grid = dgrGridFromText(text);
    d.BlockAll();
    return GoGridModel(std::move(d));
}

// Records what the model asks the window to do.
class RecordingHost : public GoGridHost {
  public:
    // In the order the model made them; tests compare the whole list or only its last entry.
    std::vector<std::string> calls;
    // The answer cellVisible gives for every cell; false makes each cursor move end in a scroll
    // step.
    bool visible = true;
    void redrawCell(int32_t x, int32_t y) override
    {
        calls.push_back("cell " + std::to_string(x) + "," + std::to_string(y));
    }
    void redrawAll() override { calls.push_back("all"); }
    void relayout() override { calls.push_back("relayout"); }
    bool cellVisible(int32_t, int32_t) override { return visible; }
    void scrollOneStep(int dx, int dy) override
    {
        calls.push_back("scroll " + std::to_string(dx) + "," + std::to_string(dy));
    }
};

} // namespace

// Star points are checked both by position and by count, so an extra star on any size fails too.
TEST(GoGridTemplates, BoardsAndCornerFragment)
{
    // On a 9 board the stars sit at indices 2 and 6 on both axes, plus the centre at 4.
    EXPECT_GRID(boardTemplate(9), R"(
        1 T T T T T T T 2
        L + + + + + + + R
        L + * + + + * + R
        L + + + + + + + R
        L + + + * + + + R
        L + + + + + + + R
        L + * + + + * + R
        L + + + + + + + R
        3 B B B B B B B 4)");
    // Eleven columns by eight rows: only the right and bottom edges, meeting in the bottom-right
    // corner, with stars at (1,4) and (7,4).
    EXPECT_GRID(cornerFragmentTemplate(), R"(
        + + + + + + + + + + R
        + + + + + + + + + + R
        + + + + + + + + + + R
        + + + + + + + + + + R
        + * + + + + + * + + R
        + + + + + + + + + + R
        + + + + + + + + + + R
        B B B B B B B B B B 4)");
    struct Stars {
        int32_t n;
        std::vector<IntPoint> at;
    };
    // Zero-based cells: on 19 the third, tenth and sixteenth lines; 13 and 11 add one centre star,
    // at 6 and at 5.
    const Stars stars[] = {
        {19, {{3, 3}, {9, 3}, {15, 3}, {3, 9}, {9, 9}, {15, 9}, {3, 15}, {9, 15}, {15, 15}}},
        {13, {{3, 3}, {9, 3}, {3, 9}, {9, 9}, {6, 6}}},
        {11, {{3, 3}, {7, 3}, {3, 7}, {7, 7}, {5, 5}}},
    };
    for (const Stars& s : stars) {
        const tDgr b = boardTemplate(s.n);
        int count = 0;
        for (int32_t y = 0; y < s.n; ++y)
            for (int32_t x = 0; x < s.n; ++x)
                count += b.GetCell(x, y).Element == ElemStar ? 1 : 0;
        EXPECT_EQ(count, static_cast<int>(s.at.size())) << s.n;
        for (const IntPoint& p : s.at)
            EXPECT_EQ(b.GetCell(p.X, p.Y).Element, ElemStar) << s.n << ": " << p.X << "," << p.Y;
        // The corners and the right edge cell just above the bottom-right corner, for each size.
        EXPECT_EQ(b.GetCell(s.n - 1, 0).Element, ElemTopRight);
        EXPECT_EQ(b.GetCell(0, s.n - 1).Element, ElemBottomLeft);
        EXPECT_EQ(b.GetCell(s.n - 1, s.n - 2).Element, ElemRight);
    }
}

TEST(GoGridModel, EachToolChangesItsBytesAndMovesTheCursor)
{
    struct Case {
        uint8_t tool;
        const char* after; // the middle cell, which starts as "+X12'A!"
    };
    // The cell text is element, stone, number, label and then the trailing test mark, which every
    // tool here leaves alone, even ToolDeleteAll. Black on a black stone and the crossing on a
    // crossing change nothing; a mark tool replaces both number and label; ToolNextMove writes the
    // host's next number (1) and keeps the label; value 27 is no tool and leaves the cell.
    const Case cases[] = {
        {ToolPointer, "+X12'A!"},     {ToolBlack, "+X12'A!"},
        {ToolWhite, "+O12'A!"},       {ToolCrossing, "+X12'A!"},
        {ToolStarPoint, "*X12'A!"},   {ToolLeftEdge, "LX12'A!"},
        {ToolRightEdge, "RX12'A!"},   {ToolTopEdge, "TX12'A!"},
        {ToolBottomEdge, "BX12'A!"},  {ToolTopLeft, "1X12'A!"},
        {ToolTopRight, "2X12'A!"},    {ToolBottomLeft, "3X12'A!"},
        {ToolBottomRight, "4X12'A!"}, {ToolDeleteStone, "+!"},
        {ToolDeleteAll, ".!"},        {ToolSquare, "+X#!"},
        {ToolTriangle, "+X^!"},       {ToolArrow, "+X>!"},
        {ToolNextMove, "+X1'A!"},     {ToolCrossMark, "+X%!"},
        {ToolCircle, "+X@!"},         {27, "+X12'A!"},
    };
    // A fresh model and host for each case, so no tool sees an earlier one's result.
    for (const Case& c : cases) {
        RecordingHost host;
        GoGridModel m = modelOf(". . .\n. +X12'A! .\n. . .");
        m.setHost(&host);
        m.ApplyTool(1, 1, c.tool);
        EXPECT_EQ(dgrCellText(m.Document().Grid.GetCell(1, 1)), c.after) << "tool " << int(c.tool);
        // Only the middle cell holds anything, so the tool wrote to no neighbour.
        EXPECT_EQ(m.Document().Grid.countNonZero(), 1) << "tool " << int(c.tool);
        EXPECT_EQ(m.Document().Cursor, (IntPoint{1, 1})) << "tool " << int(c.tool);
        EXPECT_EQ(host.calls.back(), "cell 1,1");
        EXPECT_EQ(m.checkInvariant(), "");
    }
    // A release beside the grid does nothing at all.
    GoGridModel m = modelOf(". .");
    // Column 2 is one past the right of a two-cell grid and -1 is left of it: neither cells nor
    // cursor change.
    m.ApplyTool(2, 0, ToolBlack);
    m.ApplyTool(-1, 0, ToolBlack);
    EXPECT_GRID(m.Document().Grid, ". .");
    EXPECT_EQ(m.Document().Cursor, (IntPoint{0, 0}));
}

TEST(GoGridModel, BoardToolsTakeTheUndoAndPasteClipped)
{
    GoGridModel m(tDgrData(20, 20));
    // A white stone numbered 7 at the far corner, which the pasted board will cover.
    m.Document().Grid.PutCell(19, 19, DgrCell{7, 0, StoneWhite, 0, 0});
    // The board's top-left corner lands on the cursor at (5,5); only columns and rows 5 to 19 fit,
    // so 15 by 15 of its 19 by 19 cells are pasted and the rest are clipped. Cell (8,8) is board
    // point (3,3), a star.
    m.ApplyTool(5, 5, ToolBoard19);
    // The board tool takes the undo snapshot itself, with no TakeUndo call.
    EXPECT_TRUE(m.hasUndo());
    EXPECT_EQ(m.Document().Cursor, (IntPoint{5, 5}));
    const tDgr& g = m.Document().Grid;
    EXPECT_EQ(g.GetCell(5, 5).Element, ElemTopLeft);
    EXPECT_EQ(g.GetCell(19, 5).Element, ElemTop); // column 14 of the board
    EXPECT_EQ(g.GetCell(8, 8).Element, ElemStar);
    // Pasting puts whole template cells: the stone under it is gone.
    EXPECT_EQ(g.GetCell(19, 19), (DgrCell{0, ElemCross, 0, 0, 0}));
    EXPECT_EQ(g.countNonZero(), 15 * 15);
    m.Undo();
    EXPECT_EQ(m.Document().Grid.countNonZero(), 1);
    EXPECT_EQ(m.Document().Grid.GetCell(19, 19), (DgrCell{7, 0, StoneWhite, 0, 0}));

    // On a 3 by 2 grid a 9 board at (1,1) keeps just its corner and one top edge cell.
    GoGridModel small = modelOf(". . .\n. . .");
    small.ApplyTool(1, 1, ToolBoard9);
    EXPECT_GRID(small.Document().Grid, ". . .\n. 1 T");
}

TEST(GoGridModel, NextMoveToolNumbersAndAlternates)
{
    // The plain GoGridHost keeps the next move number between calls; the model reads and advances
    // it.
    GoGridHost host;
    GoGridModel m = modelOf(". . . .");
    m.setHost(&host);
    m.ApplyTool(0, 0, ToolNextMove);
    m.ApplyTool(2, 0, ToolNextMove);
    m.ApplyTool(3, 0, ToolNextMove);
    // The skipped cell uses up no number: the third placed stone is 3, and the colours keep
    // alternating.
    EXPECT_GRID(m.Document().Grid, ".X1 . .O2 .X3");
    EXPECT_EQ(host.nextMove(), (NextMove{4, true}));

    // CycleBlock walks the block left to right and leaves the cursor on its last cell, continuing
    // from the number set here.
    host.setNextMove(NextMove{99, true});
    m.Document().Block = DgrBlock{0, 0, 3, 0};
    m.CycleBlock(ToolNextMove);
    EXPECT_GRID(m.Document().Grid, ".O99 .X100 .O101 .X102");
    EXPECT_EQ(m.Document().Cursor, (IntPoint{3, 0}));
}

TEST(GoGridModel, TypingNumbersAndLabels)
{
    struct Case {
        const char* start;
        std::vector<uint8_t> keys;
        const char* after;
    };
    // Three digits at most: a fourth key is dropped. A leading zero is dropped (07 becomes 7), a
    // letter replaces the number with a label, digits typed over a label go in front of it, other
    // bytes replace the number and show in hex, byte 176 shows as the same # as ToolSquare, and
    // Backspace removes one digit.
    const Case cases[] = {
        {"+", {'1', '2', '3', '4'}, "+123"},
        {"+", {'1', '2', '3', '4', 8}, "+12"},
        {"+X", {'0', '7'}, "+X7"},
        {"+X53", {'1'}, "+X531"},
        {"+5", {'A'}, "+'A"},
        {"+'A", {'1', '2'}, "+12'A"}, // the label byte stays under the number
        {"+X12", {0xC6}, "+X$C6"},
        {"+X12", {176}, "+X#"},
        {"+7", {13}, "+$0D"},
        {"+7", {27}, "+$1B"},
        {"+", {8}, "+"},
        {"+2000", {'1', 8}, "+200"}, // a number from a file: no fourth digit, Backspace still works
    };
    for (const Case& c : cases) {
        GoGridModel m = modelOf(std::string(". ") + c.start);
        // Keys go to the cursor cell only; cell (0,0) must stay empty.
        m.SetCursorCell(1, 0);
        for (uint8_t k : c.keys)
            m.GridKeyPress(k);
        EXPECT_EQ(dgrCellText(m.Document().Grid.GetCell(1, 0)), c.after) << c.start;
        EXPECT_TRUE(m.Document().Grid.GetCell(0, 0).isZero());
    }

    struct Typed {
        const char* text;
        int byte; // -1: not taken
    };
    // Single typed characters that map to one cell byte; other control characters, characters with
    // no byte, two characters or none give nothing.
    const Typed typed[] = {{"A", 'A'},   {"7", '7'}, {"Ж", 0xC6},  {"°", 176}, {"\b", 8},  {"\r", 13}, {"\x1b", 27},
                           {"\x01", -1}, {"\t", -1}, {"\x7f", -1}, {"漢", -1}, {"ab", -1}, {"", -1}};
    for (const Typed& t : typed) {
        const auto b = typedCellByte(t.text);
        EXPECT_EQ(b ? int(*b) : -1, t.byte) << t.text;
    }
}

TEST(GoGridModel, ArrowsStopAtTheEdgesAndScrollToHiddenCells)
{
    RecordingHost host;
    // A 3 by 2 grid: Left and Up at (0,0) and extra Right and Down presses stop at the edges.
    GoGridModel m(tDgrData(3, 2));
    m.setHost(&host);
    m.GridKeyDown(GridKey::Left);
    m.GridKeyDown(GridKey::Up);
    EXPECT_EQ(m.Document().Cursor, (IntPoint{0, 0}));
    m.GridKeyDown(GridKey::Right);
    m.GridKeyDown(GridKey::Right);
    m.GridKeyDown(GridKey::Right);
    m.GridKeyDown(GridKey::Down);
    m.GridKeyDown(GridKey::Down);
    EXPECT_EQ(m.Document().Cursor, (IntPoint{2, 1}));
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "scroll 1,0"), 0);

    host.visible = false;
    host.calls.clear();
    // With cells hidden, Left from (2,1) redraws the old and the new cursor cell and then scrolls
    // one step left.
    m.GridKeyDown(GridKey::Left);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"cell 2,1", "cell 1,1", "scroll -1,0"}));
    host.calls.clear();
    // Down on the bottom row moves nothing, so no cell is redrawn, yet the hidden cursor cell
    // still brings a scroll step down.
    m.GridKeyDown(GridKey::Down);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"scroll 0,1"}));
}

TEST(GoGridModel, CycleBlockActsOnTheBlockOnly)
{
    GoGridModel m = modelOf(R"(
        +X1 +O2 +X3
        +#  +O4 +X5
        +'A +   +X6)");
    // Columns 1 to 2 and rows 0 to 1: the bottom row and the left column lie outside and keep
    // their stones.
    m.Document().Block = DgrBlock{1, 0, 2, 1};
    m.CycleBlock(ToolDeleteStone);
    EXPECT_GRID(m.Document().Grid, R"(
        +X1 + +
        +#  + +
        +'A + +X6)");
    EXPECT_EQ(m.Document().Cursor, (IntPoint{2, 1}));
    // Tools that don't act on one cell leave both the cells and the block as they are.
    for (uint8_t tool : {ToolPointer, ToolBoard19, ToolBoard9, ToolBlockStart, ToolBlockEnd}) {
        m.CycleBlock(tool);
        EXPECT_GRID(m.Document().Grid, "+X1 + +\n+# + +\n+'A + +X6");
        EXPECT_EQ(m.Document().Block, (DgrBlock{1, 0, 2, 1}));
    }
    // CycleBlock takes no snapshot of its own; callers call TakeUndo first.
    EXPECT_FALSE(m.hasUndo());
}

TEST(GoGridModel, NumberTestMarksRepeatsAndGaps)
{
    struct Case {
        const char* grid;
        const char* after;
    };
    // A full run 1 to n in any cell order gets no marks, wherever its numbers sit; repeats get !,
    // and numbers past a gap get ?, as in 1 2 2 5.
    const Case cases[] = {
        {"+1 +2 +2 +5", "+1 +2! +2? +5?"}, {"+3 +4 +5", "+3 +4 +5"},
        {"+2 +2 +3", "+2! +2! +3"},        {"+5 +. +1\n+2 +3 +4", "+5 +. +1\n+2 +3 +4"},
        {"+9 . +7", "+9? . +7?"},          {". .", ". ."},
    };
    for (const Case& c : cases) {
        std::string grid = c.grid;
        std::string after = c.after;
        // "+." is an empty crossing in this table.
        for (std::string* s : {&grid, &after})
            for (size_t p; (p = s->find("+.")) != std::string::npos;)
                s->replace(p, 2, "+");
        GoGridModel m = modelOf(grid);
        m.TestNumbers();
        EXPECT_GRID(m.Document().Grid, after) << c.grid;
        // ClearTestFlags removes exactly the marks TestNumbers added.
        m.ClearTestFlags();
        EXPECT_GRID(m.Document().Grid, grid) << c.grid;
    }
    // Numbers outside the block are not looked at.
    GoGridModel m = modelOf("+1 +2 +9");
    // The block covers only the first two cells, so the 9 beyond it is not counted as a gap.
    m.Document().Block = DgrBlock{0, 0, 1, 0};
    m.TestNumbers();
    EXPECT_GRID(m.Document().Grid, "+1 +2 +9");
}

TEST(GoGridModel, UndoRestoresTheWholeSnapshotAgainAndAgain)
{
    GoGridModel m(tDgrData(10, 30));
    // Thirty numbered black stones, one per row, so a restore that missed any row or cell would
    // show.
    for (int32_t y = 0; y < 30; ++y)
        m.Document().Grid.PutCell(y % 10, y, DgrCell{static_cast<uint16_t>(y + 1), ElemCross, StoneBlack, 0, 0});
    const tDgr before = m.Document().Grid;
    // Without a snapshot Undo is a no-op.
    m.Undo(); // no snapshot yet: nothing to restore
    EXPECT_EQ(m.Document().Grid, before);
    m.TakeUndo();
    // One snapshot serves both rounds: Undo restores it and keeps it, so hasUndo stays true.
    for (int round = 0; round < 2; ++round) {
        m.Document().Block = DgrBlock{0, 0, 9, 29};
        m.CycleBlock(ToolDeleteAll);
        // Even a test mark written after the cycle is rolled back: the whole grid is replaced.
        m.Document().Grid.PutCell(3, 29, DgrCell{1, 0, 0, 0, TestTwice});
        m.Undo();
        EXPECT_EQ(m.Document().Grid, before) << round;
        EXPECT_TRUE(m.hasUndo());
    }
    // The snapshot belongs to this grid: a new size drops it.
    m.Resize(5, 5);
    EXPECT_FALSE(m.hasUndo());
    EXPECT_EQ(m.checkInvariant(), "");
}

TEST(GoGridModel, LoadingAFileDropsTheSnapshot)
{
    TempFolder tmp;
    const std::string name = tmp.file("other.dgr");
    tDgrData other(3, 3);
    other.Grid = dgrGridFromText("+O5 . .\n. . .\n. . .");
    std::string error;
    ASSERT_TRUE(other.SaveToFile(name, error));

    RecordingHost host;
    GoGridModel m = modelOf("+X1 +X2\n+X3 +X4");
    m.setHost(&host);
    m.TakeUndo();
    // A loaded file replaces the grid, so the snapshot is dropped, and the host is asked to
    // relayout before the full redraw.
    ASSERT_TRUE(m.LoadFromFile(name, error)) << error;
    EXPECT_FALSE(m.hasUndo());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"relayout", "all"}));
    m.Undo();
    EXPECT_GRID(m.Document().Grid, "+O5 . .\n. . .\n. . .");

    // A failed load leaves the grid that was there.
    EXPECT_FALSE(m.LoadFromFile(tmp.file("missing.dgr"), error));
    EXPECT_GRID(m.Document().Grid, "+O5 . .\n. . .\n. . .");
}

TEST(GoGridModel, KnowsWhetherTheDiagramHoldsUnsavedWork)
{
    // Each change of cells or block counts; test marks and settings do not;
    // undoing back to the kept state leaves nothing unsaved.
    struct Case {
        const char* name;
        std::function<void(GoGridModel&)> change;
        bool modified;
    };
    // Only the cursor, test marks and picture or display settings leave the diagram unmodified.
    const std::vector<Case> cases = {
        {"a stone", [](GoGridModel& m) { m.ApplyTool(1, 1, ToolWhite); }, true},
        {"a typed number", [](GoGridModel& m) { m.GridKeyPress('7'); }, true},
        {"a label", [](GoGridModel& m) { m.GridKeyPress('A'); }, true},
        {"the block", [](GoGridModel& m) { m.ApplyTool(1, 1, ToolBlockStart); }, true},
        {"a cycle over the block", [](GoGridModel& m) { m.CycleBlock(ToolDeleteAll); }, true},
        {"a new size", [](GoGridModel& m) { m.Resize(4, 4); }, true},
        {"the cursor only", [](GoGridModel& m) { m.ApplyTool(2, 2, ToolPointer); }, false},
        {"the number test", [](GoGridModel& m) { m.TestNumbers(); }, false},
        {"picture and display settings",
         [](GoGridModel& m) {
             m.Document().Picture.SetLine(5);
             m.Document().Display.SetStepX(40);
         },
         false},
        {"a stone and its undo",
         [](GoGridModel& m) {
             // Undo returns to the state in which the model was built, so nothing counts as
             // unsaved.
             m.TakeUndo();
             m.ApplyTool(0, 0, ToolDeleteAll);
             m.Undo();
         },
         false},
    };
    for (const Case& c : cases) {
        GoGridModel m = modelOf("+X1 +O5 .\n+X3 + .\n. . .");
        EXPECT_FALSE(m.Modified()) << c.name;
        c.change(m);
        EXPECT_EQ(m.Modified(), c.modified) << c.name;
        m.SetUnmodified();
        EXPECT_FALSE(m.Modified()) << c.name;
    }

    // A new diagram and a file read are kept as they are.
    GoGridModel m = modelOf("+X1 .\n. .");
    m.ApplyTool(1, 1, ToolBlack);
    // Both a new diagram and a file read become the unmodified state.
    m.NewDiagram(NewDiagramSettings{});
    EXPECT_FALSE(m.Modified());
    TempFolder tmp;
    std::string error;
    ASSERT_TRUE(tDgrData(3, 3).SaveToFile(tmp.file("a.dgr"), error));
    m.ApplyTool(1, 1, ToolBlack);
    ASSERT_TRUE(m.LoadFromFile(tmp.file("a.dgr"), error));
    EXPECT_FALSE(m.Modified());
}

TEST(GoGridModel, KnowsWhetherANewSizeDropsCells)
{
    GoGridModel m(tDgrData(6, 5));
    // An empty grid drops nothing even at 1 by 1.
    EXPECT_FALSE(m.ResizeDropsCells(1, 1)); // all empty
    // Content in column 5 and row 4, the last column and the last row of the 6 by 5 grid.
    m.Document().Grid.SetElement(5, 1, ElemCross);
    m.Document().Grid.PutCell(2, 4, DgrCell{0, 0, 0, 'A', 0});
    struct Case {
        int32_t w, h;
        bool drops;
    };
    // 5 by 5 loses column 5, 6 by 4 loses row 4; any size reaching both cells drops nothing.
    for (const Case& c : {Case{6, 5, false}, Case{9, 9, false}, Case{5, 5, true}, Case{6, 4, true}, Case{6, 200, false},
                          Case{3, 4, true}, Case{0, 0, true}}) {
        EXPECT_EQ(m.ResizeDropsCells(c.w, c.h), c.drops) << c.w << " x " << c.h;
    }
    // Only test marks beyond the edge: nothing the user drew.
    GoGridModel marks(tDgrData(6, 5));
    // A test mark alone in the corner doesn't count as a dropped cell.
    marks.Document().Grid.PutCell(5, 4, DgrCell{0, 0, 0, 0, TestGap});
    EXPECT_FALSE(marks.ResizeDropsCells(2, 2));
}

TEST(GoGridModel, BufferCopiesTheBlockAndPastesClippedAtTheCursor)
{
    GoGridModel m = modelOf(R"(
        +X1 +O2 . .
        +X3 +O4 . .
        .   .   . .)");
    // With an empty buffer pasting does nothing.
    m.BufferToCursor(); // nothing copied yet
    EXPECT_FALSE(m.hasBuffer());
    m.Document().Block = DgrBlock{0, 0, 1, 1};
    m.BlockToBuffer();
    EXPECT_TRUE(m.hasBuffer());
    m.SetCursorCell(3, 1);
    // The 2 by 2 buffer pasted at (3,1) is clipped to its left column, the only part that fits.
    m.BufferToCursor();
    EXPECT_GRID(m.Document().Grid, R"(
        +X1 +O2 . .
        +X3 +O4 . +X1
        .   .   . +X3)");
    EXPECT_EQ(m.checkInvariant(), "");
}

TEST(GoGridModel, NewDiagramBuildsTheBoardAndTheBlockOfItsPart)
{
    struct Case {
        NewDiagramSettings s;
        int32_t width, height;
        DgrBlock block;
    };
    // The last two settings are the part's width and height; PartBoard picks where it sits. With a
    // 19 board, 7 at width 12 and height 8 gives columns 7 to 18 and rows 11 to 18: 1 left, 2 top,
    // 3 right, 4 bottom, 5 to 8 the corners. A part wider than its board is clamped; the corner
    // fragment makes an 11 by 8 grid, and 150 columns by 0 rows become 99 by 1.
    const Case cases[] = {
        {{19, 19, 1, 0, 12, 12}, 19, 19, {0, 0, 18, 18}},
        {{19, 19, 1, 7, 12, 8}, 19, 19, {7, 11, 18, 18}},
        {{19, 19, 1, 1, 5, 12}, 19, 19, {0, 0, 4, 18}},
        {{19, 19, 1, 2, 12, 6}, 19, 19, {0, 0, 18, 5}},
        {{19, 19, 1, 3, 4, 12}, 19, 19, {15, 0, 18, 18}},
        {{19, 19, 1, 4, 12, 4}, 19, 19, {0, 15, 18, 18}},
        {{19, 19, 1, 5, 10, 9}, 19, 19, {0, 0, 9, 8}},
        {{19, 19, 1, 6, 10, 9}, 19, 19, {9, 0, 18, 8}},
        {{19, 19, 1, 8, 10, 9}, 19, 19, {0, 10, 9, 18}},
        {{13, 13, 2, 7, 5, 5}, 13, 13, {8, 8, 12, 12}},
        {{9, 9, 4, 0, 12, 12}, 9, 9, {0, 0, 8, 8}},
        {{20, 15, 4, 3, 12, 12}, 20, 15, {0, 0, 8, 8}}, // side wider than the board: clamped
        {{5, 5, 1, 7, 3, 3}, 5, 5, {4, 4, 4, 4}},       // a board larger than the grid
        {{30, 20, 0, 7, 3, 2}, 30, 20, {27, 18, 29, 19}},
        {{30, 20, 5, 6, 4, 3}, 11, 8, {7, 0, 10, 2}},
        {{150, 0, 0, 0, 1, 1}, 99, 1, {0, 0, 98, 0}},
    };
    for (const Case& c : cases) {
        GoGridModel m(tDgrData(19, 19));
        m.Document().Block = DgrBlock{1, 1, 2, 2}; // a block from earlier work plays no part
        m.NewDiagram(c.s);
        const tDgrData& d = m.Document();
        EXPECT_EQ(d.Width(), c.width) << c.s.TypDia << "/" << c.s.PartBoard;
        EXPECT_EQ(d.Height(), c.height) << c.s.TypDia << "/" << c.s.PartBoard;
        EXPECT_EQ(d.Block, c.block) << c.s.TypDia << "/" << c.s.PartBoard;
        EXPECT_EQ(m.checkInvariant(), "");
    }
    // TypDia 5 gives the corner fragment and TypDia 2 a 13 board, cell for cell.
    GoGridModel corner(tDgrData(19, 19));
    corner.NewDiagram(NewDiagramSettings{19, 19, 5, 0, 12, 12});
    EXPECT_EQ(corner.Document().Grid, cornerFragmentTemplate());
    GoGridModel board(tDgrData(19, 19));
    board.NewDiagram(NewDiagramSettings{13, 13, 2, 0, 12, 12});
    EXPECT_EQ(board.Document().Grid, boardTemplate(13));
}

TEST(GoGridModel, FillFromGamePlacesSetupStonesAndMovesInTheMoversColour)
{
    resetTablesToStart();
    // Setup stones in board points counting from 1, so (3,3) lands on cell (2,2); index 1 of
    // SetupStones gives black stones and index 2 white.
    Reco.SetupStones[1].add(StonePoint{3, 3});
    Reco.SetupStones[2].add(StonePoint{4, 4});
    Reco.SetupStones[2].add(StonePoint{25, 1}); // off every grid
    Reco.MoveCount = 6;
    // Colour follows the move index: odd black and even white, so move 5 at (1,1) is black on cell
    // (0,0) and move 6 is white. The empty, double and zero records place nothing.
    Reco.MoveTable[1] = MoveRecord{5, 4};
    Reco.MoveTable[2] = EmptyMove;
    Reco.MoveTable[3] = DoubleMove;
    Reco.MoveTable[4] = MoveRecord{0, 0};
    Reco.MoveTable[5] = MoveRecord{1, 1};
    Reco.MoveTable[6] = MoveRecord{5, 4}; // taken back and played again: the later number shows

    // A grid larger than the board: the (20, 20) marker must not land on cell (19, 19).
    GoGridModel m(tDgrData(21, 21));
    // Element and mark stay: filling adds stones and numbers only.
    m.Document().Grid.PutCell(2, 2, DgrCell{0, ElemStar, 0, MarkTriangle, 0});
    m.Document().Grid.PutCell(4, 3, DgrCell{0, ElemCross, 0, 'A', 0});
    m.FillFromGame();
    const tDgr& g = m.Document().Grid;
    EXPECT_EQ(g.GetCell(2, 2), (DgrCell{0, ElemStar, StoneBlack, MarkTriangle, 0}));
    EXPECT_EQ(g.GetCell(3, 3), (DgrCell{0, 0, StoneWhite, 0, 0}));
    EXPECT_EQ(g.GetCell(4, 3), (DgrCell{6, ElemCross, StoneWhite, 'A', 0}));
    EXPECT_EQ(g.GetCell(0, 0), (DgrCell{5, 0, StoneBlack, 0, 0}));
    EXPECT_TRUE(g.GetCell(19, 19).isZero());
    EXPECT_TRUE(g.GetCell(19, 20).isZero());
    // The four cells (2,2), (3,3), (4,3) and (0,0), and nothing from the point off the grid.
    EXPECT_EQ(g.countNonZero(), 4);

    // White moved first: move 1 is a white stone.
    resetTablesToStart();
    // With White first the parity flips: odd moves white, even black.
    Reco.FirstMoveColour = 2;
    Reco.MoveCount = 2;
    Reco.MoveTable[1] = MoveRecord{1, 1};
    Reco.MoveTable[2] = MoveRecord{2, 1};
    GoGridModel w = modelOf(". . .");
    w.FillFromGame();
    EXPECT_GRID(w.Document().Grid, ".O1 .X2 .");
    // Cleared again so later tests start from empty tables.
    resetTablesToStart();
}
