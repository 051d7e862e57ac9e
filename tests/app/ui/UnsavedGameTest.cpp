// Every command that puts another game in the place of the current one asks
// about an unsaved game first, and Cancel anywhere (in the question, or in
// the save dialog after Yes) keeps the game. Walked with the whole program's
// windows, on a game made unsaved the way a user does it: a move added by
// a click on the game board.
#include "app/ui/MainWindow.h"
#include "app/ui/PageView.h"
#include "model/Recotypes.h"
#include "model/ui/Board.h"
#include "model/ui/GameRecordLinks.h"
#include "model/ui/OptionsWindow.h"
#include "model/ui/RWSGFWindow.h"
#include "model/ui/RadioGroup.h"
#include "model/ui/VGameWindow.h"

#include "common/ui/AppFixture.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

using namespace quon;

namespace {

constexpr const char* Question = "You have unsaved game. Save it now?";

class UnsavedGame : public test::AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        startProgram();
        setGameRecordSettingsSource([] { return GameRecordSettings{QString(), false}; });
    }
    void TearDown() override
    {
        setGameRecordSettingsSource(nullptr);
        AppFixture::TearDown();
    }

    // A game of three moves read, and a fourth added by a click.
    void unsavedGame()
    {
        Reco.GameSaved = 1;
        ASSERT_EQ(RWSGF->ReadSgf("(;PB[Mine];B[pd];W[dd];B[pp])"), 3);
        Form1->InitGame();
        VGame->StepForward(0); // moves are added at the end of the game
        Form1->Addmovesmode1->setChecked(true);
        QTest::mouseClick(VGame->Board(), Qt::LeftButton, Qt::NoModifier, VGame->Board()->GamePointCenter(4, 16));
        ASSERT_EQ(Reco.MoveCount, 4);
        ASSERT_EQ(Reco.GameSaved, 0);
        dialogs.script = ScriptedDialogs{};
    }
    bool gameKept() const { return Reco.MoveCount == 4 && Reco.MoveTable[4] == (MoveRecord{4, 16}); }
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
};

// Each command, with Cancel to the question and then with No.
TEST_F(UnsavedGame, EveryCommandThatDiscardsTheGameAsksFirst)
{
    struct Command {
        const char* name;
        std::function<void()> run;
        bool noDiscards;        // a No lets the game go (false: the command stops for another reason)
        QString fileChosen = {}; // the file dialog comes before the question
    };
    const QString other = write("other.sgf", "(;PB[Other];B[qq])");
    const std::vector<Command> commands = {
        {"Create game", [] { Form1->item("Creategame1")->trigger(); }, true},
        {"Open SGF game", [] { Form1->item("OpenSGFgame1")->trigger(); }, true, other},
        {"Start Linear Input with a new game",
         [] {
             QTimer::singleShot(0, Options, [] {
                 Options->rgOpenGame->setItemIndex(0);
                 Options->OKBtn->click();
             });
             Form1->item("LinearInput1")->trigger();
         },
         true},
        {"AutoRecognition of a first diagram",
         [] {
             Options->SENdias->setValue(1);
             Options->seNDia->setValue(1);
             QImage page(200, 200, QImage::Format_Mono);
             page.fill(1);
             Form1->Image1->setPicture(page);
             Form1->AutoRecognition1->setEnabled(true);
             Form1->AutoRecognition1->trigger();
         },
         false},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        unsavedGame();
        if (!c.fileChosen.isEmpty())
            dialogs.script.file(c.fileChosen);
        dialogs.script.cancel();
        c.run();
        EXPECT_TRUE(dialogs.script.scriptDone());
        EXPECT_TRUE(dialogs.script.texts().contains(Question)) << dialogs.script.texts().join('|').toStdString();
        EXPECT_TRUE(gameKept());
        EXPECT_EQ(Reco.GameSaved, 0);
        EXPECT_EQ(Reco.LinearInputState, 0);
        EXPECT_EQ(Form1->item("LinearInput1")->text(), "Start Linear Input");

        if (!c.noDiscards)
            continue;
        unsavedGame();
        if (!c.fileChosen.isEmpty())
            dialogs.script.file(c.fileChosen);
        dialogs.script.no();
        c.run();
        EXPECT_TRUE(dialogs.script.texts().contains(Question));
        EXPECT_FALSE(gameKept());
        if (Reco.LinearInputState == 1)
            Form1->item("LinearInput1")->trigger(); // stop it again
    }
}

TEST_F(UnsavedGame, CancelInTheSaveDialogKeepsTheGameAndYesSavesItFirst)
{
    unsavedGame();
    dialogs.script.yes().cancel();
    Form1->item("Creategame1")->trigger();
    EXPECT_TRUE(dialogs.script.scriptDone());
    EXPECT_TRUE(gameKept());

    const QString saved = dir.filePath("mine.QCR");
    dialogs.script.yes().file(saved);
    Form1->item("Creategame1")->trigger();
    EXPECT_TRUE(dialogs.script.scriptDone());
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_EQ(Reco.MoveCount, 0);
    EXPECT_EQ(Reco.GameSaved, 1);
    // The new game starts empty: nothing of the last one's information.
    EXPECT_EQ(RWSGF->MayDiscardGame(), true);
}

TEST_F(UnsavedGame, ExitAsksAndCancelKeepsTheProgramRunning)
{
    Form1->show();
    unsavedGame();
    for (const char* keep : {"cancel", "yes cancel"}) {
        SCOPED_TRACE(keep);
        for (const QString& a : QString(keep).split(' '))
            a == "yes" ? dialogs.script.yes() : dialogs.script.cancel();
        Form1->item("Exit1")->trigger();
        EXPECT_TRUE(dialogs.script.scriptDone());
        EXPECT_TRUE(Form1->isVisible());
        EXPECT_TRUE(gameKept());
    }
    dialogs.script.no();
    Form1->item("Exit1")->trigger();
    EXPECT_TRUE(dialogs.script.scriptDone());
    EXPECT_FALSE(Form1->isVisible());
}

// The session ending the program (a signal) leaves no one to answer: the
// question is answered No on stderr, and the program ends.
TEST_F(UnsavedGame, TheSessionEndingTheProgramDoesNotWaitForAnAnswer)
{
    Form1->show();
    unsavedGame();
    Dialogs::install(nullptr);
    Dialogs::setUnattended(true);
    Form1->close();
    Dialogs::setUnattended(false);
    Dialogs::install(&dialogs.script);
    EXPECT_FALSE(Form1->isVisible());
}

// A game that is saved, or holds nothing, goes without a question.
TEST_F(UnsavedGame, NothingIsAskedWhenNothingIsLost)
{
    unsavedGame();
    dialogs.script.file(dir.filePath("kept.QCR"));
    Form1->item("QCRfile1")->trigger();
    ASSERT_EQ(Reco.GameSaved, 1);
    Form1->item("Creategame1")->trigger();
    Form1->item("Creategame1")->trigger();
    EXPECT_TRUE(dialogs.script.texts().isEmpty()) << dialogs.script.texts().join('|').toStdString();
}

} // namespace
