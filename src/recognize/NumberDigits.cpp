// Reading the digit groups of a number, left to right.
//
// Method: each group is read by the matcher (DigitMatching.h) with what the
// number tells it (its tallest digit, whether the group is alone). A group
// wider than two of this diagram's digits in a two-group number, or one the
// matcher rejects, is cut once at its weakest column and its position read
// again. A digit read is then held to the number's own checks: a loose
// figure score, a small digit only narrowly ahead of another's figures, a
// 7 without a bar, a 1 made of joined pieces, a 1 taller than its
// neighbours, a 1 that an italic 2's figure covers as well: each a doubt,
// shown as "e" so that the user is asked. Last, neighbouring groups that
// are the two halves of a broken 0 become that 0, or both doubts.
//
// Known failure modes: a cut through a digit leaves pieces that read as
// digits (the reader keeps the first reading against such a second one,
// see StoneNumberReader.cpp); a 0 broken into halves reads as two 1s unless
// the halves bow away from each other.

#include "recognize/StoneNumberReader.h"

#include "recognize/ShapeRules.h"
#include "recognize/StoneWindow.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace quon {

using namespace reader;

StoneReadResult StoneNumberReader::ReadDigitGroups(IntSize size, IntPoint origin, int32_t colour, int32_t count)
{
    size_ = size;
    origin_ = origin;
    colour_ = colour;
    mode_ = 0;
    Reading r;
    StoneDoubts doubts;
    RecoDigits(r, count, doubts);
    StoneReadResult out;
    out.Text = r.text;
    out.Failure = r.failure;
    out.GroupCount = r.count;
    out.Digits = r.digits;
    return out;
}

void StoneNumberReader::RecoDigits(Reading& r, int32_t count, StoneDoubts& doubts, bool lone)
{
    r.clear();
    BC& p = currentPoint();
    bool secondCut = true;
    // A position is cut at most once: a cut that changes nothing would
    // otherwise repeat for ever.
    bool cutAt[4] = {false, false, false, false};
    // Cuts group k; true when it was cut and position k is to be read again
    // (tooFew: fewer than two groups came out of it).
    auto cutOnce = [&](int32_t k, bool& tooFew, const char* why) {
        cutAt[k] = true;
        bool didCut = false;
        const int32_t c = CutDigitGroup(size_, colour_, k, &didCut);
        if (!didCut)
            return false;
        count = c;
        tooFew = count < 2;
        trace(TraceStep::Kind::Window, k, why, count);
        return true;
    };
    int32_t k = 1;
    while (k <= count && k <= 3) {
        const ComponentBox g = groupBox(k);
        const int32_t w = g.MaxX - g.MinX;
        const int32_t h = g.MaxY - g.MinY;
        if ((w + 1) * 1000 >= h * touchingDigitsAspect() && count == 2 && !cutAt[k]) {
            // A group wider than a digit of this diagram can be, in a
            // two-group number, holds two touching digits.
            bool tooFew = false;
            if (cutOnce(k, tooFew, "a group as wide as two digits cut, groups")) {
                if (tooFew) {
                    r.fail(StoneReadFailure::CutTooFew, "eee");
                    return;
                }
                secondCut = false;
                continue;
            }
        }
        const GroupVerdict verdict = readPosition(k, count, lone);
        p.Estdig[k] = verdict.Score;
        doubts.EightWithoutHole = doubts.EightWithoutHole || verdict.EightWithoutHole;
        doubts.OneOverStem = doubts.OneOverStem || verdict.OneOverStem;
        doubts.SevenOnClosedBottom = doubts.SevenOnClosedBottom || verdict.SevenOnClosedBottom;
        // In a slanted diagram a 1 that a figure of a 2 covers nearly as
        // well is an italic 2 whose neck, stood upright, runs as straight
        // as a stem over its base: a question, which a reading again may
        // not settle as a 1. So is one in an upright diagram whose own
        // figure matches it loosely: a 2 whose arc the print broke.
        const bool oneOrTwo =
            verdict.OneOrTwo && (diagramSlant() != 0 || verdict.Score >= WeakFigureScore);
        doubts.OneOrTwo = doubts.OneOrTwo || oneOrTwo;
        // A rejected group is cut as two touching digits only where it is
        // wider than its number's other digit: one no wider is a digit
        // itself (a small 8 whose loops ran together), and its halves pass
        // for two 1s.
        const bool wideForOne = (w + 1) * 10 >= TouchingDigitsWidth * widestOtherGroup(k, count);
        if (verdict.Digit == -1 && count < 3 && h <= 2 * (w + 1) && secondCut && !cutAt[k] && wideForOne) {
            bool tooFew = false;
            if (cutOnce(k, tooFew, "a rejected group cut, groups")) {
                if (tooFew) {
                    r.fail(StoneReadFailure::CutTooFew, "eee");
                    return;
                }
                continue;
            }
        }
        if (verdict.NoOne)
            doubts.NoOneAt |= 1u << (k - 1);
        if (verdict.Digit == 1 && verdict.Score >= WeakFigureScore)
            doubts.LooseOneAt |= 1u << (k - 1);
        if (verdict.FilledLoop)
            doubts.FilledLoopAt |= 1u << (k - 1);
        appendDigit(r, DigitFacts{k, count, w, h, verdict, oneOrTwo});
        ++k;
    }
    if (count == 3 && readHalvesAsZero(r))
        trace(TraceStep::Kind::NumberRule, 0, "readHalvesAsZero");
    if (bowedOnesAreHalves(r))
        trace(TraceStep::Kind::NumberRule, 0, "bowedOnesAreHalves");
    doubts.DigitGap = digitGap(r, count);
}

