/*
 * Edits a diagram document held in doc_ and tells a host what to repaint, scroll or lay out again;
 * with no host given, the calls go to ownHost_. Cursor moves, typed cell bytes and tool clicks all
 * end in SetCursorCell, which repaints the touched cells, while block-wide work and pastes repaint
 * everything. Three kinds of grid copy sit beside the document. undo_ is taken only before a board
 * template is pasted and is dropped whenever the grid is replaced. buffer_ holds the copied block.
 * keptGrid_ with keptBlock_ is the baseline that Modified compares against, and SetUnmodified must
 * follow a load or a new diagram to reset it.
 */
#include "editor/GoGridModel.h"

#include "editor/Cp1251.h"
#include "model/Recotypes.h"

#include <algorithm>
#include <vector>

namespace quon {

// Global selected tool, starting on the pointer.
uint8_t CurrentTool = ToolPointer;

// Builds an n x n board: crossings inside, edge pieces on the four sides and corner pieces at the
// four corners. For n = 1 the single point becomes a top-left corner, since x == 0 is tested
// first. Star points are added only for 19, 13, 11 and 9; e.g. 19 gets the nine points at 3, 9 and
// 15 on each axis, and other sizes get none.
tDgr boardTemplate(int32_t n)
{
    tDgr b(n, n);
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) {
            uint8_t e = ElemCross;
            if (y == 0)
                e = x == 0 ? ElemTopLeft : x == n - 1 ? ElemTopRight : ElemTop;
            else if (y == n - 1)
                e = x == 0 ? ElemBottomLeft : x == n - 1 ? ElemBottomRight : ElemBottom;
            else if (x == 0)
                e = ElemLeft;
            else if (x == n - 1)
                e = ElemRight;
            b.SetElement(x, y, e);
        }
    std::vector<IntPoint> stars;
    switch (n) {
    case 19:
        for (int32_t y : {3, 9, 15})
            for (int32_t x : {3, 9, 15})
                stars.push_back({x, y});
        break;
    case 13:
        stars = {{3, 3}, {9, 3}, {3, 9}, {9, 9}, {6, 6}};
        break;
    case 11:
        stars = {{3, 3}, {7, 3}, {3, 7}, {7, 7}, {5, 5}};
        break;
    case 9:
        stars = {{2, 2}, {6, 2}, {2, 6}, {6, 6}, {4, 4}};
        break;
    default:
        break;
    }
    for (const IntPoint& p : stars)
        b.SetElement(p.X, p.Y, ElemStar);
    return b;
}

// Builds an 11 x 8 piece whose right column and bottom row are edges with a corner where they
// meet. The top and left sides stay open crossings, and row 4 holds two star points.
tDgr cornerFragmentTemplate()
{
    tDgr c(11, 8);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 11; ++x) {
            const bool right = x == 10;
            const bool bottom = y == 7;
            c.SetElement(x, y, right && bottom ? ElemBottomRight : right ? ElemRight : bottom ? ElemBottom : ElemCross);
        }
    c.SetElement(1, 4, ElemStar);
    c.SetElement(7, 4, ElemStar);
    return c;
}

// Accepts text of exactly one character. A two-character string or a truncated sequence gives
// nullopt, because the decoded length does not cover the whole string. The codes 8, 13 and 27 pass
// through as bytes, other control codes and 0x7F are refused, and anything else goes through
// unicodeToCp1251.
std::optional<uint8_t> typedCellByte(const std::string& utf8)
{
    size_t length = 0;
    const char32_t ch = decodeUtf8(utf8, length);
    if (length == 0 || length != utf8.size())
        return std::nullopt;
    if (ch == 8 || ch == 13 || ch == 27)
        return static_cast<uint8_t>(ch);
    if (ch < 0x20 || ch == 0x7F)
        return std::nullopt;
    return unicodeToCp1251(ch);
}

// The document's block and cursor are fitted to the grid first, and that state then becomes the
// unmodified baseline.
GoGridModel::GoGridModel(tDgrData document, GoGridHost* host)
    : doc_(std::move(document)), host_(host ? host : &ownHost_)
{
    doc_.fitBlockAndCursor();
    SetUnmodified();
}

// Points outside the grid are ignored. The old cell is repainted only when the cursor moved and
// the new one always, so a cell edited in place is repainted too.
void GoGridModel::SetCursorCell(int32_t x, int32_t y)
{
    if (!doc_.Grid.contains(x, y))
        return;
    const IntPoint old = doc_.Cursor;
    doc_.Cursor = IntPoint{x, y};
    if (old != doc_.Cursor)
        host_->redrawCell(old.X, old.Y);
    host_->redrawCell(x, y);
}

