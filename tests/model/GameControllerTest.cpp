// The game window's move list and replay, without a window: lists written
// as text, the dump compared with an expectation, and corpus games replayed
// against an independent replay.
#include "model/GameController.h"
#include "model/GameInfo.h"
#include "model/Recotypes.h"
#include "model/SgfGameReader.h"

#include "common/BoardText.h"
#include "common/GoReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quon {
namespace {

// A GameWindowHost that records each call instead of drawing, so tests can read what the
// controller told the window: statuses and messages in order, log lines, counts of beeps and
// redraws, and the last typed number.
struct RecordingHost : GameWindowHost {
    std::vector<std::string> statuses;
    std::vector<std::string> messages;
    std::vector<std::string> logLines;
    int beeps = 0;
    int redraws = 0;
    // Stays -1 until ShowTypedNumber is called, so a test can tell a shown 0 from no call at all.
    int typed = -1;

    void ShowStatus(const std::string& text) override { statuses.push_back(text); }
    void Beep() override { ++beeps; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void RedrawChanged() override { ++redraws; }
    void LogLine(const std::string& line) override { logLines.push_back(line); }
    void ShowTypedNumber(int n) override { typed = n; }
    // Gives the latest status, or an empty string when nothing has been shown yet.
    std::string status() const { return statuses.empty() ? std::string() : statuses.back(); }
};

// Moves as text: SGF point letters ("dd" = column 4, row 4), "--" an empty
// move (20, 20), "##" a double move (20, 21).
std::vector<MoveRecord> parseMoves(const std::string& text)
{
    std::vector<MoveRecord> moves;
    std::istringstream in(text);
    std::string w;
    // Tokens are split on whitespace; a point token's first two letters become column and row
    // counted from 1, so "pd" gives ('p'-'a'+1, 'd'-'a'+1) = (16, 4).
    while (in >> w) {
        if (w == "--")
            moves.push_back(EmptyMove);
        else if (w == "##")
            moves.push_back(DoubleMove);
        else
            moves.push_back({static_cast<uint8_t>(w[0] - 'a' + 1), static_cast<uint8_t>(w[1] - 'a' + 1)});
    }
    return moves;
}

// Each test gets a fresh board, host and controller. resetTablesToStart runs in both SetUp and
// TearDown because tests write to Reco (DoubleMoves, FirstMoveColour).
class GameControllerTest : public testing::Test {
  protected:
    void SetUp() override
    {
        resetTablesToStart();
        board.SetRulesFlag(true);
    }
    void TearDown() override { resetTablesToStart(); }

    // What the program does to put a game on the window: clear, one node
    // per move, a closing node, first move.
    void load(const std::vector<MoveRecord>& moves, bool closing = true)
    {
        // ClearBoard and ClearMoves come first, so nothing from a previous load (stones, marks,
        // pending marker) survives into the next game.
        ctl.ClearBoard();
        ctl.ClearMoves();
        for (const MoveRecord& m : moves)
            ctl.AppendMove(m.X, m.Y);
        // The closing node dumps as (20,20), like an empty move; stepping to the end stops on it,
        // one past the last move.
        if (closing)
            ctl.AppendMove(NoMoveCoord, NoMoveCoord);
        // GoFirst leaves the current node at 1 with move number 0 when there is at least one node
        // after the root (see the dump in ListIsDumpedNodeByNode).
        ctl.GoFirst();
        checked();
    }
    void load(const std::string& text) { load(parseMoves(text)); }
    // An ASSERT inside a void helper returns only from the helper; the failure is still recorded
    // and the dump is printed, but the calling test carries on.
    void checked() { ASSERT_EQ(ctl.CheckInvariant(), "") << ctl.Dump(); }
    void forward(unsigned n)
    {
        // A count of 0 means run to the end (the closing node); back(0) likewise returns to the
        // start.
        ctl.StepForward(n);
        checked();
    }
    void back(unsigned n)
    {
        ctl.StepBack(n);
        checked();
    }
    CellValue at(int x, int y)
    {
        // Any error the board records for the read is taken and dropped, so it cannot surface in a
        // later TakeError check such as the one in the corpus test.
        const CellValue v = board.GetPoint(x, y);
        board.TakeError();
        return v;
    }

