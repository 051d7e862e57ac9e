// The shape rules, each with its reason, and their tables in the order they
// run (ShapeRules.h gives the method and the known failure modes).
#include "recognize/ShapeRules.h"

#include <algorithm>

namespace quon {

namespace {

// The verdict made a doubt: the user is asked rather than given a guess.
bool doubt(GroupVerdict& v)
{
    v.Score = 100;
    return true;
}

// The verdict made `digit`, as sure as its best figure but never weaker
// than a sure match: the structure the rule found vouches for it.
bool confirm(const GroupFacts& f, GroupVerdict& v, int32_t digit)
{
    v.Digit = digit;
    v.Score = scoreByte(std::min(f.by(digit), WeakFigureScore - 1));
    return true;
}

// The size below which most shape tests answer no.
bool sizeable(const GroupFacts& f) { return f.w >= 4 && f.h >= 8; }

// ---- Vetoes: before the figures ----------------------------------------------------

// A bar of ink across the group's top row, over a stroke that takes at
// most half of the middle row, is the bar of a 7 (or a 5, a flat-topped
// 3): a 1 starts with the point of its stem or the tip of its flag, and
// even the flag of a bold one leaves a quarter of the top row bare; a 1
// that is a plain stem is as wide at the top as in the middle. Narrow
// condensed 7s read as 1 by every later rule, so a group with such a bar
// is never one; without a hole only a 7, 5, 3 or 2 is left (a digit with a
// hole wins there only by a thin stem's few pixels: a condensed 7 read 0).
// Unless the stroke under the bar is an upright stem at its right end: the
// 1 of a geometric face has a flat flag over its stem, which is a
// condensed 7 as well. The bar still keeps the solid-bar and zone rules
// from taking it for a 1, but the figures of a 1 stay in, and the figures
// must then tell the two apart (see flatFlagOneOrSevenIsDoubt).
bool topBarIsNoOne(const GroupFacts& f) { return f.shapes.topBarOverNarrowMiddle(f.boxW, f.h, f.boxX0, f.y0); }
bool flatFlagOverStem(const GroupFacts& f) { return f.shapes.stemAtRightEdge(f.boxW, f.h, f.boxX0, f.y0); }

// A 1 is a stem with its flag and foot; the stem stands in the middle third
// of a box wider than half its height, and under its flag and over its
// foot each row holds the stem alone. A group more than half as wide as
// high with a row of its middle half bare in the middle third, or with two
// strokes in a lower row, is no 1 (the heavy strokes of a wide 3 leave
// every figure much ink to miss, the thin one of a 1 least; the arc of a 2
// on a noisy page left the figure of a 1 a close winner).
bool wideWithoutStemIsNoOne(const GroupFacts& f)
{
    return (f.w + 1) * 2 > f.h + 1 &&
           (f.shapes.twoStrokesLow(f.w, f.h, f.x0, f.y0) || f.shapes.bareMiddle(f.w, f.h, f.x0, f.y0));
}

// A stroke down the left edge all through the band under the top is the
// stem of a 5 or the side of a 6, 8, 9 or 0: a 3 is open at the left
// there. So is a 3 under its middle, where an 8 whose hairline broke at
// the top (its loops open, the figures taking it for a 3) has the side of
// its lower loop.
bool leftStemIsNoThree(const GroupFacts& f)
{
    return sizeable(f) && f.shapes.stemDownLeftUnderTop(f.w, f.h, f.x0, f.y0);
}

// Under the top a 5 has its stem at the left, however thin (a serif 5's is
// a hairline); with no ink in the left third there, the group is no 5 (a
// 7's stroke runs down the right half). Nor is a group inked at the right
// between bar and bowl, where a 5 is open and an 8 whose broken hairlines
// opened its loops has the side of its upper loop.
bool openLeftIsNoFive(const GroupFacts& f) { return f.shapes.noFiveStem(f.w, f.h, f.x0, f.y0); }

// ---- After the figures: the first that applies decides ----------------------------

// A bar across the top and under it one stroke from the bar's right end
// down to the left half is a 7, whatever its stroke's curve: a condensed 7
// whose stroke falls straight down for its lower half is covered by the
// figures of a 3 better than by those of a 7, and a 3's lower arc comes
// back to the right.
bool barWithStrokeDownLeftIsSeven(const GroupFacts& f, GroupVerdict& v)
{
    if (!((v.Digit == 3 || v.Digit == 7) && f.holes == 1 && f.shapes.sevenStroke(f.w, f.h, f.x0, f.y0) &&
          !f.shapes.footUnderStem(f.w, f.h, f.x0, f.y0)))
        return false;
    confirm(f, v, 7);
    v.Final = true;
    return true;
}

// A foot across the bottom under a straight stem is a serif 1 whose flag
// or foot the figures missed: a 2, 3 or 7 has no stem. Read as a 7 (a 7
// has no foot, its flag took the figures of the bar) it is the 1; as a 2
// or 3 (whose base or arc ends may look like a foot) a doubt.
bool footUnderStemIsSerifOne(const GroupFacts& f, GroupVerdict& v)
{
    if (!((v.Digit == 2 || v.Digit == 3 || v.Digit == 7) && f.shapes.serifOne(f.w, f.h, f.x0, f.y0, v.Digit == 7)))
        return false;
    if (v.Digit != 7)
        return doubt(v);
    v.Digit = 1;
    v.Final = true;
    return true;
}

// Under its bar a 7 is open at the left: its stroke leaves the bar at the
// right end and reaches the left only near the bottom. Ink in the left
// third all down from three tenths of the height to half is the side of a
// bowl (a 9 whose loop a broken hairline opened at the top): a doubt.
bool sevenWithSideUnderBarIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    return v.Digit == 7 && sizeable(f) && f.shapes.leftSideUnderBar(f.w, f.h, f.x0, f.y0) && doubt(v);
}

// A 7's stroke runs down from the end of its bar aslant; a wide upright
// stem under a bar is a 1 whose flag reaches far (a sans 1, or a bold
// serif 1 whose foot a cut or the print took): a doubt.
bool sevenWithUprightStemIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    return v.Digit == 7 && f.shapes.uprightStem(f.w, f.h, f.x0, f.y0) && doubt(v);
}

