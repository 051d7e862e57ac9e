#include "recognize/DigitMatching.h"
#include "recognize/DigitSamples.h"
#include "recognize/StoneNumberReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

using namespace quon;

namespace {

// A stone window's labels built by hand: paper 101 everywhere, ink 201 where
// a level grid or a pixel list says so.
struct Window {
    std::unique_ptr<DigitLabelTable> labels = std::make_unique<DigitLabelTable>();
    PaperComponentTable paper{};
    Window()
    {
        for (auto& col : *labels)
            col.fill(101);
        paper[1] = {1, DigitWindowSide, 1, DigitWindowSide, DigitWindowSide * DigitWindowSide};
    }
    void ink(int x, int y) { (*labels)[x][y] = 201; }
    void hole(int n, int x, int y, ComponentBox box)
    {
        (*labels)[x][y] = 100 + n;
        paper[n] = box;
    }
};

constexpr int Cell = 5;
constexpr int X0 = 10;
constexpr int Y0 = 10;

// Draws a 3 x 5 level grid (rows top to bottom, "121 202 ...") as 5 x 5
// pixel cells at (X0, Y0): level 2 full, 1 the top two rows of the cell, 0
// empty. The box (w, h) = (15, 25) is exactly the grid; the last column and
// row (outside the compared box) repeat their neighbours so the ink box
// ends there.
IntSize drawLevels(Window& w, const char* rows, int extraLeft = 0)
{
    auto inkAt = [&](int x, int y) {
        const int c = std::min(2, x / Cell), r = std::min(4, y / Cell);
        const char level = rows[r * 4 + c];
        return level == '2' || (level == '1' && (y % Cell) < 2);
    };
    for (int x = 0; x <= 15; ++x)
        for (int y = 0; y <= 25; ++y)
            if (inkAt(std::min(x, 14), std::min(y, 24)))
                w.ink(X0 + extraLeft + x, Y0 + y);
    return {15 + extraLeft, 25};
}

TBezFigure pointFigure(int32_t digit, int32_t xp, int32_t yp)
{
    TBezFigure f;
    f.Digit = digit;
    f.NewCurve({{{xp, yp}, {xp, yp}, {xp, yp}, {xp, yp}}});
    return f;
}

void useFigures(const std::vector<TBezFigure>& figures)
{
    DigitPacket.Clear();
    for (const TBezFigure& f : figures) {
        DigitPacket.AddFigure();
        DigitPacket.Figures[DigitPacket.NFigs] = f;
    }
}

class Matching : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetTablesToStart();
        DigitPacket.Clear();
    }
    void TearDown() override { DigitPacket.Clear(); }
};

} // namespace

// ---- Rendering ----------------------------------------------------------------

TEST_F(Matching, RenderingOfSinglePointsFollowsTheSamplerExactly)
{
    struct Case {
        int xp, yp, w, h;
        std::vector<std::tuple<int, int, int>> cells; // x, y, hits
    };
    // u = 0.5 + p (w - 1); sub-samples at u and u - 0.25 (v likewise),
    // rounded to the nearest cell, kept only when both exceed 0.5. The
    // cases keep clear of exact halves: the 101 samples of an arc whose four
    // points coincide differ from the point in the last bits.
    const std::vector<Case> cases = {
        {50, 50, 10, 20, {{5, 10, 404}}},           // u = 5, v = 10
        {50, 30, 6, 8, {{3, 3, 202}, {3, 2, 202}}}, // u = 3, 2.75 -> 3; v = 2.6 -> 3, 2.35 -> 2
        {60, -10, 10, 20, {}},                       // above the box: v < 0.5
        {300, 50, 10, 20, {}},                       // right of the box: dropped, not written past it
    };
    for (const Case& c : cases) {
        useFigures({pointFigure(7, c.xp, c.yp)});
        Window w;
        DigitMatcher m(*w.labels, w.paper);
        m.RenderDigitTemplates(c.w, c.h);
        int expectedTotal = 0, total = 0;
        for (auto [x, y, n] : c.cells) {
            EXPECT_EQ(m.DigitTemplate(1, x, y), n) << c.xp << "," << c.yp << " cell " << x << "," << y;
            expectedTotal += n;
        }
        for (int x = 1; x <= c.w; ++x)
            for (int y = 1; y <= c.h; ++y)
                total += m.DigitTemplate(1, x, y);
        EXPECT_EQ(total, expectedTotal) << c.xp << "," << c.yp;
    }
}

TEST_F(Matching, ASizeRenderedBeforeFollowsTheFiguresAsTheyAreNow)
{
    // One matcher reads a whole page and keeps what it rendered per size;
    // the editor may change the figures between two readings, and every
    // size must then be drawn from the figures as they are.
    Window w;
    DigitMatcher m(*w.labels, w.paper);
    struct Step {
        std::vector<TBezFigure> figures;
        int width, height, x, y, hits; // the one inked cell of figure 1
    };
    const std::vector<Step> steps = {
        {{pointFigure(7, 50, 50)}, 10, 20, 5, 10, 404},
        {{pointFigure(7, 50, 50)}, 6, 8, 3, 4, 404},   // another size between
        {{pointFigure(7, 50, 30)}, 10, 20, 5, 6, 404}, // the point moved
        {{pointFigure(7, 50, 30), pointFigure(1, 50, 50)}, 10, 20, 5, 6, 404}, // a figure added
    };
    for (const Step& s : steps) {
        useFigures(s.figures);
        m.RenderDigitTemplates(s.width, s.height);
        ASSERT_EQ(m.renderedFigures(), static_cast<int32_t>(s.figures.size()));
        for (int x = 1; x <= s.width; ++x)
            for (int y = 1; y <= s.height; ++y)
                EXPECT_EQ(m.DigitTemplate(1, x, y), x == s.x && y == s.y ? s.hits : 0)
                    << s.width << "x" << s.height << " cell " << x << "," << y;
    }
    EXPECT_EQ(m.DigitTemplate(2, 5, 10), 404) << "the added figure is drawn too";
}

TEST_F(Matching, RenderingRoundsExactHalvesToEven)
{
    // A straight arc whose end points land on exact halves: at t = 0 and
    // t = 1 the Bezier weights are exact, so the end samples are exact too.
    // x: 50 % of a 6-wide box is u = 3.0; y from 0 % (v = 0.5, dropped) to
    // 100 % of an 8-high box (v = 7.5 -> 8, and 7.25 -> 7).
    TBezFigure f;
    f.Digit = 1;
    f.NewCurve({{{50, 0}, {50, 0}, {50, 100}, {50, 100}}});
    useFigures({f});
    Window w;
    DigitMatcher m(*w.labels, w.paper);
    m.RenderDigitTemplates(6, 8);
    EXPECT_GE(m.DigitTemplate(1, 3, 8), 2) << "7.5 rounds to 8";
    int total = 0;
    for (int x = 1; x <= 6; ++x)
        for (int y = 1; y <= 8; ++y)
            if (x != 3)
                total += m.DigitTemplate(1, x, y);
    EXPECT_EQ(total, 0);
}

TEST_F(Matching, RenderingOfAStraightArcIsAHitCountLine)
{
    // A vertical stroke at x = 50 % from y = 0 % to 100 %, controls at the
    // ends, in a 10 x 20 box: every kept sub-sample lands in column 5.
    TBezFigure f;
    f.Digit = 1;
    f.NewCurve({{{50, 0}, {50, 0}, {50, 100}, {50, 100}}});
    useFigures({f});
    Window w;
    DigitMatcher m(*w.labels, w.paper);
    m.RenderDigitTemplates(10, 20);
    int column5 = 0, elsewhere = 0;
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 20; ++y)
            (x == 5 ? column5 : elsewhere) += m.DigitTemplate(1, x, y);
    EXPECT_EQ(elsewhere, 0);
    // v = 0.5 + 19 (3t^2 - 2t^3): k = 0 loses all four sub-samples; k = 1..6
    // have v <= 0.75 and lose the two at v - 0.25.
    EXPECT_EQ(column5, 404 - 4 - 6 * 2);
    // The arc runs slowly near its ends: the cells there collect more hits.
    EXPECT_GT(m.DigitTemplate(1, 5, 19), m.DigitTemplate(1, 5, 10));
}

TEST_F(Matching, BigBoxesManyFiguresAndWildControlPointsStayInTheTable)
{
    std::vector<TBezFigure> many;
    for (int i = 0; i < 40; ++i) {
        TBezFigure f;
        f.Digit = i % 10;
        f.NewCurve({{{-500, -500}, {900, 50}, {50, 900}, {100, 100}}});
        many.push_back(f);
    }
    useFigures(many);
    Window w;
    DigitMatcher m(*w.labels, w.paper);
    m.RenderDigitTemplates(150, 160);
    EXPECT_EQ(m.renderedFigures(), MaxRenderedFigures);
    EXPECT_GT(m.DigitTemplate(30, 150, 160), 0);
    EXPECT_THROW(m.DigitTemplate(31, 1, 1), RangeError);
}

// ---- Quick tests ----------------------------------------------------------------