    BoardPosition board;
    RecordingHost host;
    // Declared after board and host, so it is built after them; members are constructed in
    // declaration order.
    TGameController ctl{board, host};
};

// Node 0 is the root and node 5 the closing node. After running to the end, only real moves carry
// "placed"; the empty and double moves do not, and RecordMoves returns the moves without the root
// and closing nodes.
TEST_F(GameControllerTest, ListIsDumpedNodeByNode)
{
    load("dd -- ## pd");
    EXPECT_EQ(ctl.Dump(), "0: (20,20)\n1: (4,4)\n2: (20,20)\n3: (20,21)\n4: (16,4)\n5: (20,20)\n"
                          "current=1 movenumber=0\n");
    forward(0);
    EXPECT_EQ(ctl.Dump(), "0: (20,20)\n1: (4,4) placed\n2: (20,20)\n3: (20,21)\n4: (16,4) placed\n5: (20,20)\n"
                          "current=5 movenumber=4\n");
    EXPECT_EQ(ctl.Moves().RecordMoves(), parseMoves("dd -- ## pd"));
}

TEST_F(GameControllerTest, AppendFreesWhatFollowsCurrentAndGoFirstLastMoveOnly)
{
    load("aa bb cc dd");
    ctl.GoFirst();
    // With current at node 1, nodes 2 onward are dropped and the new move becomes node 2: root,
    // first move, new move, and no closing node.
    ctl.AppendMove(5, 5); // replaces everything after the first move
    EXPECT_EQ(ctl.Moves().Size(), 3u);
    EXPECT_EQ(ctl.Current(), 2u);
    ctl.GoLast();
    EXPECT_EQ(ctl.Current(), 2u);
    // Freeing from node 2 pulls the current node back to 1; freeing from 0 keeps the root, so the
    // list ends up with one node, no moves, and move number 0.
    ctl.FreeChain(2);
    EXPECT_EQ(ctl.Current(), 1u);
    ctl.FreeChain(0); // the root stays
    EXPECT_EQ(ctl.Moves().Size(), 1u);
    EXPECT_EQ(ctl.Current(), 0u);
    ctl.GoFirst();
    EXPECT_EQ(ctl.Current(), 0u);
    ctl.GoLast();
    EXPECT_EQ(ctl.Current(), 0u);
    EXPECT_EQ(ctl.MoveNumber(), 0);
    EXPECT_TRUE(ctl.Moves().RecordMoves().empty());
    checked();
}

TEST_F(GameControllerTest, EndPlaysToTheClosingNodeAndMarksTheLastMove)
{
    load("dd pd");
    forward(0);
    // Current 3 is the closing node; the move number counts only the two moves.
    EXPECT_EQ(ctl.Current(), 3u);
    EXPECT_EQ(ctl.MoveNumber(), 2);
    EXPECT_EQ(at(4, 4), cell::Black);
    // The previous-move marker is on the latest stone only, and the status is the move number as
    // text.
    EXPECT_EQ(at(16, 4), cell::White | TGameController::PreviousMoveMarker);
    EXPECT_EQ(host.status(), "2");
    back(1);
    EXPECT_EQ(at(16, 4), 0);
    // Stepping back removes White's stone and moves the marker onto Black's stone.
    EXPECT_EQ(at(4, 4), cell::Black | TGameController::PreviousMoveMarker);
    EXPECT_EQ(host.status(), "1");
    back(0);
    EXPECT_EQ(ctl.Current(), 1u);
    EXPECT_EQ(ctl.MoveNumber(), 0);
    EXPECT_EQ(at(4, 4), 0);
    EXPECT_EQ(host.status(), "0");
}

// Black (2,1), White (1,1), Black (1,2). The capture is stored on node 3 as a direction from the
// capturing stone: (1,1) lies at row minus one from (1,2).
TEST_F(GameControllerTest, StepBackPutsCapturedStonesBack)
{
    // Black takes the white corner stone with its third move, then the
    // whole sequence is stepped over back and forth.
    load("ba aa ab");
    forward(0);
    EXPECT_EQ(at(1, 1), 0);
    EXPECT_EQ(ctl.Moves()[3].Captures, dir::RowMinus);
    back(1);
    // The restored stone carries the marker because move 2 is the latest move again.
    EXPECT_EQ(at(1, 1), cell::White | TGameController::PreviousMoveMarker);
    EXPECT_EQ(at(1, 2), 0);
    EXPECT_EQ(at(2, 1), cell::Black);
    forward(1);
    EXPECT_EQ(at(1, 1), 0);
    EXPECT_EQ(at(1, 2), cell::Black | TGameController::PreviousMoveMarker);
}

TEST_F(GameControllerTest, AnEmptyGameChangesOnlyTheStatus)
{
    // Without a closing node the list is only the root, so the current node stays 0; with one,
    // GoFirst lands on 1.
    for (bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "root and closing node" : "root only");
        load({}, closing);
        const std::string before = test::stoneGrid(board);
        // Cleared after load, so only statuses from the stepping below are checked; the ASSERT
        // below makes sure at least one was shown.
        host.statuses.clear();
        for (int round = 0; round < 2; ++round) {
            forward(0);
            forward(1);
            back(1);
            back(0);
        }
        EXPECT_EQ(test::stoneGrid(board), before);
        EXPECT_EQ(ctl.MoveNumber(), 0);
        EXPECT_EQ(ctl.Current(), closing ? 1u : 0u);
        EXPECT_EQ(host.beeps, 0);
        ASSERT_FALSE(host.statuses.empty());
        for (const std::string& s : host.statuses)
            EXPECT_EQ(s, "0");
    }
}

TEST_F(GameControllerTest, AOneMoveListWithoutClosingNodeIsNeverPlayed)
{
    // A record of one move leaves the list at the root (the reader of the
    // window needs two); a step forward then must do nothing.
    load({}, false);
    ctl.StepForward(1);
    checked();
    EXPECT_EQ(ctl.MoveNumber(), 0);
}

TEST_F(GameControllerTest, EmptyAndDoubleMovesSayNoMoveAndBeep)
{
    // Judging by the expectations below, an entry is shown only when its first field matches the
    // current move number (2) and its last field is nonzero; an entry on an occupied point gets
    // the marker added to the stone.
    Reco.DoubleMoves.add({2, 3, 3, 1});
    Reco.DoubleMoves.add({2, 5, 5, 0}); // settled: not shown
    Reco.DoubleMoves.add({2, 4, 4, 1}); // a stone stands there
    Reco.DoubleMoves.add({3, 6, 6, 1}); // another number
    load("dd ## -- pd");
    // The first step places "dd" without a beep; the second reaches the double move.
    forward(1);
    forward(1);
    EXPECT_EQ(host.status(), "2 No move");
    EXPECT_EQ(host.beeps, 1);
    EXPECT_TRUE(ctl.MarksShown());
    EXPECT_EQ(at(3, 3), TGameController::CorrectionMarker);
    EXPECT_EQ(at(4, 4), cell::Black | TGameController::CorrectionMarker);
    EXPECT_EQ(at(5, 5), 0);
    EXPECT_EQ(at(6, 6), 0);
    forward(1); // the empty move hides the marks; the stone stays
    EXPECT_EQ(host.status(), "3 No move");
    EXPECT_EQ(host.beeps, 2);
    EXPECT_FALSE(ctl.MarksShown());
    EXPECT_EQ(at(3, 3), 0);
    EXPECT_EQ(at(4, 4), cell::Black);
    // Going back onto the double move shows its marks again, but the status has no "No move".
    back(1); // back on the double move: its claimants are shown again
    EXPECT_EQ(host.status(), "2");
    EXPECT_TRUE(ctl.MarksShown());
    EXPECT_EQ(at(3, 3), TGameController::CorrectionMarker);
    back(1);
    EXPECT_FALSE(ctl.MarksShown());
    EXPECT_EQ(at(3, 3), 0);
    EXPECT_EQ(at(4, 4), cell::Black | TGameController::PreviousMoveMarker);
    forward(0);
    EXPECT_EQ(at(16, 4), cell::White | TGameController::PreviousMoveMarker);
    EXPECT_EQ(at(3, 3), 0);
}

TEST_F(GameControllerTest, AMoveOntoAnOccupiedPointIsMarkedAndLeavesTheStone)
{
    // The second move lands on Black's stone at (4,4): it is not placed, no message box appears,
    // and the point is remembered as the pending mark.
    load("dd dd pd pp");
    forward(2);
    EXPECT_EQ(host.status(), "2 Point already is occupated: (4, 4)");
    EXPECT_EQ(host.beeps, 2);
    EXPECT_EQ(ctl.PendingMark(), (BoardPoint{4, 4}));
    EXPECT_EQ(cell::stone(at(4, 4)), cell::Black);
    EXPECT_NE(at(4, 4) & TGameController::CorrectionMarker, 0);
    EXPECT_FALSE(ctl.Moves()[2].Placed);
    EXPECT_TRUE(host.messages.empty());
    // The marker is cleared when the following move is played, leaving the plain stone.
    forward(1); // the next move takes the marker away
    EXPECT_EQ(at(4, 4), cell::Black);
    EXPECT_EQ(ctl.PendingMark(), BoardPoint{});
    EXPECT_EQ(host.status(), "3");
}

TEST_F(GameControllerTest, TheCorrectionMarkerNeverSticksOverRepeatedSteps)
{
    // Single steps, long steps and the walk back: the occupied point ends
    // as a plain stone whatever the way.
    const std::vector<std::vector<int>> walks = {
        {1, 1, 1, 1}, {0}, {2, 1, -1, 1, 1}, {2, -1, 1, -1, -1, 0}, {3, -2, 2, -3, 0}, {2, -1, -1, 2, 2}};
    for (const auto& walk : walks) {
        load("dd dd pd pp");
        for (int s : walk) {
            if (s >= 0)
                forward(static_cast<unsigned>(s));
            else
                back(static_cast<unsigned>(-s));
        }
        forward(0);
        EXPECT_EQ(at(4, 4), cell::Black) << ctl.Dump();
        EXPECT_EQ(at(16, 16), cell::White | TGameController::PreviousMoveMarker);
        back(0);
        EXPECT_EQ(at(4, 4), 0) << ctl.Dump();
        // At the start the board must equal an empty reference board, so no marker bit remains
        // anywhere.
        EXPECT_EQ(test::stoneGrid(board), test::ReferenceGo().grid());
    }
}

TEST_F(GameControllerTest, SteppingBackOverANeverPlacedMoveAfterACaptureKeepsThePosition)
{
    // Move 3 captures; move 4 lands on a stone. Taking move 4 back must not
    // refill captures with directions that belong to move 3.
    load("ba aa ab ba cc");
    // Move 4 is White's "ba" onto Black's (2,1) stone, placed after Black captured at move 3.
    forward(4);
    EXPECT_EQ(host.status(), "4 Point already is occupated: (2, 1)");
    const auto positions = test::referencePositions(parseMoves("ba aa ab"), 1);
    back(1);
    // positions[3] is the reference position after the capture. Undoing the unplaced move must
    // leave it as it was, with the pending mark gone.
    EXPECT_EQ(test::firstDifference(positions[3], test::stoneGrid(board)), "");
    EXPECT_EQ(at(2, 1), cell::Black);
    EXPECT_EQ(ctl.PendingMark(), BoardPoint{});
    back(1);
    // One more step back undoes the capture, so White's corner stone returns.
    EXPECT_EQ(test::firstDifference(positions[2], test::stoneGrid(board)), "");
    forward(0);
    // Move 5 is Black's, because colours alternate from Black at move 1.
    EXPECT_EQ(at(3, 3), cell::Black | TGameController::PreviousMoveMarker);
    back(0);
    EXPECT_EQ(test::firstDifference(positions[0], test::stoneGrid(board)), "");
}

TEST_F(GameControllerTest, AForbiddenMoveIsMarkedWithoutAnErrorBox)
{
    // White's corner move at (1,1) has no liberty and captures nothing.
    load("ba ss ab aa cc");
    forward(4);
    EXPECT_EQ(host.status(), "4 Forbidden move: 1, 1");
    EXPECT_EQ(host.beeps, 2);
    EXPECT_TRUE(host.messages.empty());
    // The low two bits are clear, so no stone was set, while the correction-marker bit is set.
    EXPECT_EQ(at(1, 1) & 3, 0);
    EXPECT_NE(at(1, 1) & TGameController::CorrectionMarker, 0);
    back(1);
    EXPECT_EQ(at(1, 1), 0);
    forward(2);
    EXPECT_EQ(at(1, 1), 0);
    EXPECT_EQ(at(3, 3), cell::Black | TGameController::PreviousMoveMarker);
}

TEST_F(GameControllerTest, ClearBoardForgetsAPendingMarkerAndShownMarks)
{
    Reco.DoubleMoves.add({2, 10, 10, 1});
    load("dd dd");
    forward(2);
    ASSERT_EQ(ctl.PendingMark(), (BoardPoint{4, 4}));
    // load calls ClearBoard, which drops the pending mark from "dd dd", and the status goes back
    // to "0".
    load("pp ## qq");
    EXPECT_EQ(ctl.PendingMark(), BoardPoint{});
    EXPECT_EQ(host.status(), "0");
    // The second step reaches the double move (move 2), which shows the entry at (10,10).
    forward(2);
    ASSERT_TRUE(ctl.MarksShown());
    ctl.ClearBoard();
    checked();
    EXPECT_FALSE(ctl.MarksShown());
    EXPECT_EQ(at(10, 10), 0);
    load("qq");
    forward(0);
    EXPECT_EQ(at(4, 4), 0);
    EXPECT_EQ(at(10, 10), 0);
    EXPECT_EQ(at(17, 17), cell::Black | TGameController::PreviousMoveMarker);
}

TEST_F(GameControllerTest, ReplayKeysStepAndTypeDigits)
{
    std::string text;
    for (int i = 0; i < 25; ++i)
        text += std::string(1, static_cast<char>('a' + i % 19)) + static_cast<char>('a' + i / 19 * 3) + " ";
    load(text);
    struct Case {
        ReplayKeyCode key;
        int moveNumber;
        bool redraw;
    };
    // Down and Up step by 1, Right and Left by 10, clamped to 0..25: Right from 21 gives 25, and
    // Left from 24 gives 14. Home and End go to the ends. Other keys change nothing and report no
    // redraw.
    const Case cases[] = {
        {ReplayKeyCode::Down, 1, true},   {ReplayKeyCode::Right, 11, true}, {ReplayKeyCode::Right, 21, true},
        {ReplayKeyCode::Right, 25, true}, {ReplayKeyCode::Up, 24, true},    {ReplayKeyCode::Left, 14, true},
        {ReplayKeyCode::Home, 0, true},   {ReplayKeyCode::End, 25, true},   {ReplayKeyCode::Other, 25, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(ctl.ReplayKey(c.key), c.redraw);
        checked();
        EXPECT_EQ(ctl.MoveNumber(), c.moveNumber);
    }
    for (int d : {6, 0})
        EXPECT_FALSE(ctl.ReplayKey(ReplayKeyCode::Digit, d));
    // Digits are collected into one number, 6 then 0 gives 60, and typing a digit reports no
    // redraw.
    EXPECT_EQ(host.typed, 60);
    ctl.ReplayKey(ReplayKeyCode::Backspace);
    EXPECT_EQ(ctl.Typed(), 6);
    for (int d : {0, 1})
        ctl.TypeDigit(d);
    // Typing 6, 0, 1 would give 601, which the expectation shows resets the number to 0.
    EXPECT_EQ(ctl.Typed(), 0); // 601 is past what can be typed
    for (int d : {6, 0, 0})
        ctl.TypeDigit(d);
    EXPECT_EQ(ctl.Typed(), 600);
    // Enter with 600, past the 25 moves of the game, leaves the move number at 25 and reports no
    // redraw.
    EXPECT_FALSE(ctl.ReplayKey(ReplayKeyCode::Enter));
    EXPECT_EQ(ctl.MoveNumber(), 25);
}

// ---- The corpus games --------------------------------------------------------

std::vector<std::filesystem::path> corpusGames()
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With an error_code, a missing directory yields no entries instead of throwing, and the test
    // then skips.
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(QUON_CORPUS_DIR) / "games", ec))
        if (e.path().extension() == ".sgf")
            files.push_back(e.path());
    // Sorted so games always run in the same order and failures are reproducible.
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(GameControllerTest, CorpusGamesReplayForwardAndBackLikeAnIndependentReplay)
{
    const auto files = corpusGames();
    if (files.empty())
        GTEST_SKIP() << "no corpus games at " << QUON_CORPUS_DIR;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        // The whole file is read as raw bytes.
        const std::string sgf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const SgfReadResult read = readSgfGame(sgf, SgfReadOptions{});
        ASSERT_TRUE(read.Ok) << read.Error;
        ASSERT_GT(read.moveCount(), 100);
        Reco.FirstMoveColour = read.FirstMoveColour; // the record says who moves first

        // load clears the board first, so the handicap stones can only be set afterwards; they are
        // put on both the board and the reference (colour 1 black, 2 white).
        load(read.Moves);
        // Handicap stones stand on both boards before the first move.
        test::ReferenceGo setup;
        for (const StonePoint& s : read.Black) {
            board.SetPoint(s.X, s.Y, cell::Black);
            setup.play(s.X, s.Y, 1);
        }
        for (const StonePoint& s : read.White) {
            board.SetPoint(s.X, s.Y, cell::White);
            setup.play(s.X, s.Y, 2);
        }
        ASSERT_EQ(board.TakeError(), 0);
        // positions[m] is the reference position after m moves, with positions[0] being the setup;
        // moveColour(m) gives each move's colour from Reco.FirstMoveColour.
        std::vector<std::string> positions{setup.grid()};
        {
            test::ReferenceGo go = setup;
            for (int m = 1; m <= read.moveCount(); ++m) {
                go.play(read.Moves[m - 1].X, read.Moves[m - 1].Y, moveColour(m));
                positions.push_back(go.grid());
            }
        }
        const int n = read.moveCount();
        for (int m = 1; m <= n; ++m) {
            forward(1);
            ASSERT_EQ(ctl.MoveNumber(), m);
            ASSERT_EQ(test::firstDifference(positions[m], test::stoneGrid(board)), "") << "after move " << m;
            // Only a pass put in to keep the colours may say "No move".
            const MoveRecord& rec = read.Moves[m - 1];
            ASSERT_EQ(host.status(), isFreeSlot(rec) ? std::to_string(m) + " No move" : std::to_string(m));
        }
        // After n single steps the current node is the list's last node.
        ASSERT_EQ(ctl.Current(), ctl.Moves().Last());
        for (int m = n - 1; m >= 0; --m) {
            back(1);
            ASSERT_EQ(test::firstDifference(positions[m], test::stoneGrid(board)), "") << "back at move " << m;
        }
        // Long steps land on the same positions.
        for (unsigned step : {7u, 10u, 33u}) {
            back(0);
            int m = 0;
            while (m < n) {
                forward(step);
                // Tracks where the controller should stop. It clamps to n and 0 the same way the
                // steps stop at the ends; with 120 moves and step 33, m goes 33, 66, 99, 120.
                m = std::min(n, m + static_cast<int>(step));
                ASSERT_EQ(test::firstDifference(positions[m], test::stoneGrid(board)), "") << "at move " << m;
            }
            while (m > 0) {
                back(step);
                m = std::max(0, m - static_cast<int>(step));
                ASSERT_EQ(test::firstDifference(positions[m], test::stoneGrid(board)), "") << "back at " << m;
            }
        }
        EXPECT_TRUE(host.messages.empty());
    }
}

} // namespace
} // namespace quon