// dx and dy are set from the key even when the cursor sits on the grid's edge and cannot move. The
// view therefore still scrolls one step that way if the cursor cell is out of view.
void GoGridModel::GridKeyDown(GridKey key)
{
    const IntPoint c = doc_.Cursor;
    int dx = 0;
    int dy = 0;
    switch (key) {
    case GridKey::Left:
        dx = -1;
        if (c.X > 0)
            SetCursorCell(c.X - 1, c.Y);
        break;
    case GridKey::Right:
        dx = 1;
        if (c.X < doc_.MaxX())
            SetCursorCell(c.X + 1, c.Y);
        break;
    case GridKey::Up:
        dy = -1;
        if (c.Y > 0)
            SetCursorCell(c.X, c.Y - 1);
        break;
    case GridKey::Down:
        dy = 1;
        if (c.Y < doc_.MaxY())
            SetCursorCell(c.X, c.Y + 1);
        break;
    }
    if (!doc_.isEmpty() && !host_->cellVisible(doc_.Cursor.X, doc_.Cursor.Y))
        host_->scrollOneStep(dx, dy);
}

// Edits the number and mark of the cursor cell from one typed byte, without taking an undo
// snapshot.
void GoGridModel::GridKeyPress(uint8_t byte)
{
    const IntPoint c = doc_.Cursor;
    if (!doc_.Grid.contains(c.X, c.Y))
        return;
    DgrCell cell = doc_.Grid.GetCell(c.X, c.Y);
    if (byte == 8) {
        // Backspace drops the last digit: 125 becomes 12, and 0 stays 0.
        cell.Number = static_cast<uint16_t>(cell.Number / 10);
    } else if (byte >= '0' && byte <= '9') {
        // A digit is appended only while the number has fewer than three digits: 12 then 5 gives
        // 125, and a further digit is ignored. On 0, a typed 0 keeps 0.
        if (std::to_string(cell.Number).size() < 3)
            cell.Number = static_cast<uint16_t>(cell.Number * 10 + (byte - '0'));
    } else {
        // Any other byte, 13 and 27 included, becomes the cell's mark and clears the number.
        cell.Number = 0;
        cell.Mark = byte;
    }
    doc_.Grid.PutCell(c.X, c.Y, cell);
    SetCursorCell(c.X, c.Y);
}

// Changes one cell by a cell tool. An unknown tool returns before PutCell and leaves the cell
// untouched. Stone tools keep the number and mark, and every mark tool clears the number.
void GoGridModel::applyToCell(int32_t x, int32_t y, uint8_t tool)
{
    tDgr& g = doc_.Grid;
    DgrCell cell = g.GetCell(x, y);
    switch (tool) {
    case ToolBlack:
        cell.Stone = StoneBlack;
        break;
    case ToolWhite:
        cell.Stone = StoneWhite;
        break;
    case ToolCrossing:
        cell.Element = ElemCross;
        break;
    case ToolStarPoint:
        cell.Element = ElemStar;
        break;
    case ToolLeftEdge:
        cell.Element = ElemLeft;
        break;
    case ToolRightEdge:
        cell.Element = ElemRight;
        break;
    case ToolTopEdge:
        cell.Element = ElemTop;
        break;
    case ToolBottomEdge:
        cell.Element = ElemBottom;
        break;
    case ToolTopLeft:
        cell.Element = ElemTopLeft;
        break;
    case ToolTopRight:
        cell.Element = ElemTopRight;
        break;
    case ToolBottomLeft:
        cell.Element = ElemBottomLeft;
        break;
    case ToolBottomRight:
        cell.Element = ElemBottomRight;
        break;
    case ToolDeleteStone:
        cell.Number = 0;
        cell.Stone = StoneNone;
        cell.Mark = MarkNone;
        break;
    case ToolDeleteAll:
        cell.Number = 0;
        cell.Element = ElemNone;
        cell.Stone = StoneNone;
        cell.Mark = MarkNone;
        break;
    case ToolSquare:
    case ToolTriangle:
    case ToolArrow:
        cell.Number = 0;
        // Relies on ToolSquare, ToolTriangle and ToolArrow having the same order as MarkSquare and
        // the two values after it, so ToolArrow gives MarkSquare + 2.
        cell.Mark = static_cast<uint8_t>(MarkSquare + (tool - ToolSquare));
        break;
    case ToolCrossMark:
        cell.Number = 0;
        cell.Mark = MarkCross;
        break;
    case ToolCircle:
        cell.Number = 0;
        cell.Mark = MarkCircle;
        break;
    case ToolNextMove: {
        const NextMove next = host_->nextMove();
        // The host's counter is clamped to 0..65535 for the cell, e.g. 70000 is stored as 65535.
        // The value handed back to the host is the unclamped counter plus one, with the other
        // colour.
        cell.Number = static_cast<uint16_t>(std::clamp(next.Number, 0, 65535));
        cell.Stone = next.White ? StoneWhite : StoneBlack;
        host_->setNextMove(NextMove{next.Number + 1, !next.White});
        break;
    }
    default:
        return;
    }
    g.PutCell(x, y, cell);
}

