/*
 * Turns the block of a diagram document into drawing calls on a GdiCanvas, for a bitmap or a
 * metafile. Every drawing routine reads the working fields doc.CellRect and doc.Cell, which
 * forEachCell sets for each block cell in turn (rectangle first, then cell), so those fields must
 * be set before DrawElement, DrawStone, DrawMark or DrawNumber is called. Each routine recomputes
 * the clamped geometry from doc.Picture with pictureGeometry rather than using the raw settings.
 * The routines leave pen, brush and inverting mode changed on the canvas, so each one sets what it
 * needs before drawing.
 */
#include "editor/DgrRender.h"

#include "editor/Cp1251.h"

#include <algorithm>
#include <functional>

namespace quon {

namespace {

// The text a cell shows, in both forms, and the font record it takes (1..3);
// record 0 when the cell shows no text.
struct CellText {
    GdiText text;
    int record = 0;
};

// Picks what to show by cellShows, then builds the byte text for the canvas and its UTF-8 form. A
// number's record is its digit count, e.g. 42 gives "42" and record 2; a label is the single byte
// of Mark, turned into UTF-8 from code page 1251, and always takes record 1.
CellText cellText(const DgrCell& cell)
{
    CellText t;
    switch (cellShows(cell)) {
    case DgrCellShows::Number:
        t.text.utf8 = t.text.ansi = std::to_string(cell.Number);
        t.record = static_cast<int>(t.text.ansi.size());
        break;
    case DgrCellShows::Label:
        t.text.ansi = std::string(1, static_cast<char>(cell.Mark));
        t.text.utf8 = cp1251ToUtf8(t.text.ansi);
        t.record = 1;
        break;
    default:
        break;
    }
    return t;
}

// Text colours by the stone under it: an empty point blanks the lines under
// the text with an opaque white box.
void drawText(tDgrData& doc, GdiCanvas& canvas, const GdiText& text)
{
    const DgrCellRect& r = doc.CellRect;
    switch (doc.Cell.Stone) {
    case StoneBlack:
        canvas.setTextColour(GdiWhite);
        canvas.setBackground(GdiWhite, false);
        break;
    case StoneWhite:
        canvas.setTextColour(GdiBlack);
        canvas.setBackground(GdiWhite, false);
        break;
    default:
        canvas.setTextColour(GdiBlack);
        canvas.setBackground(GdiWhite, true);
        break;
    }
    // The extent is measured with the font the caller has already selected, so setFont must come
    // before this call.
    const GdiSize ext = canvas.textExtent(text.utf8);
    // Centres the text in the inclusive rectangle, e.g. Left 0, Right 19 and a text 7 wide give x
    // = (19 - 7) / 2 = 6. A text wider than the cell starts at the cell's left edge instead of
    // left of it.
    const int32_t x = r.Left + std::max(0, (r.Right - r.Left) - ext.cx) / 2;
    const int32_t y = r.Top + std::max(0, (r.Bottom - r.Top) - ext.cy) / 2;
    canvas.textOut(x, y, text);
}

// The stone disk is inset by rad on every side of the cell rectangle and drawn with whatever pen
// and brush are selected.
void stoneEllipse(tDgrData& doc, GdiCanvas& canvas, int32_t rad)
{
    const DgrCellRect& r = doc.CellRect;
    canvas.ellipse(r.Left + rad, r.Top + rad, r.Right - rad, r.Bottom - rad);
}

// Every cell of the block, row by row, with its working fields set.
void forEachCell(tDgrData& doc, const std::function<void()>& draw)
{
    // The block is copied, so the loop bounds stay fixed for the whole pass.
    const DgrBlock b = doc.Block;
    for (int32_t y = b.Y1; y <= b.Y2; ++y)
        for (int32_t x = b.X1; x <= b.X2; ++x) {
            // Picture coordinates start at the block's top-left cell, which becomes column 0, row
            // 0. The rectangle is set before the cell is read.
            CellPictureRect(doc, x - b.X1, y - b.Y1);
            doc.Cell = doc.Grid.GetCell(x, y);
            draw();
        }
}

} // namespace

// Steps are clamped to 1..DgrPictureMaxStep, and line, border and inset to 0..half the smaller
// step. E.g. steps 20 and 15 give half 7, so a line of 10 is drawn as 7. Both steps are at least
// 1, so half is never negative and the clamp bounds stay ordered.
DgrPictureGeometry pictureGeometry(const DgrPictureBlock& picture)
{
    DgrPictureGeometry g;
    g.StepX = std::clamp(picture.StepX(), 1, DgrPictureMaxStep);
    g.StepY = std::clamp(picture.StepY(), 1, DgrPictureMaxStep);
    const int32_t half = std::min(g.StepX, g.StepY) / 2;
    g.Line = std::clamp(picture.Line(), 0, half);
    g.Border = std::clamp(picture.Border(), 0, half);
    g.Rad = std::clamp(picture.Rad(), 0, half);
    return g;
}

DgrPictureSize PictureSize(const tDgrData& doc)
{
    if (doc.isEmpty())
        return {};
    const DgrPictureGeometry g = pictureGeometry(doc.Picture);
    // Columns times step is computed in 64 bits, so a large block at step 511 cannot overflow. A
    // negative column or row count counts as 0.
    return {std::max<int64_t>(0, doc.Block.columns()) * g.StepX, std::max<int64_t>(0, doc.Block.rows()) * g.StepY};
}

std::string pictureSizeError(const DgrPictureSize& size, DgrPictureKind kind)
{
    // A picture without a single pixel is no picture: picture readers
    // refuse such a file.
    if (size.Width <= 0 || size.Height <= 0)
        return "Рисунок " + std::to_string(size.Width) + " x " + std::to_string(size.Height) +
               " точек пуст: в диаграмме нет ни одной клетки. Рисунок не сделан.";
    // The side limit depends on the kind; an EMF is held to INT32_MAX / 32.
    const int64_t limit = kind == DgrPictureKind::Bitmap ? DgrBitmapMaxSide
                          : kind == DgrPictureKind::Wmf  ? DgrWmfMaxSide
                                                         : INT32_MAX / 32;
    if (size.Width <= limit && size.Height <= limit)
        return {};
    return "Рисунок " + std::to_string(size.Width) + " x " + std::to_string(size.Height) +
           " точек слишком велик: сторона рисунка" + (kind == DgrPictureKind::Wmf ? " в WMF-файле" : "") +
           " не больше " + std::to_string(limit) + " точек. Уменьшите блок или размер клетки.";
}

// Copies the font record field by field. The flag bytes become true on any non-zero value, and the
// face name is cut to FaceNameBytes - 1 bytes and kept both as code page 1251 bytes and as UTF-8.
GdiFont pictureFont(const LogFontA& rec, bool cyrillic)
{
    GdiFont f;
    f.Height = rec.Height;
    f.Width = rec.Width;
    f.Weight = rec.Weight;
    f.Italic = rec.Italic != 0;
    f.Underline = rec.Underline != 0;
    f.StrikeOut = rec.StrikeOut != 0;
    f.CharSet = cyrillic ? 204 : rec.CharSet;
    f.OutPrecision = rec.OutPrecision;
    f.ClipPrecision = rec.ClipPrecision;
    f.Quality = rec.Quality;
    f.PitchAndFamily = rec.PitchAndFamily;
    f.FaceNameAnsi = rec.faceNameBytes().substr(0, LogFontA::FaceNameBytes - 1);
    f.FaceName = cp1251ToUtf8(f.FaceNameAnsi);
    return f;
}

// The cell's rectangle is inclusive, so Right - Left is one less than the step. E.g. step 20,
// column 3: Left 60, Right 79, CenterX (60 + 79) / 2 = 69. With an even step, the centre sits on
// the left of the two middle pixels.
void CellPictureRect(tDgrData& doc, int32_t column, int32_t row)
{
    const DgrPictureGeometry g = pictureGeometry(doc.Picture);
    DgrCellRect& r = doc.CellRect;
    r.Left = column * g.StepX;
    r.Right = r.Left + g.StepX - 1;
    r.Top = row * g.StepY;
    r.Bottom = r.Top + g.StepY - 1;
    r.CenterX = (r.Left + r.Right) / 2;
    r.CenterY = (r.Top + r.Bottom) / 2;
}

void DrawElement(tDgrData& doc, GdiCanvas& canvas)
{
    const DgrPictureGeometry g = pictureGeometry(doc.Picture);
    const DgrCellRect& r = doc.CellRect;
    const int32_t L = r.Left, R = r.Right, T = r.Top, B = r.Bottom, cx = r.CenterX, cy = r.CenterY;
    // Moves the thick edge outward by half the difference of the pen widths.
    const int32_t d = g.Border / 2 - g.Line / 2;
    canvas.setInvertingPen(false);
    auto path = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        canvas.moveTo(x0, y0);
        canvas.lineTo(x1, y1);
        canvas.lineTo(x2, y2);
    };
    auto line = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        canvas.moveTo(x0, y0);
        canvas.lineTo(x1, y1);
    };
    auto border = [&] { canvas.setPen(g.Border, GdiBlack); };
    auto thin = [&] { canvas.setPen(g.Line, GdiBlack); };
    switch (doc.Cell.Element) {
    case ElemTopLeft:
        // Top-left corner: a path from the cell's bottom up to the corner point, then to the
        // right, both on the shifted border line.
        border(), path(cx - d, B, cx - d, cy - d, R + 1, cy - d);
        break;
    case ElemTopRight:
        border(), path(cx + d, B, cx + d, cy - d, L - 1, cy - d);
        break;
    case ElemBottomLeft:
        border(), path(cx - d, T, cx - d, cy + d, R + 1, cy + d);
        break;
    case ElemBottomRight:
        border(), path(cx + d, T, cx + d, cy + d, L - 1, cy + d);
        break;
    case ElemTop:
        border(), line(L, cy - d, R + 1, cy - d);
        thin(), line(cx, cy, cx, B + 1);
        break;
    case ElemBottom:
        border(), line(L, cy + d, R + 1, cy + d);
        thin(), line(cx, cy, cx, T - 1);
        break;
    case ElemLeft:
        border(), line(cx - d, T, cx - d, B + 1);
        thin(), line(cx, cy, R + 1, cy);
        break;
    case ElemRight:
        border(), line(cx + d, T, cx + d, B + 1);
        thin(), line(cx, cy, L - 1, cy);
        break;
    case ElemCross:
    case ElemStar:
        // Cross and star share the two full-length thin lines; a star adds a filled black dot.
        thin(), line(cx, T, cx, B + 1), line(L, cy, R + 1, cy);
        if (doc.Cell.Element == ElemStar) {
            const int32_t s = 2 * g.Line;
            canvas.setBrush(GdiBlack);
            canvas.ellipse(cx - s, cy - s, cx + s + 1, cy + s + 1);
        }
        break;
    default:
        break;
    }
}