TEST_F(Matching, AZeroPatternWithOneHoleReadsZeroWithoutTemplates)
{
    Window w;
    const IntSize s = drawLevels(w, "121 202 202 202 121");
    // The middle column's three empty cells are the hole.
    w.hole(2, X0 + 7, Y0 + 12, {X0 + 5, X0 + 9, Y0 + 5, Y0 + 19, 75});
    DigitMatcher m(*w.labels, w.paper);
    int8_t score = -1;
    EXPECT_EQ(m.RecoDigitGroups(s, {X0, Y0}, score), 0);
    EXPECT_EQ(score, 0);

    // Without the hole the pattern does not decide; with no figure to
    // compare with, the group is rejected.
    Window nohole;
    drawLevels(nohole, "121 202 202 202 121");
    DigitMatcher m2(*nohole.labels, nohole.paper);
    EXPECT_EQ(m2.RecoDigitGroups(s, {X0, Y0}, score), -1);
    EXPECT_EQ(score, 100);
}

TEST_F(Matching, AZeroWhoseHoleIsInItsLowerPartOnlyIsAQuestion)
{
    // A 6 whose hook ends in a ball fills the zone grid as a 0 does, but
    // its one hole is the bowl, under the upper two fifths.
    Window w;
    const IntSize s = drawLevels(w, "121 202 202 202 121");
    w.hole(2, X0 + 7, Y0 + 16, {X0 + 5, X0 + 9, Y0 + 15, Y0 + 19, 25});
    DigitMatcher m(*w.labels, w.paper);
    int8_t score = -1;
    m.RecoDigitGroups(s, {X0, Y0}, score);
    EXPECT_GE(score, DoubtfulDigitScore);
}

TEST_F(Matching, ZonePatternsDecideOnlyWhenUniqueAndOfTheRightHoleClass)
{
    struct Case {
        const char* rows;
        int expected; // -1: not decided by the pattern (empty digit set)
    };
    const std::vector<Case> cases = {
        {"222 002 001 011 020", 7},  // pattern 9
        {"122 202 012 020 222", 2},  // pattern 2
        {"221 210 211 002 121", -1}, // patterns 7 and 14 are identical: a tie never decides
        {"121 200 222 202 121", -1}, // a 6 pattern needs one hole
        {"121 202 222 202 121", -1}, // an 8 pattern needs two holes
    };
    for (const Case& c : cases) {
        Window w;
        const IntSize s = drawLevels(w, c.rows);
        DigitMatcher m(*w.labels, w.paper);
        int8_t score = -1;
        EXPECT_EQ(m.RecoDigitGroups(s, {X0, Y0}, score), c.expected) << c.rows;
        if (c.expected >= 0) {
            EXPECT_EQ(score, 0) << c.rows;
        }
    }
}

TEST_F(Matching, TwoHoleGroupsReadEightNearPatternElevenWithHolesAboveEachOther)
{
    struct Case {
        const char* rows;
        int holeShift; // columns between the two holes' centres
        int expected;
    };
    // Pattern 11 is 121 202 222 202 121.
    const std::vector<Case> cases = {
        {"121 202 000 202 121", 10, 8}, // distance 6: 8 whatever the holes
        {"221 202 000 202 121", 0, 8},  // distance 7, holes one above the other
        {"221 202 000 202 121", 3, 8},  // 3 columns apart: within max(2, 15 div 4)
        {"221 202 000 202 121", 4, -1}, // 4 apart: not an eight
        {"221 000 000 000 121", 0, -1}, // distance 15: too far from an eight
    };
    for (const Case& c : cases) {
        Window w;
        const IntSize s = drawLevels(w, c.rows);
        w.hole(2, X0 + 7, Y0 + 7, {X0 + 6, X0 + 8, Y0 + 6, Y0 + 8, 9});
        w.hole(3, X0 + 7, Y0 + 17, {X0 + 6 + c.holeShift, X0 + 8 + c.holeShift, Y0 + 16, Y0 + 18, 9});
        DigitMatcher m(*w.labels, w.paper);
        int8_t score = -1;
        EXPECT_EQ(m.RecoDigitGroups(s, {X0, Y0}, score), c.expected) << c.rows << " shift " << c.holeShift;
    }
}

TEST_F(Matching, MoreThanTwoHolesAreRejectedAndSmallHolesDoNotCount)
{
    Window w;
    const IntSize s = drawLevels(w, "121 202 202 202 121");
    w.hole(2, X0 + 6, Y0 + 6, {0, 0, 0, 0, 9});
    w.hole(3, X0 + 6, Y0 + 8, {0, 0, 0, 0, 9});
    w.hole(4, X0 + 6, Y0 + 10, {0, 0, 0, 0, 9});
    DigitMatcher m(*w.labels, w.paper);
    int8_t score = 0;
    EXPECT_EQ(m.RecoDigitGroups(s, {X0, Y0}, score), -1);
    EXPECT_EQ(score, 100);

    // The threshold is a twentieth of the black stone's side squared (at
    // least 5): with 40-pixel stones, holes of 16 pixels or fewer are none.
    Reco.StoneSizes[1] = {8000, 8000};
    Window big;
    big.hole(2, X0 + 7, Y0 + 12, {X0 + 5, X0 + 9, Y0 + 5, Y0 + 19, 16});
    drawLevels(big, "121 202 202 202 121");
    DigitMatcher m2(*big.labels, big.paper);
    EXPECT_EQ(m2.RecoDigitGroups(s, {X0, Y0}, score), -1);
    big.paper[2].Count = 17;
    EXPECT_EQ(m2.RecoDigitGroups(s, {X0, Y0}, score), 0);
}

TEST_F(Matching, SolidNarrowBarsReadOneWithoutTemplates)
{
    struct Case {
        int widthPx, heightPx;
        bool skewedHoles; // about 30 % paper, not mirror-symmetric
        int expected;
    };
    const std::vector<Case> cases = {
        {5, 26, false, 1},   // solid: fill 100
        {5, 40, true, 1},    // fill about 70 % and narrower than 5: the narrow-bar rule
        {20, 40, true, -1},  // the same fill, not narrow: goes to the (empty) templates
        {2, 30, false, 1},   // two pixels wide: too thin for the features, still a 1
        {1, 30, false, 1},   // one pixel wide
        {2, 2, false, -1},   // a dot of two rows is no digit
        {12, 16, false, -1}, // solid but as wide as a digit: a blot of heavy ink, no 1
        {8, 16, false, -1},  // half as wide as high: still a blot
        {7, 16, false, 1},   // narrower: the stem of a bold 1
    };
    for (const Case& c : cases) {
        Window w;
        for (int x = 0; x < c.widthPx; ++x)
            for (int y = 0; y < c.heightPx; ++y)
                if (!c.skewedHoles || (x + 2 * y) % 10 >= 3)
                    w.ink(X0 + x, Y0 + y);
        DigitMatcher m(*w.labels, w.paper);
        int8_t score = -1;
        EXPECT_EQ(m.RecoDigitGroups({c.widthPx - 1, c.heightPx - 1}, {X0, Y0}, score), c.expected)
            << c.widthPx << "x" << c.heightPx;
        if (c.expected == 1) {
            EXPECT_EQ(score, 5) << "no zone pattern is near a bar";
        }
    }
    // A thin stroke that is mostly paper is no digit.
    Window sparse;
    for (int y = 0; y < 30; y += 3)
        sparse.ink(X0, Y0 + y);
    sparse.ink(X0 + 1, Y0);
    DigitMatcher m(*sparse.labels, sparse.paper);
    int8_t score = 0;
    EXPECT_EQ(m.RecoDigitGroups({1, 27}, {X0, Y0}, score), -1);
    EXPECT_EQ(score, 100);
}

// The hairline 1 of a light serif face on a small stone (as thresholded
// from a 17-pixel digit): a stem two pixels wide with its flag a pixel
// beside it at the top, three columns in all. Alone on its stone it is a
// 1; read among other groups (where such a stroke may be a piece of a
// broken 4) the features decide as before, and they reject it.
TEST_F(Matching, AHairlineStemAloneOnItsStoneReadsOne)
{
    for (const bool lone : {true, false}) {
        Window w;
        w.ink(X0 + 2, Y0);
        for (int x = 0; x < 3; ++x)
            w.ink(X0 + x, Y0 + 1);
        for (int y = 2; y <= 16; ++y) {
            w.ink(X0 + 1, Y0 + y);
            w.ink(X0 + 2, Y0 + y);
        }
        DigitMatcher m(*w.labels, w.paper);
        int8_t score = 100;
        EXPECT_EQ(m.RecoDigitGroups({2, 16}, {X0, Y0}, score, GroupContext{lone, 0}), lone ? 1 : -1) << "lone " << lone;
    }
}

TEST_F(Matching, NearlyEmptyMarginColumnsAreCutBeforeTheZoneGrid)
{
    Window w;
    const IntSize s = drawLevels(w, "121 202 202 202 121", 3);
    // Three leading columns with one dot each: under 10 % ink.
    for (int x = 0; x < 3; ++x)
        w.ink(X0 + x, Y0 + 12);
    w.hole(2, X0 + 10, Y0 + 12, {X0 + 8, X0 + 12, Y0 + 5, Y0 + 19, 75});
    DigitMatcher m(*w.labels, w.paper);
    int8_t score = -1;
    EXPECT_EQ(m.RecoDigitGroups(s, {X0, Y0}, score), 0);
    EXPECT_EQ(score, 0);
}

// ---- Template comparison --------------------------------------------------------