// A 7 ends in the tip of its stroke; a foot spanning the bottom on both
// sides of a thin stem is a 1's (a sans 1 whose flag, stood upright from a
// slant, reaches as far as a bar). With its stem straight it is the 1 its
// own figure makes it; otherwise a doubt.
bool sevenOnFootIsOne(const GroupFacts& f, GroupVerdict& v)
{
    if (!(v.Digit == 7 && f.shapes.footUnderStem(f.w, f.h, f.x0, f.y0)))
        return false;
    if (!(f.shapes.straightStem(f.w, f.h, f.x0, f.y0) && f.by(1) < 100))
        return doubt(v);
    v.Digit = 1;
    v.Score = scoreByte(f.by(1));
    return true;
}

// A 7 ends at the bottom in the tip of its stroke; a bottom inked across
// four fifths of the group or more is the lower arc of a 3 whose bowl
// closes only in a hook (a narrow italic 3): a doubt, where no rule before
// made the 7 another digit, which a reading again may not settle as a 1
// (without its loose pixels the 3 keeps its back alone).
bool sevenWithWideBottomIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    if (!(v.Digit == 7 && sizeable(f)))
        return false;
    int32_t widest = 0;
    for (int32_t y = f.y0 + f.h - 1; y <= f.y0 + f.h; ++y) {
        int32_t lo = 0;
        int32_t hi = 0;
        if (f.shapes.inkExtent(f.w, f.x0, y, lo, hi))
            widest = std::max(widest, hi - lo + 1);
    }
    if (widest * 5 < (f.w + 1) * 4)
        return false;
    // Over the bottom a 3's arc holds ink at both sides (its hook and its
    // bowl), a 1's foot its stem alone: only the 3 stays a question.
    v.SevenOnClosedBottom = f.shapes.runsInRow(f.w, f.x0, f.y0 + f.h - std::max(2, f.h / 6)) >= 2;
    return doubt(v);
}

// A closed triangle over a bar across the whole group and a stem alone
// under it is a 4 whatever its figures make of it: the diagonal of a
// slanted 4, stood upright, bends away from theirs, and the hairline
// diagonal of a light serif 4 leaves them much to miss (the figures of a 6
// may miss less). A 6 has its hole in its bowl, nothing under it but the
// bowl's own bottom.
bool holeOverBarIsFour(const GroupFacts& f, GroupVerdict& v)
{
    return ((v.Digit == 4 && f.by(4) < 100) || v.Digit == 6) && f.holes == 2 &&
           f.shapes.fourOnBar(f.w, f.h, f.x0, f.y0, f.listed) && confirm(f, v, 4);
}

// An arc, one stroke from its right side down to the left end of a base
// across the group: a 2, however loosely a light face fills its figures,
// and though the figures of a 1 cover it better (an italic 2 stood
// upright, its neck as straight as a stem).
bool arcDownToBaseIsTwo(const GroupFacts& f, GroupVerdict& v)
{
    return (v.Digit == 2 || (v.Digit == 1 && f.by(2) - f.by(1) < SmallDigitMargin)) && f.holes == 1 && f.by(2) < 100 &&
           f.shapes.twoOnBase(f.w, f.h, f.x0, f.y0) && confirm(f, v, 2);
}

