/*
 * The diagram editor's main window builds its menu and routes each item to the diagram window's
 * grid model. Its items cover new, loaded, saved and recognised-game diagrams, display and picture
 * settings, picture files and clipboard copies, the batch export, and showing the other editor
 * windows. Every path that would replace or hide the diagram passes through mayDiscardDiagram
 * first. filledFromGame_ is set when a diagram is filled from the recognition's tables and cleared
 * for new or loaded ones; saveAs compares it with the tables to decide whether the recognised game
 * counts as saved.
 */
#include "editor/ui/FrmMainWindow.h"

#include "editor/FileFinder.h"
#include "editor/ui/DgrPictures.h"
#include "editor/ui/DlgChooseDirWindow.h"
#include "editor/ui/FrmDgrPropWindow.h"
#include "editor/ui/FrmDgrWindow.h"
#include "editor/ui/FrmGraphFillesWindow.h"
#include "editor/ui/FrmSetBMPWindow.h"
#include "editor/ui/FrmToolsWindow.h"
#include "editor/ui/GoGridWidget.h"
#include "editor/ui/NumOptWindow.h"
#include "model/OptionsSnapshot.h"
#include "model/Recotypes.h"
#include "model/ui/OptionsWindow.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QSpinBox>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quon {

// Null until a window is assigned to it; the tool palette places itself below the window it points
// to.
TFrmMain* FrmMain = nullptr;

namespace {

// The filter is in description|pattern form and is handed as it stands to both the open and the
// save dialog.
const char* const DgrFilter = "Файлы го-диаграмм(*.dgr)|*.dgr";

QString caption() { return QString::fromUtf8(DgrErrorCaption); }

// Every error this window reports goes through the platform dialog under the same caption.
void showError(const QString& text) { Dialogs::current().error(text, caption()); }

// The recognised game's moves and setup stones as the tables hold them.
std::vector<int32_t> gameInTables()
{
    // The braces make a one-element vector holding the move count itself, not MoveCount zeros. The
    // count is not clamped, so two games that share their first MaxMoves moves but differ in
    // length still compare unequal.
    std::vector<int32_t> game{Reco.MoveCount};
    // Each point is packed as X*32+Y: a move at X=3, Y=4 gives 100. Only the first MaxMoves
    // entries of the move table are read.
    for (int32_t m = 1; m <= std::min<int32_t>(Reco.MoveCount, MaxMoves); ++m)
        game.push_back(Reco.MoveTable[m].X * 32 + Reco.MoveTable[m].Y);
    for (int colour = 1; colour <= 2; ++colour) {
        const auto& stones = Reco.SetupStones[colour];
        // The count goes in negated ahead of each colour's stones, which keeps the sections apart:
        // the same points given to the other colour change the vector.
        game.push_back(-stones.Count);
        for (int32_t i = 1; i <= stones.Count; ++i)
            game.push_back(stones[i].X * 32 + stones[i].Y);
    }
    return game;
}

const char* const EditorTitle = "Редактор Го-диаграмм";

// Null when the diagram window does not exist; the handlers below, except mayDiscardDiagram and
// leaveEditor, use the result unchecked and so need the diagram window.
tGoGrid* grid() { return FrmDgr ? FrmDgr->grid() : nullptr; }

// Board sizes of the display dialog's kinds 1..4.
constexpr int32_t KindSides[] = {0, 19, 13, 11, 9};

} // namespace

TFrmMain::TFrmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("FrmMain");
    setWindowTitle(QString::fromUtf8(EditorTitle));
    buildMenu();
    // Only the menu: the palette goes right below this window.
    resize(480, menuBar()->sizeHint().height() + 4);
    move(0, 0);
}