// Points outside the grid do nothing, and the cursor does not move.
void GoGridModel::ApplyTool(int32_t x, int32_t y, uint8_t tool)
{
    if (!doc_.Grid.contains(x, y))
        return;
    switch (tool) {
    case ToolBoard19:
    case ToolBoard13:
    case ToolBoard11:
    case ToolBoard9: {
        // The sizes are indexed by tool - ToolBoard19, so the four board tools must be consecutive
        // in this order. This is the only paste that takes an undo snapshot, before the board is
        // pasted with its top-left at (x, y).
        static constexpr int32_t sizes[] = {19, 13, 11, 9};
        TakeUndo();
        doc_.Grid.PasteAt(boardTemplate(sizes[tool - ToolBoard19]), x, y);
        host_->redrawAll();
        break;
    }
    case ToolBlockStart:
        doc_.SetBlockStart(IntPoint{x, y});
        host_->redrawAll();
        break;
    case ToolBlockEnd:
        doc_.SetBlockEnd(IntPoint{x, y});
        host_->redrawAll();
        break;
    default:
        applyToCell(x, y, tool);
        break;
    }
    SetCursorCell(x, y);
}

// The pointer, the board tools, the block tools and any tool past LastTool are refused. Each cell
// goes through ApplyTool in row order, so ToolNextMove numbers the block row by row, and the
// cursor ends on the block's bottom-right cell when that cell lies in the grid.
void GoGridModel::CycleBlock(uint8_t tool)
{
    if (tool == ToolPointer || (tool >= ToolBoard19 && tool <= ToolBoard9) || tool == ToolBlockStart ||
        tool == ToolBlockEnd || tool > LastTool)
        return;
    const DgrBlock b = doc_.Block;
    for (int32_t y = b.Y1; y <= b.Y2; ++y)
        for (int32_t x = b.X1; x <= b.X2; ++x)
            ApplyTool(x, y, tool);
    host_->redrawAll();
}

void GoGridModel::ClearTestFlags()
{
    for (int32_t y = 0; y < doc_.Height(); ++y)
        for (int32_t x = 0; x < doc_.Width(); ++x) {
            DgrCell c = doc_.Grid.GetCell(x, y);
            // Only flagged cells are written back.
            if (c.Test != TestNone) {
                c.Test = TestNone;
                doc_.Grid.PutCell(x, y, c);
            }
        }
}

// Numbers in the block are sorted, and each neighbouring pair that is not consecutive is flagged
// on both cells: TestTwice for equal numbers, TestGap otherwise. E.g. with 1, 2, 2, 5 the pair 2,
// 2 gets TestTwice, then the pair 2, 5 sets TestGap on the second 2, overwriting its TestTwice.
void GoGridModel::TestNumbers()
{
    struct Entry {
        uint16_t Number;
        int32_t X;
        int32_t Y;
    };
    // No fixed limit: a loaded file's block may hold any number of numbers.
    std::vector<Entry> entries;
    const DgrBlock b = doc_.Block;
    for (int32_t y = b.Y1; y <= b.Y2; ++y)
        for (int32_t x = b.X1; x <= b.X2; ++x) {
            const DgrCell c = doc_.Grid.GetCell(x, y);
            if (c.Number != 0)
                entries.push_back(Entry{c.Number, x, y});
        }
    if (entries.empty())
        return;
    // Equal numbers keep their row order, as neighbour swaps of the smaller
    // later number would leave them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& c) { return a.Number < c.Number; });
    auto mark = [&](const Entry& e, uint8_t test) {
        DgrCell c = doc_.Grid.GetCell(e.X, e.Y);
        c.Test = test;
        doc_.Grid.PutCell(e.X, e.Y, c);
    };
    for (size_t i = 0; i + 1 < entries.size(); ++i) {
        // After sorting, diff is never negative, and the numbers are promoted to int, so the
        // subtraction cannot wrap.
        const int32_t diff = entries[i + 1].Number - entries[i].Number;
        if (diff == 1)
            continue;
        const uint8_t test = diff == 0 ? TestTwice : TestGap;
        mark(entries[i], test);
        mark(entries[i + 1], test);
    }
    host_->redrawAll();
}