// Only black and white stones are drawn; any other stone value leaves the cell unchanged. The
// white stone's outline takes the line width, and both stones are inset by Rad.
void DrawStone(tDgrData& doc, GdiCanvas& canvas)
{
    const DgrPictureGeometry g = pictureGeometry(doc.Picture);
    canvas.setInvertingPen(false);
    if (doc.Cell.Stone == StoneBlack) {
        canvas.setPen(1, GdiBlack);
        canvas.setBrush(GdiBlack);
        stoneEllipse(doc, canvas, g.Rad);
    } else if (doc.Cell.Stone == StoneWhite) {
        canvas.setPen(g.Line, GdiBlack);
        canvas.setBrush(GdiWhite);
        stoneEllipse(doc, canvas, g.Rad);
    }
}

// Mark sizes are a third of the inclusive width and height. Step 20 gives 19 / 3 = 6 in a bitmap
// and 5 in a metafile.
void DrawMark(tDgrData& doc, GdiCanvas& canvas, bool metafile)
{
    const DgrPictureGeometry g = pictureGeometry(doc.Picture);
    const DgrCellRect& r = doc.CellRect;
    const int32_t cx = r.CenterX, cy = r.CenterY;
    const int32_t fullA = (r.Right - r.Left) / 3, fullB = (r.Bottom - r.Top) / 3;
    // Cells under 4 pixels would give the metafile negative sizes.
    const int32_t a = std::max(0, fullA - (metafile ? 1 : 0)), b = std::max(0, fullB - (metafile ? 1 : 0));
    const bool onBlack = doc.Cell.Stone == StoneBlack;
    const GdiColour contrast = onBlack ? GdiWhite : GdiBlack;
    canvas.setPen(g.Line, contrast);
    canvas.setBrush(onBlack ? GdiWhite : GdiBlack);
    const uint8_t mark = doc.Cell.Mark;
    // The arrow is the only filled mark, pointing right. Its shaft is of half height h and runs
    // from cx - a to cx, then its head runs from cx to the tip at cx + a. It returns before the
    // inverting pen is set.
    if (mark == MarkArrow) {
        canvas.setInvertingPen(false);
        const int32_t h = a / 2;
        canvas.polygon(
            {{cx - a, cy - h}, {cx, cy - h}, {cx, cy - b}, {cx + a, cy}, {cx, cy + b}, {cx, cy + h}, {cx - a, cy + h}});
        return;
    }
    // The other marks are outlines only, so the brush is emptied.
    canvas.setNullBrush();
    canvas.setInvertingPen(true);
    switch (mark) {
    case MarkSquare:
        canvas.polygon({{cx - a, cy - b}, {cx + a, cy - b}, {cx + a, cy + b}, {cx - a, cy + b}});
        break;
    case MarkTriangle: {
        // The triangle sits one pixel above centre; in a metafile, its base is widened by one
        // pixel on each side.
        const int32_t wide = metafile ? 1 : 0;
        canvas.polygon({{cx, cy - b - 1}, {cx + a + wide, cy + b - 1}, {cx - a - wide, cy + b - 1}});
        break;
    }
    case MarkCross:
        canvas.moveTo(cx - a, cy - b);
        canvas.lineTo(cx + a, cy + b);
        canvas.moveTo(cx + a, cy - b);
        canvas.lineTo(cx - a, cy + b);
        break;
    case MarkCircle:
        // The circle uses the full thirds in both kinds of picture.
        canvas.ellipse(cx - fullA, cy - fullB, cx + fullA + 1, cy + fullB + 1);
        break;
    default:
        break;
    }
    // The inverting mode is switched off again so that later drawing does not invert.
    canvas.setInvertingPen(false);
}

