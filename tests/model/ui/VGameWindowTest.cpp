// The game window under the offscreen platform: replay keys, the pop-up
// menu's orientations, stay-on-top, the square board when resized, and a
// corpus game replayed by keys against an independent replay.
#include "model/GameInfo.h"
#include "model/Recotypes.h"
#include "model/SgfGameReader.h"
#include "model/ui/Board.h"
#include "model/ui/FMoveNumInputWindow.h"
#include "model/ui/GameRecordLinks.h"
#include "model/ui/VGameWindow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/System.h"

#include "common/GoReplay.h"
#include "common/ui/Waiting.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace quon;

namespace {

// Turns two-letter point names into 1-based coordinates, so "cc" gives ('c'-'a'+1, 'c'-'a'+1) =
// (3, 3). Each string must hold at least two lowercase letters; nothing checks this.
std::vector<MoveRecord> movesOf(std::initializer_list<const char*> points)
{
    std::vector<MoveRecord> moves;
    for (const char* p : points)
        moves.push_back({static_cast<uint8_t>(p[0] - 'a' + 1), static_cast<uint8_t>(p[1] - 'a' + 1)});
    return moves;
}

class GameWindow : public testing::Test {
  protected:
    // The input window is created and put in the global FMoveNumInput before the game window is
    // built. TearDown undoes this in reverse order, so the global never points at a freed input
    // while a window exists.
    void SetUp() override
    {
        resetTablesToStart();
        input = std::make_unique<TFMoveNumInput>();
        FMoveNumInput = input.get();
        window = std::make_unique<TVGame>();
        window->show();
        // A fatal assert in SetUp skips the test body if the offscreen window never gets exposed,
        // because the later pixel checks read the painted board buffer.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        FMoveNumInput = nullptr;
        input.reset();
        resetTablesToStart();
    }
    // As the program puts a game on the window.
    void load(const std::vector<MoveRecord>& moves)
    {
        // Puts a game on the window: clear, append each move, close the list with a NoMoveCoord
        // move, then GoFirst so the replay starts at move 0.
        window->ClearBoard();
        window->ClearMoves();
        for (const MoveRecord& m : moves)
            window->AppendMove(m.X, m.Y);
        window->AppendMove(NoMoveCoord, NoMoveCoord);
        window->GoFirst();
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Every keystroke is followed by the game's invariant check. A fatal failure here only
        // leaves this helper (gtest rule), so the calling test goes on running.
        QTest::keyClick(window.get(), static_cast<Qt::Key>(k), mods);
        ASSERT_EQ(window->Game().CheckInvariant(), "") << window->Game().Dump();
    }
    // Renders the board's position as a text grid, so it can be compared with the reference
    // replay's grids.
    std::string stones() { return test::stoneGrid(window->Board()->Position()); }
    // The colour drawn at the centre of a game point.
    // The colour drawn a quarter cell off the centre of a game point (off
    // the grid lines, inside a stone).
    QRgb drawnAt(int x, int y)
    {
        // A quarter-cell offset: with a 20-pixel cell the sample is taken 5 pixels right and 5
        // pixels down from the point's centre.
        const int q = window->Board()->Cell() / 4;
        return window->Board()->Buffer().pixel(window->Board()->GamePointCenter(x, y) + QPoint(q, q));
    }