TEST_F(Matching, TemplateScoresFollowTheFormula)
{
    // A 6 x 8 box; a point figure at (50 %, 30 %) hits cells (3, 2) and
    // (3, 3) with 202 each (see the rendering test).
    struct Case {
        std::vector<std::pair<int, int>> ink;
        std::vector<TBezFigure> figures;
        int holeClass;
        int digit;
        int score;
    };
    const std::vector<Case> cases = {
        // j = 1 of l = 2, S0 = 202 of S = 404, k = 2 of m = 3:
        // 50 + 50 + 66 - 60 = 106, reported as 100.
        {{{3, 3}, {1, 1}, {6, 8}}, {pointFigure(7, 50, 30)}, 1, 7, 100},
        // The template inside the ink: 0 + 0 + 0 - 60.
        {{{3, 2}, {3, 3}}, {pointFigure(7, 50, 30)}, 1, 7, -60},
        // A 4 is outside the no-hole class: +10, so the later 7 wins.
        {{{3, 2}, {3, 3}}, {pointFigure(4, 50, 30), pointFigure(7, 50, 30)}, 1, 7, -60},
        {{{3, 2}, {3, 3}}, {pointFigure(4, 50, 30)}, 1, 4, -50},
        // Unknown hole class: no penalty; equal scores keep the earlier figure.
        {{{3, 2}, {3, 3}}, {pointFigure(4, 50, 30), pointFigure(7, 50, 30)}, 0, 4, -60},
        {{{3, 2}, {3, 3}}, {pointFigure(3, 50, 30), pointFigure(7, 50, 30)}, 1, 3, -60},
        // One hole: 9 belongs, 7 does not.
        {{{3, 2}, {3, 3}}, {pointFigure(7, 50, 30), pointFigure(9, 50, 30)}, 2, 9, -60},
        // No ink under the box: no figure qualifies.
        {{}, {pointFigure(7, 50, 30)}, 1, -1, 100},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        useFigures(c.figures);
        Window w;
        for (auto [x, y] : c.ink)
            w.ink(X0 + x - 1, Y0 + y - 1);
        DigitMatcher m(*w.labels, w.paper);
        int8_t score = 0;
        EXPECT_EQ(m.RecDigit({6, 8}, {X0, Y0}, score, c.holeClass), c.digit) << "case " << i;
        EXPECT_EQ(score, c.score) << "case " << i;
    }
}

TEST_F(Matching, TallThinGroupsFavourTheDigitOne)
{
    // Same template and ink for a 1 and a 7; the 1 gets 50 off when
    // h x 10 div w >= 40 and 30 off at 30..39.
    struct Case {
        int w, h;
        int score;
    };
    for (const Case& c : std::vector<Case>{{2, 8, -110}, {2, 7, -90}, {2, 5, -60}}) {
        useFigures({pointFigure(7, 50, 50), pointFigure(1, 50, 50)});
        Window w;
        DigitMatcher m(*w.labels, w.paper);
        m.RenderDigitTemplates(c.w, c.h);
        for (int x = 1; x <= c.w; ++x)
            for (int y = 1; y <= c.h; ++y)
                if (m.DigitTemplate(1, x, y) > 0)
                    w.ink(X0 + x - 1, Y0 + y - 1);
        int8_t score = 0;
        const int digit = m.RecDigit({c.w, c.h}, {X0, Y0}, score, 1);
        EXPECT_EQ(digit, c.score == -60 ? 7 : 1) << c.w << "x" << c.h;
        EXPECT_EQ(score, c.score) << c.w << "x" << c.h;
    }
}

TEST_F(Matching, BoxesOffTheWindowAreRejected)
{
    Window w;
    DigitMatcher m(*w.labels, w.paper);
    int8_t score = 0;
    EXPECT_EQ(m.RecoDigitGroups({10, 10}, {195, 5}, score), -1);
    EXPECT_EQ(m.RecoDigitGroups({10, 10}, {0, 5}, score), -1);
    EXPECT_EQ(m.RecoDigitGroups({150, 150}, {1, 1}, score), -1);
    EXPECT_EQ(score, 100);
}

// ---- Drawn digits ------------------------------------------------------------

TEST_F(Matching, DrawnFiguresAreLabelledWithTheirHoles)
{
    TBezFigure ring;
    ring.Digit = 0;
    ring.NewCurve({{{50, 0}, {100, 0}, {100, 100}, {50, 100}}});
    ring.Curves[1].AddArc({{{0, 0}, {0, 100}, {0, 0}, {50, 0}}});
    const DigitBitmap img = drawFigure(ring, 12, 20, 3);
    LabelledDigit d;
    labelDigit(img, d);
    ASSERT_TRUE(d.HasInk) << img.toText();
    EXPECT_GT(d.Paper[1].Count, 100);
    EXPECT_GT(d.Paper[2].Count, 10) << img.toText();
    EXPECT_EQ(d.Paper[3].Count, 0) << img.toText();
}

// ---- Small digits against the default set ------------------------------------

TEST_F(Matching, SmallTwosAndSevensAreNoSerifOnesOrFives)
{
    // Digits of a three-digit number printed at 200 dpi, 5 x 7 or 8 pixels
    // (the compared box; the group's last row and column lie outside it).
    // The figures of a serif 1 and a serif 5 cover them loosely: the 2 has
    // no stem, the 7 no ink at the left under its bar.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int32_t wrong;
    };
    const Case cases[] = {
        {"two", {"..#..", "#####", "#...#", "....#", "...##", "..##.", ".##..", "###.#"}, 1},
        {"typewriter seven", {"#####", "#...#", "....#", "....#", "...##", "...##", "...#."}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        const auto h = static_cast<int32_t>(c.rows.size());
        const auto wd = static_cast<int32_t>(c.rows[0].size());
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < wd; ++x)
                if (c.rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#')
                    w.ink(X0 + x, Y0 + y);
        DigitMatcher m(*w.labels, w.paper);
        int8_t score = -1;
        const int32_t d = m.RecoDigitGroups({wd, h}, {X0, Y0}, score);
        // Read otherwise, or left to a question.
        EXPECT_TRUE(d != c.wrong || score >= DoubtfulDigitScore) << d << " " << int(score);
    }
}

TEST_F(Matching, AStemThroughTheMiddleRowsIsNoThree)
{
    // A 3's middle rows hold the backs of its arcs and its waist, which
    // reaches in to the left between them. The serif 1 of "195" cut from
    // the 9 it touched: flag, stem and the left half of its foot, the
    // group's width 7 pixels, its height 24; its middle rows hold nothing
    // but a thin stem. The white 1 of a bold serif "14" on a black stone
    // at a 44-pixel stone, its foot one row thin: an upright stem half the
    // group's width ("14" read "34" without a question). The figures of a 3
    // cover both fairly. Read otherwise, or a question.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::vector<std::string>> ones = {
        {"....##.", "..####.", ".#####.", "###.##.", "#...##.", "....##.", "....##.", "....##.",
         "....##.", "....##.", "....##.", "....##.", "....##.", "....##.", "....##.", "....##.",
         "....##.", "....##.", "....##.", "....##.", "....##.", "....##.", "#######", ".######"},
        {"...####....", "..######...", "########...", "#..#####...", "...#####...", "...#####...",
         "...#####...", "...#####...", "...#####...", "...#####...", "...#####...", "...#####...",
         "...#####...", "...#####...", "...#####...", "...#####...", "###########"},
    };
    for (const auto& rows : ones) {
        Window w;
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                if (rows[y][x] == '#')
                    w.ink(X0 + static_cast<int>(x), Y0 + static_cast<int>(y));
        DigitMatcher m(*w.labels, w.paper);
        int8_t score = -1;
        const int32_t d = m.RecoDigitGroups(
            {static_cast<int32_t>(rows[0].size()) - 1, static_cast<int32_t>(rows.size()) - 1}, {X0, Y0}, score);
        EXPECT_TRUE(d != 3 || score >= DoubtfulDigitScore) << d << " " << int(score) << " " << rows.size() << " rows";
    }
}

// Reads a group drawn as rows at (X0, Y0): '#' ink, 'o' the one hole.
// Reads a group drawn as rows of text ('#' ink, 'o' the paper of a hole),
// as a digit of a number that tells the matcher `context`.
static int32_t readDrawnIn(const std::vector<std::string>& rows, int8_t& score, const GroupContext& context)
{
    Window w;
    ComponentBox hole{DigitWindowSide, 0, DigitWindowSide, 0, 0};
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) {
            const int px = X0 + static_cast<int>(x);
            const int py = Y0 + static_cast<int>(y);
            if (rows[y][x] == '#')
                w.ink(px, py);
            if (rows[y][x] == 'o')
                hole = {std::min(hole.MinX, px), std::max(hole.MaxX, px), std::min(hole.MinY, py),
                        std::max(hole.MaxY, py), hole.Count + 1};
        }
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == 'o')
                w.hole(2, X0 + static_cast<int>(x), Y0 + static_cast<int>(y), hole);
    DigitMatcher m(*w.labels, w.paper);
    return m.RecoDigitGroups({static_cast<int32_t>(rows[0].size()) - 1, static_cast<int32_t>(rows.size()) - 1},
                             {X0, Y0}, score, context);
}

static int32_t readDrawn(const std::vector<std::string>& rows, int8_t& score) { return readDrawnIn(rows, score, {}); }

