// The recognition host of the running program: the progress window, the
// recognition log, the grid values, the game window and its board, and the
// correction dialog placed beside the stone it asks about.
#pragma once

#include "app/ui/Debug1Window.h"
#include "app/ui/GridBoard1Window.h"
#include "app/ui/MainWindow.h"
#include "model/RecognitionLog.h"
#include "model/Recotypes.h"
#include "model/ui/Board.h"
#include "model/ui/FMoveNumInputWindow.h"
#include "model/ui/MoveCorrection1Window.h"
#include "model/ui/OptionsWindow.h"
#include "model/ui/RWSGFWindow.h"
#include "model/ui/VGameWindow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/System.h"
#include "prepare/ui/Prepare3Window.h"
#include "recognize/GameAssembly.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>

namespace quon {

// Implements RecognitionHost by forwarding each request to the global windows (Prepare3,
// GridBoard1, VGame, MoveCorrection1, Options, Debug1, RWSGF) or to the main form. Most methods
// first check their window pointer and return without effect, or with a default, when it is null.
class ProgramRecognitionHost : public RecognitionHost {
  public:
    // The form is held by reference, so it must outlive the host.
    explicit ProgramRecognitionHost(TForm1& form) : form_(form) {}

    void showProgress(const std::string& label1, const std::string& label2) override
    {
        if (!Prepare3)
            return;
        Prepare3->Label1->setText(QString::fromStdString(label1));
        Prepare3->Label2->setText(QString::fromStdString(label2));
        // Events are processed while the stones are read: only Cancel may
        // act meanwhile, nothing that changes the page or the tables.
        Prepare3->hide();
        Prepare3->setWindowModality(Qt::ApplicationModal);
        Prepare3->show();
    }
    void setProgressLine(const std::string& label1) override
    {
        if (Prepare3)
            Prepare3->Label1->setText(QString::fromStdString(label1));
    }
    void hideProgress() override
    {
        if (!Prepare3)
            return;
        // Hidden before the modality goes back to non-modal, so the next show starts from the
        // plain state.
        Prepare3->hide();
        Prepare3->setWindowModality(Qt::NonModal);
    }
    // Runs pending events so that a Cancel click can reach its handler. It reports a cancel only
    // when Reco.CancelFlag is exactly 1; recognition loops are expected to call it and stop on
    // true.
    bool pump() override
    {
        sys::pumpEvents();
        return Reco.CancelFlag == 1;
    }
    void log(const std::string& line) override { RecoLog.add(line); }
    void clearLog() override { RecoLog.clear(); }
    uint32_t ticks() override { return sys::ticks(); }

    void beginGridCells() override
    {
        if (!GridBoard1)
            return;
        // A 480-pixel table with 24-pixel columns shows 20 columns without scrolling.
        GridBoard1->SGBoard1->setFixedWidth(480);
        GridBoard1->SGBoard1->horizontalHeader()->setDefaultSectionSize(24);
    }
    void setGridCell(int col, int row, const std::string& text) override
    {
        if (GridBoard1)
            GridBoard1->SGBoard1->setItem(row, col, new QTableWidgetItem(QString::fromStdString(text)));
    }
    bool gridVisible() override { return form_.Gridvisible1->isChecked(); }
    void showGridWindow() override { form_.showWindow(GridBoard1); }
    void showMoveInput() override
    {
        // The window is placed beside the game window only when it is hidden, so a move input that
        // is already open is not moved.
        if (FMoveNumInput && FMoveNumInput->isHidden())
            FMoveNumInput->ShowBeside(VGame);
    }
    void hideOptions() override
    {
        if (Options)
            Options->hide();
    }
    void askNumberOfMoves(OptionsSnapshot& options) override
    {
        if (!Options)
            return;
        // The dialog runs modally on the game input page; the caller's options are overwritten
        // with the snapshot once it returns, and stay untouched when there is no Options window.
        Options->execOnPage(Options->TabGameInput);
        options = Options->snapshot();
    }

    // Null when there is no game window, so callers must check the result.
    TGameController* game() override { return VGame ? &VGame->Game() : nullptr; }
    void initGame() override { form_.InitGame(); }
    void showGameWindow(bool visible) override
    {
        if (!VGame)
            return;
        if (visible)
            form_.showWindow(VGame);
        else
            VGame->hide();
    }
    void redrawGame() override
    {
        if (VGame)
            VGame->RedrawBoard();
    }

    void setNoMoveList(const std::vector<int32_t>& topFirst) override
    {
        if (!MoveCorrection1)
            return;
        // The list is rebuilt in the order given, the first element at the top.
        MoveCorrection1->cbNoMove->clear();
        for (int32_t n : topFirst)
            MoveCorrection1->cbNoMove->addItem(QString::number(n));
    }
    void removeNoMove(int32_t number) override
    {
        if (!MoveCorrection1)
            return;
        // findText matches the whole text, so a number that is not listed leaves the list
        // unchanged.
        const int i = MoveCorrection1->cbNoMove->findText(QString::number(number));
        if (i >= 0)
            MoveCorrection1->cbNoMove->removeItem(i);
    }
    void markPoint(int col, int row, bool on) override
    {
        if (!VGame)
            return;
        TBoard* board = VGame->Board();
        // The mark stands on a point the game board may hold a stone on.
        board->SetRulesFlag(false);
        board->SetPoint(col, row, on ? TGameController::CorrectionMarker : 0);
        board->TakeError();
        board->SetRulesFlag(true);
        board->RedrawPoints();
        board->update();
    }
    CorrectionAnswer askCorrection(const std::string& question, int col, int row) override
    {
        // With no dialog, or with any dialog result other than Ok or NoMove, the answer stays
        // default-constructed.
        CorrectionAnswer a;
        if (!MoveCorrection1)
            return a;
        MoveCorrection1->Label1->setText(QString::fromStdString(question));
        // The dialog is placed near the point's centre, mapped to screen coordinates; without a
        // game window it opens wherever it last was.
        if (VGame)
            MoveCorrection1->PlaceNear(VGame->Board()->mapToGlobal(VGame->Board()->GamePointCenter(col, row)));
        const int result = MoveCorrection1->ShowModal();
        if (result == TMoveCorrection1::ResultOk) {
            a.Result = CorrectionResult::Ok;
            a.Number = MoveCorrection1->RxSE1->value();
        } else if (result == TMoveCorrection1::ResultNoMove) {
            a.Result = CorrectionResult::NoMove;
        }
        return a;
    }
    void finishLog() override
    {
        if (!Debug1)
            return;
        Debug1->ListBox1->setFixedWidth(230);
        Debug1->ListBox2->hide();
        Debug1->Edit2->hide();
        if (form_.DebugWindow1->isChecked())
            form_.showWindow(Debug1);
    }
    // With no record window, the game counts as free to discard.
    bool mayDiscardGame() override { return !RWSGF || RWSGF->MayDiscardGame(); }
    void startNewGame() override
    {
        if (RWSGF)
            RWSGF->StartNewGame();
    }
    void inform(const std::string& text) override { Dialogs::current().information(QString::fromStdString(text)); }

  private:
    TForm1& form_;
};

} // namespace quon
