// Deciding which digit one digit group of a stone window shows.
//
// Method, in stages (DigitMatcher::readGroup runs them in this order):
//  1. Holes: the paper components enclosed by the group's ink, larger than
//     a twentieth of the stone side squared, give its hole class (more
//     than two: rejected).
//  2. Thin strokes: a group one or two pixels wide (or the lone hairline of
//     a stone) is too thin for the features: solid enough it is a 1.
//  3. Margins: nearly empty outer columns are cut away.
//  4. Quick tests: the 3 x 5 zone grid, reduced to levels 0/1/2, against 22
//     fixed zone patterns; two holes near the pattern of an 8; solid narrow
//     bars and nearly symmetric blobs read 1.
//  5. Figures: only a group that none of these settles is compared pixel by
//     pixel with every figure of the digit set, each rendered at exactly
//     the group's width and height by a fixed point sampler (101 samples per
//     arc, four sub-samples each, round half to even, hit counts, no pen;
//     FigureRendering.cpp); digits the shape rules veto are left out. The
//     figure with the lowest score wins; its score travels to Estdig.
//  6. Shape rules (ShapeRules.h): a table of named rules that confirm the
//     figures' digit, put another in its place, or make it a doubt.
// The verdict names the stage and the rules that decided it, for the trace.
//
// Known limits: the comparison box is MaxX - MinX by MaxY - MinY, so the last
// ink column and row of a group are never compared (but in small print); there is no rejection
// threshold on template scores (the best figure always wins, and the score
// says how good it was). Rendering uses doubles in a fixed order of
// operations; only values landing exactly on .5 could depend on the
// evaluation precision, and IEEE doubles give the same cells everywhere.
#pragma once

#include "model/Recotypes.h"
#include "recognize/BezierFigures.h"
#include "recognize/DigitWindow.h"
#include "recognize/ShapeTests.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace quon {

constexpr int32_t MaxRenderedFigures = 30;

// A figure is laid over a group's box whatever its proportions, so a figure
// drawn from condensed print (the strokes taking most of the width, an arc
// squeezed into an upright) also fits the bold or wide digits of another
// numeral. A figure whose variant is at least CondensedFigureVariant is one
// of condensed print: it is compared only with a group whose box is at least
// CondensedFigureAspect times as high as wide, not narrow enough for a 1
// beside the digits of its number (see OneStemStrokes), and with paper
// between two strokes in at least two of its rows (the hooks of a 2 or a
// 3): a 1 on a flag and a foot, or a block flag over a stem, is as tall per
// width as a condensed digit, and the figures of condensed print fitted it
// better than those of a 1.
constexpr int32_t CondensedFigureVariant = 10;
constexpr int32_t CondensedFigureAspect = 3;

// One zone pattern: rows top to bottom, each row left to right.
struct DigitPattern {
    int32_t Digit;
    int8_t Cells[5][3];
};
extern const DigitPattern DigitPatterns[22];
bool isHoleFreePattern(int p);
bool isOneHolePattern(int p);

// The ink features the matcher reads, computed on the group window exactly
// as the stone-window features are (percentages, truncating divisions).
struct GroupFeatures {
    int32_t WindowInkCount = 0; // percent of the window's pixels that are ink
    int32_t MirrorInkX = 0;
    int32_t MirrorInkY = 0;
    Array1<int32_t, 1, DigitWindowSide> ColumnInk{};
    Array1<Array1<int32_t, 1, 5>, 1, 3> ZoneGrid{}; // [column][row]
};

// A figure's score from which on its match is loose: the digit must show
// the structure of its numeral as well (a 1's stem).
constexpr int32_t WeakFigureScore = 40;
// A figure's score up to which it fits closely: no looser than the figures
// of clean print fit their own digit.
constexpr int32_t CloseFigureScore = 0;
// The same for a 1 in a small digit box (height, MaxY - MinY, below
// SmallDigitHeight pixels) or of thin strokes (see ThinDigitStroke100)
// whose best figure leaves this share (percent) of the group's ink
// uncovered: the figures' strokes are about as wide as the
// digit's there, and a thin figure fits inside many digits.
constexpr int32_t UncoveredInkOfLooseOne = 50;
// A group at least three times as tall as wide gets a bonus on the figures
// of a 1. Beside other digits of its number it gets it only where it is
// narrow for a digit of this print: no wider than this many of its own
// strokes (tenths; a bare stem, or one with a short flag), or at most this
// share (tenths) of the widest other digit of its number (the 1 of a
// condensed number with a flag or a foot). The condensed digits of a
// three-digit number are as narrow per height as a 1, and the bonus read
// every one of them as a 1.
constexpr int32_t OneStemStrokes = 17;
constexpr int32_t OneOfItsNumberWidth = 7;
// A small digit is read only when its best figure scores at least this much
// better than the best figure of any other digit.
constexpr int32_t SmallDigitMargin = 10;
// The margin by which the figures of a 1 or of a 7 must win on a flat flag
// over a stem (see flatFlagOneOrSevenIsDoubt).
constexpr int32_t FlatFlagMargin = 10;