void TFrmMain::buildMenu()
{
    // Each entry is created, named so it can be found by object name, given its shortcut (an empty
    // sequence sets none) and connected to its slot on this window.
    auto item = [this](QMenu* menu, QAction*& action, const char* name, const char* text, void (TFrmMain::*slot)(),
                       const QKeySequence& keys = {}) {
        action = menu->addAction(QString::fromUtf8(text));
        action->setObjectName(name);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
    };
    QMenu* file = menuBar()->addMenu(QString::fromUtf8("Файл"));
    file->setObjectName("Files");
    item(file, N1, "N1", "Новый", &TFrmMain::N1Click);
    item(file, OCR1, "OCR1", "Загрузить из OCR", &TFrmMain::OCR1Click);
    item(file, miLoad, "miLoad", "Загрузить", &TFrmMain::miLoadClick, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O));
    item(file, miSave, "miSave", "Сохранить", &TFrmMain::miSaveClick, QKeySequence(Qt::CTRL | Qt::Key_W));
    item(file, miSaveAs, "miSaveAs", "Сохранить как", &TFrmMain::miSaveAsClick,
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_W));
    item(file, N2, "N2", "Выход", &TFrmMain::N2Click);

    QMenu* setup = menuBar()->addMenu(QString::fromUtf8("Настройка"));
    setup->setObjectName("Setup");
    item(setup, miDisplay, "miDisplay", "Дисплей", &TFrmMain::miDisplayClick);
    item(setup, miBMP, "miBMP", "Картинка", &TFrmMain::miBMPClick);

    QMenu* out = menuBar()->addMenu(QString::fromUtf8("Вывод"));
    out->setObjectName("Output");
    item(out, miToBMP, "miToBMP", "В BMP-файл", &TFrmMain::miToBMPClick);
    item(out, miToEMF, "miToEMF", "В EMF- файл", &TFrmMain::miToEMFClick, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z));
    item(out, miWMF, "miWMF", "В WMF- файл", &TFrmMain::miWMFClick);
    item(out, miBMPClip, "miBMPClip", "BMP в ClipBoard", &TFrmMain::miBMPClipClick);
    item(out, miEMFClip, "miEMFClip", "EMF в ClipBoard", &TFrmMain::miEMFClipClick, QKeySequence(Qt::CTRL | Qt::Key_Z));
    item(out, miWMFClip, "miWMFClip", "WMF в ClipBoard", &TFrmMain::miWMFClipClick);
    QMenu* batch = out->addMenu("Batch export");
    batch->setObjectName("Batchexport1");
    item(batch, EMF1, "EMF1", "DGR -> EMF", &TFrmMain::EMF1Click);
    SGF1 = batch->addAction("DGR -> SGF");
    SGF1->setObjectName("SGF1");

    QMenu* windows = menuBar()->addMenu(QString::fromUtf8("Окна"));
    windows->setObjectName("Windows");
    item(windows, miInstr, "miInstr", "Инструменты", &TFrmMain::miInstrClick);
    item(windows, miDgr, "miDgr", "Диаграмма", &TFrmMain::miDgrClick);
    item(windows, miGraphFiles, "miGraphFiles", "Графические файлы", &TFrmMain::miGraphFilesClick);
    item(windows, N3, "N3", "Текущий ход", &TFrmMain::N3Click);

    menuBar()->addMenu(QString::fromUtf8("Помощь"))->setObjectName("Help");
}

void TFrmMain::afterNewDiagram()
{
    // The tool is set before showTool, which only checks the palette button and applies the cursor
    // of whatever CurrentTool holds.
    CurrentTool = ToolBlack;
    if (FrmTools)
        FrmTools->showTool(ToolBlack);
    grid()->RepaintAll();
    SetAutoTo0();
}

void TFrmMain::N1Click()
{
    if (!mayDiscardDiagram())
        return;
    FrmDgr->newView();
    // A new diagram is not the recognised game, so saving it must not mark the game saved.
    filledFromGame_.clear();
    afterNewDiagram();
}

void TFrmMain::OCR1Click()
{
    // The editor windows are shown before FillDiafromOCR, so its save question appears over the
    // editor.
    show();
    if (FrmTools)
        FrmTools->show();
    if (FillDiafromOCR())
        SetAutoTo0();
}

void TFrmMain::ShowEditor()
{
    show();
    if (FrmTools)
        FrmTools->show();
    FrmDgr->show();
    // Raised in this order so the diagram window ends on top, then takes keyboard focus.
    raise();
    if (FrmTools)
        FrmTools->raise();
    FrmDgr->raise();
    FrmDgr->activateWindow();
}

bool TFrmMain::mayDiscardDiagram()
{
    tGoGrid* g = grid();
    // Without a grid, or without changes, nothing is asked and the diagram may go.
    if (!g || !g->model().Modified())
        return true;
    switch (Dialogs::current().questionWithCancel(
        QString::fromUtf8("Диаграмма изменена, изменения не сохранены. Сохранить их?"),
        QString::fromUtf8(EditorTitle))) {
    case Dialogs::Answer::Yes:
        // The save's own result decides: a cancelled file dialog or a failed write keeps the
        // diagram.
        return save();
    case Dialogs::Answer::No:
        return true;
    case Dialogs::Answer::Cancel:
        break;
    }
    // Cancel keeps the diagram.
    return false;
}

