/*
 * The diagram window. The constructor places it right of the tool palette, builds the first grid
 * through `newView` and takes over the main window's shortcut actions. `newView` throws away the
 * grid widget, and with it the model and document. It builds a new grid from the settings
 * argument, the display dialog or the built-in defaults, then tells the palette.
 */
#include "editor/ui/FrmDgrWindow.h"

#include "editor/ui/FrmDgrPropWindow.h"
#include "editor/ui/FrmMainWindow.h"
#include "editor/ui/FrmSetBMPWindow.h"
#include "editor/ui/FrmToolsWindow.h"
#include "editor/ui/GoGridWidget.h"
#include "editor/ui/WindowPlacement.h"
#include "platform/ui/System.h"

#include <QAction>
#include <QEvent>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quon {

TFrmDgr* FrmDgr = nullptr;

TFrmDgr::TFrmDgr(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("FrmDgr");
    setWindowTitle(QString::fromUtf8("Новый файл"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName("ScrollBox");
    layout->addWidget(ScrollBox);
    resize(480, 500);
    // Right of the palette, level with its top, as the palette is placed
    // (its own reports lag behind while its frame is being made); both get
    // the frame the editor's main window has.
    if (FrmTools)
        new WindowPlacement(
            this, FrmMain,
            [] {
                const QMargins frame = windowFrame(FrmMain);
                const QPoint tools = TFrmTools::placeBelowEditor();
                // Worked: palette at x = 10, width 100, frame left 4 and right 4 gives 10 + 100 +
                // 4 + 1 + 4 = 119.
                return QPoint(tools.x() + FrmTools->width() + frame.right() + 1 + frame.left(), tools.y());
            },
            FrmTools->placement);
    newView();
    // The editor's menu shortcuts work while the diagram is being edited.
    if (FrmMain)
        for (QAction* a : FrmMain->findChildren<QAction*>())
            if (!a->shortcut().isEmpty())
                addAction(a);
}

tDgrData& TFrmDgr::document() { return grid_->document(); }

void TFrmDgr::newView(std::optional<NewDiagramSettings> settings)
{
    // Precedence: the argument, then the display dialog's current widgets, then the struct's
    // defaults.
    const NewDiagramSettings s = settings     ? *settings
                                 : FrmDgrProp ? FrmDgrProp->newDiagramSettings()
                                              : NewDiagramSettings{};
    // Cell steps fall back to 20 × 20 when the display dialog does not exist.
    const int32_t stepX = FrmDgrProp ? FrmDgrProp->seStepX->value() : 20;
    const int32_t stepY = FrmDgrProp ? FrmDgrProp->seStepY->value() : 20;
    const DgrNewSettings docSettings =
        FrmSetBMP ? FrmSetBMP->newDocumentSettings(stepX, stepY) : DgrNewSettings{stepX, stepY};
    // Deletes the old grid. `grid_` points at freed memory until the next line reassigns it, so
    // nothing may call `document()` in between.
    delete ScrollBox->takeWidget();
    grid_ = new tGoGrid(tDgrData(s.SizeX, s.SizeY, docSettings), ScrollBox);
    ScrollBox->setWidget(grid_);
    // The model fills the new grid before `Relayout`, so columns and scrolling follow the finished
    // diagram.
    grid_->model().NewDiagram(s);
    grid_->Relayout();
    showFileName();
    if (FrmTools) {
        // The new model has no block buffer, so the palette is told so, and the current tool goes
        // to the new grid.
        FrmTools->bufferEmptied();
        FrmTools->applyCursorToGrid();
    }
}

void TFrmDgr::showFileName()
{
    const std::string& name = document().FileName;
    setWindowTitle(name.empty() ? QString::fromUtf8("Новый файл") : QString::fromStdString(name));
    sys::fitCaption(this);
}

bool TFrmDgr::event(QEvent* e)
{
    // Keys go to the grid whenever the window becomes active; `grid_` is tested because it is null
    // before the first `newView`.
    if (e->type() == QEvent::WindowActivate && grid_)
        grid_->setFocus(Qt::ActiveWindowFocusReason);
    return QWidget::event(e);
}

} // namespace quon