int32_t StoneNumberReader::widestOtherGroup(int32_t k, int32_t count) const
{
    int32_t widest = 0;
    for (int32_t i = 1; i <= std::min(count, 3); ++i)
        if (i != k)
            widest = std::max(widest, groupBox(i).MaxX - groupBox(i).MinX + 1);
    return widest;
}

int32_t StoneNumberReader::narrowestOtherGroup(int32_t k, int32_t count) const
{
    int32_t narrowest = 0;
    for (int32_t i = 1; i <= std::min(count, 3); ++i)
        if (i != k) {
            const int32_t w = groupBox(i).MaxX - groupBox(i).MinX + 1;
            narrowest = narrowest == 0 ? w : std::min(narrowest, w);
        }
    return narrowest;
}

GroupVerdict StoneNumberReader::readPosition(int32_t k, int32_t count, bool lone)
{
    const ComponentBox g = groupBox(k);
    const int32_t w = g.MaxX - g.MinX;
    const int32_t h = g.MaxY - g.MinY;
    // The matcher tells small print by the number's tallest digit.
    int32_t tallest = 0;
    for (int32_t i = 1; i <= std::min(count, 3); ++i)
        tallest = std::max(tallest, groupBox(i).MaxY - groupBox(i).MinY);
    const GroupContext context{lone, tallest, widestOtherGroup(k, count), narrowestOtherGroup(k, count)};
    GroupVerdict verdict = matcher_.readGroup(IntSize{w, h}, IntPoint{g.MinX, g.MinY}, context);
    if (tallest < SmallDigitHeight && count >= 2) {
        // The digits of a number stand equally tall; in small print the
        // round top of a 2, 3 or 9 may reach a pixel above the others,
        // and the figures, stretched over that row, miss every bar of
        // the digit by a row. A top row of a pixel or two above every
        // other digit of the number is left out of the digit's box too,
        // and the reading whose digit stands further ahead of every
        // other digit's figures is kept (the 0's round top stays its own).
        int32_t othersTop = std::numeric_limits<int32_t>::max();
        for (int32_t i = 1; i <= std::min(count, 3); ++i)
            if (i != k)
                othersTop = std::min(othersTop, groupBox(i).MinY);
        int32_t ink = 0;
        for (int32_t x = g.MinX; x <= g.MaxX; ++x)
            ink += (*labels_)[x][g.MinY] / 100 == InkClass ? 1 : 0;
        if (g.MinY + 1 == othersTop && ink <= 2) {
            const int32_t margin = verdict.RunnerUpMargin;
            const GroupVerdict lower = matcher_.readGroup(IntSize{w, h - 1}, IntPoint{g.MinX, g.MinY + 1}, context);
            const bool lowerLeads = lower.Digit >= 0 && lower.RunnerUpMargin > margin;
            verdict = lowerLeads ? lower : matcher_.readGroup(IntSize{w, h}, IntPoint{g.MinX, g.MinY}, context);
            if (lowerLeads)
                trace(TraceStep::Kind::Window, k, "small print: read without its top row");
        }
    }
    if (Trace != nullptr) {
        trace(TraceStep::Kind::Matcher, k, verdict.Stage);
        if (verdict.FiguresScore < 100 || verdict.FiguresDigit >= 0) {
            // The vetoes strike the figures of the digits they rule out.
            for (size_t i = 0; i < FigureVetoRules.size(); ++i)
                if ((verdict.Vetoes >> i & 1u) != 0)
                    trace(TraceStep::Kind::Veto, k, FigureVetoRules[i].Name);
            trace(TraceStep::Kind::Figures, k, "", verdict.FiguresDigit, verdict.FiguresScore);
        }
        for (int32_t i = 0; i < verdict.RuleCount; ++i)
            trace(TraceStep::Kind::ShapeRule, k, verdict.Rules[static_cast<size_t>(i)]);
        trace(TraceStep::Kind::Verdict, k, "", verdict.Digit, verdict.Score);
    }
    return verdict;
}