// Built so, but with the figures of a 2 well behind those of a 1 (a light
// 2 grown thick, its arc filled in), the group is still no 1, whose stem
// does not run aslant to the left end of a base but stands on the middle
// of its foot: a doubt.
bool oneRunningDownToBaseIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    if (!(v.Digit == 1 && f.holes == 1 && f.shapes.twoOnBase(f.w, f.h, f.x0, f.y0) &&
          !f.shapes.footUnderStem(f.w, f.h, f.x0, f.y0)))
        return false;
    v.NoOne = true;
    return doubt(v);
}

// A 2 stands on its base; with no row of its lowest fifth inked across half
// its width, the group is a 7 whose heavy bar the figures of a 2's arc
// cover (a slanted one read before the diagram's slant was known): a doubt.
bool twoWithoutBaseIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    return v.Digit == 2 && !f.shapes.baseHalf(f.w, f.h, f.x0, f.y0) && doubt(v);
}

// A 3 has the backs of both its arcs in its right third, and is one stroke
// from top to bottom. Without the backs (a row of the upper and of the
// lower part bare there, or most of the lower band), with a row across the
// group bare of ink (the bar of a 5 whose stem the print lost, over its
// bowl), with only a thin stem down its middle rows (the 1 of a number
// whose foot a cut between touching digits parted), with an upright stem
// there (a 1 whose flag and thin foot the figures took for arcs' ends), with
// one upright stroke down its right side under the top (a condensed 7 whose
// stem falls straight from its bar, which no figure of a 7 fits), or
// with ink in its left third all down from a fifth of its height to near
// half (where a 5 has its stem: a white 5 grown as a light face, whose
// bar's end the ink ate), it is a doubt.
bool threeWithoutBacksIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    if (v.Digit != 3)
        return false;
    const ShapeTests& s = f.shapes;
    const bool big = sizeable(f);
    return ((big && s.backsBare(f.w, f.h, f.x0, f.y0, f.numberHeight)) ||
            (big && s.lowerBackBare(f.w, f.h, f.x0, f.y0, f.numberHeight)) ||
            (big && s.someRowBare(0, f.w, 1, f.h - 1, f.x0, f.y0)) || s.thinStemOnly(f.w, f.h, f.x0, f.y0) ||
            s.uprightStem(f.w, f.h, f.x0, f.y0) || s.uprightStemAtRight(f.w, f.h, f.x0, f.y0) ||
            !s.someRowBare(0, std::max(1, (f.w + 1) / 3) - 1, f.h * 20 / 100, f.h * 45 / 100, f.x0, f.y0)) &&
           doubt(v);
}

// Two arcs open at the left, stacked on their backs at the right and
// meeting at a waist, are a 3 however loosely its figures fit (a light
// serif 3's lower bowl is wider than theirs, and its top arc may take the
// figures of a 7's bar).
bool twoArcsAtWaistAreThree(const GroupFacts& f, GroupVerdict& v)
{
    return (v.Digit == 3 || v.Digit == 7) && f.holes == 1 && f.h >= SmallDigitHeight && f.by(3) < 100 &&
           f.shapes.threeArcs(f.w, f.h, f.x0, f.y0) && confirm(f, v, 3);
}

// Two loops stacked at a waist, each with both its sides and paper inside,
// closed over the top and under the bottom: an 8 whose holes the labelling
// lost (the one-pixel top and bottom of a light face at a small pitch, a
// loop leaking through a diagonal gap to the paper around the digit), both
// or one of them, however loosely its figures fit. With one hole left it
// is no 6 (whose hook leaves the rows over its bowl bare right of the
// middle) nor a 9.
bool twoLoopsAtWaistAreEight(const GroupFacts& f, GroupVerdict& v)
{
    return (f.holes == 1 || f.holes == 2) && f.h >= SmallDigitHeight && f.by(8) < 100 &&
           f.shapes.eightLoops(f.w, f.h, f.x0, f.y0) && confirm(f, v, 8);
}

// An 8 is two closed loops. Heavy ink may fill them, but then the right
// side of the upper loop is there; a group without a hole that is open at
// the right under its top is a 6 or a 5 whose bowl the print left open: a
// doubt, which the reader may settle by reading the stone again.
bool eightOpenAtUpperRightIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    if (!(v.Digit == 8 && f.holes == 1 && f.shapes.openUpperRight(f.w, f.h, f.x0, f.y0)))
        return false;
    v.EightWithoutHole = true;
    return doubt(v);
}

// The same with one hole low in the group: the bowl of a 6 whose hook the
// figures of an 8 cover (a typewriter 6 printed large), where an 8 would
// close its upper loop at the right.
bool eightWithLowHoleOpenAtRightIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    if (!(v.Digit == 8 && f.holes == 2 && f.shapes.lowerHole(f.h, f.y0, f.listed) &&
          f.shapes.openUpperRight(f.w, f.h, f.x0, f.y0)))
        return false;
    v.EightWithoutHole = true;
    return doubt(v);
}