TEST_F(Matching, CondensedDigitsOfANumberAreNoOnes)
{
    // The digits of a three-digit number condensed to fit the stone are
    // four times as tall as wide, as a 1 is, and the bonus of a 1's
    // figures read every one of them as a sure 1 ("137" as "111"). Beside
    // digits as wide as themselves they get none; the 1 of the number, a
    // bare stem of a stroke's width, keeps it.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::string> three = {
        ".#####.", "#######", "##...##", "##...##", ".....##", ".....##", ".....##", ".....##", ".....##",
        "....##.", "..####.", "..####.", "....##.", ".....##", ".....##", ".....##", ".....##", ".....##",
        ".....##", ".....##", ".....##", "##...##", "##...##", "##...##", "#######", ".#####."};
    const std::vector<std::string> seven = {
        "#######", "#######", "#######", ".....##", ".....##", "....##.", "....##.", "....##.", "....##.",
        "...##..", "...##..", "...##..", "...##..", "...##..", "..##...", "..##...", "..##...", "..##...",
        "..##...", "..##...", "..##...", "..##...", "..##...", "..##...", "..##...", "..##..."};
    const std::vector<std::string> one(26, "###");
    const GroupContext inNumber{false, 25, 7, 3};
    for (const auto& [rows, digit] : {std::pair{three, 3}, std::pair{seven, 7}}) {
        int8_t score = -1;
        const int32_t d = readDrawnIn(rows, score, inNumber);
        EXPECT_TRUE(d == digit || score >= DoubtfulDigitScore) << digit << " read " << d << " (" << int(score) << ")";
    }
    int8_t score = -1;
    EXPECT_EQ(readDrawnIn(one, score, GroupContext{false, 25, 7, 7}), 1);
}

TEST_F(Matching, CondensedFiguresReadCondensedDigitsAndNoOthers)
{
    // The 2 and the 3 of a condensed three-digit number (6 and 7 x 26
    // pixel groups at 300 dpi): the 2's back stands upright to the middle
    // and falls in steps to its base, the 3's arcs are an upright back with
    // short hooks. The figures of ordinary print read the 2 as a 7 on a
    // base and fit the 3 loosely, questions both; the condensed figures
    // read them. Those figures are laid only over a group at least three
    // times as high as wide and not narrow enough for a 1 beside its
    // number's digits and with paper between two strokes in some rows:
    // stretched over the serif 1 of a "13" (its flag and foot trimmed as
    // margins, 4 x 16 pixels beside a 3 ten wide) the condensed 3 fitted it
    // better than the figures of a 1.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        GroupContext context;
        int32_t digit;
    };
    const Case cases[] = {
        {"condensed 2",
         {"..##..", ".####.", "##.##.", "##..##", "##..##", "##..##", "##..##", "....##", "....##",
          "....##", "....##", "....##", "...##.", "...##.", "...##.", "...##.", "..##..", "..##..",
          "..##..", ".##...", ".##...", ".##...", ".##...", "##....", "######", ".#####"},
         {false, 25, 6, 3},
         2},
        {"condensed 3",
         {"...##..", ".#####.", ".##.##.", ".##..##", ".##..##", ".##..##", ".....##", ".....##", ".....##",
          ".....##", ".....##", "...####", "...###.", ".....##", ".....##", ".....##", ".....##", ".....##",
          ".....##", ".....##", "##...##", "##...##", "##...##", "##...##", ".#####.", "..###.."},
         {false, 25, 6, 2},
         3},
        {"serif 1 beside a wide 3",
         {"..##", ".###", "####", "..##", "..##", "..##", "..##", "..##", "..##", "..##", "..##", "..##",
          "..##", "..##", "..##", "####"},
         {false, 15, 10, 10},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int8_t score = -1;
        EXPECT_EQ(readDrawnIn(c.rows, score, c.context), c.digit) << int(score);
        EXPECT_LT(score, DoubtfulDigitScore);
    }
}

TEST_F(Matching, ASansSixWhoseShortHookEndsOverItsBowlIsNoZero)
{
    // The 6 of a sans text face (29 px tall): a short hook ends over a
    // bowl whose hole starts just above two fifths of the height, which the
    // figures of a 0 covered best ("26" read "20"). Over the hole, in its
    // middle column, stand two strokes, the hook's and the bowl's top,
    // where a 0 has the one stroke of its top.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::string> six = {
        "......#######....",
        ".....#########...",
        "...#####....##...",
        "..####...........",
        "..###............",
        ".###.............",
        ".###.............",
        ".###.............",
        "###..............",
        "###....######....",
        "###..##########..",
        "###.###ooooo####.",
        "######ooooooo###.",
        "#####ooooooooo###",
        "####oooooooooo###",
        "####oooooooooo###",
        "####oooooooooo###",
        "####oooooooooo###",
        "####oooooooooo###",
        "###ooooooooooo###",
        "###ooooooooooo###",
        ".###ooooooooo###.",
        ".###ooooooooo###.",
        "..###ooooooo###..",
        "..####ooooo####..",
        "...###########...",
        "....#########....",
        ".....#######.....",
        "......#####......",
    };
    int8_t score = -1;
    EXPECT_EQ(readDrawn(six, score), 6);
    EXPECT_LT(score, DoubtfulDigitScore);
}

TEST_F(Matching, ASevenWhoseStrokeFallsStraightIsASeven)
{
    // Condensed 7s of a book face whose stroke falls straight down for its
    // lower half (the figures of a 3 cover them better than those of a 7):
    // from the scanned book page at 300 dpi and the same page at 400 dpi;
    // and a bold sans 7 at 400 dpi whose bar reaches down a quarter of its
    // height, its top left corner rounded off by the stone's edge. All read
    // 7 without a doubt. The middle digit of a scanned "137",
    // whose arcs' ends the scan lost, keeps a right edge that goes in and
    // out again: it is no 1 (read otherwise, or a question).
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const auto read = readDrawn;
    const std::vector<std::vector<std::string>> sevens = {
        {"############", ".........###", ".........##.", "........##..", ".......###..", ".......##...",
         ".......##...", "......###...", "......##....", ".....###....", ".....###....", "....###.....",
         "....###.....", "....###.....", "....###.....", "...###......", "...###......", "...###......",
         "...###......", "...###......", "...###......"},
        {"################.", "#################", "#################", ".............####", "............####.",
         "............###..", "............###..", "..........####...", ".........#####...", ".........####....",
         ".........####....", "........#####....", "........####.....", "........###......", "........###......",
         "......#####......", "......#####......", "......#####......", "......####.......", ".....#####.......",
         ".....#####.......", ".....#####.......", ".....#####.......", ".....####........", "....#####........",
         "....#####........", "....#####........", "....#####........", "....#####........", "....#####........",
         "....#####........", "....#####........"},
        {".....###############", "....################", "...#################", "..##################",
         "..##################", ".###################", "####################", "####################",
         ".............######.", "............######..", "...........#######..", "...........######...",
         "..........######....", ".........######.....", "........#######.....", "........######......",
         ".......#######......", ".......#######......", ".......######.......", ".....#######........",
         ".....#######........", ".....#######........", ".....######.........", "....#######.........",
         "....#######.........", "....#######.........", "....######..........", "....######..........",
         "....######..........", "....######..........", "...#######..........", "...#######..........",
         "...#######.........."},
    };
    for (const auto& seven : sevens) {
        int8_t score = 100;
        EXPECT_EQ(read(seven, score), 7) << seven.size();
        EXPECT_LT(score, DoubtfulDigitScore) << seven.size();
    }
    const std::vector<std::string> three = {"####....", "...##...", "...###..", "...####.", "....###.", "....###.",
                                            "...####.", "...####.", "...###..", "...###..", ".####...", "#####...",
                                            "...##...", "...###..", "....###.", ".....###", ".....###", ".....###",
                                            ".....###", "....####", "....###.", "...###..", "#####..."};
    int8_t score = -1;
    const int32_t d = read(three, score);
    EXPECT_TRUE(d != 1 || score >= DoubtfulDigitScore) << d << " " << int(score);
}

TEST_F(Matching, PiecesPartedByABareRowAreNoThree)
{
    // A Times 5 at 250 dpi whose hairline stem the print lost: its bar, a
    // bare row, then its bowl and the ball of its terminal, joined as one
    // digit. The figures of a 3 cover it a little better than those of a 5
    // ("35" read "33" without a question once the ball joined). A 3 is one
    // stroke from top to bottom. Read otherwise, or a question.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::string> five = {
        "....########", "...#########", "...#########", "...########.", "............", "..#.........", "..##........",
        "..######....", ".#########..", ".##########.", ".....######.", "........####", ".........###", "..........##",
        "..........##", ".#........#.", "####.....#..", "#####...#...", ".#######...."};
    int8_t score = -1;
    const int32_t d = readDrawn(five, score);
    EXPECT_TRUE(d != 3 || score >= DoubtfulDigitScore) << d << " " << int(score);
}