bool TFrmMain::leaveEditor()
{
    if (!mayDiscardDiagram())
        return false;
    // What the user chose not to save is not asked about again; the diagram
    // stays as it is for the next visit.
    if (tGoGrid* g = grid())
        g->model().SetUnmodified();
    // Each pointer may be null; the windows that exist are hidden, and this window last.
    for (QWidget* w : std::initializer_list<QWidget*>{FrmDgr, FrmTools, NumOpt, FrmGraphFilles})
        if (w)
            w->hide();
    hide();
    return true;
}

void TFrmMain::SetAutoTo0()
{
    if (NumOpt)
        NumOpt->reset();
}

bool TFrmMain::FillDiafromOCR()
{
    if (!mayDiscardDiagram())
        return false;
    const OptionsSnapshot o = Options ? Options->snapshot() : OptionsSnapshot{};
    // Kinds 1..4 take their side from KindSides, whose index 0 is unused: RGBoardSize 1 gives kind
    // 2, a 13 x 13 board. Kind 5 is an arbitrary size handled below; any other value leaves the
    // dialog's board kind as it was.
    const int32_t kind = o.RGBoardSize + 1;
    std::optional<NewDiagramSettings> arbitrary;
    if (kind >= 1 && kind <= 4) {
        FrmDgrProp->CBTypDia->setCurrentIndex(kind);
        FrmDgrProp->seSizeX->setValue(KindSides[kind]);
        FrmDgrProp->seSizeY->setValue(KindSides[kind]);
    }
    // Part index layout: 0 the whole board, 1..4 the half boards (RGHalfBoard 0..3), 5..8 the
    // corners (RGCorner 0..3). A negative half or corner choice, or another RGDiaSize, keeps the
    // dialog's current index.
    if (o.RGDiaSize == 0)
        FrmDgrProp->CBPartBoard->setCurrentIndex(0);
    else if (o.RGDiaSize == 1 && o.RGHalfBoard >= 0)
        FrmDgrProp->CBPartBoard->setCurrentIndex(o.RGHalfBoard + 1);
    else if (o.RGDiaSize == 2 && o.RGCorner >= 0)
        FrmDgrProp->CBPartBoard->setCurrentIndex(o.RGCorner + 5);
    // The options' line counts go in only for a part of the board, and only when CBSkarnPrefer is
    // off; otherwise the dialog keeps its own counts.
    if (!o.CBSkarnPrefer && FrmDgrProp->CBPartBoard->currentIndex() != 0) {
        FrmDgrProp->SE_X->setValue(o.RxSEVLines);
        FrmDgrProp->SE_Y->setValue(o.RxSEHLines);
    }
    if (kind == 5) {
        // A board of any other size: its own N x N board, drawn as the fixed
        // sizes are, rather than the display dialog's list, which has no such
        // kind to keep.
        NewDiagramSettings s = FrmDgrProp->newDiagramSettings();
        // RxSEBoardSize outside 5..19 is pulled in: 21 becomes 19 and 3 becomes 5.
        s.SizeX = s.SizeY = std::clamp(o.RxSEBoardSize, 5, 19);
        s.TypDia = 0;
        arbitrary = s;
    }
    // For kinds 1..4 arbitrary is empty, so newView gets no settings of its own.
    FrmDgr->newView(arbitrary);
    GoGridModel& model = grid()->model();
    if (arbitrary) {
        const int32_t n = arbitrary->SizeX;
        // The grid is filled with an n x n board template before the block is set, so the board's
        // edges and corners are in place.
        model.Document().Grid.PasteAt(boardTemplate(n), 0, 0);
        const int32_t part = arbitrary->PartBoard;
        // m is the last index; X and Y are the part's column and row counts taken from the dialog.
        // With n=13, X=7 and part 3, the block spans columns 6..12 (m-X+1 = 12-7+1) over all rows.
        const int32_t X = arbitrary->X, Y = arbitrary->Y, m = n - 1;
        // The same board parts a new diagram offers, on this board.
        const IntPoint corners[9][2] = {{{0, 0}, {m, m}},
                                        {{0, 0}, {X - 1, m}},
                                        {{0, 0}, {m, Y - 1}},
                                        {{m - X + 1, 0}, {m, m}},
                                        {{0, m - Y + 1}, {m, m}},
                                        {{0, 0}, {X - 1, Y - 1}},
                                        {{m - X + 1, 0}, {m, Y - 1}},
                                        {{m - X + 1, m - Y + 1}, {m, m}},
                                        {{0, m - Y + 1}, {X - 1, m}}};
        // The block starts as the whole board, and a part index outside 0..8 leaves it so.
        model.Document().BlockAll();
        if (part >= 0 && part <= 8) {
            model.Document().SetBlockStart(corners[part][0]);
            model.Document().SetBlockEnd(corners[part][1]);
        }
    }
    model.FillFromGame();
    // The snapshot is taken after the fill, from the same tables the fill read.
    filledFromGame_ = gameInTables();
    // The game stays in the recognition's tables: only later edits count.
    model.SetUnmodified();
    afterNewDiagram();
    FrmDgr->show();
    return true;
}