// What the number a group belongs to tells the matcher.
struct GroupContext {
    // The group is the only one of its stone (see the thin-stroke stage).
    bool LoneGroup = false;
    // The height (MaxY - MinY) of the tallest digit of the number; 0 when
    // unknown (the group alone counts). Small print is told by it (see
    // SmallDigitHeight).
    int32_t NumberHeight = 0;
    // The width (MaxX - MinX + 1) of the widest other digit group of the
    // number; 0 when the group stands alone. A 1 is told by it from the
    // condensed digits of its number (see OneStemStrokes).
    int32_t WidestOther = 0;
    // The same for the narrowest other digit group (see
    // solidBarWiderThanItsNumbersOne).
    int32_t NarrowestOther = 0;
};

// What the figures made of a group: the winner and how every digit fared.
struct FigureMatch {
    int32_t Digit = -1;
    int8_t Score = 100;
    // The best figure's score per digit (10000: no figure of that digit).
    std::array<int32_t, 10> ByDigit{};
    // Percent of the group's ink that the winning figure left uncovered.
    int32_t UncoveredInk = 0;
    // How much worse than the winner the best figure of any other digit
    // scored.
    int32_t RunnerUpMargin = 10000;
};

// The matcher's reading of one group, and how it came to it.
struct GroupVerdict {
    int32_t Digit = -1; // -1: rejected
    int8_t Score = 100; // zone distance 0..5 or template score; 100 no match
    // How much worse than the winner the best figure of any other digit
    // scored (large when no figures were compared).
    int32_t RunnerUpMargin = 10000;
    // Doubts the number reader weighs beyond the digit: figures of an 8 on
    // a group without its loops; a 1 standing on a bar with a stem under
    // it (a 4 without its diagonal); a 1 that a figure of a 2 covers
    // nearly as well.
    bool EightWithoutHole = false;
    bool OneOverStem = false;
    bool OneOrTwo = false;
    // A group whose figures read a 7 over a bottom inked across the group
    // (a 3 whose bowls open at the left; see sevenWithWideBottomIsDoubt).
    bool SevenOnClosedBottom = false;
    // The group's shape rules a 1 out: solid ink wider than its number's 1,
    // a bar across its top or a wide group without a 1's stem where the
    // figures of another digit fit it closely (a block-flagged 1 takes a
    // figure of a 7 only loosely), or the 1 the figures read stands on a 2's
    // base, or, fitting them only loosely, over a 4's bar and stem.
    bool NoOne = false;
    // A 6 over ink filled across where an 8's upper loop would be.
    bool FilledLoop = false;

    // For the trace. The stage that decided (a literal, see readGroup), what
    // the figures alone read when they were compared, the vetoes, and the
    // shape rules that changed the reading, in the order they did.
    const char* Stage = "";
    int32_t FiguresDigit = -1;
    int8_t FiguresScore = 100;
    // The vetoes that held, a bit per entry of FigureVetoRules.
    uint8_t Vetoes = 0;
    static constexpr int32_t MaxRules = 8;
    std::array<const char*, MaxRules> Rules{};
    int32_t RuleCount = 0;
    // A rule returned the digit: no rule after it runs.
    bool Final = false;
    void rule(const char* name)
    {
        if (RuleCount < MaxRules)
            Rules[static_cast<size_t>(RuleCount++)] = name;
    }
};

// Digits a group's shape rules out before its figures are compared (see
// the vetoes of ShapeRules.h).
struct FigureVetoes {
    bool NotOne = false;      // a bar across the top: no 1, and without a hole no digit with one
    bool NoOneFigure = false; // a wide group without a 1's stem: no 1
    bool NotThree = false;
    bool NotFive = false;
    // The bar is a flat flag over an upright stem at its right end: the
    // figures of a 1 stay in (see topBarIsNoOne).
    bool FlatFlagOne = false;
    // The figures of `digit` are left out of the comparison of a group of
    // this hole class.
    bool strikes(int32_t digit, int32_t holeClass) const;
};

// Whether a digit has the holes of a hole class: 1 no hole (1, 2, 3, 5,
// 7), 2 one hole (0, 4, 6, 9); any digit for another class.
bool digitInHoleClass(int32_t digit, int32_t holeClass);
// A score as the signed byte a point keeps (Estdig), at most 100.
inline int8_t scoreByte(int32_t score) { return static_cast<int8_t>(std::clamp(score, -128, 100)); }

struct GroupFacts;

class DigitMatcher {
  public:
    // The segmentation the groups are read from; both must outlive the calls.
    DigitMatcher(const DigitLabelTable& labels, const PaperComponentTable& paper);
    // The figures last rendered point into the matcher's own store.
    DigitMatcher(const DigitMatcher&) = delete;
    DigitMatcher& operator=(const DigitMatcher&) = delete;