TEST_F(Matching, ASevenWhoseBarEndsInABeakIsASeven)
{
    // The white 7 of a light serif face on a black stone 60 px wide: its
    // bar ends at the left in a beak three rows deep, beside the start of
    // its stroke. Found only as light strokes, it is read only within the
    // closer limit of such digits, which its figures missed ("7" read "e0").
    // The beak belongs to the bar: one stroke from the bar's right end
    // down to the left makes it a 7.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::string> seven = {
        "##############", "##############", "##############", "#...........#.", "#..........##.", "#..........#..",
        "..........##..", "..........#...", ".........##...", ".........##...", "........##....", "........##....",
        ".......##.....", ".......##.....", "......##......", "......##......", ".....##.......", ".....##.......",
        "....##........", "....##........", "...##.........", "...##.........", "..##..........", "..##.........."};
    int8_t score = -1;
    EXPECT_EQ(readDrawn(seven, score), 7);
    EXPECT_LT(score, DoubtfulLightDigitScore);
}

TEST_F(Matching, OneHoleInTheWrongPartIsAQuestion)
{
    // Groups of a 400 dpi page with one hole where the digit the figures
    // chose has none: a typewriter 6 (its hole low, nothing in the right
    // third under the top, where an 8 closes its upper loop) that the
    // figures of an 8 cover best, and a condensed 9 (a short hole in the
    // upper part, where a 0's runs from top to bottom) that the figures of
    // a 0 cover best. Read otherwise, or a question.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const struct {
        int32_t wrong;
        std::vector<std::string> rows;
    } cases[] = {
        {8,
         {".....#####.", "..#########", ".######..#.", ".####......", ".###.......", "###........", "##.........",
          "##.####....", "##########.", "####oooo##.", "##oooooo###", "##oooooo###", "##oooooo###", "###ooooo##.",
          ".###ooo###.", "..#######..", "..######..."}},
        {0,
         {"....#####....", "...#######...", "..###ooo####.", "..##oooo####.", ".###ooooo###.", "####oooooo##.",
          "####oooooo###", "####oooooo###", "####oooooo###", "####oooooo###", "####oooooo###", ".###ooooo####",
          "..###ooo#####", "...##########", "....####..###", "..........###", "..........###", "..........###",
          "..........##.", ".........###.", "........###..", "........##...", "..##...###...", "..##..###....",
          "..######.....", "...#####....."}},
    };
    for (const auto& c : cases) {
        int8_t score = -1;
        const int32_t d = readDrawn(c.rows, score);
        EXPECT_TRUE(d != c.wrong || score >= DoubtfulDigitScore) << d << " " << int(score);
    }
}

TEST_F(Matching, PiecesABandOfRowsApartAreAOneOnlyWhereTheStemGoesOn)
{
    // A Times 2 of a 400 dpi page whose hairline diagonal the print lost:
    // its arc stands over its base three rows apart, and the figures of a
    // 1 take the arc for flag and stem and the base for a foot. Read
    // otherwise, or a question. A scanned typewriter 1 broken across its
    // stem, the rows above and below the gap sharing their columns, stays
    // a 1.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::string> two = {"....######....", "...########...", ".##########...", "......######..",
                                          ".......######.", "........#####.", "........#####.", "........####..",
                                          "........###...", "........###...", "........##....", ".......##.....",
                                          ".......#......", "..............", "..............", "..............",
                                          "....#........#", "...##.......##", ".############.", "#############.",
                                          "#############.", "#############."};
    int8_t score = -1;
    int32_t d = readDrawn(two, score);
    EXPECT_TRUE(d != 1 || score >= DoubtfulDigitScore) << d << " " << int(score);
    const std::vector<std::string> one = {"....###....", ".######....", "#######....", ".######....", "...####....",
                                          "....###....", "....###....", "....###....", "....###....", "....###....",
                                          "....###....", "....###....", "....###....", "...........", "...........",
                                          "...........", "....###....", "....####...", "....####...", "....####...",
                                          ".##########", ".##########", ".##########"};
    score = 100;
    d = readDrawn(one, score);
    EXPECT_EQ(d, 1);
    EXPECT_LT(score, DoubtfulDigitScore);
}

TEST_F(Matching, ANineOpenAtTheTopIsNoSeven)
{
    // A Times 9 of a scanned page whose hairline at the top of the loop
    // broke: no hole, and the figures of a 7 cover it. Under its bar a 7
    // is open at the left; this group has the side of its bowl there. Read
    // otherwise, or a question.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::string> rows = {"..###.###..", ".###...###.", ".###...###.", "####...####", "####...####", "####...####", "####...####", "####...####", ".####..####", "..#########", "......####.", "......####.", "......###..", ".....###...", "....###....", "..###......", ".##........"};
    int8_t score = -1;
    const int32_t d = readDrawn(rows, score);
    EXPECT_TRUE(d != 7 || score >= DoubtfulDigitScore) << d << " " << int(score);
}

TEST_F(Matching, ANarrowItalicThreeIsNoSeven)
{
    // A white narrow bold italic 3 of a black stone, 16 pixels tall, stood
    // upright: its bowls open wide at the left, and the figures of a 7
    // cover it best. A 7 ends at the bottom in the tip of its stroke; this
    // group's bottom row spans it whole. Read otherwise, or a question.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::string> rows = {"########..", "##...####.", "##....####", "#.....####", "......####", "......###.", ".....####.", "...####...", ".....####.", "......####", ".......###", ".......###", "#......###", "#......###", "##....####", "#########."};
    int8_t score = -1;
    const int32_t d = readDrawn(rows, score);
    EXPECT_TRUE(d != 7 || score >= DoubtfulDigitScore) << d << " " << int(score);
}

TEST_F(Matching, AWideGroupWithoutAStemIsNoOne)
{
    // Groups over half as wide as high that show no stem where a 1 has it.
    // A bold sans 3 of a 400 dpi page, two thirds as wide as high: its
    // heavy strokes leave every figure much ink to miss, the thin figure
    // of a 1 least, which beat the 3 by a point. Under its middle it shows
    // two strokes in a row, where a 1 has its stem alone: it reads 3.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::string> rows = {"......#########.......", ".....##########.......",
                                           "....##############....", "..#################...",
                                           ".###################..", ".####################.",
                                           "#######......########.", "#######......########.",
                                           "#######......########.", "######.......########.",
                                           "######.......########.", ".............########.",
                                           ".............#######..", "............#######...",
                                           "........##########....", "........##########....",
                                           "........###########...", "........###########...",
                                           "...........#########..", ".............########.",
                                           "..............#######.", "...............#######",
                                           "...............#######", "######.........#######",
                                           "#######........#######", "#######........#######",
                                           "#######.......########", "########....#########.",
                                           ".####################.", "..##################..",
                                           "...################...", "....#############.....",
                                           ".....###########......", ".......#######........"};
    int8_t score = 100;
    EXPECT_EQ(readDrawn(rows, score), 3);
    EXPECT_LT(score, DoubtfulDigitScore);
    // A typewriter 2 of a noisy page, 13 pixels tall: the figure of a 1
    // beat the 2 by three points. Its arc leaves the middle third of the
    // columns bare, where a 1 has its stem. Read otherwise, or a question.
    const std::vector<std::string> two = {"....###..", ".#######.", ".########", ".###..###", ".##....##", ".......##", "......###", "....####.", "...####..", ".#####...", "#####..#.", "#########", "#########", ".#.#####."};
    score = -1;
    const int32_t d = readDrawn(two, score);
    EXPECT_TRUE(d != 1 || score >= DoubtfulDigitScore) << d << " " << int(score);
}

TEST_F(Matching, TheHalfOfAZeroIsNoOneButAOneWithHalfAFootIs)
{
    // The right half of a condensed 0 that a cut parted from the 9 it
    // touched (a 400 dpi book page): both its ends curl to the left, row by
    // row. Read otherwise, or a question. A Times 1 of a noisy page whose
    // foot kept only its left half, one row, stays a 1.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::string> half = {"###....", "####...", "#####..", ".#####.", "..####.", "...###.",
                                           "...###.", "...####", "...####", "...####", "...####", "...####",
                                           "...####", "...####", "...####", "...####", "...####", "...####",
                                           "...####", "...####", "...####", "..####.", ".#####.", ".#####.",
                                           "#####..", "####...", "###...."};
    const std::vector<std::string> one = {"....###", ".######", "..#####", "...####", "...####", "...####", "...####",
                                          "...####", "...####", "...####", "...####", "...###.", "...####", "...####",
                                          "...###.", "#######"};
    int8_t score = -1;
    const int32_t d = readDrawn(half, score);
    EXPECT_TRUE(d != 1 || score >= DoubtfulDigitScore) << d << " " << int(score);
    score = 100;
    EXPECT_EQ(readDrawn(one, score), 1);
    EXPECT_LT(score, DoubtfulDigitScore);
}

TEST_F(Matching, TheLeftHalfOfAZeroIsNoOne)
{
    // The left half of a typewriter 0 whose hairlines broke at the top and
    // bottom of its loop while its right half touched the 6 beside it
    // ("106" read "116"): narrow as the stem of a 1, but both its ends curl
    // away to the right. Read otherwise, or a question.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const struct {
        const char* name;
        std::vector<std::string> rows;
    } cases[] = {
        // At 400 dpi: solid, the tips of its curl in the margin column
        // trimmed before the figures are laid.
        {"solid, 400 dpi",
         {"....##", "...###", "..####", ".#####", ".####.", ".###..", ".###..", "####..", "####..",
          "####..", "####..", "####..", "####..", "####..", "####..", "####..", "####..", "####..",
          "####..", "####..", "####..", ".####.", ".#####", ".#####", "..####", "...###", "....##"}},
        // On a turned page: a thin stroke whose ends curl by a pixel only,
        // but leave the stem's line.
        {"thin, turned page",
         {"...##", "..###", "..##.", "..##.", ".###.", ".###.", ".###.", ".###.", ".###.", "####.",
          "####.", "####.", "###..", "###..", ".##..", ".###.", ".###.", "..###", "...##", "....#"}},
    };
    for (const auto& c : cases) {
        int8_t score = -1;
        const int32_t d = readDrawn(c.rows, score);
        EXPECT_TRUE(d != 1 || score >= DoubtfulDigitScore) << c.name << ": " << d << " " << int(score);
    }
}