// Takes a full copy of the grid; only one level of undo is kept.
void GoGridModel::TakeUndo() { undo_ = doc_.Grid; }

// Restores the snapshot without dropping it, so a second Undo restores the same grid again. Test
// flags are cleared either way.
void GoGridModel::Undo()
{
    if (undo_)
        doc_.Grid.CopyFrom(*undo_);
    ClearTestFlags();
    host_->redrawAll();
}

// Copies the block into a new buffer, replacing any earlier one. A block with negative extents
// gives a 0 x 0 buffer.
void GoGridModel::BlockToBuffer()
{
    const DgrBlock b = doc_.Block;
    tDgr buffer(std::max(0, b.columns()), std::max(0, b.rows()));
    for (int32_t i = 0; i < buffer.Height(); ++i)
        for (int32_t j = 0; j < buffer.Width(); ++j)
            buffer.PutCell(j, i, doc_.Grid.GetCell(b.X1 + j, b.Y1 + i));
    buffer_ = std::move(buffer);
}

// Pastes the buffer with its top-left at the cursor; with no buffer, nothing happens. No undo
// snapshot is taken.
void GoGridModel::BufferToCursor()
{
    if (!buffer_)
        return;
    doc_.Grid.PasteAt(*buffer_, doc_.Cursor.X, doc_.Cursor.Y);
    host_->redrawAll();
}

void GoGridModel::pasteTemplate(const tDgr& pattern)
{
    doc_.Grid.PasteAt(pattern, doc_.Cursor.X, doc_.Cursor.Y);
    host_->redrawAll();
}

// The undo snapshot is dropped because checkInvariant requires it to match the grid's size, which
// a replaced grid may not.
void GoGridModel::gridReplaced()
{
    undo_.reset();
    host_->relayout();
    host_->redrawAll();
}

// Sides are clamped to MinDiagramSide..MaxDiagramSide. An unchanged size returns before
// gridReplaced, so the undo snapshot survives.
void GoGridModel::Resize(int32_t width, int32_t height)
{
    width = std::clamp(width, MinDiagramSide, MaxDiagramSide);
    height = std::clamp(height, MinDiagramSide, MaxDiagramSide);
    if (width == doc_.Width() && height == doc_.Height())
        return;
    doc_.Resize(width, height);
    gridReplaced();
}

// Uses the same clamping as Resize and reports whether any cell outside the new size holds a
// number, element, stone or mark; test flags do not count. Rows inside the new height are scanned
// from column width on, rows past it from column 0. E.g. going from 19 x 19 to 13 x 19 checks
// columns 13..18 of each row.
bool GoGridModel::ResizeDropsCells(int32_t width, int32_t height) const
{
    width = std::clamp(width, MinDiagramSide, MaxDiagramSide);
    height = std::clamp(height, MinDiagramSide, MaxDiagramSide);
    const tDgr& g = doc_.Grid;
    for (int32_t y = 0; y < g.Height(); ++y)
        for (int32_t x = y < height ? width : 0; x < g.Width(); ++x) {
            const DgrCell c = g.GetCell(x, y);
            if (c.Number || c.Element || c.Stone || c.Mark)
                return true;
        }
    return false;
}

// On failure, the message comes back through error, and the model's undo snapshot and baseline are
// left as they were.
bool GoGridModel::LoadFromFile(const std::string& name, std::string& error)
{
    if (!doc_.LoadFromFile(name, error))
        return false;
    gridReplaced();
    SetUnmodified();
    return true;
}

void GoGridModel::SetUnmodified()
{
    keptGrid_ = doc_.Grid;
    keptBlock_ = doc_.Block;
}

// Reports a change when the block or the grid size differs from the baseline, or when any cell
// differs once test flags are ignored, so TestNumbers alone does not modify the document.
bool GoGridModel::Modified() const
{
    const tDgr& g = doc_.Grid;
    if (doc_.Block != keptBlock_ || g.Width() != keptGrid_.Width() || g.Height() != keptGrid_.Height())
        return true;
    for (int32_t y = 0; y < g.Height(); ++y)
        for (int32_t x = 0; x < g.Width(); ++x) {
            DgrCell now = g.GetCell(x, y), kept = keptGrid_.GetCell(x, y);
            now.Test = kept.Test = 0;
            if (now != kept)
                return true;
        }
    return false;
}