// A 9 whose bowl the ink filled still has the bowl's left side under its
// top; a group without a hole that has nothing left of its middle there is
// the arc of a 2 (a light one, whose neck the figures of a 9 cover).
// Standing on a base across its whole width, as a 9's tail never does, it
// is a 2, as sure as its own best figure; otherwise a doubt.
bool nineOpenAtUpperLeftIsTwo(const GroupFacts& f, GroupVerdict& v)
{
    if (!(v.Digit == 9 && f.holes == 1 && f.shapes.openUpperLeft(f.w, f.h, f.x0, f.y0)))
        return false;
    if (!(f.shapes.baseBar(f.w, f.h, f.x0, f.y0) && f.by(2) < 100))
        return doubt(v);
    v.Digit = 2;
    v.Score = scoreByte(f.shapes.twoOnBase(f.w, f.h, f.x0, f.y0) ? std::min(f.by(2), WeakFigureScore - 1) : f.by(2));
    return true;
}

// The right side of a 9's bowl runs on down into its tail; a group without
// a hole that is open at the right under its top is a 5 whose bowl the
// print cut short (its bar and stem took the figures of the bowl): a doubt.
bool nineOpenAtUpperRightIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    return v.Digit == 9 && f.holes == 1 && f.shapes.openUpperRight(f.w, f.h, f.x0, f.y0) && doubt(v);
}

// A 6's bowl is closed at the left from its hook down to its bottom; a
// group without a hole whose left third is bare in a row of its lower part
// is a 5, its stem ended above and its bowl open there over the ball of its
// terminal, which the figures of a 6 took for a bowl's side: a doubt.
bool sixOpenAtLowerLeftIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    return v.Digit == 6 && f.holes == 1 && sizeable(f) && f.shapes.openLowerLeft(f.w, f.h, f.x0, f.y0) && doubt(v);
}

// Over its bowl a 6 has the stroke that runs up into its hook, with the
// right of the group open: ink across most of the group's width in every
// row from a quarter of its height to two fifths is the upper loop of an 8
// whose counter the ink filled (a condensed 8 printed white on black): a
// doubt.
bool sixWithFilledTopIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    if (!(v.Digit == 6 && sizeable(f) && f.shapes.solidAcross(f.w, f.h / 4, f.h * 2 / 5, f.x0, f.y0)))
        return false;
    v.FilledLoop = true;
    return doubt(v);
}

// A 6's hole is its bowl, the lower part of the digit: a hole whose middle
// stands higher is the closed triangle of a 4 over its bar, which the
// figures took for a bowl. With the bar across the group and a stem alone
// under it, it is that 4 (a slanted 4 stood upright, its diagonal bent away
// from the 4's figures); otherwise a doubt.
bool sixWithHighHoleIsFour(const GroupFacts& f, GroupVerdict& v)
{
    if (!(v.Digit == 6 && f.holes == 2 && !f.shapes.lowerHole(f.h, f.y0, f.listed)))
        return false;
    if (f.by(4) < 100 && f.shapes.fourOnBar(f.w, f.h, f.x0, f.y0, f.listed))
        return confirm(f, v, 4);
    return doubt(v);
}

// A 5 has no hole, and its stem falls straight from the left end of its
// bar. A hole low in the group under a top that rounds in at the left is
// the bowl of a 6 whose hook ends in a drop at the right, where the figures
// of a 5 see its bar. It is the 6 where it shows its hook open at the
// right over the bowl, as sure as the 6's own figures; otherwise a doubt.
bool fiveWithLowHoleUnderRoundTopIsSix(const GroupFacts& f, GroupVerdict& v)
{
    if (!(v.Digit == 5 && f.holes == 2 && f.shapes.lowerHole(f.h, f.y0, f.listed) &&
          f.shapes.roundTopLeft(f.w, f.h, f.x0, f.y0)))
        return false;
    if (!(f.shapes.openUpperRight(f.w, f.h, f.x0, f.y0) && f.by(6) < 100))
        return doubt(v);
    v.Digit = 6;
    v.Score = scoreByte(f.by(6));
    return true;
}

// A 0 is one loop from top to bottom; a hole in the lower part only is the
// bowl of a 6 whose hook the figures took for the upper half of the loop
// (a ball at its end). It is the 6 where it shows one: open at the right
// between its hook and its bowl, where a 0 has its side (the 0's score
// stands). Otherwise a doubt.
bool zeroWithLowHoleIsSix(const GroupFacts& f, GroupVerdict& v)
{
    if (!(v.Digit == 0 && f.shapes.lowHole(f.h, f.y0, f.listed)))
        return false;
    if (!f.shapes.openUpperRight(f.w, f.h, f.x0, f.y0))
        return doubt(v);
    v.Digit = 6;
    v.Final = true;
    return true;
}