TEST_F(Matching, ANineWhoseTopBrokeIsNoFourButAFourWithItsTopIs)
{
    // The 9 of a scanned Times page whose hairline top broke, read again
    // without its loose pixels (the end of its tail gone): two strokes
    // side by side under an open top, which the figures of a 4 covered
    // (a silent "174" for 179). Read otherwise, or a question. A 4 whose
    // diagonal comes down from its point to the left edge stays a 4.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::string> nine = {"..##.......", ".###...##..", ".###...###.", "####...####", "####...####",
                                           "####...####", "####...####", "####...####", ".####..####", "..#########",
                                           "......####.", "......####.", "......###..", ".....###..."};
    const std::vector<std::string> four = {"......###..", ".....####..", "....#####..", "....##.##..", "...##..##..",
                                           "...##..##..", "..##...##..", "..##...##..", ".##....##..", "###########",
                                           "###########", ".......##..", ".......##..", "......####."};
    int8_t score = -1;
    const int32_t d = readDrawn(nine, score);
    EXPECT_TRUE(d != 4 || score >= DoubtfulDigitScore) << d << " " << int(score);
    score = 100;
    EXPECT_EQ(readDrawn(four, score), 4);
    EXPECT_LT(score, DoubtfulDigitScore);
}

TEST_F(Matching, ABowlOverATailAtTheRightIsNoZero)
{
    // The 9 of a light serif "219" on a black stone 44 px wide, the pieces
    // of its hairline top apart from its bowl: the figures of a 0 covered
    // it (a silent "210"). A 0 has both its sides down into its bottom
    // quarter; one stroke there right of the middle is a 9's tail. Read
    // otherwise, or a question. A 0 of the same face stays a 0.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::string> nine = {"...###....", "..#ooo##..", ".##oooo##.", "##ooooo##.", "##oooooo##",
                                           "##oooooo##", "##oooooo##", "##oooooo##", "###ooooo##", ".##oooo###",
                                           "..########", ".......##.", ".......##.", "......##..", "......##..",
                                           ".....##..."};
    const std::vector<std::string> zero = {"....####....", "...##oo##...", "..##oooo##..", ".##oooooo##.",
                                           ".##oooooo##.", ".##oooooo##.", "###oooooo###", "###oooooo###",
                                           "###oooooo###", "###oooooo###", "###oooooo###", "###oooooo###",
                                           ".##oooooo##.", ".##oooooo##.", ".##oooooo##.", "..##oooo##..",
                                           "...##oo##...", "....####...."};
    int8_t score = -1;
    const int32_t d = readDrawn(nine, score);
    EXPECT_TRUE(d != 0 || score >= DoubtfulDigitScore) << d << " " << int(score);
    score = 100;
    EXPECT_EQ(readDrawn(zero, score), 0);
    EXPECT_LT(score, DoubtfulDigitScore);
}

TEST_F(Matching, AFourWhoseBarReachesPastItsStemKeepsItsBar)
{
    // The 4 of a light serif "41" on a white stone 44 px wide: its bar runs
    // two columns past the stem, a row of ink that the margin cut took as
    // nearly empty columns; the figures of a 4, laid over what was left,
    // missed the stem by a column and the 4 was asked about. The end of a
    // bar stays in the box, and the 4 reads 4.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::string> four = {"........#..", ".......##..", "......###..", ".....####..", ".....#o##..", "....#oo##..", "...#ooo##..", "...#ooo##..", "..#oooo##..", ".#ooooo##..", "#oooooo##..", "#ooooo###..", "###########", ".......##..", ".......##..", ".......##..", ".......##.."};
    int8_t score = 100;
    EXPECT_EQ(readDrawn(four, score), 4);
    EXPECT_LT(score, DoubtfulDigitScore);
}

TEST_F(Matching, AnUprightStemUnderABarIsNoSeven)
{
    // The 1 of a geometric sans face (its flag a short bar reaching left,
    // its stem upright and over half its width) at a 60-pixel stone: the
    // figures of a 7 cover it, but a 7's stroke runs down aslant from the
    // end of its bar. Read otherwise, or a question. A 7 of the same box
    // whose stroke leans stays a 7.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const auto read = readDrawn;
    const std::vector<std::string> one = {".######.", "########", "########", "########", "...#####", "...#####",
                                          "...#####", "...#####", "...#####", "...#####", "...#####", "...#####",
                                          "...#####", "...#####", "...#####", "...#####", "...#####", "...#####",
                                          "...#####", "...#####", "...#####", "...#####", "...#####", "....###."};
    int8_t score = -1;
    const int32_t d = read(one, score);
    EXPECT_TRUE(d != 7 || score >= DoubtfulDigitScore) << d << " " << int(score);
    std::vector<std::string> seven = {"########", "########", "########"};
    for (int y = 0; y < 21; ++y) {
        std::string row(8, '.');
        const int x = 5 - y * 5 / 21;
        row.replace(static_cast<size_t>(x), 3, "###");
        seven.push_back(row);
    }
    score = -1;
    EXPECT_EQ(read(seven, score), 7);
    EXPECT_LT(score, DoubtfulDigitScore);
}

TEST_F(Matching, TheFootOfATypewriterOneIsNotCutAsMargin)
{
    // A bold typewriter 1 printed at 400 dpi: flag to the left, a stem two
    // pixels wide, a foot two rows thick across the whole box. Its last row
    // lies outside the compared box, so the foot's columns right of the stem
    // hold a single pixel of ink, under a tenth of the height: they are cut
    // as margin only as far in as at the left, where the flag keeps them.
    // Cut a third in, the rest (flag, stem, half a foot) read as a 3.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    std::vector<std::string> rows = {".....#....", "######....", "######...."};
    for (int i = 0; i < 11; ++i)
        rows.emplace_back("....##....");
    rows.emplace_back("##########");
    rows.emplace_back("##########");
    Window w;
    for (int32_t y = 0; y < static_cast<int32_t>(rows.size()); ++y)
        for (int32_t x = 0; x < 10; ++x)
            if (rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#')
                w.ink(X0 + x, Y0 + y);
    DigitMatcher m(*w.labels, w.paper);
    int8_t score = -1;
    const int32_t d = m.RecoDigitGroups({9, 15}, {X0, Y0}, score);
    EXPECT_TRUE(d == 1 || score >= DoubtfulDigitScore) << d << " " << int(score);
}

TEST_F(Matching, AFourWhoseClosedTriangleReadsAsABowlIsAQuestion)
{
    // A 4 of a page scanned at 200 dpi, 8 x 12 pixels: its diagonal closes
    // the triangle over the bar, and the figures take that hole for the
    // bowl of a 6. A 6's bowl is the lower part of the digit; this hole's
    // middle stands at half the height.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::string> rows = {".....##.", "....###.", "...####.", "...####.", "..#####.", "..##o##.",
                                           ".##oo##.", "###oo###", "########", "########", "....####", "...#####"};
    Window w;
    for (int32_t y = 0; y < static_cast<int32_t>(rows.size()); ++y)
        for (int32_t x = 0; x < 8; ++x) {
            const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            if (c == '#')
                w.ink(X0 + x, Y0 + y);
            else if (c == 'o')
                w.hole(2, X0 + x, Y0 + y, {X0 + 3, X0 + 4, Y0 + 5, Y0 + 7, 5});
        }
    DigitMatcher m(*w.labels, w.paper);
    int8_t score = -1;
    const int32_t d = m.RecoDigitGroups({7, 11}, {X0, Y0}, score);
    EXPECT_TRUE(d != 6 || score >= DoubtfulDigitScore) << d << " " << int(score);
}

TEST_F(Matching, ATwoWhoseHairlineTheLabellingPartedIsNoOne)
{
    // A bold serif 2 printed at 400 dpi: its diagonal steps from pixel to
    // pixel by the corners, and labelled by four neighbours its arc and
    // neck ('#') stand apart from its base ('o'), a dot ('s') beside it.
    // The neck is as straight as the stem of a 1 and the figures of a 1
    // cover it best: read so, it is a question.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::string> rows = {
        ".....#######....", "...##########...", "...##########...", "..###########...", ".......#######..",
        ".s......######..", ".s......######..", "........######..", "........#####...", "........#####...",
        "........#####...", "........####....", ".......####.....", ".......###......", ".......##.......",
        "......##........", ".....o........oo", "...ooo.......ooo", "...oooo.....ooo.", "..oooooooooooo..",
        ".ooooooooooooo..", "oooooooooooooo..", ".ooooooooooooo.."};
    Window w;
    for (int32_t y = 0; y < static_cast<int32_t>(rows.size()); ++y)
        for (int32_t x = 0; x < 16; ++x) {
            const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            if (c != '.')
                (*w.labels)[X0 + x][Y0 + y] = c == '#' ? 201 : (c == 'o' ? 202 : 203);
        }
    DigitMatcher m(*w.labels, w.paper);
    int8_t score = -1;
    const int32_t d = m.RecoDigitGroups({15, 22}, {X0, Y0}, score);
    EXPECT_TRUE(d != 1 || score >= DoubtfulDigitScore) << d << " " << int(score);
}