// This is the bitmap renderer's last step for a cell. A mark shape goes to DrawMark with bitmap
// sizes. Otherwise the text's record picks the font, keeping the record's own character set. A
// cell that shows nothing draws nothing.
void DrawNumber(tDgrData& doc, GdiCanvas& canvas)
{
    if (cellShows(doc.Cell) == DgrCellShows::MarkShape) {
        DrawMark(doc, canvas, false);
        return;
    }
    const CellText t = cellText(doc.Cell);
    if (t.record == 0)
        return;
    canvas.setFont(pictureFont(doc.Picture.Font(t.record)));
    drawText(doc, canvas, t.text);
}

void RenderBitmap(tDgrData& doc, GdiCanvas& canvas)
{
    // Within a cell, the stone follows the element, so it covers that cell's lines; the mark or
    // text comes last, on top of the stone.
    forEachCell(doc, [&] {
        DrawElement(doc, canvas);
        DrawStone(doc, canvas);
        DrawNumber(doc, canvas);
    });
}

void RenderMetafile(tDgrData& doc, GdiCanvas& canvas)
{
    const DgrPictureGeometry g = pictureGeometry(doc.Picture);
    forEachCell(doc, [&] { DrawElement(doc, canvas); });

    // Each stone pass sets its pen and brush once before walking the block, since stoneEllipse
    // sets neither. Black stones get a black fill and a 1-pixel pen; white stones get a white fill
    // and a pen of the line width.
    canvas.setInvertingPen(false);
    canvas.setBrush(GdiBlack);
    canvas.setPen(1, GdiBlack);
    forEachCell(doc, [&] {
        if (doc.Cell.Stone == StoneBlack)
            stoneEllipse(doc, canvas, g.Rad);
    });
    canvas.setBrush(GdiWhite);
    canvas.setPen(g.Line, GdiBlack);
    forEachCell(doc, [&] {
        if (doc.Cell.Stone == StoneWhite)
            stoneEllipse(doc, canvas, g.Rad);
    });

    // Marks here use the metafile sizes.
    forEachCell(doc, [&] {
        if (cellShows(doc.Cell) == DgrCellShows::MarkShape)
            DrawMark(doc, canvas, true);
    });

    // There is one text pass per record, i.e. per text length 1, 2 and 3, so each font is selected
    // once.
    for (int record = 1; record <= 3; ++record) {
        // Whether the pass holds a label of the code page's upper half, which
        // an 8-bit text record can only carry in a Cyrillic font.
        bool upper = false;
        bool any = false;
        // A first scan finds out whether the pass has any text and whether it needs the Cyrillic
        // set. A pass with no text selects no font.
        forEachCell(doc, [&] {
            const CellText t = cellText(doc.Cell);
            if (t.record != record)
                return;
            any = true;
            // Only the first byte is tested: a label is one byte, and number texts are ASCII
            // digits, which never reach 0x80.
            upper = upper || static_cast<unsigned char>(t.text.ansi[0]) >= 0x80;
        });
        if (!any)
            continue;
        // The Cyrillic set is named only when the canvas stores 8-bit text; otherwise the record's
        // own set is kept.
        canvas.setFont(pictureFont(doc.Picture.Font(record), upper && canvas.storesAnsiText()));
        forEachCell(doc, [&] {
            const CellText t = cellText(doc.Cell);
            if (t.record == record)
                drawText(doc, canvas, t.text);
        });
    }
}

} // namespace quon
