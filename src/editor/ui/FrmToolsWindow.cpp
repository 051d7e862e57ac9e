/*
 * A palette of drawing tools and grid commands for the diagram editor. Each tool button is built
 * from toolTable; clicking one sets the shared CurrentTool and gives the diagram grid that tool's
 * cursor, drawn from the same glyph as the button's icon. The command buttons act on the current
 * grid's model, most taking an undo step first and all but the buffer copy repainting afterwards.
 * "From buffer" is enabled only after a block has been copied and until bufferEmptied is called. A
 * check box shows or hides every hint as a tooltip, and the window places itself below the
 * editor's main window.
 */
#include "editor/ui/FrmToolsWindow.h"

#include "editor/GoGridDrawing.h"
#include "editor/GoGridModel.h"
#include "editor/ui/FrmDgrWindow.h"
#include "editor/ui/FrmMainWindow.h"
#include "editor/ui/GoGridWidget.h"
#include "editor/ui/NumOptWindow.h"
#include "editor/ui/WindowPlacement.h"
#include "platform/ui/RasterCanvas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace quon {

TFrmTools* FrmTools = nullptr;

namespace {

// A palette entry holds the tool code, the button's object name, the hint, the cursor name and
// what its icon shows.
struct ToolEntry {
    uint8_t tool;
    const char* name;
    const char* hint;   // empty: none
    const char* cursor; // empty: the plain pointer
    DgrCell glyph;      // drawn as a grid cell when `text` is empty
    const char* text;
};

// clang-format off
const ToolEntry toolTable[] = {
    {ToolPointer, "btnDefault", "Обычный курсор", "", {}, "↖"},
    {ToolBlack, "btnBlack", "Рисует черный камень", "GoCurBlack", {0, ElemCross, StoneBlack, 0, 0}, ""},
    {ToolWhite, "btnWhite", "Рисует белый камень", "GoCurWhite", {0, ElemCross, StoneWhite, 0, 0}, ""},
    {ToolCrossing, "btnCentr", "Рисует элемент доски", "GoCurCenter", {0, ElemCross, 0, 0, 0}, ""},
    {ToolStarPoint, "btnHoshi", "Рисует элемент доски", "GoCurHoshi", {0, ElemStar, 0, 0, 0}, ""},
    {ToolLeftEdge, "btnLeft", "Рисует элемент доски", "GoCurLeft", {0, ElemLeft, 0, 0, 0}, ""},
    {ToolRightEdge, "btnRight", "Рисует элемент доски", "GoCurRight", {0, ElemRight, 0, 0, 0}, ""},
    {ToolTopEdge, "btnUp", "Рисует элемент доски", "GoCurUp", {0, ElemTop, 0, 0, 0}, ""},
    {ToolBottomEdge, "btnDown", "Рисует элемент доски", "GoCurDown", {0, ElemBottom, 0, 0, 0}, ""},
    {ToolTopLeft, "btnUpLeft", "Рисует элемент доски", "GoCurUpLeft", {0, ElemTopLeft, 0, 0, 0}, ""},
    {ToolTopRight, "btnUpRight", "Рисует элемент доски", "GoCurUpRight", {0, ElemTopRight, 0, 0, 0}, ""},
    {ToolBottomLeft, "btnDownLeft", "Рисует элемент доски", "GoCurDownLeft", {0, ElemBottomLeft, 0, 0, 0}, ""},
    {ToolBottomRight, "btnDownRigth", "Рисует элемент доски", "GoCurDownRight", {0, ElemBottomRight, 0, 0, 0}, ""},
    {ToolDeleteStone, "btnDelStone", "Стирает камень", "GoCurDelStone", {}, "×"},
    {ToolDeleteAll, "btnDelAll", "Стирает камень и элемент доски", "GoCurDelAll", {}, "⌧"},
    {ToolBoard19, "btn19", "Рисует доску 19х19", "GoCur19", {}, "19"},
    {ToolBoard13, "btn13", "Рисует доску 13х13", "GoCur13", {}, "13"},
    {ToolBoard11, "SpeedButton9", "", "GoCur13", {}, "11"},
    {ToolBoard9, "btn9", "Рисует доску 9х9", "GoCur9", {}, "9"},
    {ToolBoard9, "SpeedButton10", "", "GoCur9", {}, " "},
    {ToolSquare, "btnKvadr", "Рисует квадрат", "GoCurKvadr", {0, ElemCross, 0, MarkSquare, 0}, ""},
    {ToolTriangle, "btnTreug", "Рисует треугольник", "GoCurTreug", {0, ElemCross, 0, MarkTriangle, 0}, ""},
    {ToolArrow, "btnStrelka", "Рисует стрелку", "GoCurStrelka", {0, ElemCross, 0, MarkArrow, 0}, ""},
    {ToolNextMove, "btnAuto", "Рисует следующий ход", "GoCurAuto", {1, ElemCross, StoneBlack, 0, 0}, ""},
    {ToolBlockStart, "SpeedButton5", "Начало блока", "", {}, "┌"},
    {ToolBlockEnd, "SpeedButton6", "Конец блока", "", {}, "┘"},
    {ToolCrossMark, "btnCross", "Рисует крестик", "GoCurDelAll", {0, ElemCross, 0, MarkCross, 0}, ""},
    // The circle's hint as it was meant to read.
    {ToolCircle, "btnCircle", "Рисует кружок", "GoCurWhite", {0, ElemCross, 0, MarkCircle, 0}, ""},
};
// clang-format on

constexpr int GlyphSide = 24;

QImage glyph(const ToolEntry& e)
{
    // Text entries draw in bold 13-pixel type on a transparent square; the others draw their cell
    // on white through the screen cell renderer.
    QImage image(GlyphSide, GlyphSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    if (*e.text) {
        QPainter p(&image);
        p.setPen(Qt::black);
        QFont f = p.font();
        f.setPixelSize(13);
        f.setBold(true);
        p.setFont(f);
        p.drawText(image.rect(), Qt::AlignCenter, QString::fromUtf8(e.text));
        return image;
    }
    image.fill(Qt::white);
    RasterCanvas canvas(image);
    // Fonts for a 24 x 24 cell are made on first use and kept for every later glyph.
    static const std::array<GdiFont, 3> fonts = screenFonts(DgrDisplayBlock::makeNew(GlyphSide, GlyphSide));
    DrawScreenCell(canvas, e.glyph, ScreenCellRect{0, 0, GlyphSide, GlyphSide}, 0xFFFFFFu, fonts);
    return image;
}

QHash<QString, QCursor>& cursors()
{
    static QHash<QString, QCursor> table;
    // The table is filled once. A cursor name shared by several entries takes the glyph of its
    // first entry: GoCurWhite comes from the white-stone tool, so the circle tool shows that same
    // cursor.
    if (table.isEmpty())
        for (const ToolEntry& e : toolTable)
            if (*e.cursor && !table.contains(e.cursor))
                table.insert(e.cursor, QCursor(QPixmap::fromImage(glyph(e)), GlyphSide / 2, GlyphSide / 2));
    return table;
}

tGoGrid* currentGrid() { return FrmDgr ? FrmDgr->grid() : nullptr; }

} // namespace

// An unknown or empty name gives the plain arrow.
QCursor TFrmTools::toolCursor(const QString& name) { return cursors().value(name, QCursor(Qt::ArrowCursor)); }

QString TFrmTools::cursorName(uint8_t tool)
{
    // The first entry with the tool wins: ToolBoard9 is listed twice and always yields GoCur9.
    // ToolPointer, or a tool with no entry, gives an empty name.
    for (const ToolEntry& e : toolTable)
        if (e.tool == tool)
            return QString::fromLatin1(e.cursor);
    return {};
}

TFrmTools::TFrmTools(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("FrmTools");
    setWindowTitle(QString::fromUtf8("Инструменты"));
    auto* top = new QVBoxLayout(this);
    auto* header = new QLabel(QString::fromUtf8("Инструменты"), this);
    top->addWidget(header);
    auto* grid = new QGridLayout;
    grid->setSpacing(1);
    tools = new QButtonGroup(this);
    // Exclusive, so only one tool shows as checked at a time.
    tools->setExclusive(true);
    int i = 0;
    for (const ToolEntry& e : toolTable) {
        auto* b = new QToolButton(this);
        b->setObjectName(e.name);
        b->setCheckable(true);
        b->setAutoRaise(false);
        b->setIcon(QIcon(QPixmap::fromImage(glyph(e))));
        b->setIconSize(QSize(GlyphSide, GlyphSide));
        // The tool code and the hint travel on the button as properties; toolClicked, showTool and
        // setHintsShown read them back.
        b->setProperty("tool", e.tool);
        b->setProperty("hintText", QString::fromUtf8(e.hint));
        tools->addButton(b);
        // Four buttons per row: the entry at index 5 goes to row 1, column 1.
        grid->addWidget(b, i / 4, i % 4);
        ++i;
        connect(b, &QToolButton::clicked, this, [this, b] { toolClicked(b); });
    }
    // Only the block-end button is checked here; CurrentTool is not changed.
    toolButton("SpeedButton6")->setChecked(true);
    top->addLayout(grid);

    auto* box = new QGroupBox(QString::fromUtf8("Команды"), this);
    auto* boxColumn = new QVBoxLayout(box);
    auto command = [&](QPushButton*& b, const char* name, const char* caption, const char* hint) {
        b = new QPushButton(QString::fromUtf8(caption), box);
        b->setObjectName(name);
        b->setProperty("hintText", QString::fromUtf8(hint));
        boxColumn->addWidget(b);
        // commands_ collects the command buttons so setHintsShown can reach them.
        commands_.push_back(b);
    };
    command(btntoStatic, "btntoStatic", "To Static ", "");
    command(btnBrd19, "btnBrd19", "19 x 19", "доска 19 x 19 в текущую позицию");
    command(btnToBufer, "btnToBufer", "В буфер", "Блок в буфер");
    command(btnFromBufer, "btnFromBufer", "Из буфера", "Буфер в текущую позицию");
    command(btnCycle, "btnCycle", "Цикл", "Цикл по блоку текущим инструментом");
    command(btnTect, "btnTect", "Тест", "Проверка правильности по блоку");
    command(btnUndo, "btnUndo", "Отмена", "Отмена предыдущей команды");
    // It stays disabled until a block has been put into the buffer.
    btnFromBufer->setEnabled(false);
    top->addWidget(box);
    cbxHint = new QCheckBox(QString::fromUtf8("Подсказка"), this);
    cbxHint->setObjectName("cbxHint");
    top->addWidget(cbxHint);
    connect(cbxHint, &QCheckBox::toggled, this, &TFrmTools::setHintsShown);

    // Wraps a model action so that it runs only when a diagram grid exists and is followed by a
    // repaint.
    auto onGrid = [](auto action) {
        return [action] {
            if (tGoGrid* g = currentGrid()) {
                action(g->model());
                g->RepaintAll();
            }
        };
    };
    // Taking every number off is a grid-wide change like the others: it can
    // be undone.
    connect(btntoStatic, &QPushButton::clicked, this, onGrid([](GoGridModel& m) {
                // The undo step is taken before the change, so Undo returns the grid to its state
                // before this command.
                m.TakeUndo();
                tDgr& grid = m.Document().Grid;
                for (int32_t y = 0; y < grid.Height(); ++y)
                    for (int32_t x = 0; x < grid.Width(); ++x) {
                        DgrCell c = grid.GetCell(x, y);
                        c.Number = 0;
                        grid.PutCell(x, y, c);
                    }
            }));
    connect(btnBrd19, &QPushButton::clicked, this, onGrid([](GoGridModel& m) {
                m.TakeUndo();
                m.Paste19();
            }));
    connect(btnToBufer, &QPushButton::clicked, this, [this] {
        if (tGoGrid* g = currentGrid()) {
            // Copying to the buffer changes no cell, so it takes no undo step and needs no
            // repaint.
            g->model().BlockToBuffer();
            btnFromBufer->setEnabled(true);
        }
    });
    connect(btnFromBufer, &QPushButton::clicked, this, onGrid([](GoGridModel& m) {
                m.TakeUndo();
                m.BufferToCursor();
            }));
    connect(btnCycle, &QPushButton::clicked, this, onGrid([](GoGridModel& m) {
                m.TakeUndo();
                m.CycleBlock(CurrentTool);
            }));
    connect(btnTect, &QPushButton::clicked, this, onGrid([](GoGridModel& m) {
                m.TakeUndo();
                // Old test flags are cleared first, so only this check's marks remain.
                m.ClearTestFlags();
                m.TestNumbers();
            }));
    // Undo itself takes no undo step.
    connect(btnUndo, &QPushButton::clicked, this, onGrid([](GoGridModel& m) { m.Undo(); }));

    // At the left screen edge, right below the editor's main window.
    placement = new WindowPlacement(this, FrmMain, &TFrmTools::placeBelowEditor);
}

QPoint TFrmTools::placeBelowEditor()
{
    // The palette gets the frame the editor's main window has.
    const QMargins frame = windowFrame(FrmMain);
    // geometry() is the client area, so y is the main window's last client row plus one, plus its
    // bottom frame and the palette's top frame. With bottom() 59, a bottom frame of 4 and a top
    // frame of 30, the result is 94.
    return QPoint(frame.left(), FrmMain->geometry().bottom() + frame.bottom() + 1 + frame.top());
}

QToolButton* TFrmTools::toolButton(const char* name) const { return findChild<QToolButton*>(name); }

void TFrmTools::toolClicked(QToolButton* button)
{
    CurrentTool = static_cast<uint8_t>(button->property("tool").toInt());
    applyCursorToGrid();
    // Picking the next-move tool restarts the numbering and shows the numbering window.
    if (CurrentTool == ToolNextMove && NumOpt) {
        NumOpt->reset();
        NumOpt->show();
    }
}

void TFrmTools::showTool(uint8_t tool)
{
    // Only the button is checked; the caller sets CurrentTool first, as afterNewDiagram does.
    for (QAbstractButton* b : tools->buttons())
        if (b->property("tool").toInt() == tool) {
            b->setChecked(true);
            break;
        }
    applyCursorToGrid();
}

void TFrmTools::applyCursorToGrid()
{
    tGoGrid* g = currentGrid();
    if (!g)
        return;
    const QString name = cursorName(CurrentTool);
    // The grid keeps the cursor's name as a property as well as the cursor itself.
    g->setProperty("toolCursor", name);
    // An empty name, as for the pointer tool, gives the grid back its default cursor.
    if (name.isEmpty())
        g->unsetCursor();
    else
        g->setCursor(toolCursor(name));
}

// Disables the paste-from-buffer command again.
void TFrmTools::bufferEmptied() { btnFromBufer->setEnabled(false); }

void TFrmTools::setHintsShown(bool shown)
{
    for (QAbstractButton* b : tools->buttons())
        b->setToolTip(shown ? b->property("hintText").toString() : QString());
    for (QPushButton* b : commands_)
        b->setToolTip(shown ? b->property("hintText").toString() : QString());
}

} // namespace quon