TEST_F(Matching, AStemOnAFootIsAOneNotASeven)
{
    // The 1 of a light oblique sans face, stood upright, at a 44-pixel
    // stone: its flag reaches left as far as a 7's bar, and the figures of
    // a 7 covered it best ("11" read "71" without a question). A 7 ends in
    // the tip of its stroke; a foot across the bottom on both sides of the
    // stem is a 1's. A 2, whose stroke comes down to the left end of its
    // base, stays no 1.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::string> one = {".....#...", "#######..", "######...", "....##...", "....##...", "....##...",
                                          "....###..", "....##...", "....##...", "....##...", "....##...", "...###...",
                                          "....###..", "....##...", "....##...", "...###...", "#########"};
    int8_t score = -1;
    EXPECT_EQ(readDrawn(one, score), 1);
    EXPECT_LT(score, DoubtfulDigitScore);
    const std::vector<std::string> two = {"..#####..", ".##...##.", "##.....##", ".......##", ".......##", "......##.",
                                          ".....##..", "....##...", "....##...", "...##....", "...##....", "..##.....",
                                          "..##.....", ".##......", ".##......", "##.......", "#########"};
    score = -1;
    const int32_t d = readDrawn(two, score);
    EXPECT_TRUE(d != 1 || score >= DoubtfulDigitScore) << d << " " << int(score);
    // The same face at a 60-pixel stone: the foot is three rows thick, as
    // thick as the stem is wide, and the row over its bottom row is foot
    // too ("71" read "7e" on every such stone).
    const std::vector<std::string> heavy = {
        ".......##...", "..########..", ".#########..", "..###.####..", "......###...", "......###...",
        "......###...", "......###...", ".......##...", "......###...", "......###...", "......###...",
        "......###...", "......###...", ".....###....", ".....###....", "......###...", "......###...",
        "......###...", ".....###....", ".....###....", ".###########", "############", ".###########"};
    score = -1;
    EXPECT_EQ(readDrawn(heavy, score), 1);
    EXPECT_LT(score, DoubtfulDigitScore);
}

TEST_F(Matching, ATriangleOverABarWithAStemUnderItIsAFour)
{
    // A closed triangle over a bar across the whole digit and a stem alone
    // under the bar (on a foot, in a serif face) make a 4, whatever the
    // figures make of it. Stood upright, the 4 of a light oblique sans face
    // at a 44-pixel stone bends its diagonal away from the figures' and
    // left them a doubt ("44" was asked about on every page). The hairline
    // diagonal of a light serif or typewriter 4 leaves the figures much to
    // miss: the 4s of a light serif face at a 60-pixel stone and of a
    // typewriter face at a 44-pixel one were doubts ("47" read "e7", the
    // lone 4 "e0"), and a light serif 4 at a 44-pixel stone was covered
    // better by the figures of a 6 and asked about.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::vector<std::string>> fours = {
        {".........##...", "........###...", ".......####...", "......##o##...", ".....##o###...", "....##oo###...",
         ".....#ooo##...", "....##ooo##...", "...##oooo##...", "..##oooo###...", ".##ooooo###...", "###ooooo###...",
         ".#############", "........###...", "........###...", "........###...", "........##...."},
        {"..........####....", "..........####....", ".........#####....", "........######....", "........##o###....",
         ".......##oo###....", "......###oo###....", "......##ooo###....", ".....##oooo###....", "....###oooo###....",
         "....##ooooo###....", "...##oooooo###....", "..###oooooo###....", "..##ooooooo###....", ".##oooooooo###....",
         ".##ooooooo####....", "##################", "..........####....", "...........###....", "...........###....",
         "...........###....", "..........####....", ".......##########.", ".......##########."},
        {".....####.", ".....#o##.", "....##o##.", "....#oo##.", "...##oo##.", "...#ooo##.", "..#oooo##.", ".##oooo##.",
         ".#ooooo##.", "##ooooo##.", "##########", "##########", ".......##.", ".......##.", ".......##.", "....######"},
        {"........##...", ".......###...", "......####...", "......####...", ".....#oo##...", "....##oo##...",
         "....#ooo##...", "...##ooo##...", "..##oooo##...", "..#ooooo##...", ".##ooooo##...", "##ooooo###...",
         "#############", "........##...", "........##...", "........##...", ".....#######."},
    };
    for (const auto& four : fours) {
        int8_t score = -1;
        EXPECT_EQ(readDrawn(four, score), 4) << four.size() << " rows";
        EXPECT_LT(score, DoubtfulDigitScore) << four.size() << " rows";
    }
}

TEST_F(Matching, AFiveOpenAtTheLeftOverItsTerminalIsNoSix)
{
    // The 5 of a bold serif face at a 44-pixel stone: the ball of its
    // terminal closes in under its bowl, and the figures of a 6 covered it
    // better than those of a 5 ("150" read "160" without a question). A
    // 6's bowl is closed at the left down to its bottom; this group's left
    // third is bare in a row of its lower half. Read otherwise, or a
    // question. The 6 of a bold serif face whose bowl the labelling opened
    // at the bottom keeps its left side and stays a 6.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::string> five = {"..#.....##.", ".#########.", ".########..", ".#######...", ".##........",
                                           ".#.........", ".#..###....", ".########..", ".##...####.", ".#.....###.",
                                           ".......###.", ".##....####", "####...####", "####...###.", "###...####.",
                                           "###...###..", ".#######...", "...####...."};
    int8_t score = -1;
    int32_t d = readDrawn(five, score);
    EXPECT_TRUE(d != 6 || score >= DoubtfulDigitScore) << d << " " << int(score);
    const std::vector<std::string> six = {"......##..", "....###...", "...###....", "..###.....", ".####.....", ".###......",
                                          "########..", "####..###.", "####..####", "####...###", "####...###", "####...###",
                                          "####...###", ".###...###", ".###...##.", "..##..##..", "....###..."};
    score = -1;
    d = readDrawn(six, score);
    EXPECT_EQ(d, 6);
    EXPECT_LT(score, DoubtfulDigitScore);
    // Another of them, whose bent diagonal the figures of a 6 covered best
    // (its hole high in the digit made that 6 a question: "41" read "e11"
    // and "74" read "e1" once cut apart).
    const std::vector<std::string> bent = {"........##...", ".......###...", "......####...", ".....##o##...",
                                           "....##oo##...", "...##oo###...", "....##oo##...", "...##ooo##...",
                                           "..##oooo##...", ".##ooooo##...", "##ooooo###...", "##ooooo###...",
                                           "#############", ".......###...", "........##...", ".......###...",
                                           ".......###..."};
    score = -1;
    EXPECT_EQ(readDrawn(bent, score), 4);
    EXPECT_LT(score, DoubtfulDigitScore);
}

TEST_F(Matching, ASixOpenAtTheLeftUnderItsMiddleIsAQuestion)
{
    // The 5 of a light oblique sans face, stood upright, at a 44-pixel
    // stone (the two pixels at the right are the next digit's): its bar
    // grew heavy, its bowl is open at the lower left, and the figures of a
    // 6 covered it best by far ("59" read "69" without a question). A 6's
    // left side runs down unbroken into its bowl.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::string> five = {
        "..#########...", ".###########..", "..###########.", "..##########..", ".####........#", ".###..##.....#",
        ".##########..#", ".###########..", ".###########..", ".####...#####.", "..#......####.", "..........####",
        ".##.......####", "####.....####.", "#####...#####.", ".###########..", "..##########..", "...########...",
        ".....####....."};
    int8_t score = -1;
    const int32_t d = readDrawn(five, score);
    EXPECT_TRUE(d == 5 || score >= DoubtfulDigitScore) << d << " " << int(score);
}

TEST_F(Matching, AStraightStemAtTheEdgeOrOnAFootIsAOne)
{
    // Sans 1s whose flag reaches left and that have no foot: their stem
    // stands in the box's last column, which the figures leave out, and
    // half a stem fits no figure (a lone 1 at a 44-pixel stone, the middle
    // 1 of a narrowed "318" at a 60-pixel one, both asked about). A
    // typewriter 1 of one-pixel strokes at a 44-pixel stone, whose figures
    // miss much of its thin ink, stands straight on a foot that spans both
    // its sides, as no other digit does ("41" was asked about). A stem
    // that moves, the stroke of a 7, stays no sure 1.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    std::vector<std::string> lone = {".....#", "....##", "...###", ".#####", "######"};
    for (int i = 0; i < 12; ++i)
        lone.emplace_back("....##");
    std::vector<std::string> narrowed = {".....##", ".....##", ".....##", "....###", ".######", "#######", "#######"};
    for (int i = 0; i < 16; ++i)
        narrowed.emplace_back(".....##");
    std::vector<std::string> typewriter = {"..####.....", "####.#....."};
    for (int i = 0; i < 13; ++i)
        typewriter.emplace_back(".....#.....");
    typewriter.emplace_back("###########");
    for (const auto& one : {lone, narrowed, typewriter}) {
        int8_t score = -1;
        EXPECT_EQ(readDrawn(one, score), 1) << one.size() << " rows";
        EXPECT_LT(score, DoubtfulDigitScore) << one.size() << " rows";
    }
    const std::vector<std::string> stroke = {"######", "######", "....##", "....##", "....##", "...##.", "...##.", "...##.",
                                             "..##..", "..##..", "..##..", ".##...", ".##...", ".##...", "##....", "##....",
                                             "##...."};
    int8_t score = -1;
    const int32_t d = readDrawn(stroke, score);
    EXPECT_TRUE(d != 1 || score >= DoubtfulDigitScore) << d << " " << int(score);
}