void StoneNumberReader::appendDigit(Reading& r, const DigitFacts& facts)
{
    // A digit whose best figure still misses much of its ink is a doubt,
    // read again like a rejected one; a doubt that stays is shown as "e",
    // so that the user is asked rather than given a guess.
    const int32_t d = facts.verdict.Digit;
    bool doubted = false;
    for (const DigitDoubt& doubt : DigitDoubts)
        if ((this->*doubt.Holds)(facts)) {
            doubted = true;
            if (Trace == nullptr)
                break;
            trace(TraceStep::Kind::Doubt, facts.k, doubt.Name);
        }
    if (doubted) {
        r.text += "e";
        r.digits.push_back(StoneDigit{-1, true});
    } else if (d < 0) {
        r.text += "-";
        r.digits.push_back(StoneDigit{d, true});
    } else {
        r.text += std::to_string(d);
        r.digits.push_back(StoneDigit{d, false});
    }
    trace(TraceStep::Kind::Digit, facts.k, "", doubted ? -1 : d);
}

// ---- The doubts of a digit -------------------------------------------------------

// The matcher rejected the group.
bool StoneNumberReader::rejectedByMatcher(const DigitFacts& f) const { return f.verdict.Digit == -1; }

// A 7 has its bar across the top; a stroke read as 7 without one is a 1
// whose flag looked like a bar (a typewriter 1 with its foot, a slanted 1),
// or a 7 too faint to tell. A light digit's bar is its top row; an
// ordinary one's may stand a pixel askew.
bool StoneNumberReader::sevenWithoutTopBar(const DigitFacts& f) const
{
    return f.verdict.Digit == 7 && !topBar(f.k, lightChosen_[static_cast<size_t>(groups_[f.k])] ? 1 : 2);
}

// Pieces joined into one digit are no 1: a 1 is one stroke, and a stroke
// standing over another is the broken arc of another digit.
bool StoneNumberReader::oneOfJoinedPieces(const DigitFacts& f) const
{
    return f.verdict.Digit == 1 && joinedChosen_[static_cast<size_t>(groups_[f.k])];
}

// In a slanted diagram, a 1 that a figure of a 2 covers nearly as well (see
// RecoDigits).
bool StoneNumberReader::italicOneOrTwo(const DigitFacts& f) const { return f.italicOneOrTwo; }

// The digits of a number stand equally tall: a group taller than every
// other digit of its number by more than a sixth of their height holds more
// than its digit (a cut left a piece of its neighbour or of the stone's edge
// on it), and a figure matched over that box reads a stem where there is
// none.
bool StoneNumberReader::oneTallerThanItsNumber(const DigitFacts& f) const
{
    if (!(f.count >= 2 && f.verdict.Digit == 1))
        return false;
    int32_t others = 0;
    int32_t othersWide = 0;
    for (int32_t i = 1; i <= std::min(f.count, 3); ++i)
        if (i != f.k) {
            others = std::max(others, groupBox(i).MaxY - groupBox(i).MinY + 1);
            othersWide = std::max(othersWide, groupBox(i).MaxX - groupBox(i).MinX + 1);
        }
    return others > 0 && (f.h + 1 - others) * 6 > others && f.h + 1 - others >= 2 && f.w + 1 >= othersWide;
}

// A digit whose best figure still misses much of its ink. Light strokes are
// held to the closer match on a black stone only: there heavy ink eats the
// white digits down to hairlines, while it thickens the dark digits of a
// white stone, whose light strokes are the face's own.
bool StoneNumberReader::looseFigureScore(const DigitFacts& f) const
{
    const int32_t doubtful = lightChosen_[static_cast<size_t>(groups_[f.k])] && colour_ == TypBlackNumbered
                                 ? DoubtfulLightDigitScore
                                 : DoubtfulDigitScore;
    return f.verdict.Digit >= 0 && f.verdict.Score >= doubtful;
}