    // Reads one group: size (w, h) = (MaxX - MinX, MaxY - MinY), origin
    // (MinX, MinY) in window coordinates. The verdict's digit is -1 for a
    // rejected group (too many holes, an eight that is none, a box off the
    // window, nothing to compare with).
    GroupVerdict readGroup(IntSize size, IntPoint origin, const GroupContext& context = {});
    // The same, the digit returned and its score in `score`.
    int32_t RecoDigitGroups(IntSize size, IntPoint origin, int8_t& score, const GroupContext& context = {});

    // The template comparison alone; holeClass N is 1 for no hole, 2 for one
    // hole, 0 for unknown (no hole penalty).
    int32_t RecDigit(IntSize size, IntPoint origin, int8_t& score, int32_t holeClass);

    // Renders the first 30 figures of DigitPacket at (w, h) into the
    // template table; samples outside 1..w x 1..h are dropped. A size
    // rendered before is taken from the matcher's store while the figures
    // are as they were then (a page asks for the same few sizes hundreds
    // of times).
    void RenderDigitTemplates(int32_t w, int32_t h);
    // Hit count of figure i (1-based) at cell (x, y) of the last rendering.
    uint16_t DigitTemplate(int32_t i, int32_t x, int32_t y) const;
    int32_t renderedFigures() const { return figures_; }

    // The features of the group window of the last readGroup call.
    const GroupFeatures& features() const { return features_; }

  private:
    // The box being read: w + 1 by h + 1 pixels at (x0, y0).
    struct Box {
        int32_t w, h, x0, y0;
    };
    // The zone grid's levels and the pattern nearest to them.
    struct ZoneMatch {
        int8_t levels[3][5];
        int32_t best = 5;
        int32_t ties = 1;
        int32_t pattern = -1;
    };
    int32_t groupCell(int32_t x, int32_t y) const; // the group window, [x][y] 1-based
    void computeFeatures(int32_t w, int32_t h);
    // The stages of readGroup; each returns true when it decided the verdict.
    std::vector<int32_t> listHoles(const Box& b);
    bool readThinStroke(const Box& b, int32_t holes, bool lone, GroupVerdict& v) const;
    void cutMargins(Box& b);
    ZoneMatch matchZones() const;
    bool readZonePattern(const GroupFacts& f, const ZoneMatch& z, const FigureVetoes& vetoes, GroupVerdict& v) const;
    void readTwoHoles(const Box& b, const ZoneMatch& z, const std::vector<int32_t>& listed, GroupVerdict& v) const;
    bool readSolidBar(const GroupFacts& f, const FigureVetoes& vetoes, GroupVerdict& v) const;
    // The figures compared with the box, leaving out those vetoed.
    FigureMatch compareFigures(IntSize size, IntPoint origin, int32_t holeClass, const FigureVetoes& vetoes,
                               int32_t widestOther);
    // Whether the box of the last compareFigures (w by h cells of boxClass_)
    // is narrow enough for a 1's bonus (see OneStemStrokes).
    bool narrowForOne(int32_t w, int32_t h, int32_t widestOther) const;
    // The rows of the compared box (boxClass_) whose ink is two strokes or more.
    int32_t rowsOfTwoStrokes(int32_t w, int32_t h) const;

    const DigitLabelTable& labels_;
    const PaperComponentTable& paper_;
    ShapeTests shapes_;
    std::vector<int16_t> group_; // (DigitWindowSide + 1)^2, column first
    GroupFeatures features_;
    // The figures of the last rendering, at tw_ x th_, figure after figure.
    std::span<const uint16_t> templates_;
    // Every size rendered so far, by (w << 32 | h), and what they were
    // drawn from: the figure count, then per figure its curve count and
    // per curve its arc count and points (all that rendering reads).
    std::unordered_map<uint64_t, std::vector<uint16_t>> rendered_;
    std::vector<int32_t> renderedFrom_;
    std::vector<int32_t> drawnFrom_;
    size_t renderedCells_ = 0;
    int32_t figures_ = 0;
    // The classes of the box the figures are compared with, column first.
    std::vector<int8_t> boxClass_;
    int32_t tw_ = 0;
    int32_t th_ = 0;
};

// Renders one figure at (w, h) into `cells` (w x h, column first, cleared
// first). Shared by the matcher and the template editor's preview. The
// reader renders with thickness 1; the preview may ask for a thicker stroke:
// each sample then gives 2d x 2d sub-samples at offsets 0, -d/4, +d/4, -d/2,
// ... and the pull towards the centre grows by d.
void renderFigure(const TBezFigure& figure, int32_t w, int32_t h, uint16_t* cells, int32_t thickness = 1);

// Distance of a 3 x 5 level grid ([column][row]) to pattern p.
int32_t patternDistance(const int8_t levels[3][5], int p);

} // namespace quon