TEST_F(Matching, AnArcOverAStrokeDownToABaseIsATwo)
{
    // The 2 of a light sans face at a 44-pixel stone: two-pixel strokes
    // fill its figures loosely, and the figures of a 9 covered it first. An
    // arc, one stroke from its right side down to the left end of a base
    // across the digit: a 2, no doubt about it (every lone 2 was asked about).
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::string> two = {"..#####...", "#########.", "##....###.", ".......###", "........##", "........##",
                                          "........##", ".......###", "......###.", ".....###..", ".....##...", "....##....",
                                          "...##.....", "..##......", ".##.......", "###.......", "##########"};
    int8_t score = -1;
    EXPECT_EQ(readDrawn(two, score), 2);
    EXPECT_LT(score, DoubtfulDigitScore);
    // Italic serif 2s stood upright at a 60-pixel stone: the end of the
    // arc hangs down at the left, the end of the base turns up at the
    // right, the base is three rows thick, and the neck, stood upright,
    // runs nearly as straight as a stem. The figures of a 2 missed the
    // first by a doubt ("2" read "e"); those of a 1 covered the second
    // better ("240" read "e40").
    const std::vector<std::string> italic[] = {
        {".......#####....", "......########..", "....###########.", "....#......####.", "...#........####",
         "...#........####", ".............###", ".............##.", "............###.", "............###.",
         "...........###..", "...........##...", "..........##....", ".........##.....", "........##......",
         ".......##.......", ".......#........", "......#.........", ".....#..........", "....#...........",
         "...#.........#..", "..############..", ".############...", "#############..."},
        {"....####........", "..########......", ".##########.....", ".###########....", ".############...",
         "###.....#####...", "###......####...", ".#........####..", "..........####..", ".........#####..",
         ".........####...", "..........####..", ".........####...", "........####....", "........###.....",
         "........###.....", ".......####.....", "......####......", ".....####.......", "......###.......",
         ".....###......#.", "....############", "...#############", "...#############", "...#############",
         "....###########."}};
    for (const auto& rows : italic) {
        score = -1;
        EXPECT_EQ(readDrawn(rows, score), 2);
        EXPECT_LT(score, DoubtfulDigitScore);
    }
    // A bold oblique 1 read before the diagram's slant was known: its stem
    // leans two pixels over the middle rows and stands on a heavy foot
    // that reaches out on both sides. It stays a 1.
    const std::vector<std::string> one = {".....###.", "..######.", "..######.", "..######.", ".....###.", "....####.",
                                          "....###..", "....###..", "....###..", "....###..", "....###..", "....###..",
                                          "...####..", "...###...", ".########", "#########", "#########"};
    score = -1;
    EXPECT_EQ(readDrawn(one, score), 1);
}

TEST_F(Matching, TwoArcsOpenAtTheLeftOnTheirBacksAreAThree)
{
    // Light serif 3s at a 44-pixel stone: the lone 3 of a black stone,
    // found only as light strokes and joined from its pieces, whose lower
    // bowl is wider than the figures' (a 3 at 57, asked about), and the 3
    // of a "53" on a white stone, whose top arc took the figures of a 7's
    // bar (a 7 at 67, asked about). Two arcs open at the left, stacked on
    // their backs at the right and meeting at a waist: a 3, no doubt.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::string> threes[] = {
        {"....###...", "..######..", ".#....###.", ".......##.", ".......##.", ".......#..", "......#...",
         ".....##...", "...######.", "......###.", ".......###", "........##", "........##", "........##",
         "........#.", ".......##.", "###...#...", ".####....."},
        {"...###...", ".#######.", "##....##.", "#.....###", ".......#.", "......##.", "......#..", ".....##..",
         "...#####.", ".....####", ".......##", ".......##", "........#", "........#", ".......##", ".......#.",
         "###...#..", ".####...."}};
    for (const auto& rows : threes) {
        int8_t score = -1;
        EXPECT_EQ(readDrawn(rows, score), 3);
        EXPECT_LT(score, DoubtfulLightDigitScore);
    }
    // Not so a heavy 7 whose stroke crosses the middle of both bands (a
    // page one pixel heavier: "170" read "130"), nor a "24" run together
    // on a noisy page, wider than high ("248" read "38").
    const std::vector<std::string> others[] = {
        {"#########", "#########", "#########", "#########", "......###", "......###", ".....####", ".....####",
         "....#####", "....#####", "...######", "...######", "...#####.", "...#####.", "..######.", "..######.",
         "..#####..", "..#####..", "..#####..", "..#####..", "..#####..", "..#####.."},
        {"....#####...........##.", "...#######.........####", "....######.........####", ".....######.......#####",
         "......#####.......#####", ".......####........####", ".......###.........####", "......###.........#####",
         "......###.........#####", "......##.....#....#####", ".............##...#####", "............###########",
         "...#.........##########", "..###.............#####", ".#########........####.", "##########........####.",
         ".########..........###."}};
    for (const auto& rows : others) {
        int8_t score = -1;
        const int32_t d = readDrawn(rows, score);
        EXPECT_TRUE(d != 3 || score >= DoubtfulDigitScore) << d << " " << int(score) << " " << rows.size() << " rows";
    }
}

TEST_F(Matching, AGroupWithoutABaseIsNoTwo)
{
    // The 7 of an italic serif "17" at a 44-pixel stone, read before the
    // diagram's slant was known: a heavy bar and a stroke leaning down to
    // the left, nothing across the bottom. The figures of a 2's arc took
    // the bar ("17" read "12" without a question); a 2 stands on its base.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::string> seven = {
        "...#########.", "..###########", ".############", ".############", "###......###.", ".#......####.",
        ".......####..", ".......###...", "......####...", "......###....", ".....####....", "....####.....",
        "....###......", "...####......", "...###.......", "..####.......", ".####........", ".####........",
        "####.........", ".##.........."};
    int8_t score = -1;
    const int32_t d = readDrawn(seven, score);
    EXPECT_TRUE(d != 2 || score >= DoubtfulDigitScore) << d << " " << int(score);
}

TEST_F(Matching, ABarWithAStemUnderItIsNoOne)
{
    // A bold sans 4 on a white stone whose diagonal the window lost: a
    // stem, a stub of the diagonal, a bar across the digit three quarters
    // down and the stem going on under it. The figures of a 1 took it
    // (the lone 4 read "1" without a question); a 1's foot is its bottom.
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const std::vector<std::string> four = {"...####..", "..#####..", "..#####..", ".######..", "##.####..",
                                           "#...###..", "....###..", "....###..", "....###..", "....###..",
                                           "...#####.", "#########", "...#####.", "....###..", "....###.."};
    int8_t score = -1;
    const int32_t d = readDrawn(four, score);
    EXPECT_TRUE(d != 1 || score >= DoubtfulDigitScore) << d << " " << int(score);
}

TEST_F(Matching, TwoLoopsWithoutHolesAreAnEightAndAStemUnderTheBarIsNoThree)
{
    // Groups as the reader labelled them on drawn stones of the light
    // serif face at the 44-pixel pitch. The white 8 of a lone "8": its
    // loops leak through the diagonal steps of its one-pixel strokes, so
    // it has no hole, and its figures fit it loosely ("8" was a question).
    // The white 5 of a black "50", grown as a light face: its stem runs
    // down the left third from under its bar to near half its height, and
    // the figures of a 3 fit it well ("50" read "30" without a question).
    struct Case {
        std::vector<std::string> rows;
        int32_t sure; // the digit read without a question; -1: any but a sure 3
    };
    const std::vector<Case> cases = {
        {{"...####...", "..#....#..", ".#.....##.", "##......#.", "##......#.", "###....##.", ".###..##..",
          "..#####...", "...####...", "...#####..", "..#..####.", ".#.....##.", "##.....###", "##......##",
          "##......##", ".##.....#.", ".##....##.", "...####..."},
         8},
        {{"..........#.", "....########", "...#########", "...########.", "..########..", "..#####.....",
          ".########...", ".#########..", "..#########.", ".....######.", ".......#####", "........####",
          "........####", "........####", "........####", ".##.....###.", "#####..####.", "######.###..",
          ".#####.#....", "..####......"},
         -1},
    };
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    for (const Case& c : cases) {
        int8_t score = -1;
        const int32_t d = readDrawn(c.rows, score);
        if (c.sure >= 0) {
            EXPECT_EQ(d, c.sure) << c.rows.size() << " rows";
            EXPECT_LT(score, DoubtfulDigitScore) << c.rows.size() << " rows";
        } else {
            EXPECT_TRUE(d != 3 || score >= DoubtfulDigitScore) << d << " " << int(score) << " " << c.rows.size() << " rows";
        }
    }
}