// In a digit of a few pixels the figures of two digits differ by a handful
// of cells: a small digit whose best figure beats every figure of another
// digit only narrowly is a question.
bool StoneNumberReader::smallDigitNarrowLead(const DigitFacts& f) const
{
    return f.verdict.Digit >= 0 && f.h < SmallDigitHeight && f.verdict.RunnerUpMargin < SmallDigitMargin;
}

// No digit of any face is as wide as it is tall: a single group of a
// stone that is stands for no digit read alone (a mark, triangle, square
// or cross, on an unnumbered stone; the digits of a small number run
// together and cut no further).
bool StoneNumberReader::loneGroupAsWideAsHigh(const DigitFacts& f) const
{
    return f.verdict.Digit >= 0 && f.count == 1 && f.w * 10 >= f.h * 9;
}

// A 1 its figures match only loosely, over twice as wide as another group
// of its number, is no 1 of that print: the 1s of a face are alike, and
// the narrow group beside it is the 1 (a condensed 2 of a scan, its arc
// and base run together, beside the hairline 1s of its number).
bool StoneNumberReader::looseOneWiderThanItsNumbersOne(const DigitFacts& f) const
{
    if (!(f.verdict.Digit == 1 && f.verdict.Score >= WeakFigureScore && f.count >= 2))
        return false;
    for (int32_t i = 1; i <= std::min(f.count, 3); ++i)
        if (i != f.k && (groupBox(i).MaxX - groupBox(i).MinX + 1) * 2 < f.w + 1)
            return true;
    return false;
}

// A digit too small to tell apart (see LeastReadableDigitHeight).
bool StoneNumberReader::tooSmallToTell(const DigitFacts& f) const
{
    return f.verdict.Digit >= 0 && f.h < LeastReadableDigitHeight;
}

const std::array<StoneNumberReader::DigitDoubt, 10> StoneNumberReader::DigitDoubts = {
    DigitDoubt{"loneGroupAsWideAsHigh", &StoneNumberReader::loneGroupAsWideAsHigh},
    DigitDoubt{"rejectedByMatcher", &StoneNumberReader::rejectedByMatcher},
    DigitDoubt{"sevenWithoutTopBar", &StoneNumberReader::sevenWithoutTopBar},
    DigitDoubt{"oneOfJoinedPieces", &StoneNumberReader::oneOfJoinedPieces},
    DigitDoubt{"italicOneOrTwo", &StoneNumberReader::italicOneOrTwo},
    DigitDoubt{"oneTallerThanItsNumber", &StoneNumberReader::oneTallerThanItsNumber},
    DigitDoubt{"looseFigureScore", &StoneNumberReader::looseFigureScore},
    DigitDoubt{"smallDigitNarrowLead", &StoneNumberReader::smallDigitNarrowLead},
    DigitDoubt{"looseOneWiderThanItsNumbersOne", &StoneNumberReader::looseOneWiderThanItsNumbersOne},
    DigitDoubt{"tooSmallToTell", &StoneNumberReader::tooSmallToTell},
};

// ---- The checks of the number's digits together -------------------------------------

bool StoneNumberReader::bowedOnesAreHalves(Reading& r) const
{
    bool changed = false;
    for (size_t i = 0; i + 1 < r.digits.size() && static_cast<int32_t>(i) + 2 <= groupCount_; ++i) {
        // Two 1s closer than either is wide that bow away from each other (the
        // left one two pixels further left in its middle row than in its
        // top row, the right one two further right) are the halves of a
        // round digit whose thin top and bottom the print broke, a 0 as two
        // brackets; the stem of a 1 stands where its top is. Both are asked
        // about.
        const ComponentBox& a = groupBox(static_cast<int32_t>(i) + 1);
        const ComponentBox& b = groupBox(static_cast<int32_t>(i) + 2);
        if (r.digits[i].Digit == 1 && r.digits[i + 1].Digit == 1 && !r.digits[i].Rejected &&
            !r.digits[i + 1].Rejected &&
            b.MinX - a.MaxX - 1 <= std::max(1, std::min(a.MaxX - a.MinX, b.MaxX - b.MinX)) &&
            inkEdge(a, a.MinY, true) - inkEdge(a, (a.MinY + a.MaxY) / 2, true) >= 2 &&
            inkEdge(b, (b.MinY + b.MaxY) / 2, false) - inkEdge(b, b.MinY, false) >= 2) {
            r.digits[i] = r.digits[i + 1] = StoneDigit{-1, true};
            r.text[i] = r.text[i + 1] = 'e';
            changed = true;
        }
    }
    return changed;
}