    std::unique_ptr<TFMoveNumInput> input;
    std::unique_ptr<TVGame> window;
};

// Integer weighted brightness: white gives (7650+15045+2805)/100 = 255 and black gives 0. The
// tests treat below 90 as a black stone and above 150 as a white one.
int luminance(QRgb c) { return (qRed(c) * 30 + qGreen(c) * 59 + qBlue(c) * 11) / 100; }

TEST_F(GameWindow, StartsEmptyWithItsStatusPanel)
{
    EXPECT_EQ(window->objectName(), "VGame");
    // An empty window shows move 0 and holds one move entry.
    EXPECT_EQ(window->StatusText(), "0");
    EXPECT_EQ(window->MoveNumber(), 0);
    EXPECT_EQ(window->Game().Moves().Size(), 1u);
    // Keys on the empty window change nothing but the status.
    for (int k : {Qt::Key_End, Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Home, Qt::Key_Left})
        key(k);
    // After the six replay keys on the empty window, the status still reads 0 and the board still
    // matches an empty reference.
    EXPECT_EQ(window->StatusText(), "0");
    EXPECT_EQ(stones(), test::ReferenceGo().grid());
}

TEST_F(GameWindow, ReplayKeysStepThroughTheGameAndRedrawTheBoard)
{
    // Black (3,3), white (4,3), black (17,17), white (3,4), ... 12 moves.
    const auto moves = movesOf({"cc", "dc", "qq", "cd", "qd", "dq", "pp", "ee", "oo", "ff", "nn", "gg"});
    load(moves);
    // positions[k] is the reference board after k moves, so positions[0] is empty. The second
    // argument fills the same slot the corpus test gives Reco.FirstMoveColour.
    const auto positions = test::referencePositions(moves, 1);
    struct Step {
        int key;
        int moveNumber;
    };
    // Down and Up step one move. Right and Left jump ten but clamp at the game's ends: 2+10 stops
    // at 12, 11-10 gives 1, and 0 goes to 10 and then to 12.
    const Step steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2},   {Qt::Key_Right, 12},
                          {Qt::Key_Up, 11},  {Qt::Key_Left, 1},   {Qt::Key_End, 12},
                          {Qt::Key_Home, 0}, {Qt::Key_Right, 10}, {Qt::Key_Right, 12}};
    for (const Step& s : steps) {
        key(s.key);
        ASSERT_EQ(window->MoveNumber(), s.moveNumber);
        EXPECT_EQ(window->StatusText(), QString::number(s.moveNumber));
        EXPECT_EQ(test::firstDifference(positions[s.moveNumber], stones()), "") << "at " << s.moveNumber;
    }
    // The board shows it: black and white stones painted, a taken-back move gone.
    EXPECT_LT(luminance(drawnAt(3, 3)), 90);
    EXPECT_GT(luminance(drawnAt(4, 3)), 150);
    key(Qt::Key_Home);
    // After Home, the first move's point is drawn lighter than a black stone.
    const QRgb empty = drawnAt(3, 3);
    EXPECT_GT(luminance(empty), 90);
    EXPECT_EQ(window->CurrentPoint(), (BoardPoint{3, 3}));
}

TEST_F(GameWindow, DigitsAreShownInTheMoveInputWindow)
{
    load(movesOf({"dd", "pp"}));
    // A digit with the keypad modifier counts the same as a main-row digit, giving 42.
    key(Qt::Key_4);
    key(Qt::Key_2, Qt::KeypadModifier);
    EXPECT_EQ(input->seMoveNum->value(), 42);
    // Backspace drops the last digit: 42 becomes 4, and two zeros then make 400.
    key(Qt::Key_Backspace);
    EXPECT_EQ(input->seMoveNum->value(), 4);
    for (int k : {Qt::Key_0, Qt::Key_0})
        key(k);
    EXPECT_EQ(input->seMoveNum->value(), 400);
    key(Qt::Key_9); // 4009 is more than can be typed
    // The rejected 4009 clears the input to 0 and leaves the replay at move 0.
    EXPECT_EQ(input->seMoveNum->value(), 0);
    EXPECT_EQ(window->MoveNumber(), 0);
}

TEST_F(GameWindow, AnOccupiedMoveIsReportedInTheStatusAndBeeps)
{
    load(movesOf({"dd", "dd", "pp"}));
    // The beep counter is global, so only the increase over these two steps is checked.
    const int beeps = sys::beepCount();
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    // The second move repeats (4,4). The status shows the move number and then the message.
    EXPECT_EQ(window->StatusText(), "2 Point already is occupated: (4, 4)");
    EXPECT_EQ(sys::beepCount() - beeps, 2);
    key(Qt::Key_Up);
    // Back at move 1, the stone at (4,4) carries the previous-move marker bit together with Black.
    EXPECT_EQ(window->Board()->GetPoint(4, 4), cell::Black | TGameController::PreviousMoveMarker);
    key(Qt::Key_End);
    // At the end of the game, the marker is no longer on (4,4).
    EXPECT_EQ(window->Board()->GetPoint(4, 4), cell::Black);
}