// Sets up a new document: a resize, an optional board or corner template, then a block over one
// part of the board, with the result taken as the unmodified baseline. nx and ny are the last
// column and row of the board, e.g. 18 for type 1.
void GoGridModel::NewDiagram(const NewDiagramSettings& s)
{
    Resize(s.SizeX, s.SizeY);
    int32_t nx = doc_.MaxX();
    int32_t ny = doc_.MaxY();
    switch (s.TypDia) {
    case 1:
        Paste19();
        nx = ny = 18;
        break;
    case 2:
        Paste13();
        nx = ny = 12;
        break;
    case 3:
        Paste11();
        nx = ny = 10;
        break;
    case 4:
        Paste9();
        nx = ny = 8;
        break;
    case 5:
        Resize(11, 8);
        PasteCorner();
        // A fragment has no board extent of its own; its parts are taken
        // from the grid's own size.
        nx = doc_.MaxX();
        ny = doc_.MaxY();
        break;
    default:
        break;
    }
    const int32_t X = s.X;
    const int32_t Y = s.Y;
    DgrBlock b{0, 0, nx, ny};
    // The corners are set as on a fresh document, against the whole grid.
    doc_.BlockAll();
    // Parts: 1 is the left X columns, 2 the top Y rows, 3 the right X columns and 4 the bottom Y
    // rows; 5..8 are an X x Y corner at top-left, top-right, bottom-right and bottom-left. E.g. a
    // 19 board with part 7 and X = Y = 10 gives the block from 9, 9 to 18, 18.
    switch (s.PartBoard) {
    case 1:
        b = {0, 0, X - 1, ny};
        break;
    case 2:
        b = {0, 0, nx, Y - 1};
        break;
    case 3:
        b = {nx - X + 1, 0, nx, ny};
        break;
    case 4:
        b = {0, ny - Y + 1, nx, ny};
        break;
    case 5:
        b = {0, 0, X - 1, Y - 1};
        break;
    case 6:
        b = {nx - X + 1, 0, nx, Y - 1};
        break;
    case 7:
        b = {nx - X + 1, ny - Y + 1, nx, ny};
        break;
    case 8:
        b = {0, ny - Y + 1, X - 1, ny};
        break;
    default:
        break;
    }
    doc_.SetBlockStart(IntPoint{b.X1, b.Y1});
    doc_.SetBlockEnd(IntPoint{b.X2, b.Y2});
    SetUnmodified();
    host_->redrawAll();
}

// Copies the game record onto the grid from 1-based record coordinates. Setup stones of colours 1
// and 2 go first, then each placed move with its move number and colour, so a point played twice
// keeps the later move. Moves off the grid are skipped, and no undo snapshot is taken.
void GoGridModel::FillFromGame()
{
    for (int32_t colour = 1; colour <= 2; ++colour)
        for (const StonePoint& p : Reco.SetupStones[colour])
            doc_.Grid.SetStone(p.X - 1, p.Y - 1, static_cast<uint8_t>(colour));
    // The move count is clamped to 0..MaxMoves, and MoveTable is read from index 1.
    const int32_t moves = std::clamp(Reco.MoveCount, 0, MaxMoves);
    for (int32_t m = 1; m <= moves; ++m) {
        const MoveRecord& mv = Reco.MoveTable[m];
        // Only board points: the empty and double-move markers are not moves.
        if (!isPlaced(mv))
            continue;
        const int32_t x = mv.X - 1;
        const int32_t y = mv.Y - 1;
        if (!doc_.Grid.contains(x, y))
            continue;
        DgrCell c = doc_.Grid.GetCell(x, y);
        c.Number = static_cast<uint16_t>(m);
        c.Stone = static_cast<uint8_t>(moveColour(m));
        doc_.Grid.PutCell(x, y, c);
    }
    host_->redrawAll();
}

// The document's own check runs first; the undo snapshot's size is compared only when that check
// passes.
std::string GoGridModel::checkInvariant() const
{
    std::string e = doc_.checkInvariant();
    if (e.empty() && undo_ && (undo_->Width() != doc_.Width() || undo_->Height() != doc_.Height()))
        e = "undo snapshot of another size";
    return e;
}

} // namespace quon