bool StoneNumberReader::digitGap(const Reading& r, int32_t count) const
{
    // Two digits of one number stand close together: a gap between the two
    // groups as wide as the wider of them may be where a digit was lost (a
    // faint middle one taken for loose pixels).
    if (!(count == 2 && r.digits.size() == 2))
        return false;
    const ComponentBox a = groupBox(1);
    const ComponentBox b = groupBox(2);
    const int32_t gap = std::max(a.MinX, b.MinX) - std::min(a.MaxX, b.MaxX) - 1;
    return gap >= std::max(a.MaxX - a.MinX, b.MaxX - b.MinX) + 1;
}

bool StoneNumberReader::readHalvesAsZero(Reading& r)
{
    // On a black stone the white 0 of a serif face thins at top and bottom
    // until it parts into two brackets, each read as a 1 or doubted. They
    // are told from two real digits by how a 0 is built: the halves stand
    // at the same rows, each bows out in its middle away from the other
    // with both its ends turned back toward it (a 1's foot or flag reaches
    // out at one end only), they leave the 0's counter open between them,
    // and together they are no wider than the number's other digit, read
    // sure, and a quarter of it (two digits side by side are twice as
    // wide). The figures are not asked: over the open gaps they find no
    // hole and take the halves for an 8.
    if (groupCount_ != 3 || r.digits.size() != 3 || r.failure != StoneReadFailure::None)
        return false;
    const auto halfRead = [](const StoneDigit& d) { return d.Rejected || d.Digit == 1; };
    for (int32_t i = 1; i <= 2; ++i) {
        const int32_t o = i == 1 ? 3 : 1;
        const StoneDigit& other = r.digits[static_cast<size_t>(o - 1)];
        if (!halfRead(r.digits[static_cast<size_t>(i - 1)]) || !halfRead(r.digits[static_cast<size_t>(i)]) ||
            other.Rejected || other.Digit == 1 || other.Digit < 0)
            continue;
        const ComponentBox& a = groupBox(i);
        const ComponentBox& b = groupBox(i + 1);
        const ComponentBox& c = groupBox(o);
        ComponentBox joint = jointBox(a, b);
        const int32_t width = joint.MaxX - joint.MinX + 1;
        const int32_t height = joint.MaxY - joint.MinY + 1;
        // A face's digits differ in width by a fifth or so (a serif 0 is
        // wider than its 8); two digits side by side are twice as wide.
        const int32_t otherWidth = c.MaxX - c.MinX + 1;
        if (width > otherWidth + std::max(1, otherWidth / 4) || (a.MaxX - a.MinX + 1) * 3 > width * 2 ||
            (b.MaxX - b.MinX + 1) * 3 > width * 2 || std::abs(a.MinY - b.MinY) * 8 > height ||
            std::abs(a.MaxY - b.MaxY) * 8 > height)
            continue;
        const int32_t bow = std::max(2, height / 10);
        const int32_t aMid = inkEdge(a, (a.MinY + a.MaxY) / 2, true);
        const int32_t bMid = inkEdge(b, (b.MinY + b.MaxY) / 2, false);
        if (inkEdge(a, a.MinY, true) - aMid < bow || inkEdge(a, a.MaxY, true) - aMid < bow ||
            bMid - inkEdge(b, b.MinY, false) < bow || bMid - inkEdge(b, b.MaxY, false) < bow)
            continue;
        // The tips of each half, its top and bottom rows, reach its inner
        // edge: they point at the other half across the gap.
        if (inkEdge(a, a.MinY, false) + 1 < a.MaxX || inkEdge(a, a.MaxY, false) + 1 < a.MaxX ||
            inkEdge(b, b.MinY, true) > b.MinX + 1 || inkEdge(b, b.MaxY, true) > b.MinX + 1)
            continue;
        // Between them the 0's counter stands open, a fifth of its width
        // at least in its middle row; the solid halves of a heavy digit
        // split down its middle stand a pixel apart.
        const int32_t mid = (joint.MinY + joint.MaxY) / 2;
        if ((inkEdge(b, mid, true) - inkEdge(a, mid, false) - 1) * 5 < width)
            continue;
        components_[InkClass][groups_[i]] = joint;
        for (int32_t k = i + 1; k < groupCount_; ++k)
            groups_[k] = groups_[k + 1];
        --groupCount_;
        r.digits.erase(r.digits.begin() + i);
        r.digits[static_cast<size_t>(i - 1)] = StoneDigit{0, false};
        r.spell();
        return true;
    }
    return false;
}

} // namespace quon
