// Stone-size learning and the iterations: the size fold, the thresholds,
// the walk, and whole runs on drawn game diagrams.
#include "common/BoardDrawing.h"
#include "common/TestPage.h"
#include "prepare/PrepareEngine.h"
#include "prepare/RecordingHost.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace quon;
using namespace quon::test;

TEST(StoneLearning, SizeFold)
{
    struct Case {
        const char* name;
        StoneSize before;
        int32_t n;
        IntSize window;
        int32_t weight;
        StoneSize want;
    } cases[] = {
        // No prior, a first sure sample: exactly the window in hundredths.
        {"first sure", {0, 0}, 0, {41, 43}, 5, {4100, 4300}},
        // A prior weighs as 25 samples against a sure one's 5.
        {"prior", {4000, 4200}, 25, {46, 44}, 5, {(4000 * 25 + 4600 * 5) / 30, (4200 * 25 + 4400 * 5) / 30}},
        {"plain", {4000, 4000}, 5, {46, 46}, 1, {(4000 * 5 + 4600) / 6, (4000 * 5 + 4600) / 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoneSize s = c.before;
        PrepareEngine::foldStoneSize(s, c.n, c.window, c.weight);
        EXPECT_EQ(s, c.want);
    }
}

TEST(StoneLearning, CarriedSizeFitsThePitchOfAPrintedStone)
{
    // A printed stone is 0.85 to 1.08 of the narrower side of its cell,
    // with a pixel more either way.
    struct Case {
        const char* name;
        StoneSize size;
        int32_t pitchX, pitchY;
        bool fits;
    } cases[] = {
        {"the program's first start writes 60: 0.6 px", {60, 60}, 44, 46, false},
        {"unset", {0, 0}, 44, 46, false},
        {"a stone of the page", {4300, 4500}, 44, 46, true},
        {"lowest", {44 * 85 - 100, 44 * 85 - 100}, 44, 46, true},
        {"below the lowest", {44 * 85 - 101, 4400}, 44, 46, false},
        {"highest", {4400, 44 * 108 + 100}, 44, 46, true},
        {"above the highest", {44 * 108 + 101, 4400}, 44, 46, false},
        {"a 600 dpi book's stone on a 300 dpi page", {8600, 9000}, 44, 46, false},
        {"a stone of a 68 px board on a 45 px one", {6100, 6100}, 45, 45, false},
        // Cells taller than wide: the stone is as wide as the cell.
        {"tall cells", {7000, 7100}, 71, 79, true},
        {"tall cells, a stone as high as the cell", {7900, 7900}, 71, 79, false},
        {"wide cells", {6300, 6300}, 79, 64, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PrepareEngine::StoneSizeFitsPitch(c.size, c.pitchX, c.pitchY), c.fits);
    }
    // The size the page learns confirms a carried one when the means of
    // width and height lie within a fortieth (at least three quarters of
    // a pixel) of each other, either way.
    struct Confirm {
        StoneSize carried, learned;
        bool confirms;
    } confirms[] = {
        {{4400, 4500}, {4500, 4400}, true}, // width and height traded: the same disc
        {{4400, 4500}, {4561, 4561}, true},
        {{4400, 4500}, {4562, 4562}, false},
        {{4400, 4500}, {4339, 4339}, true},
        {{4400, 4500}, {4338, 4338}, false},
        {{2800, 2800}, {2875, 2875}, true}, // a small stone: three quarters of a pixel
        {{2800, 2800}, {2876, 2876}, false},
    };
    for (const Confirm& c : confirms)
        EXPECT_EQ(PrepareEngine::StoneSizeConfirms(c.carried, c.learned), c.confirms)
            << c.carried.Width << "x" << c.carried.Height << " against " << c.learned.Width << "x" << c.learned.Height;
}

TEST(StoneLearning, ThresholdsGrowWithTheIteration)
{
    const int32_t black[] = {92, 92, 93, 93, 94}, white[] = {88, 90, 92, 94, 96};
    for (int32_t k = 2; k <= 6; ++k) {
        EXPECT_EQ(PrepareEngine::learningThreshold(1, k), black[k - 2]) << k;
        EXPECT_EQ(PrepareEngine::learningThreshold(2, k), white[k - 2]) << k;
    }
}

TEST(StoneLearning, SpiralVisitsEveryBoardPointOnce)
{
    const std::vector<IntPoint> s = PrepareEngine::spiralPositions();
    const IntPoint first[] = {{10, 10}, {10, 9}, {9, 9},  {9, 10}, {9, 11}, {10, 11}, {11, 11},
                              {11, 10}, {11, 9}, {11, 8}, {10, 8}, {9, 8},  {8, 8},   {8, 9}};
    ASSERT_GE(s.size(), 14u);
    for (size_t i = 0; i < 14; ++i)
        EXPECT_EQ(s[i], first[i]) << i;
    std::set<std::pair<int, int>> seen;
    for (const IntPoint p : s)
        if (p.X >= 1 && p.X <= 19 && p.Y >= 1 && p.Y <= 19) {
            EXPECT_TRUE(seen.insert({p.X, p.Y}).second) << p.X << "," << p.Y;
        }
    EXPECT_EQ(seen.size(), 361u);
}

namespace {

class StoneRun : public ::testing::Test {
  protected:
    void SetUp() override
    {
        resetTablesToStart();
        Reco.BoardLineCount = 19;
        Reco.DiagramWindow = DiagramRect{1, 1, 19, 19};
        Reco.DiagramWindowSize = DiagramSize{19, 19};
        Reco.DiagramType = DiaGameRecord;
        style.pitchX = 46;
        style.ring = 2;
    }

    // A game diagram: numbered stones of both colours around the centre
    // and a few near the edges.
    MonoPage gameDiagram()
    {
        MonoPage page = drawBoard(style);
        const int stones[][3] = {{4, 4, 1},  {16, 4, 2},  {4, 16, 1}, {16, 16, 2}, {10, 10, 1}, {11, 10, 2},
                                 {9, 11, 1}, {12, 12, 2}, {7, 8, 1},  {13, 7, 2},  {8, 14, 1},  {14, 13, 2},
                                 {3, 10, 1}, {17, 9, 2},  {10, 3, 1}, {9, 17, 2}};
        for (const auto& s : stones) {
            drawStone(page, style, s[0], s[1], s[2], true);
            colour[s[0]][s[1]] = s[2];
        }
        return page;
    }

    int wrongPoints() const
    {
        int wrong = 0;
        for (int c = 1; c <= 19; ++c)
            for (int r = 1; r <= 19; ++r) {
                const int16_t t = Reco.GridPoints[c][r].Typ;
                const int got = t == 0 ? 0 : t == 1 || t == 3 ? 1 : t == 2 || t == 4 ? 2 : -1;
                wrong += got != colour[c][r];
            }
        return wrong;
    }

    BoardStyle style;
    RecordingHost host;
    int colour[20][20] = {};
};

} // namespace

TEST_F(StoneRun, GameDiagramIsDecidedAndSizesLearned)
{
    installPage(gameDiagram());
    resetGridForNewDiagram(false);
    PrepareEngine engine(host);
    ASSERT_TRUE(engine.PrepareDiagram());
    EXPECT_EQ(engine.LastOutcome, PrepareOutcome::Success);
    EXPECT_EQ(wrongPoints(), 0);
    const int32_t d = style.pitchX * style.stonePercent; // the drawn diameter, hundredths
    EXPECT_NEAR(Reco.StoneSizes[1].Width, d, 300);
    EXPECT_NEAR(Reco.StoneSizes[2].Width, d, 300);
    EXPECT_GT(engine.SureStoneCounts[1], 0);
    EXPECT_TRUE(host.labels[2].rfind("Finalization # ", 0) == 0) << host.labels[2];
}

TEST_F(StoneRun, KnownSizesArePriorOfTheRunsStart)
{
    // Sizes seeded only by this run's stone checks are no prior.
    installPage(gameDiagram());
    resetGridForNewDiagram(false);
    PrepareEngine fresh(host);
    ASSERT_TRUE(fresh.PrepareDiagram());
    EXPECT_FALSE(fresh.SizesKnownAtStart);
    EXPECT_FALSE(fresh.PriorWeighed);
    const StoneSize learnedBlack = Reco.StoneSizes[1], learnedWhite = Reco.StoneSizes[2];

    // The sizes this page's stones have, carried in (the options or an
    // earlier diagram of the book): every colour gets the prior's 5 sure
    // samples.
    resetGridForNewDiagram(false);
    Reco.StoneSizes[1] = learnedBlack;
    Reco.StoneSizes[2] = learnedWhite;
    PrepareEngine engine(host);
    ASSERT_TRUE(engine.PrepareDiagram());
    EXPECT_TRUE(engine.SizesKnownAtStart);
    EXPECT_TRUE(engine.PriorWeighed);
    EXPECT_GE(engine.SureStoneCounts[1], 5);
    EXPECT_GE(engine.SureStoneCounts[2], 5);
    EXPECT_EQ(wrongPoints(), 0);
}

TEST_F(StoneRun, ASizeCarriedFromElsewhereIsLearnedAgainOnThePage)
{
    // What the page gives on a first start, with nothing carried in.
    installPage(gameDiagram());
    resetGridForNewDiagram(false);
    ASSERT_TRUE(PrepareEngine(host).PrepareDiagram());
    std::vector<BC> firstStart;
    for (int c = 1; c <= 19; ++c)
        for (int r = 1; r <= 19; ++r)
            firstStart.push_back(Reco.GridPoints[c][r]);
    const StoneSize black = Reco.StoneSizes[1], white = Reco.StoneSizes[2];

    const int32_t drawn = style.pitchX * style.stonePercent; // hundredths
    struct Case {
        const char* name;
        StoneSize carried;
        const char* logStart;
    } cases[] = {
        // What the program's first start leaves in the registry.
        {"0.6 px", {60, 60}, "Stone size not used (black 0.60 x 0.60, white 0.60 x 0.60 px): it does not fit the pitch"},
        {"another resolution's", {2 * drawn, 2 * drawn}, "Stone size not used (black"},
        // Fits the pitch, but is another book's: short of this page's
        // stones by a tenth.
        {"another book's", {drawn * 9 / 10, drawn * 9 / 10}, "Stone size not used: this page's stones measure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGridForNewDiagram(false);
        Reco.StoneSizes[1] = Reco.StoneSizes[2] = c.carried;
        RecordingHost h;
        PrepareEngine engine(h);
        ASSERT_TRUE(engine.PrepareDiagram());
        EXPECT_FALSE(engine.PriorWeighed);
        std::vector<std::string> notes;
        for (const std::string& line : h.logLines)
            if (line.rfind("Stone size", 0) == 0)
                notes.push_back(line);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].rfind(c.logStart, 0), 0u) << notes[0];
        EXPECT_TRUE(h.messages.empty());
        // Prepared as on a first start.
        EXPECT_EQ(Reco.StoneSizes[1], black);
        EXPECT_EQ(Reco.StoneSizes[2], white);
        size_t i = 0;
        for (int col = 1; col <= 19; ++col)
            for (int r = 1; r <= 19; ++r, ++i) {
                const BC& p = Reco.GridPoints[col][r];
                ASSERT_TRUE(p.Typ == firstStart[i].Typ && p.Coord == firstStart[i].Coord)
                    << col << "," << r << ": " << p.Typ << " at " << p.Coord.X << "," << p.Coord.Y << " against "
                    << firstStart[i].Typ << " at " << firstStart[i].Coord.X << "," << firstStart[i].Coord.Y;
            }
    }
}

TEST_F(StoneRun, APositionKeepsItsNumberedStonesOfBothColours)
{
    // "Position (only static stones)" on a diagram whose stones carry
    // numbers: every stone of either colour is a stone without a number.
    installPage(gameDiagram());
    resetGridForNewDiagram(false);
    Reco.DiagramType = DiaPosition;
    PrepareEngine engine(host);
    ASSERT_TRUE(engine.PrepareDiagram());
    EXPECT_EQ(wrongPoints(), 0);
    for (int c = 1; c <= 19; ++c)
        for (int r = 1; r <= 19; ++r) {
            if (colour[c][r] != 0) {
                EXPECT_EQ(Reco.GridPoints[c][r].Typ, colour[c][r] + 2) << c << "," << r;
            }
        }
    EXPECT_EQ(Reco.DiagramType, DiaPosition);
}

TEST_F(StoneRun, CancelAfterTheEmptyPointPasses)
{
    installPage(gameDiagram());
    resetGridForNewDiagram(false);
    // Pumps 1..19 follow the rows of the empty-point pass, the next 17 x 17
    // the refit's inner points; Cancel is read at the first stone after.
    host.cancelAtPump = 19 + 17 * 17 + 1;
    PrepareEngine engine(host);
    EXPECT_TRUE(engine.PrepareDiagram());
    EXPECT_EQ(engine.LastOutcome, PrepareOutcome::Cancelled);
    EXPECT_EQ(Reco.CancelFlag, 1);
    EXPECT_FALSE(host.progressVisible);
    EXPECT_NE(host.labels[2], "Looking for empty points");
}
