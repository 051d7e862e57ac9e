/*
 * Builds the numbering options window: a spin box for the next move's number and a Black/White
 * group whose changes by hand make the next-move tool current, both in the global CurrentTool and
 * on the palette. setNextMove writes both controls with their signals blocked, so changes made by
 * the program leave the tool alone. The window places itself once, at its first showing while the
 * diagram window is visible; after that, showEvent never moves it. nextMove reads the controls
 * live, so there is nothing to commit.
 */
#include "editor/ui/NumOptWindow.h"

#include "editor/ui/FrmDgrWindow.h"
#include "editor/ui/FrmToolsWindow.h"
#include "editor/ui/GoGridWidget.h"
#include "editor/ui/WindowPlacement.h"
#include "model/ui/RadioGroup.h"
#include "platform/ui/System.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quon {

TNumOpt* NumOpt = nullptr;

namespace {
// Sets the global tool first, then shows it on the palette if the palette exists; without the
// palette only the global changes.
void chooseNextMoveTool()
{
    CurrentTool = ToolNextMove;
    if (FrmTools)
        FrmTools->showTool(ToolNextMove);
}
} // namespace

TNumOpt::TNumOpt(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("NumOpt");
    setWindowTitle(QString::fromUtf8("Numbering Options"));
    // Low and wide, so that it finds room beside or below the diagram.
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* box = new QGroupBox("Next move", this);
    auto* boxRow = new QHBoxLayout(box);
    boxRow->addWidget(new QLabel("Number", box));
    RXsENumMove = new QSpinBox(box);
    RXsENumMove->setObjectName("RXsENumMove");
    RXsENumMove->setRange(1, 500);
    RXsENumMove->setValue(1);
    boxRow->addWidget(RXsENumMove);
    row->addWidget(box);
    // Index 0 is Black and index 1 is White; nextMove and setNextMove both rely on this order.
    RGColmove = new RadioGroup("Next move Color", {"Black", "White"}, 0, this, 2);
    RGColmove->setObjectName("RGColmove");
    row->addWidget(RGColmove);
    top->addLayout(row);
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    top->addWidget(OKBtn, 0, Qt::AlignRight);
    // Both handlers ignore the signal's arguments: any change by hand to either control chooses
    // the tool.
    connect(RXsENumMove, &QSpinBox::valueChanged, this, [] { chooseNextMoveTool(); });
    connect(RGColmove, &RadioGroup::clicked, this, [] { chooseNextMoveTool(); });
    // OK only hides the window; nextMove reads the controls directly, so nothing is saved here.
    connect(OKBtn, &QPushButton::clicked, this, &QWidget::hide);
}

void TNumOpt::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // While the diagram window is missing or hidden, placed_ stays false, so a later showing tries
    // again.
    if (placed_ || !FrmDgr || !FrmDgr->isVisible())
        return;
    placed_ = true;
    // Right of the diagram window, level with its top, or below it; its own
    // frame is not known yet: it gets the one the diagram window has.
    const QRect area = screen()->availableGeometry();
    const QRect dgr = FrmDgr->frameGeometry();
    const QMargins m = windowFrame(FrmDgr);
    const QSize outer = size().grownBy(m);
    // Example: for a diagram frame 900 pixels wide starting at x=100, dgr.right() is 999, so the
    // right-hand candidate's outer frame starts at x=1000.
    const QRect right(QPoint(dgr.right() + 1, dgr.top()), outer), below(QPoint(dgr.left(), dgr.bottom() + 1), outer);
    for (const QRect& place : {right, below})
        if (area.contains(place)) {
            // setGeometry takes the client area, so the assumed frame's left and top margins are
            // added to the outer corner.
            setGeometry(QRect(place.topLeft() + QPoint(m.left(), m.top()), size()));
            return;
        }
    const tGoGrid* grid = FrmDgr->grid();
    const IntPoint cursor = FrmDgr->document().Cursor;
    // Fallback when neither candidate fits on screen: the cursor cell's centre, mapped to global
    // coordinates, is passed along with both windows.
    sys::placeBeside(this, FrmDgr, grid->mapToGlobal(grid->cellRect(cursor.X, cursor.Y).center()));
}

// Any colour index other than 1 reads as Black.
NextMove TNumOpt::nextMove() const { return NextMove{RXsENumMove->value(), RGColmove->itemIndex() == 1}; }

void TNumOpt::setNextMove(const NextMove& next)
{
    const QSignalBlocker blockNumber(RXsENumMove);
    const QSignalBlocker blockColour(RGColmove);
    RXsENumMove->setValue(next.Number);
    RGColmove->setItemIndex(next.White ? 1 : 0);
}

} // namespace quon
