// The questions the shape rules ask of a digit group's ink.
//
// Method: each test looks at the labelled pixels of one box of the stone
// window (w + 1 by h + 1 pixels at x0, y0, where w and h are MaxX - MinX and
// MaxY - MinY as the matcher compares them) and answers one plain question
// of its strokes: is there a stem through the middle half, a bar across the
// top, a foot under the stem, a row bare of ink at the left, a hole low in
// the group. The bands and fractions are of the box's own height and width,
// so the same test holds for any size of print; a few tests bridge a
// one-pixel gap in a digit that is not small print (a flaw of the print,
// not paper between strokes). The tests decide nothing themselves: the
// rules of ShapeRules combine them into confirmations, vetoes and doubts.
//
// Known limits: a test sees the box it is given and nothing else, so a
// stroke of a neighbouring digit that the box takes in counts as the
// group's own (some tests count only pieces holding a tenth of the box's
// ink for that reason); below about 5 x 8 pixels most tests answer "no".
// Coordinates inside a box run from 0 to w and 0 to h unless a test says
// otherwise.
#pragma once

#include "recognize/DigitWindow.h"

#include <array>
#include <cstdint>
#include <vector>

namespace quon {

class ShapeTests {
  public:
    // The segmentation the tests read; both must outlive the tests.
    ShapeTests(const DigitLabelTable& labels, const PaperComponentTable& paper) : labels_(labels), paper_(paper) {}

    // ---- Rows and pieces -----------------------------------------------------