void TFrmMain::miLoadClick()
{
    if (!mayDiscardDiagram())
        return;
    FileDialogSpec spec;
    spec.key = "DgrOpen";
    spec.filter = QString::fromUtf8(DgrFilter);
    spec.defaultExt = "dgr";
    const QString name = Dialogs::current().openFile(spec);
    if (name.isEmpty())
        return;
    tGoGrid* g = grid();
    std::string error;
    // On a failed read the message is shown, and both the diagram and filledFromGame_ stay as they
    // were.
    if (!g->model().LoadFromFile(name.toStdString(), error)) {
        showError(QString::fromStdString(error));
        return;
    }
    // A diagram read from a file is never the recognised game.
    filledFromGame_.clear();
    FrmDgr->showFileName();
    g->Relayout();
    g->MakeFonts();
    g->RepaintAll();
    SetAutoTo0();
}

bool TFrmMain::saveAs(const QString& name)
{
    std::string error;
    // A failed write shows its message and returns false; the diagram stays modified, so
    // mayDiscardDiagram keeps it.
    if (!grid()->document().SaveToFile(name.toStdString(), error)) {
        showError(QString::fromStdString(error));
        return false;
    }
    FrmDgr->showFileName();
    grid()->model().SetUnmodified();
    // Saving the recognised game's diagram counts as saving the game, as
    // long as the game is still the one the diagram was filled from: a
    // diagram drawn by hand keeps nothing of an unsaved game, which would
    // then go without the question.
    if (!filledFromGame_.empty() && filledFromGame_ == gameInTables())
        Reco.GameSaved = 1;
    return true;
}

bool TFrmMain::save()
{
    const std::string& name = grid()->document().FileName;
    // A diagram never saved has no file name and goes through the save dialog instead.
    return name.empty() ? askSaveAs() : saveAs(QString::fromStdString(name));
}

bool TFrmMain::askSaveAs()
{
    FileDialogSpec spec;
    spec.key = "DgrSave";
    spec.filter = QString::fromUtf8(DgrFilter);
    spec.defaultExt = "dgr";
    const QString name = Dialogs::current().saveFile(spec);
    // An empty name from a cancelled dialog returns false without writing anything.
    return !name.isEmpty() && saveAs(name);
}

void TFrmMain::miSaveClick() { save(); }

void TFrmMain::miSaveAsClick() { askSaveAs(); }

void TFrmMain::N2Click() { leaveEditor(); }

void TFrmMain::closeEvent(QCloseEvent* event)
{
    // Closing the editor hides its windows; the program goes on.
    if (leaveEditor())
        event->accept();
    else
        event->ignore();
}

void TFrmMain::miDisplayClick()
{
    if (FrmDgrProp->exec() != QDialog::Accepted)
        return;
    tGoGrid* g = grid();
    GoGridModel& model = g->model();
    tDgrData& doc = model.Document();
    const int32_t width = FrmDgrProp->seSizeX->value(), height = FrmDgrProp->seSizeY->value();
    // The size fields are first of all the size of new diagrams: a diagram
    // that does not fit them is cut only when the user says so.
    if (!model.ResizeDropsCells(width, height) ||
        Dialogs::current().question(QString::fromUtf8("Диаграмма %1 x %2 клеток больше размера %3 x %4: клетки за его "
                                                      "краем пропадут. Обрезать диаграмму?")
                                        .arg(doc.Width())
                                        .arg(doc.Height())
                                        .arg(width)
                                        .arg(height),
                                    QString::fromUtf8(EditorTitle)))
        model.Resize(width, height);
    // The steps and fonts apply whether or not the resize happened.
    doc.Display.SetStepX(FrmDgrProp->seStepX->value());
    doc.Display.SetStepY(FrmDgrProp->seStepY->value());
    for (int n = 1; n <= 3; ++n)
        doc.Display.SetFont(n, FrmDgrProp->GetScreenFont(n));
    // Layout, fonts and painting are redone once the display block has changed.
    g->Relayout();
    g->MakeFonts();
    g->RepaintAll();
}

