// Open SGF game and Open QCR game from the main menu, with every window of
// the program created as at start.
#include "app/ui/App.h"
#include "app/ui/MainWindow.h"
#include "model/Recotypes.h"
#include "model/ui/ExistGmWindow.h"
#include "model/ui/GameRecordLinks.h"
#include "model/ui/OptionsWindow.h"
#include "model/ui/RWSGFWindow.h"
#include "model/ui/RadioGroup.h"
#include "model/ui/VGameWindow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Registry.h"
#include "model/ui/Board.h"

#include "common/GoReplay.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace quon;

namespace {

// Fixture for the main-menu open commands: SetUp moves into a fresh temporary directory, points
// the registry at a file there, resets the recognition tables and the game file queue, then
// creates every window and makes game-record settings return an empty string with false. TearDown
// undoes this in reverse order, and clears the settings source before the windows are destroyed.
// The write helper puts a file into that directory and returns its full path. The trigger helper
// fires a main-window menu action by name, which runs the same handler as choosing that menu item.
class OpenGame : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        Registry::setStorageFile(dir.filePath("registry.ini"));
        resetTablesToStart();
        GameFileQueue.clear();
        App::createWindows();
        setGameRecordSettingsSource([] { return GameRecordSettings{QString(), false}; });
    }
    void TearDown() override
    {
        setGameRecordSettingsSource(nullptr);
        App::destroyWindows();
        QDir::setCurrent(previous);
        resetTablesToStart();
    }
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    void trigger(const char* item) { Form1->item(item)->trigger(); }

    QTemporaryDir dir;
    QString previous;
};

TEST_F(OpenGame, SgfFileFillsTablesDialogAndGameWindow)
{
    const QString file = write("game.sgf", "(;PB[Kim]PW[Lee]RE[W+R];B[pd];W[dd];B[pq];W[dp])\r\n");
    // Different starting values for the diagram counters, so that the checks below show the open
    // command reset them.
    Options->SENdias->setValue(0);
    Options->seNDia->setValue(5);
    ScopedDialogs dialogs;
    // Each scripted file answers one file dialog, in the order given.
    dialogs.script.file(file);
    trigger("OpenSGFgame1");
    ASSERT_EQ(dialogs.script.fileDialogs.size(), 1u);
    EXPECT_EQ(dialogs.script.fileDialogs[0].filter, "SGF files|*.SGF|MGT files|*.MGT|All Files|*.*");
    EXPECT_EQ(dialogs.script.fileDialogs[0].defaultExt, "SGF");
    EXPECT_TRUE(dialogs.script.informationTexts().isEmpty());
    EXPECT_EQ(Reco.MoveCount, 4);
    // SGF coordinates are letters counted from a, so the third move B[pq] is stored as column 16
    // and row 17, and the move table starts at index 1.
    EXPECT_EQ(Reco.MoveTable[3], (MoveRecord{16, 17}));
    EXPECT_EQ(Reco.MovesBefore, 4);
    EXPECT_EQ(Reco.DiagramsDone, 1);
    EXPECT_EQ(Reco.GameEditEnabled, 1);
    // The diagram counter goes back to 1, and the move counter is set to the game's 4 moves plus
    // one.
    EXPECT_EQ(Options->seNDia->value(), 1);
    EXPECT_EQ(Options->seMoveCor->value(), 5); // the next diagram goes on after the game's moves
    EXPECT_EQ(ExistGm->EWhite->currentText(), "Lee");
    EXPECT_TRUE(VGame->isVisible());
}