// So is a short hole whose middle stands in the upper two fifths: the bowl
// of a condensed 9, whose tail the figures of a 0 cover. It is the 9 where
// it shows one: open at the left under its bowl, where a 0 has its side
// (the 0's figures are then no rival of the 9's). Otherwise a doubt.
bool zeroWithHighHoleIsNine(const GroupFacts& f, GroupVerdict& v)
{
    if (!(v.Digit == 0 && f.shapes.upperHole(f.h, f.y0, f.listed)))
        return false;
    if (!f.shapes.openLowerLeft(f.w, f.h, f.x0, f.y0))
        return doubt(v);
    v.RunnerUpMargin = 10000;
    for (int32_t dgt = 1; dgt <= 8; ++dgt)
        v.RunnerUpMargin = std::min(v.RunnerUpMargin, f.by(dgt) - f.by(9));
    v.Digit = 9;
    v.Final = true;
    return true;
}

// A 0 has both its sides down into its bottom quarter; one stroke there
// that starts right of the middle is the tail of a 9 under its bowl (a
// light 9 whose hairline top broke has no hole left to tell it by): a doubt.
bool zeroWithTailAtRightIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    return v.Digit == 0 && f.shapes.tailAtRight(f.w, f.h, f.x0, f.y0) && doubt(v);
}

// A 1's foot is its bottom; a bar across the group with a stem going on
// under it is a 4's (a 4 whose diagonal the print, heavy ink or a cut
// lost), wherever the stem stands: a doubt, which the reader keeps through
// its cuts and second readings (they read the stem alone as a 1).
bool oneOverBarAndStemIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    if (!(v.Digit == 1 && f.shapes.barOverStem(f.w, f.h, f.x0, f.y0, false) >= 0))
        return false;
    v.OneOverStem = true;
    // Where the figures of a 1 fit it only loosely, the bar is the 4's, not
    // a speck of the print beside a 1.
    v.NoOne = v.Score >= WeakFigureScore;
    return doubt(v);
}

// The stem of a 1 has a straight right side (its flag stands at the left),
// upright or slanted; a right edge that goes in and comes out again by more
// than a pixel of noise through the middle rows is the middle of a 3 or a
// 5 whose arcs' ends the print lost: a doubt.
bool oneWithBentRightEdgeIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    return v.Digit == 1 && f.holes == 1 && f.h >= SmallDigitHeight && f.shapes.bentRightEdge(f.w, f.h, f.x0, f.y0) &&
           doubt(v);
}

// A 1's stem runs down into its foot; a break of the print parts them by a
// pixel row. Pieces a band of rows apart are a digit whose hairline the
// print lost (the arc of a 2 over its base, the figures of a 1 taking the
// base for a foot): a doubt.
bool oneSplitAcrossIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    return v.Digit == 1 && f.h >= SmallDigitHeight && f.shapes.splitAcross(f.w, f.h, f.x0, f.y0) && doubt(v);
}

// A 1's foot spans both sides of its stem, or there is none; a stroke whose
// bottom curls away to one side only, and whose top curls to that side
// too, is the half of a 0 that a cut parted from a digit it touched: a
// doubt. (The tips of the curl lie in the margins, so the whole box.)
bool oneCurledAsBracketIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    return v.Digit == 1 && f.h >= SmallDigitHeight && f.shapes.bracket(f.boxW, f.h, f.boxX0, f.y0) && doubt(v);
}

// A 1's foot spans both sides of its stem. In small print, a bottom stroke
// that leaves the stroke over it toward one side only is the lower arc of
// a 3 or 5, whose back stands as straight as a stem: a doubt. (In larger
// print a foot that noise broke is one-sided too, and the figures tell a
// 3 well enough there.)
bool smallOneWithOneSidedFootIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    return v.Digit == 1 && f.h < SmallDigitHeight && f.shapes.footToOneSide(f.boxW, f.h, f.boxX0, f.y0) && doubt(v);
}

// A 1 is one stroke with its flag and foot; a group of two sizeable pieces
// that meet corner to corner, read as a 1, is a digit whose hairline the
// labelling parted (the arc and neck of a 2 over its base), and its neck
// stands as straight as a stem: a doubt.
bool oneInPiecesIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    return v.Digit == 1 && f.shapes.inPieces(f.w, f.h, f.x0, f.y0) && doubt(v);
}

// The figures of a serif or slanted 1 (flag, foot) also cover, if loosely,
// the arc and base of a small 2; a 1 has a stem through its middle half,
// upright or slanted, that a 2's diagonal is not. A loose match without
// one is a doubt. In a small digit the figure of a 1 lies within the ink
// of a 2, 3 or 5 and scores well while it leaves half of that ink
// uncovered: such a 1 must show its stem too; so must a 1 of strokes as
// thin as the figures', however tall (a scanned page's digits a pixel or
// two above small print).
bool looseOneWithoutStemIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    return v.Digit == 1 &&
           (v.Score >= WeakFigureScore || (f.figures.UncoveredInk >= UncoveredInkOfLooseOne &&
                                           (f.h < SmallDigitHeight || f.shapes.thinStrokes(f.w, f.h, f.x0, f.y0)))) &&
           !f.shapes.straightStem(f.w, f.h, f.x0, f.y0) && doubt(v);
}