void TFrmMain::miBMPClick()
{
    tDgrData& doc = grid()->document();
    // The preview gets the diagram's picture settings, and ShowSampleCell loads its sample cell
    // into the spin boxes before the dialog opens. Only an accepted dialog copies anything back,
    // so Cancel leaves the diagram's settings as they were.
    FrmSetBMP->previewDocument().Picture = doc.Picture;
    FrmSetBMP->ShowSampleCell();
    if (FrmSetBMP->exec() != QDialog::Accepted)
        return;
    // ReadControls moves the spin-box values into the preview's picture block before that block is
    // copied to the diagram.
    FrmSetBMP->ReadControls();
    grid()->document().Picture = FrmSetBMP->previewDocument().Picture;
}

void TFrmMain::savePicture(const char* key, const char* ext, bool (*save)(tDgrData&, const QString&, QString&))
{
    FileDialogSpec spec;
    spec.key = key;
    spec.defaultExt = ext;
    const QString name = Dialogs::current().saveFile(spec);
    if (name.isEmpty())
        return;
    QString error;
    if (!save(grid()->document(), name, error)) {
        showError(error);
        return;
    }
    // The name is recorded only after a successful write; a cancelled dialog or a failed write
    // leaves the previous name in place.
    Reco.LastPictureFile = name.toStdString();
}

void TFrmMain::copyPicture(bool (*copy)(tDgrData&, QString&))
{
    QString error;
    // Clipboard copies record no file name, and only a failure is reported.
    if (!copy(grid()->document(), error))
        showError(error);
}

void TFrmMain::miToBMPClick() { savePicture("PictureBmp", "bmp", &SaveBmpFile); }
void TFrmMain::miToEMFClick() { savePicture("PictureEmf", "emf", &SaveEmfFile); }
void TFrmMain::miWMFClick() { savePicture("PictureWmf", "wmf", &SaveWmfFile); }
void TFrmMain::miBMPClipClick() { copyPicture(&CopyBmpToClipboard); }
void TFrmMain::miEMFClipClick() { copyPicture(&CopyEmfToClipboard); }
void TFrmMain::miWMFClipClick() { copyPicture(&CopyWmfToClipboard); }

BatchExportResult TFrmMain::exportFolder(const QString& fromDir, const QString& toDir)
{
    BatchExportResult result;
    std::vector<std::string> names;
    FindFiles(QDir(fromDir).absolutePath().toStdString(), "*.dgr", false, names);
    const tDgrData& current = grid()->document();
    for (const std::string& name : names) {
        // Each file is read into a document of its own, so the diagram being
        // edited stays as it is; an older file without settings takes the
        // current diagram's.
        tDgrData doc;
        doc.Display = current.Display;
        doc.Picture = current.Picture;
        std::string error;
        // A file that fails to read or to write adds one message and the loop goes on; written
        // lists only the pictures actually made.
        if (!doc.LoadFromFile(name, error)) {
            result.problems.push_back(error);
            continue;
        }
        // Only the last extension goes, so game.1.dgr and game.2.dgr give
        // two pictures.
        const QString out = QDir(toDir).filePath(QFileInfo(QString::fromStdString(name)).completeBaseName() + ".emf");
        QString saveError;
        if (!SaveEmfFile(doc, out, saveError)) {
            result.problems.push_back(saveError.toStdString());
            continue;
        }
        result.written.push_back(out.toStdString());
    }
    return result;
}

void TFrmMain::EMF1Click()
{
    if (DlgChooseDir->exec() != QDialog::Accepted)
        return;
    const BatchExportResult result = exportFolder(DlgChooseDir->DEFromDir->text(), DlgChooseDir->DEToDir->text());
    // A fully successful export says nothing; otherwise all messages appear in one error, one per
    // line.
    if (result.problems.empty())
        return;
    QStringList lines;
    for (const std::string& p : result.problems)
        lines << QString::fromStdString(p);
    showError(lines.join("\n"));
}

void TFrmMain::miInstrClick()
{
    // Each window item shows its window and then raises it, so a hidden or covered window comes to
    // the front.
    FrmTools->show();
    FrmTools->raise();
}

void TFrmMain::miDgrClick()
{
    FrmDgr->show();
    FrmDgr->raise();
}

void TFrmMain::miGraphFilesClick()
{
    FrmGraphFilles->show();
    FrmGraphFilles->raise();
}

void TFrmMain::N3Click()
{
    NumOpt->show();
    NumOpt->raise();
}

} // namespace quon