TEST_F(OpenGame, AFailedReadStopsAfterItsMessageWithNothingChanged)
{
    // The table is seeded with one move and a diagram count of 7, so that any partial read of the
    // files below would show up as a change.
    Reco.SetupStones[1].add({4, 4}); // setup stones would let a 0-move read go on
    Reco.MoveTable[1] = MoveRecord{1, 1};
    Reco.MoveCount = 1;
    Reco.DiagramsDone = 7;
    // Snapshot of the seeded table, compared whole after the three failed opens.
    const auto table = Reco.MoveTable;
    const QString broken = write("broken.sgf", "(;B[pd];W[dd]]");
    // 499 alternating moves is more than the reader accepts, which the second message confirms.
    const QString tooLong = [&] {
        QByteArray s = "(;";
        for (int i = 0; i < 499; ++i)
            s += i % 2 ? ";W[aa]" : ";B[bb]";
        return write("long.sgf", s + ")");
    }();
    ScopedDialogs dialogs;
    // The three answers are used up one per trigger: a syntax error, too many moves, and a file
    // that does not exist.
    dialogs.script.file(broken).file(tooLong).file(dir.filePath("absent.sgf"));
    trigger("OpenSGFgame1");
    trigger("OpenSGFgame1");
    trigger("OpenSGFgame1");
    const QStringList texts = dialogs.script.informationTexts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0], "Cannot read the game record: Unexpected character \"]\" at line 1, column 14");
    EXPECT_EQ(texts[1], "Too many moves in the game ");
    EXPECT_TRUE(texts[2].startsWith("Cannot open \"")) << texts[2].toStdString();
    // None of the three failures touched the tables, enabled game editing or showed the game
    // window.
    EXPECT_EQ(Reco.MoveTable, table);
    EXPECT_EQ(Reco.MoveCount, 1);
    EXPECT_EQ(Reco.SetupStones[1].Count, 1);
    EXPECT_EQ(Reco.DiagramsDone, 7);
    EXPECT_EQ(Reco.GameEditEnabled, 0);
    EXPECT_FALSE(VGame->isVisible());
}

// A file that is not a QCR record (an empty file left by a failed save, a
// text file) used to read as a record cut short with no moves and replaced
// the game on screen by nothing.
TEST_F(OpenGame, AFileThatIsNoQcrRecordIsRefusedAndTheGameStays)
{
    ScopedDialogs dialogs;
    // ReadSgf returns the number of moves read, here 3, and the game is then loaded into the game
    // window so that there is a game on screen to protect.
    ASSERT_EQ(RWSGF->ReadSgf("(;PB[Kim];B[pd];W[dd];B[pq])"), 3);
    Form1->InitGame();
    const auto table = Reco.MoveTable;
    const QString empty = write("empty.QCR", "");
    const QString text = write("notes.QCR", "Kim vs Lee, round 3\r\nWhite won by resignation.\r\n");
    // A one-byte file is checked as a third kind of non-record, with no fixed wording for its
    // message.
    const QString shortText = write("one.QCR", "x");
    dialogs.script.file(empty).file(text).file(shortText);
    trigger("OpenQCRgame1");
    trigger("OpenQCRgame1");
    trigger("OpenQCRgame1");
    const QStringList texts = dialogs.script.informationTexts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].startsWith("This is not a game record")) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].startsWith("This is not a QCR game record")) << texts[1].toStdString();
    EXPECT_FALSE(texts[2].isEmpty());
    EXPECT_EQ(Reco.MoveTable, table);
    EXPECT_EQ(Reco.MoveCount, 3);
    EXPECT_EQ(ExistGm->EBlack->currentText(), "Kim");
    // The window's move list still holds the three moves from before.
    EXPECT_EQ(gameMoveList().size(), 3u); // the game window keeps its game
}

TEST_F(OpenGame, CancelChangesNothingUnlessSetupStonesAreThere)
{
    ScopedDialogs dialogs;
    // Two cancel answers, one for each trigger below.
    dialogs.script.cancel().cancel();
    trigger("OpenQCRgame1");
    EXPECT_EQ(Reco.DiagramsDone, 0);
    EXPECT_FALSE(VGame->isVisible());
    // With a setup stone and a position diagram type, a cancelled open still produces a diagram
    // and shows the game window.
    Reco.SetupStones[2].add({3, 3});
    Reco.DiagramType = DiaPosition;
    trigger("OpenQCRgame1");
    EXPECT_EQ(Reco.DiagramsDone, 1);
    EXPECT_TRUE(VGame->isVisible());
}