// The figures are laid over the box without its last column. A sans 1 with
// a flag to the left and no foot has its stem in that column and the one
// before, and no figure covers half a stem: a narrow group whose lower two
// thirds are one straight stem ending at the box's right edge is the 1 its
// figures make it, no doubt. So is a straight stem on a foot that spans
// both its sides, which no other digit has (a typewriter 1 of one-pixel
// strokes, whose figures miss much of its thin ink).
bool looseOneWithStemIsSure(const GroupFacts& f, GroupVerdict& v)
{
    if (!(v.Digit == 1 && v.Score >= WeakFigureScore && f.h >= SmallDigitHeight &&
          (f.shapes.stemAtRightEdge(f.w, f.h, f.x0, f.y0) ||
           (f.shapes.footUnderStem(f.w, f.h, f.x0, f.y0) && f.shapes.straightStem(f.w, f.h, f.x0, f.y0)))))
        return false;
    v.Score = WeakFigureScore - 1;
    return true;
}

// ---- After those: every one that applies -------------------------------------------

// A 7 ends in the tip of its stroke; a base under the whole group, inked in
// its two bottom rows all across, is a 2's whose arc the figures of a 7's
// bar covered (a blurred condensed 2, its curve filled into a bar): a
// doubt.
bool sevenOnBaseIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    return v.Digit == 7 && v.Score < 100 && sizeable(f) && f.shapes.baseBar(f.w, f.h, f.x0, f.y0) && doubt(v);
}

// A 4's counter is the triangle over its bar, and the bar and the stem
// under it take the lowest fifth of the digit at least; a hole that
// reaches down into that fifth is the bowl of a 6, which the figures of a 4
// may cover as loosely: a doubt.
bool fourWithHoleInLowestFifthIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    return v.Digit == 4 && f.holes == 2 && (f.shapes.paper(f.listed[1]).MaxY - f.y0) * 5 >= f.h * 4 && doubt(v);
}

// A 4 rises to one point, where its diagonal meets its stem, and closes
// its triangle under it. Without a hole (the paper round the digit is all
// there is), two strokes side by side under its top are the bowl of a 9 or
// a 0 whose hairline top the print broke, which the figures of a 4 cover
// well enough: a doubt.
bool fourOpenAtTopIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    return v.Digit == 4 && f.holes == 1 && f.h >= SmallDigitHeight && f.shapes.openTop(f.w, f.h, f.x0, f.y0) &&
           doubt(v);
}

// In small print the figures of two digits differ by a few cells, and the
// hole tells more than they do. A digit with one hole has no rival in a
// digit that has none (1, 2, 3, 5, 7), nor one without a hole in a digit
// with one (0, 4, 6, 9); an 8 stays a rival of both (heavy ink fills its
// loops). And of a 0 and a 6, a 0's hole runs from its top quarter to its
// bottom quarter, a 6's is its bowl, low in the digit, with the hook open
// at the right above it: where the hole says which, the other's figures
// are no rival either. Nor are an 8's where the hole says 6: the right side
// of an 8's upper loop stands where a 6 is open, filled or not. (The reader
// holds a small digit to a margin over its rivals.)
bool smallDigitsHoleRulesOutRivals(const GroupFacts& f, GroupVerdict& v)
{
    const int32_t d = v.Digit;
    if (!(f.whole && v.Score < 100 && d != 1 && d != 8 && (f.holes == 1 || f.holes == 2) &&
          digitInHoleClass(d, f.holes)))
        return false;
    const ComponentBox* hole = f.holes == 2 ? &f.shapes.paper(f.listed[1]) : nullptr;
    const bool zeroHole =
        d == 0 && hole != nullptr && (hole->MinY - f.y0) * 4 <= f.h && (hole->MaxY - f.y0) * 4 >= 3 * f.h;
    const bool sixHole = d == 6 && f.holes == 2 && f.shapes.lowerHole(f.h, f.y0, f.listed) &&
                         f.shapes.openUpperRight(f.w, f.h, f.x0, f.y0);
    const int32_t rival = zeroHole ? 6 : sixHole ? 0 : -1;
    v.RunnerUpMargin = 10000;
    for (int32_t dgt = 0; dgt <= 9; ++dgt)
        if (dgt != d && dgt != rival && !(sixHole && dgt == 8) && (dgt == 8 || digitInHoleClass(dgt, f.holes)))
            v.RunnerUpMargin = std::min(v.RunnerUpMargin, f.by(dgt) - f.by(d));
    return true;
}