TEST_F(GameWindow, PopupMenuTurnsTheBoardButNotTheGame)
{
    const auto moves = movesOf({"cd", "qc", "pq"});
    load(moves);
    key(Qt::Key_End);
    const std::string game = stones();
    const QImage straight = window->Board()->Buffer().copy();

    // The menu opens where the right button is pressed.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 50), window->mapToGlobal(QPoint(50, 50)));
    QApplication::sendEvent(window.get(), &event);
    ASSERT_TRUE(window->PopupMenu1->isVisible());
    QStringList captions;
    for (QAction* a : window->PopupMenu1->actions())
        captions << a->text();
    // The empty caption is the separator between the orientation submenus and the stay-on-top
    // item.
    EXPECT_EQ(captions, (QStringList{"&Rotate", "&Symmetry", "", "&Make On Top"}));
    window->PopupMenu1->hide();

    struct Case {
        QAction* action;
        int code;
    };
    // Each action is paired with its orientation code. The expected value is composed with
    // whatever orientation the earlier cases left, so the cases build on one another.
    const Case cases[] = {{window->N90degrees1, 3}, {window->N180degrees1, 6}, {window->N270degrees1, 5},
                          {window->Horizontal1, 4}, {window->Vertical1, 2},    {window->Diagonal1, 1},
                          {window->Diagonal2, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action->objectName().toStdString());
        const int before = window->Board()->Orientation();
        c.action->trigger();
        EXPECT_EQ(window->Board()->Orientation(), BoardPosition::ComposeOrientation(before, c.code));
        // Stones are compared in game coordinates, so turning the view must not change them or the
        // recorded moves.
        EXPECT_EQ(stones(), game); // game coordinates stay
        EXPECT_EQ(window->RecordMoves(), moves);
    }
    // Applying the inverse orientation returns to orientation 0 with a pixel-identical buffer.
    window->Reorient(window->Board()->Position().InverseOrientation());
    EXPECT_EQ(window->Board()->Orientation(), 0);
    EXPECT_EQ(window->Board()->Buffer(), straight);

    window->N90degrees1->trigger();
    window->N90degrees1->trigger();
    const QImage twice = window->Board()->Buffer().copy();
    window->N180degrees1->trigger();
    // Two quarter turns followed by a half turn give the straight picture again. Another half turn
    // gives the two-quarter-turn picture, which differs from the straight one for this position.
    EXPECT_EQ(window->Board()->Buffer(), straight);
    window->N180degrees1->trigger();
    EXPECT_EQ(window->Board()->Buffer(), twice);
    EXPECT_NE(twice, straight);
    // The game shown after a turn is the same game: stepping still works.
    key(Qt::Key_Home);
    key(Qt::Key_End);
    EXPECT_EQ(stones(), game);
}

TEST_F(GameWindow, MakeOnTopSwitchesTheWindowStyle)
{
    // Each trigger toggles the stay-on-top hint and the action's check mark.
    window->MakeOnTop1->trigger();
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->MakeOnTop1->isChecked());
    // In Qt, changing window flags hides a widget, so the test checks that the window is visible
    // again.
    EXPECT_TRUE(window->isVisible());
    window->MakeOnTop1->trigger();
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(window->MakeOnTop1->isChecked());
}