TEST_F(OpenGame, QcrFileSavedByTheProgramOpensAgain)
{
    ScopedDialogs dialogs;
    // The record has two handicap stones and White moves first, so the reopened file must bring
    // back colour 2, the handicap and the player name.
    ASSERT_GT(RWSGF->ReadSgf("(;PB[Kim]HA[2]AB[dd][pp];W[qd];B[dq];W[oc])"), 0);
    // A game record is saved from the game window's move list.
    Form1->InitGame();
    const QString saved = dir.filePath("kim.QCR");
    dialogs.script.file(saved);
    trigger("QCRfile1");
    ASSERT_TRUE(QFile::exists(saved));
    // Saving a QCR file adds it to the game file queue.
    EXPECT_EQ(GameFileQueue, QStringList{saved});

    // The tables and fields are cleared or set to other values, so the values after reopening can
    // only come from the file.
    resetTablesToStart();
    ExistGm->EBlack->setEditText("someone");
    ExistGm->seHandicap->setValue(0);
    // Reopened while the options say Black moves first: the record says White.
    Options->rg1stMove->setItemIndex(0);
    Options->rg1stMoveClick();
    dialogs.script.file(saved);
    trigger("OpenQCRgame1");
    EXPECT_EQ(dialogs.script.fileDialogs.back().filter, "QCR files|*.QCR|All Files|*.*");
    EXPECT_TRUE(dialogs.script.informationTexts().isEmpty());
    EXPECT_EQ(Reco.MoveCount, 3);
    EXPECT_EQ(Reco.FirstMoveColour, 2);
    // The first move W[qd] is column 17 and row 4.
    EXPECT_EQ(Reco.MoveTable[1], (MoveRecord{17, 4}));
    EXPECT_EQ(Reco.SetupStones[1].Count, 2);
    EXPECT_EQ(ExistGm->EBlack->currentText(), "Kim");
    EXPECT_EQ(ExistGm->seHandicap->value(), 2);
    EXPECT_EQ(VGame->Game().Moves().Size(), 1u + 3 + 1); // the root, the moves and the closing node

    // The same file opened as SGF is no game record.
    dialogs.script.file(saved);
    // The QCR file is refused by the SGF reader, and the game opened from it stays in place.
    trigger("OpenSGFgame1");
    ASSERT_EQ(dialogs.script.informationTexts().size(), 1);
    EXPECT_TRUE(dialogs.script.informationTexts()[0].startsWith("Cannot read the game record"));
    EXPECT_EQ(Reco.MoveCount, 3);
}

// A corpus game opened from the menu and replayed with the keys of the game
// window, handicap stones included, against an independent replay.
TEST_F(OpenGame, CorpusGameReplaysInTheGameWindowLikeTheRecord)
{
    // The test is skipped when the corpus directory has no such game.
    const QString file = QString::fromUtf8(QUON_CORPUS_DIR) + "/games/yasui_dosaku_1696_h2.sgf";
    if (!QFile::exists(file))
        GTEST_SKIP() << "no corpus game at " << file.toStdString();
    ScopedDialogs dialogs;
    dialogs.script.file(file);
    trigger("OpenSGFgame1");
    ASSERT_TRUE(dialogs.script.informationTexts().isEmpty()) << dialogs.script.informationTexts().join("; ").toStdString();
    ASSERT_TRUE(VGame->isVisible());
    ASSERT_GT(Reco.MoveCount, 100);
    EXPECT_EQ(VGame->MoveNumber(), 1); // opening shows the first move

    // Setup stones are placed first, colour 1 and then colour 2, and then each move is played with
    // its colour, so positions[k] is the board after k moves and positions[0] holds only the
    // handicap stones.
    test::ReferenceGo go;
    for (int c = 1; c <= 2; ++c)
        for (const StonePoint& s : Reco.SetupStones[c])
            go.play(s.X, s.Y, c);
    std::vector<std::string> positions{go.grid()};
    for (int m = 1; m <= Reco.MoveCount; ++m) {
        go.play(Reco.MoveTable[m].X, Reco.MoveTable[m].Y, moveColour(m));
        positions.push_back(go.grid());
    }
    auto shown = [] { return test::stoneGrid(VGame->Board()->Position()); };
    EXPECT_EQ(test::firstDifference(positions[1], shown()), "");
    // End must reach the last move and Home the position before any move.
    QTest::keyClick(VGame, Qt::Key_End);
    ASSERT_EQ(VGame->MoveNumber(), Reco.MoveCount);
    EXPECT_EQ(test::firstDifference(positions[Reco.MoveCount], shown()), "");
    QTest::keyClick(VGame, Qt::Key_Home);
    EXPECT_EQ(test::firstDifference(positions[0], shown()), "");
    // Starting from Home, eight Right presses and one Down must land on move 81, and Up then Left
    // must land on move 70.
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(VGame, Qt::Key_Right);
    QTest::keyClick(VGame, Qt::Key_Down);
    EXPECT_EQ(test::firstDifference(positions[81], shown()), "");
    QTest::keyClick(VGame, Qt::Key_Up);
    QTest::keyClick(VGame, Qt::Key_Left);
    EXPECT_EQ(test::firstDifference(positions[70], shown()), "");
    // An empty string means the game tree breaks no invariant after all this navigation.
    EXPECT_EQ(VGame->Game().CheckInvariant(), "");
    // Saving writes the moves of the window: the whole game.
    EXPECT_EQ(gameMoveList().size(), static_cast<size_t>(Reco.MoveCount));
}

} // namespace