// A small 1 with its flag and foot lies within the figure of a 2, which
// then scores close behind; but a 2 crosses its middle rows in its
// diagonal, whose left edge runs across the digit, where a 1 shows its
// stem. A 1 that shows it has no 2 for a rival.
bool smallOneWithStemHasNoTwoRival(const GroupFacts& f, GroupVerdict& v)
{
    if (!(f.whole && v.Score < 100 && v.Digit == 1 && f.shapes.straightStem(f.w, f.h, f.x0, f.y0)))
        return false;
    v.RunnerUpMargin = 10000;
    for (int32_t dgt = 0; dgt <= 9; ++dgt)
        if (dgt != 1 && dgt != 2)
            v.RunnerUpMargin = std::min(v.RunnerUpMargin, f.by(dgt) - f.by(1));
    return true;
}

// A 1 that a figure of a 2 covers nearly as well: in a slanted diagram the
// reader takes it for an italic 2 whose neck, stood upright, runs as
// straight as a stem over its base.
bool oneNearlyATwo(const GroupFacts& f, GroupVerdict& v)
{
    v.OneOrTwo = v.Digit == 1 && v.Score < 100 && f.by(2) - f.by(1) < SmallDigitMargin;
    return v.OneOrTwo;
}

// A flat flag over an upright stem at its right end is the 1 of a
// geometric face and the 7 of a condensed one alike (see topBarIsNoOne):
// read as either, it is a doubt unless the figures of the one beat those
// of the other by a clear margin.
bool flatFlagOneOrSevenIsDoubt(const GroupFacts& f, GroupVerdict& v)
{
    if (!((v.Digit == 1 || v.Digit == 7) && v.Score < 100 && topBarIsNoOne(f) && flatFlagOverStem(f)))
        return false;
    return std::abs(f.by(1) - f.by(7)) < FlatFlagMargin && doubt(v);
}

} // namespace

bool FigureVetoes::strikes(int32_t digit, int32_t holeClass) const
{
    return (NotOne && ((digit == 1 && !FlatFlagOne) || (holeClass == 1 && !digitInHoleClass(digit, 1)))) ||
           (NoOneFigure && digit == 1) || (NotThree && digit == 3) || (NotFive && digit == 5);
}

const std::array<VetoRule, 4> FigureVetoRules = {
    VetoRule{"topBarIsNoOne", topBarIsNoOne},
    VetoRule{"wideWithoutStemIsNoOne", wideWithoutStemIsNoOne},
    VetoRule{"leftStemIsNoThree", leftStemIsNoThree},
    VetoRule{"openLeftIsNoFive", openLeftIsNoFive},
};

FigureVetoes vetoFigures(const GroupFacts& facts, GroupVerdict& verdict)
{
    FigureVetoes vetoes;
    bool* const fields[] = {&vetoes.NotOne, &vetoes.NoOneFigure, &vetoes.NotThree, &vetoes.NotFive};
    for (size_t i = 0; i < FigureVetoRules.size(); ++i) {
        *fields[i] = FigureVetoRules[i].Applies(facts);
        if (*fields[i])
            verdict.Vetoes = static_cast<uint8_t>(verdict.Vetoes | (1u << i));
    }
    vetoes.FlatFlagOne = vetoes.NotOne && flatFlagOverStem(facts);
    return vetoes;
}