TEST_F(GameWindow, ResizingKeepsTheBoardSquare)
{
    // The window's height is the board's side plus the status bar's height.
    const int status = window->StatusBar1->height();
    EXPECT_EQ(window->Board()->width(), window->Board()->height());
    // The window takes the fitted board once the resize has been handled:
    // each step waits for that size.
    window->resize(520, 300 + status);
    // The resize is handled after the event loop runs, so the test polls. A 520×300 board area
    // fits to its smaller side, 300, and the window narrows to 300.
    ASSERT_TRUE(test::waitFor([&] { return window->size() == QSize(300, 300 + status); })) << window->width() << "x" << window->height();
    EXPECT_EQ(window->Board()->width(), 300);
    EXPECT_EQ(window->Board()->height(), 300);
    EXPECT_EQ(window->StatusBar1->geometry().top(), 300);

    // A 100×100 request is below the board's minimum, so the window grows to the smallest square
    // board plus the status bar.
    window->resize(100, 100); // the board keeps at least 150 a side
    ASSERT_TRUE(test::waitFor([&] {
        return window->size() == QSize(window->Board()->width(), window->Board()->width() + status);
    })) << window->width() << "x" << window->height();
    EXPECT_GE(window->Board()->width(), 150);
    EXPECT_EQ(window->Board()->width(), window->Board()->height());

    window->resize(360, 250 + status);
    // With 360×250, FitBoard takes the larger side, so the board becomes 360×360.
    window->FitBoard(); // the larger side wins
    ASSERT_TRUE(test::waitFor([&] { return window->size() == QSize(360, 360 + status); })) << window->width() << "x" << window->height();
    EXPECT_EQ(window->Board()->width(), 360);
}

TEST_F(GameWindow, SavedRecordsTakeTheMovesOfTheWindow)
{
    // load has already closed the list with a blank move, and one more is appended here. The saved
    // list is still expected to end with a single EmptyMove.
    load(movesOf({"dd", "pp", "dp"}));
    window->GoLast();
    window->AppendMove(NoMoveCoord, NoMoveCoord); // a blank move after the game
    window->GoFirst();
    std::vector<MoveRecord> expected = movesOf({"dd", "pp", "dp"});
    expected.push_back(EmptyMove);
    EXPECT_EQ(gameMoveList(), expected);
}

TEST_F(GameWindow, ACorpusGameReplayedByKeysMatchesTheRecord)
{
    // QUON_CORPUS_DIR comes from the build. When the file is absent, the test is skipped rather
    // than failed.
    const std::filesystem::path file = std::filesystem::path(QUON_CORPUS_DIR) / "games" / "ag_leesedol_g4.sgf";
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "no corpus game at " << file;
    std::ifstream in(file, std::ios::binary);
    const std::string sgf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const SgfReadResult read = readSgfGame(sgf, SgfReadOptions{});
    ASSERT_TRUE(read.Ok) << read.Error;
    const int n = read.moveCount();
    // More than 150 moves are needed because move 151 is one of the targets.
    ASSERT_GT(n, 150);
    load(read.Moves);
    const auto positions = test::referencePositions(read.Moves, Reco.FirstMoveColour);

    int m = 0;
    // Walking forward, Right jumps ten while at least ten moves remain and Down covers the rest.
    // For 1 to 37 that is three Rights to 31 and then six Downs. m tracks the expected move,
    // clamped to n.
    for (int target : {1, 37, 100, 151, n}) {
        while (m < target) {
            key(target - m >= 10 ? Qt::Key_Right : Qt::Key_Down);
            m = std::min(n, m + (target - m >= 10 ? 10 : 1));
        }
        ASSERT_EQ(window->MoveNumber(), target);
        ASSERT_EQ(test::firstDifference(positions[target], stones()), "") << "at move " << target;
    }
    key(Qt::Key_End);
    EXPECT_EQ(window->MoveNumber(), n);
    // Walking back mirrors this with Left and Up, clamped at 0. Going from n to n-1 takes a single
    // Up.
    for (int target : {n - 1, 120, 64, 3}) {
        while (m > target) {
            key(m - target >= 10 ? Qt::Key_Left : Qt::Key_Up);
            m = std::max(0, m - (m - target >= 10 ? 10 : 1));
        }
        ASSERT_EQ(window->MoveNumber(), target);
        ASSERT_EQ(test::firstDifference(positions[target], stones()), "") << "back at move " << target;
    }
    // Home must return to the empty starting position.
    key(Qt::Key_Home);
    EXPECT_EQ(stones(), positions[0]);
}

} // namespace