    // Row y of the box at (x0, y0) has ink in its columns xFirst to xLast.
    bool inkInRow(int32_t xFirst, int32_t xLast, int32_t y, int32_t x0, int32_t y0) const;
    // Some row from yFirst to yLast of the box at (x0, y0) has no ink in
    // its columns xFirst to xLast.
    bool someRowBare(int32_t xFirst, int32_t xLast, int32_t yFirst, int32_t yLast, int32_t x0, int32_t y0) const;
    // Every row from yFirst to yLast holds one run of ink across at least
    // three fifths of the group's w + 1 columns.
    bool solidAcross(int32_t w, int32_t yFirst, int32_t yLast, int32_t x0, int32_t y0) const;
    // The first and last columns (lo, hi: 0 to w) of the box at x0 that
    // are ink in page row y; false for a row without ink.
    bool inkExtent(int32_t w, int32_t x0, int32_t y, int32_t& lo, int32_t& hi) const;
    // The runs of ink in columns x0..x0 + w of page row y.
    int32_t runsInRow(int32_t w, int32_t x0, int32_t y) const;
    // The strokes of the compared box (w + 1 by h + 1 pixels at x0, y0)
    // are at most ThinDigitStroke100 wide.
    bool thinStrokes(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // Sizeable pieces of ink in the box stand a band of rows apart.
    bool splitAcross(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // The box holds two sizeable pieces of ink that meet corner to corner.
    bool inPieces(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // A row of the box from half its height to three quarters holds two
    // strokes.
    bool twoStrokesLow(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // A row of the box from a quarter of its height to three quarters has
    // no ink in the middle third of the columns, and no column is inked
    // through all those rows.
    bool bareMiddle(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // Column x (1-based) of the box is the end of a bar (see the margin cut).
    bool barEnd(int32_t x, int32_t h, int32_t x0, int32_t y0) const;

    // ---- Stems, bars, feet and bases -----------------------------------------

    // The box's top row is a bar across three quarters of it over a middle
    // row at most half inked (the bar of a 7, 5 or flat-topped 3).
    bool topBarOverNarrowMiddle(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // The compared box holds a stem through its middle half, upright or
    // slanted, as every 1 does.
    bool straightStem(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // The group's lower two thirds are one straight stem at its right edge.
    bool stemAtRightEdge(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // The group's lower two thirds, over a foot, are one upright stroke in
    // its right two thirds, however wide the group.
    bool uprightStemAtRight(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // The group's middle rows hold nothing but a thin stem.
    bool thinStemOnly(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // The group's middle rows hold one upright stroke.
    bool uprightStem(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // The row of a bar across the group from half its height down under
    // which one narrow stem goes on (right of the left third, if asked);
    // -1 if none.
    int32_t barOverStem(int32_t w, int32_t h, int32_t x0, int32_t y0, bool rightOfThird) const;
    // One hole stands over such a bar: the parts of a 4.
    bool fourOnBar(int32_t w, int32_t h, int32_t x0, int32_t y0, const std::vector<int32_t>& listed) const;
    // An arc over one stroke that runs down to the left onto a base
    // across the group: the parts of a 2.
    bool twoOnBase(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // A thin stem stands on a foot that spans the bottom on both sides.
    bool footUnderStem(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // The box holds a bar across its top and under it one stroke that runs
    // down from the bar's right end to the left half and never back.
    bool sevenStroke(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // A flat foot across the bottom under a stem straight down the middle
    // half (the foot may be the last row alone with `oneRowFoot`); the box
    // is 1-based, w by h.
    bool serifOne(int32_t w, int32_t h, int32_t x0, int32_t y0, bool oneRowFoot) const;
    // The right edge of the group's middle rows bends in and out again.
    bool bentRightEdge(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // The left third of the box holds ink in every row from three tenths
    // of the height to half.
    bool leftSideUnderBar(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // The wider of the two bottom rows reaches out on one side of the
    // stroke over it only (the lower arc of a 3, not a 1's foot).
    bool footToOneSide(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // Every column but one at most has ink in the group's two bottom rows.
    bool baseBar(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // Some row of the lowest fifth is inked across half the width: a 2's
    // base.
    bool baseHalf(int32_t w, int32_t h, int32_t x0, int32_t y0) const;

    // ---- Arcs, bowls, loops and holes ----------------------------------------

    // The left edge is inked all down the band under the top (a 5's stem,
    // the side of a 6, 8, 9 or 0), or through most of it with the left
    // third inked all down the lower part (an 8's lower loop): where a 3
    // is open.
    bool stemDownLeftUnderTop(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // A row of the upper part and a row of the lower part both have no ink
    // in the right third, where a 3 has the backs of its arcs. The third
    // is of w + 1 columns in small print (see SmallDigitHeight; the taller
    // of h and `numberHeight` tells it).
    bool backsBare(int32_t w, int32_t h, int32_t x0, int32_t y0, int32_t numberHeight) const;
    // Most rows from three fifths of the height to three quarters have no
    // ink in that right third, where a 3's lower arc has its back.
    bool lowerBackBare(int32_t w, int32_t h, int32_t x0, int32_t y0, int32_t numberHeight) const;
    // No ink in the left third from three tenths of the height to nearly
    // half (where a 5 has its stem), or the right third inked all down from
    // a quarter of the height to over a third (where a 5 is open between
    // its bar and its bowl).
    bool noFiveStem(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // Both ends of the box's stroke curl away to the same side, the bottom
    // to that side only (the half of a 0).
    bool bracket(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // Two rows of the upper third hold two strokes with paper between.
    bool openTop(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // The bottom quarter of the compared box is a stroke right of its middle
    // (the tail of a 9).
    bool tailAtRight(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // Some row under the group's top has no ink in its left half, where a
    // 9 has the side of its bowl and a 2's arc nothing.
    bool openUpperLeft(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // Some row under the group's top has no ink in its right third, where
    // an 8's upper loop closes.
    bool openUpperRight(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // Some row of the group's lower part has no ink in its left third,
    // under a 9's bowl or a 5's stem.
    bool openLowerLeft(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // The top rows start well right of the left edge under them: a stroke
    // curving in toward the top, not a corner.
    bool roundTopLeft(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // Two arcs open at the left stacked on their backs at the right, with
    // a waist between them and the ends of both arcs at the left: a 3.
    bool threeArcs(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // Two loops stacked at a waist, each with both its sides and paper
    // inside, closed over the top and under the bottom: an 8.
    bool eightLoops(int32_t w, int32_t h, int32_t x0, int32_t y0) const;
    // The holes: `listed` are the paper components of the group in order
    // of appearance (the first is the paper around the digit), h and y0 the
    // group's height and top. One hole, in the lower part of the group, as
    // a 6's bowl.
    bool lowerHole(int32_t h, int32_t y0, const std::vector<int32_t>& listed) const;
    // One hole, its top below the upper two fifths of the group.
    bool lowHole(int32_t h, int32_t y0, const std::vector<int32_t>& listed) const;
    // One hole, in the upper part of the group, as a 9's bowl.
    bool upperHole(int32_t h, int32_t y0, const std::vector<int32_t>& listed) const;
    // The box of paper component n (a hole of `listed`).
    const ComponentBox& paper(int32_t n) const { return paper_[n]; }

  private:
    // How much of a box's ink each piece of the digit holds: a piece with
    // under a tenth of it (a dot of a scan beside a stroke) is no stroke.
    struct PieceShares {
        std::array<int32_t, 100> share{};
        int32_t total = 0;
        bool sizeable(int32_t L) const { return L / 100 == 2 && share[static_cast<size_t>(L % 100)] * 10 >= total; }
    };
    PieceShares pieceShares(int32_t cols, int32_t rows, int32_t x0, int32_t y0) const;
    // The right third's first column (see backsBare).
    int32_t backsThird(int32_t w, int32_t h, int32_t numberHeight) const;

    const DigitLabelTable& labels_;
    const PaperComponentTable& paper_;
};

} // namespace quon