const std::array<ShapeRule, 32> FigureRules = {
    ShapeRule{"barWithStrokeDownLeftIsSeven", barWithStrokeDownLeftIsSeven},
    ShapeRule{"footUnderStemIsSerifOne", footUnderStemIsSerifOne},
    ShapeRule{"sevenWithSideUnderBarIsDoubt", sevenWithSideUnderBarIsDoubt},
    ShapeRule{"sevenWithUprightStemIsDoubt", sevenWithUprightStemIsDoubt},
    ShapeRule{"sevenOnFootIsOne", sevenOnFootIsOne},
    ShapeRule{"holeOverBarIsFour", holeOverBarIsFour},
    ShapeRule{"arcDownToBaseIsTwo", arcDownToBaseIsTwo},
    ShapeRule{"oneRunningDownToBaseIsDoubt", oneRunningDownToBaseIsDoubt},
    ShapeRule{"twoWithoutBaseIsDoubt", twoWithoutBaseIsDoubt},
    ShapeRule{"threeWithoutBacksIsDoubt", threeWithoutBacksIsDoubt},
    ShapeRule{"twoArcsAtWaistAreThree", twoArcsAtWaistAreThree},
    ShapeRule{"twoLoopsAtWaistAreEight", twoLoopsAtWaistAreEight},
    ShapeRule{"eightOpenAtUpperRightIsDoubt", eightOpenAtUpperRightIsDoubt},
    ShapeRule{"eightWithLowHoleOpenAtRightIsDoubt", eightWithLowHoleOpenAtRightIsDoubt},
    ShapeRule{"nineOpenAtUpperLeftIsTwo", nineOpenAtUpperLeftIsTwo},
    ShapeRule{"nineOpenAtUpperRightIsDoubt", nineOpenAtUpperRightIsDoubt},
    ShapeRule{"sixOpenAtLowerLeftIsDoubt", sixOpenAtLowerLeftIsDoubt},
    ShapeRule{"sixWithFilledTopIsDoubt", sixWithFilledTopIsDoubt},
    ShapeRule{"sixWithHighHoleIsFour", sixWithHighHoleIsFour},
    ShapeRule{"fiveWithLowHoleUnderRoundTopIsSix", fiveWithLowHoleUnderRoundTopIsSix},
    ShapeRule{"zeroWithLowHoleIsSix", zeroWithLowHoleIsSix},
    ShapeRule{"zeroWithHighHoleIsNine", zeroWithHighHoleIsNine},
    ShapeRule{"zeroWithTailAtRightIsDoubt", zeroWithTailAtRightIsDoubt},
    ShapeRule{"oneOverBarAndStemIsDoubt", oneOverBarAndStemIsDoubt},
    ShapeRule{"oneWithBentRightEdgeIsDoubt", oneWithBentRightEdgeIsDoubt},
    ShapeRule{"oneSplitAcrossIsDoubt", oneSplitAcrossIsDoubt},
    ShapeRule{"oneCurledAsBracketIsDoubt", oneCurledAsBracketIsDoubt},
    ShapeRule{"smallOneWithOneSidedFootIsDoubt", smallOneWithOneSidedFootIsDoubt},
    ShapeRule{"oneInPiecesIsDoubt", oneInPiecesIsDoubt},
    ShapeRule{"looseOneWithoutStemIsDoubt", looseOneWithoutStemIsDoubt},
    ShapeRule{"looseOneWithStemIsSure", looseOneWithStemIsSure},
    ShapeRule{"sevenWithWideBottomIsDoubt", sevenWithWideBottomIsDoubt},
};

const std::array<ShapeRule, 7> StandingRules = {
    ShapeRule{"sevenOnBaseIsDoubt", sevenOnBaseIsDoubt},
    ShapeRule{"fourWithHoleInLowestFifthIsDoubt", fourWithHoleInLowestFifthIsDoubt},
    ShapeRule{"fourOpenAtTopIsDoubt", fourOpenAtTopIsDoubt},
    ShapeRule{"smallDigitsHoleRulesOutRivals", smallDigitsHoleRulesOutRivals},
    ShapeRule{"smallOneWithStemHasNoTwoRival", smallOneWithStemHasNoTwoRival},
    ShapeRule{"oneNearlyATwo", oneNearlyATwo},
    ShapeRule{"flatFlagOneOrSevenIsDoubt", flatFlagOneOrSevenIsDoubt},
};

void applyShapeRules(const GroupFacts& facts, GroupVerdict& verdict)
{
    for (const ShapeRule& r : FigureRules)
        if (r.Apply(facts, verdict)) {
            verdict.rule(r.Name);
            break;
        }
    if (verdict.Final)
        return;
    for (const ShapeRule& r : StandingRules)
        if (r.Apply(facts, verdict))
            verdict.rule(r.Name);
}

bool zeroPatternHoleOffMiddle(const GroupFacts& facts)
{
    return facts.shapes.lowHole(facts.h, facts.y0, facts.listed) ||
           facts.shapes.upperHole(facts.h, facts.y0, facts.listed);
}

bool threePatternWithoutBacks(const GroupFacts& facts, const FigureVetoes& vetoes)
{
    return vetoes.NotThree ||
           (sizeable(facts) && facts.shapes.backsBare(facts.w, facts.h, facts.x0, facts.y0, facts.numberHeight));
}

// A solid group is the stem of a 1 only while it is narrow. As wide as half
// its height it is a digit whose strokes ran into one blot (heavy ink fills
// the counters of a 0 or an 8): no figure tells which, so it stays a
// question.
bool solidBlotIsNoOne(const GroupFacts& facts) { return (facts.w + 1) * 2 >= facts.h + 1; }

// The 1s of a number are printed alike: a solid group a third wider than
// another group of its number is a digit whose counters the ink filled (a
// condensed 6 or 8 at a low resolution, beside a 1 that is a bare stem), no
// 1: a question.
bool solidBarWiderThanItsNumbersOne(const GroupFacts& facts)
{
    return facts.narrowestOther > 0 && facts.narrowestOther * 4 < (facts.w + 1) * 3;
}

// Nor is a solid stroke whose ends both curl away to one side: the half of a
// 0 that a cut parted from a digit it touched.
bool solidBracketIsNoOne(const GroupFacts& facts)
{
    return facts.h >= SmallDigitHeight && facts.shapes.bracket(facts.boxW, facts.h, facts.boxX0, facts.y0);
}

} // namespace quon
