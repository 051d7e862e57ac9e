// One attempt on a stone, the checks of the whole number, the retries and
// which reading stands (StoneNumberReader.h gives the method, stage by
// stage, and its known failure modes).
#include "recognize/StoneNumberReader.h"

#include "recognize/StoneWindow.h"

#include <algorithm>
#include <cstdlib>

namespace quon {

using namespace reader;

namespace {

// The text as a number above 400 (a text that is no number is not).
bool above400(const std::string& t) { return isNumberText(t) && (t.size() > 6 || std::stoi(t) > 400); }

} // namespace

bool isNumberText(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool StoneReadResult::number(int32_t& value) const
{
    if (Failure != StoneReadFailure::None || !isNumberText(Text) || Text.size() > 6)
        return false;
    value = std::stoi(Text);
    return true;
}

StoneNumberReader::StoneNumberReader()
    : labels_(std::make_unique<DigitLabelTable>()), matcher_(*labels_, components_[PaperClass])
{
}

StoneNumberReader::LearnedDigits StoneNumberReader::learnedDigits() const
{
    return LearnedDigits{MeanDigitHeight,    DigitHeightSamples, MeanDigitAspect,
                         DigitAspectSamples, LightFaceVotes,     DigitSlants};
}

void StoneNumberReader::restoreLearnedDigits(const LearnedDigits& l)
{
    MeanDigitHeight = l.MeanDigitHeight;
    DigitHeightSamples = l.DigitHeightSamples;
    MeanDigitAspect = l.MeanDigitAspect;
    DigitAspectSamples = l.DigitAspectSamples;
    LightFaceVotes = l.LightFaceVotes;
    DigitSlants = l.DigitSlants;
}

void StoneNumberReader::resetDigitHeights()
{
    MeanDigitHeight = 0;
    DigitHeightSamples = 0;
    MeanDigitAspect = StartDigitAspect;
    DigitAspectSamples = 0;
    LightFaceVotes = 0;
    DigitSlants.fill(0);
    diagramLearned_ = false;
}

// ---- The retries -----------------------------------------------------------------

StoneReadResult StoneNumberReader::RecoStoneNumber(int32_t mode)
{
    if (!diagramLearned_)
        learnDiagramDigits();
    if (Trace != nullptr)
        Trace->clear();
    StoneDoubts doubts;
    const StoneReadResult first = readOnce(mode, doubts);
    StoneReadResult stands = mode != 0 || !hasE(first.Text) || first.Mark ? first : readAgain(first, doubts);
    if (askOffMiddleNumber(stands)) {
        trace(TraceStep::Kind::NumberRule, 0, "offMiddleNumberIsDoubt");
        if (Trace != nullptr)
            Trace->result(stands.Text);
    }
    return stands;
}

StoneReadResult StoneNumberReader::readAgain(const StoneReadResult& first, StoneDoubts& doubts)
{
    // A reading with a doubt is read again without its loose pixels, and
    // then, still in doubt, with the window on the grid crossing instead of
    // the stone's centre. The guards below keep the first reading where the
    // one read again lost what the first was sure of.
    const auto firstColumns = digitColumns(first);
    const StoneDoubts firstDoubts = doubts;
    BC& p = currentPoint();
    const int32_t typ = p.Typ;
    StoneReadResult again = readOnce(1, doubts);
    if (hasE(again.Text) && (p.CoordC.X != p.Coord.X || p.CoordC.Y != p.Coord.Y))
        again = readOnce(2, doubts);
    const auto againColumns = digitColumns(again);
    int32_t againHeight = 0;
    if (!againColumns.empty())
        for (int32_t i = 1; i <= groupCount_; ++i)
            againHeight = std::max(againHeight, groupBox(i).MaxY - groupBox(i).MinY + 1);
    const RetryFacts facts{first, firstColumns, again, againColumns, firstDoubts, doubts.DigitGap, againHeight};
    for (const RetryGuard& guard : RetryGuards)
        if (guard.KeepsFirst(facts)) {
            // Only a reading again that found no digits made the stone a
            // plain one; the first reading makes it a numbered one again.
            p.Typ = typ;
            if (Trace != nullptr)
                Trace->stands(1, guard.Name);
            return first;
        }
    if (Trace != nullptr)
        Trace->stands(Trace->currentAttempt(), "");
    return again;
}

// ---- Which reading stands -------------------------------------------------------

// The first reading found digits; reading again without the loose pixels
// found none: the strokes of small digits are only a pixel or two wide and
// go with them. The stone keeps its number rather than becoming a plain
// stone without a word (or, on a game's first diagram, a number without a
// digit), and the first reading's question stands.
bool StoneNumberReader::againFoundNoDigits(const RetryFacts& f)
{
    return f.again.Failure == StoneReadFailure::NoDigits ||
           (f.again.Failure == StoneReadFailure::NoDigitsFirst && f.first.Failure == StoneReadFailure::None);
}

// An 8 without loops was a doubt about the digit itself (see confirmsEight).
bool StoneNumberReader::eightNotConfirmed(const RetryFacts& f)
{
    return f.firstDoubts.EightWithoutHole && !confirmsEight(f.first, f.again);
}

// Read again without its loose pixels, the 2 that the first reading
// doubted against a 1 only loses more of its arc and base.
bool StoneNumberReader::doubtedTwoReadAsOne(const RetryFacts& f)
{
    return f.firstDoubts.OneOrTwo && readsDoubtAsOne(f.first, f.again);
}

// So does the 7 the first reading doubted for its closed bottom: it is a 3
// whose arcs went with the loose pixels, leaving its back.
bool StoneNumberReader::closedBottomReadAsOne(const RetryFacts& f)
{
    return f.firstDoubts.SevenOnClosedBottom && readsDoubtAsOne(f.first, f.again);
}

// A reading again that finds two digits a digit apart where the first found
// three has lost the middle one: the first reading's question stands
// rather than a shorter number.
bool StoneNumberReader::middleDigitLostInGap(const RetryFacts& f)
{
    return f.digitGap && f.again.Digits.size() < f.first.Digits.size();
}

// So has one that reads just the digits the first was sure of and drops
// the one it doubted: the loose pixels it removed were that digit's
// hairlines (the stem of a serif 5), and what is left of it is too small to
// be a digit.
bool StoneNumberReader::doubtedDigitLost(const RetryFacts& f) { return lostDoubtedDigit(f.first, f.again); }

// A 1 doubted for the bar and stem under it is a 4 whose diagonal heavy
// ink or a cut took; read again, it loses more and the number a digit: the
// first reading's question stands.
bool StoneNumberReader::fourWithoutDiagonalLostDigit(const RetryFacts& f)
{
    return f.firstDoubts.OneOverStem && f.again.Digits.size() < f.first.Digits.size();
}

// A reading again without the loose pixels that reads a number against a
// digit the first reading was sure of read what was left of the strokes:
// pieces of the digits, each passing for a 1 ("9e" again as "11"). The
// question stands.
bool StoneNumberReader::sureDigitsContradicted(const RetryFacts& f) { return contradictsSureDigits(f.first, f.again); }

// So does one that reads fewer digits, where the first read a sure digit
// that no group of it stands on: without the loose pixels the thin strokes
// of that digit went (a small 1), and what is left of its neighbour passes
// for another digit ("143" read again as "41").
bool StoneNumberReader::sureDigitLost(const RetryFacts& f)
{
    return lostSureDigit(f.first, f.firstColumns, f.again, f.againColumns);
}

// More than three groups of a digit's size on the first reading, and one
// digit on the reading again: without the loose pixels the hairlines of a
// digit broken into pieces went (a light 7 on a black stone), and its
// neighbour stands alone ("87" read again as "8"). The question stands.
bool StoneNumberReader::piecesOfDigitsLost(const RetryFacts& f)
{
    return f.first.Failure == StoneReadFailure::TooManyGroups && f.again.Failure == StoneReadFailure::None &&
           f.again.Digits.size() == 1;
}

// A reading again whose digits span less of the page than the first
// reading's, by a third of its digits' height or more (half a digit's
// width), left a digit out: the first saw the number whole (three digits
// run together and read as one wide group), the reading again only what
// stayed apart once its loose pixels went ("322" read again as "22"). The
// question stands. Digits read again as many as before are the same
// digits, trimmed of their loose pixels.
bool StoneNumberReader::numberNarrowedOnReadingAgain(const RetryFacts& f)
{
    return narrowedNumber(f.first, f.firstColumns, f.again, f.againColumns, f.againHeight);
}

// A digit the first reading doubted, whose shape ruled a 1 out (a bar
// across its top, solid ink wider than its number's 1), read again as a 1:
// the loose pixels removed were what told it from a 1 (the flag of a
// condensed 7, the arm of a 4 three pixels wide). The question stands.
bool StoneNumberReader::noOneReadAsOne(const RetryFacts& f)
{
    if (f.again.Digits.size() != f.first.Digits.size())
        return false;
    for (size_t i = 0; i < f.first.Digits.size() && i < 32; ++i)
        if ((f.firstDoubts.NoOneAt >> i & 1u) != 0 && f.first.Digits[i].Rejected && !f.again.Digits[i].Rejected &&
            f.again.Digits[i].Digit == 1)
            return true;
    return false;
}

// A 1 the first reading doubted as its figures fit it only loosely, read
// again as a 1 half as wide again as another 1 of its number: a condensed
// digit that lost its arm or bowl with the loose pixels, not the stem of a
// 1. The question stands.
bool StoneNumberReader::looseOneWiderReadAsOne(const RetryFacts& f)
{
    if (f.again.Digits.size() != f.first.Digits.size() || f.againColumns.size() != f.again.Digits.size())
        return false;
    const auto width = [&](size_t i) { return f.againColumns[i].second - f.againColumns[i].first + 1; };
    for (size_t i = 0; i < f.first.Digits.size() && i < 32; ++i) {
        if ((f.firstDoubts.LooseOneAt >> i & 1u) == 0 || !f.first.Digits[i].Rejected || f.again.Digits[i].Rejected ||
            f.again.Digits[i].Digit != 1)
            continue;
        for (size_t j = 0; j < f.again.Digits.size(); ++j)
            if (j != i && f.again.Digits[j].Digit == 1 && !f.again.Digits[j].Rejected && 2 * width(i) >= 3 * width(j))
                return true;
    }
    return false;
}

// A 6 the first reading doubted for ink filled where an 8's upper loop
// would be, read again as a 0 or a 6: taking the loose pixels opens no
// loop the ink filled, it only thins the digit's strokes. The question
// stands.
bool StoneNumberReader::filledLoopReadAsRound(const RetryFacts& f)
{
    if (f.again.Digits.size() != f.first.Digits.size())
        return false;
    for (size_t i = 0; i < f.first.Digits.size() && i < 32; ++i)
        if ((f.firstDoubts.FilledLoopAt >> i & 1u) != 0 && f.first.Digits[i].Rejected && !f.again.Digits[i].Rejected &&
            (f.again.Digits[i].Digit == 0 || f.again.Digits[i].Digit == 6))
            return true;
    return false;
}

const std::array<StoneNumberReader::RetryGuard, 14> StoneNumberReader::RetryGuards = {
    RetryGuard{"againFoundNoDigits", &StoneNumberReader::againFoundNoDigits},
    RetryGuard{"eightNotConfirmed", &StoneNumberReader::eightNotConfirmed},
    RetryGuard{"doubtedTwoReadAsOne", &StoneNumberReader::doubtedTwoReadAsOne},
    RetryGuard{"middleDigitLostInGap", &StoneNumberReader::middleDigitLostInGap},
    RetryGuard{"doubtedDigitLost", &StoneNumberReader::doubtedDigitLost},
    RetryGuard{"fourWithoutDiagonalLostDigit", &StoneNumberReader::fourWithoutDiagonalLostDigit},
    RetryGuard{"sureDigitsContradicted", &StoneNumberReader::sureDigitsContradicted},
    RetryGuard{"sureDigitLost", &StoneNumberReader::sureDigitLost},
    RetryGuard{"piecesOfDigitsLost", &StoneNumberReader::piecesOfDigitsLost},
    RetryGuard{"numberNarrowedOnReadingAgain", &StoneNumberReader::numberNarrowedOnReadingAgain},
    RetryGuard{"closedBottomReadAsOne", &StoneNumberReader::closedBottomReadAsOne},
    RetryGuard{"noOneReadAsOne", &StoneNumberReader::noOneReadAsOne},
    RetryGuard{"looseOneWiderReadAsOne", &StoneNumberReader::looseOneWiderReadAsOne},
    RetryGuard{"filledLoopReadAsRound", &StoneNumberReader::filledLoopReadAsRound},
};

std::vector<std::pair<int32_t, int32_t>> StoneNumberReader::digitColumns(const StoneReadResult& read) const
{
    std::vector<std::pair<int32_t, int32_t>> columns;
    if (read.Failure != StoneReadFailure::None || static_cast<size_t>(groupCount_) != read.Digits.size())
        return columns;
    // On the page, so that readings of windows placed apart compare.
    for (int32_t i = 1; i <= groupCount_; ++i)
        columns.emplace_back(origin_.X + groupBox(i).MinX, origin_.X + groupBox(i).MaxX);
    return columns;
}

bool StoneNumberReader::lostSureDigit(const StoneReadResult& first,
                                      const std::vector<std::pair<int32_t, int32_t>>& firstColumns,
                                      const StoneReadResult& again,
                                      const std::vector<std::pair<int32_t, int32_t>>& againColumns)
{
    if (hasE(again.Text) || again.Digits.size() >= first.Digits.size() || firstColumns.size() != first.Digits.size() ||
        againColumns.size() != again.Digits.size())
        return false;
    for (size_t i = 0; i < first.Digits.size(); ++i) {
        if (first.Digits[i].Rejected)
            continue;
        bool standsOn = false;
        for (const auto& [lo, hi] : againColumns)
            standsOn = standsOn || (lo <= firstColumns[i].second && hi >= firstColumns[i].first);
        if (!standsOn)
            return true;
    }
    return false;
}

bool StoneNumberReader::narrowedNumber(const StoneReadResult& first,
                                       const std::vector<std::pair<int32_t, int32_t>>& firstColumns,
                                       const StoneReadResult& again,
                                       const std::vector<std::pair<int32_t, int32_t>>& againColumns,
                                       int32_t againHeight)
{
    if (hasE(again.Text) || firstColumns.empty() || againColumns.empty() ||
        againColumns.size() != again.Digits.size() || again.Digits.size() == first.Digits.size())
        return false;
    const int32_t firstSpan = firstColumns.back().second - firstColumns.front().first + 1;
    const int32_t againSpan = againColumns.back().second - againColumns.front().first + 1;
    return (firstSpan - againSpan) * 3 >= againHeight;
}

bool StoneNumberReader::lostDoubtedDigit(const StoneReadResult& first, const StoneReadResult& again)
{
    if (hasE(again.Text) || again.Digits.empty() || again.Digits.size() >= first.Digits.size())
        return false;
    std::vector<int32_t> sure;
    for (const StoneDigit& d : first.Digits)
        if (!d.Rejected)
            sure.push_back(d.Digit);
    if (sure.size() != again.Digits.size())
        return false;
    for (size_t i = 0; i < sure.size(); ++i)
        if (again.Digits[i].Rejected || again.Digits[i].Digit != sure[i])
            return false;
    return true;
}

bool StoneNumberReader::contradictsSureDigits(const StoneReadResult& first, const StoneReadResult& again)
{
    if (hasE(again.Text) || again.Digits.empty() || again.Failure != StoneReadFailure::None)
        return false;
    // A 1 is the digit a piece of another passes for (the arc of a broken
    // 2): the first reading's 1s do not count against the second.
    const auto sure = [](const StoneDigit& d) { return !d.Rejected && d.Digit != 1; };
    if (again.Digits.size() == first.Digits.size()) {
        for (size_t i = 0; i < first.Digits.size(); ++i)
            if (sure(first.Digits[i]) && first.Digits[i].Digit != again.Digits[i].Digit)
                return true;
        return false;
    }
    // Of another length, the sure digits must still stand in it in order.
    size_t at = 0;
    for (const StoneDigit& d : first.Digits) {
        if (!sure(d))
            continue;
        while (at < again.Digits.size() && again.Digits[at].Digit != d.Digit)
            ++at;
        if (at == again.Digits.size())
            return true;
        ++at;
    }
    return false;
}

bool StoneNumberReader::readsDoubtAsOne(const StoneReadResult& first, const StoneReadResult& again)
{
    if (again.Digits.size() != first.Digits.size())
        return false;
    for (size_t i = 0; i < first.Digits.size(); ++i)
        if (first.Digits[i].Rejected && !again.Digits[i].Rejected && again.Digits[i].Digit == 1)
            return true;
    return false;
}

bool StoneNumberReader::confirmsEight(const StoneReadResult& first, const StoneReadResult& again)
{
    // An 8 without loops was a doubt about the digit itself, not about the
    // cut. Read again without the loose pixels, an 8 whose loops the ink
    // had filled shows them, but a 6 or 5 with an open bowl only loses more
    // of its strokes and reads as another digit. So the second reading
    // stands only where it reads every digit the first was sure of alike
    // and finds an 8 with its loops where the first doubted, or the 6 the
    // doubt was about (a bold serif 6 whose hook the figures of an 8
    // took for an upper loop, read again as a 6 with its bowl).
    if (again.Digits.size() != first.Digits.size() || hasE(again.Text))
        return false;
    for (size_t i = 0; i < first.Digits.size(); ++i) {
        const StoneDigit& a = first.Digits[i];
        const StoneDigit& b = again.Digits[i];
        if (b.Rejected || (b.Digit != (a.Rejected ? 8 : a.Digit) && !(a.Rejected && b.Digit == 6)))
            return false;
    }
    return true;
}

// ---- One attempt -------------------------------------------------------------------

StoneReadResult StoneNumberReader::readOnce(int32_t mode, StoneDoubts& doubts)
{
    if (Trace != nullptr)
        Trace->attempt(mode);
    StoneReadResult out;
    BC& p = currentPoint();
    if (p.Typ == TypUndecided) {
        out.Text = " ? ";
        out.Failure = StoneReadFailure::Undecided;
        return out;
    }
    if (p.Typ != TypBlackNumbered && p.Typ != TypWhiteNumbered) {
        out.Failure = StoneReadFailure::NotNumbered;
        return out;
    }
    placeWindow(p, mode);
    Reading r;
    thinHeavy_ = false;
    if (size_.Width < MinFeatureSide || size_.Height < MinFeatureSide || size_.Width > MaxFeatureSide ||
        size_.Height > MaxFeatureSide) {
        // A window without features is no reason to stop the diagram: the
        // stone is marked unreadable and the log says why.
        if (Log)
            Log(wrongSizeMessage(size_) + " (" + std::to_string(Reco.CurPointX) + "," + std::to_string(Reco.CurPointY) +
                ")");
        r.fail(StoneReadFailure::WindowSize, "e");
    } else {
        readWindow(r, doubts);
    }
    for (const NumberRule& rule : NumberRules)
        if ((this->*rule.Apply)(r))
            trace(TraceStep::Kind::NumberRule, 0, rule.Name);
    r.place = numberPlace(r);
    return finishReading(r, p);
}

void StoneNumberReader::placeWindow(const BC& p, int32_t mode)
{
    size_ = p.Size;
    // The size learned from the stones runs along the middle of their
    // outline, a pixel or so inside the ink; a stone fills its cell, so the
    // window takes in at least the cell, or it cuts off the outline and the
    // edge of a number printed close to it.
    size_.Width = std::max(size_.Width, Reco.CellPitchX);
    size_.Height = std::max(size_.Height, Reco.CellPitchY);
    const IntPoint centre = mode == 2 ? p.Coord : p.CoordC;
    mode_ = mode == 2 ? 1 : mode;
    colour_ = p.Typ;
    origin_ = IntPoint{centre.X - size_.Width / 2, centre.Y - size_.Height / 2};
}

void StoneNumberReader::readWindow(Reading& r, StoneDoubts& doubts)
{
    recut(r);
    int32_t n = FindDigits(size_, colour_, mode_, 1);
    trace(TraceStep::Kind::Window, 0, "digit groups found", n);
    if (n == 1 && colour_ == 2 && !isMark(1)) {
        // One group as wide as a number on a white stone: with heavy
        // ink its digits may touch, and the window is read again with
        // its strokes thinned.
        const ComponentBox g = groupBox(1);
        if ((g.MaxX - g.MinX + 1) * 12 / 10 >= g.MaxY - g.MinY) {
            thinHeavy_ = true;
            recut(r);
            n = FindDigits(size_, colour_, mode_, 1);
            trace(TraceStep::Kind::Window, 0, "one wide group: heavy ink thinned, digit groups found", n);
        }
    }
    if (n == 1 && isMark(1)) {
        // A mark printed on the stone (a triangle, a circle, a square)
        // is no number: the stone is read as one without digits.
        n = 0;
        r.mark = true;
        trace(TraceStep::Kind::Window, 0, "a mark, no number");
    }
    if (n == 0) {
        if (Reco.DiagramsDone == 0) {
            r.fail(StoneReadFailure::NoDigitsFirst, "ed0");
        } else {
            // On a further diagram a stone without a number was carried
            // over from an earlier one.
            r.fail(StoneReadFailure::NoDigits, "");
            BC& p = currentPoint();
            p.Typ = p.Typ == TypBlackNumbered ? TypBlackStatic : TypWhiteStatic;
        }
    } else if (n < 0) {
        r.fail(StoneReadFailure::TooManyGroups, "ed4");
    } else if (n == 1) {
        readOneGroup(r, doubts);
    } else {
        RecoDigits(r, n, doubts);
    }
}

void StoneNumberReader::readOneGroup(Reading& r, StoneDoubts& doubts)
{
    const int32_t W = size_.Width;
    const ComponentBox first = groupBox(1);
    const int32_t w = first.MaxX - first.MinX;
    const int32_t h = first.MaxY - first.MinY;
    const bool offCentre = std::abs(first.MinX + first.MaxX - W) > W / 10;
    if ((w + 1) * 12 / 10 >= h) {
        readWideGroup(r, offCentre, doubts);
    } else if ((w + 1) * 5 / 3 < h) {
        // Very thin: a one, unless it stands off the centre.
        if (offCentre) {
            trace(TraceStep::Kind::Window, 0, "one thin stroke off the centre: no digit");
            r.fail(StoneReadFailure::CutTooFew, "eee");
        } else {
            RecoDigits(r, 1, doubts, true);
        }
    } else {
        readOrdinaryGroup(r, doubts);
    }
}

void StoneNumberReader::readWideGroup(Reading& r, bool offCentre, StoneDoubts& doubts)
{
    // A group narrower than two digits of this diagram may be one wide
    // digit (a bold 8 of a wide face), which the cuts below part into two
    // digits as sure as any (a 1 and a 3). Such a group is read whole as
    // well; a sure digit whole against a sure number cut is a question.
    const ComponentBox g = groupBox(1);
    const bool oneDigitWide = (g.MaxX - g.MinX + 1) * 1000 / (g.MaxY - g.MinY + 1) < touchingDigitsAspect();
    Reading whole;
    if (oneDigitWide) {
        trace(TraceStep::Kind::Window, 0, "one group no wider than two digits, read whole");
        StoneDoubts wholeDoubts = doubts;
        RecoDigits(whole, 1, wholeDoubts);
        // The cuts start from the window as segmented, learning nothing
        // from it a second time.
        const LearnedDigits learned = learnedDigits();
        recut(r);
        FindDigits(size_, colour_, mode_, 1);
        restoreLearnedDigits(learned);
    }
    cutWideGroup(r, offCentre, doubts);
    // A group as wide as high reads as no digit whole (see
    // loneGroupAsWideAsHigh); narrower than two digits, it is one shape (a
    // mark: circle, square), and the digits cut from it are its pieces. So
    // are three 1s cut from it however wide the digits (the sides and the
    // bars of a square).
    const bool asWideAsHigh = (g.MaxX - g.MinX) * 10 >= (g.MaxY - g.MinY) * 9;
    const bool wholeRead = whole.failure == StoneReadFailure::None && whole.digits.size() == 1 &&
                           (!hasEOrDash(whole.text) || asWideAsHigh);
    const bool piecesOfOne = (oneDigitWide && wholeRead) || (asWideAsHigh && r.text == "111");
    if (piecesOfOne && r.failure == StoneReadFailure::None && r.digits.size() >= 2 && !hasEOrDash(r.text)) {
        r.digits.assign(r.digits.size(), StoneDigit{-1, true});
        r.text.assign(r.digits.size(), 'e');
        trace(TraceStep::Kind::NumberRule, 0, "wholeDigitAgainstCutDigits");
    }
}

void StoneNumberReader::cutWideGroup(Reading& r, bool offCentre, StoneDoubts& doubts)
{
    // Wide: touching digits, most likely three.
    const int32_t c = CutGroupInThree(size_, colour_);
    trace(TraceStep::Kind::Window, 0, "one wide group cut in three, groups", c);
    if (c != 3)
        r.fail(StoneReadFailure::WideUncut, "e 1");
    else
        RecoDigits(r, 3, doubts);
    if (!(hasEOrDash(r.text) || above400(r.text)))
        return;
    recut(r);
    FindDigits(size_, colour_, mode_, 1);
    // A cut that leaves one group has only shaved a sliver off the digit
    // (the end of a bold 4's bar), and what is left of it reads as another
    // digit: the group is read whole below.
    const int32_t parts = CutDigitGroup(size_, colour_, 1);
    trace(TraceStep::Kind::Window, 0, "read again, cut at its weakest column, groups", parts);
    if (parts >= 2)
        RecoDigits(r, parts, doubts);
    else
        r.failCount(parts);
    if (!(hasEOrDash(r.text) || r.text.empty() || above400(r.text)))
        return;
    recut(r);
    const int32_t fresh = FindDigits(size_, colour_, mode_, 1);
    trace(TraceStep::Kind::Window, 0, "read again uncut, groups", fresh);
    if (offCentre)
        r.fail(StoneReadFailure::CutTooFew, "eee");
    else
        RecoDigits(r, fresh, doubts);
}

void StoneNumberReader::readOrdinaryGroup(Reading& r, StoneDoubts& doubts)
{
    RecoDigits(r, 1, doubts);
    // A 4 that lost its diagonal, doubted as a 1 for its bar, is no pair of
    // digits: cut or read again, its stem alone reads as a 1. The question
    // stands.
    if (doubts.OneOverStem)
        return;
    if (hasE(r.text)) {
        const int32_t c = CutDigitGroup(size_, colour_, 1);
        trace(TraceStep::Kind::Window, 0, "cut at its weakest column, groups", c);
        if (c > 1)
            RecoDigits(r, c, doubts);
        else
            r.failCount(c);
    }
    if (hasE(r.text)) {
        recut(r);
        const int32_t c = FindDigits(size_, colour_, mode_, 1);
        trace(TraceStep::Kind::Window, 0, "read again uncut, groups", c);
        if (c == 1) {
            const int32_t parts = CutGroupInThree(size_, colour_);
            trace(TraceStep::Kind::Window, 0, "cut in three, groups", parts);
            RecoDigits(r, parts, doubts);
        } else {
            r.failCount(c);
        }
    }
    if (hasE(r.text)) {
        recut(r);
        const int32_t c = FindDigits(size_, colour_, mode_, 1);
        trace(TraceStep::Kind::Window, 0, "read again uncut, groups", c);
        RecoDigits(r, c, doubts);
    }
}

StoneReadResult StoneNumberReader::finishReading(Reading& r, const BC& p) const
{
    StoneReadResult out;
    out.Text = r.text;
    out.Failure = r.failure;
    out.GroupCount = r.count;
    out.Mark = r.mark;
    out.Digits = r.digits;
    out.Place = r.place;
    if (out.Failure == StoneReadFailure::None && out.Digits.empty()) {
        // Nothing was read although groups were found (a cut left none):
        // an unusable count, shown as such, for an empty text would make
        // the numbered stone a plain one without a word.
        out.Failure = StoneReadFailure::GroupCount;
        out.GroupCount = 0;
        out.Text = "e0";
    }
    for (int k = 1; k <= 3; ++k)
        out.Estdig[static_cast<size_t>(k - 1)] = p.Estdig[k];
    if (Trace != nullptr)
        Trace->result(out.Text);
    return out;
}

// ---- The checks of the whole number -----------------------------------------------

// No move number begins with a 0: a 0 in front is a digit misread (the bowl
// of a 9 or a 6 whose hairline tail broke off) or the rest of a number whose
// first digit was lost. A question.
bool StoneNumberReader::leadingZeroIsDoubt(Reading& r) const
{
    if (!(r.failure == StoneReadFailure::None && !r.digits.empty() && !r.digits[0].Rejected && r.digits[0].Digit == 0))
        return false;
    r.digits[0] = StoneDigit{-1, true};
    r.text[0] = 'e';
    return true;
}

// The digits of a number stand close together: two a digit's width apart
// with pieces of ink between them had a digit between them that broke into
// pieces too small to be one (a hairline 7 on a black stone). The number
// has three digits, the middle one asked for.
bool StoneNumberReader::lostMiddleDigitIsDoubt(Reading& r) const
{
    int32_t after = 0;
    if (!(r.failure == StoneReadFailure::None && r.digits.size() == 2 && !hasEOrDash(r.text) &&
          lostDigitBetween(after)))
        return false;
    r.digits.insert(r.digits.begin() + after, StoneDigit{-1, true});
    r.text.insert(static_cast<size_t>(after), "e");
    return true;
}

// Ink left over where a digit may stand: the digits read are not sure to be
// the number. A piece beside the number may be a digit of its own (a
// position more, asked for), a piece among the digits belongs to one of its
// two neighbours (both asked for).
bool StoneNumberReader::leftOverInkIsDoubt(Reading& r) const
{
    int32_t beside = 0;
    if (!(r.failure == StoneReadFailure::None && !r.digits.empty() && !hasEOrDash(r.text) && leftOverInk(beside)))
        return false;
    const auto size = static_cast<int32_t>(r.digits.size());
    if (beside == 0 && size < 3)
        r.digits.insert(r.digits.begin(), StoneDigit{-1, true});
    else if (beside >= size && size < 3)
        r.digits.push_back(StoneDigit{-1, true});
    else {
        r.digits[static_cast<size_t>(std::clamp(beside, 1, size) - 1)] = StoneDigit{-1, true};
        if (beside >= 1 && beside < size)
            r.digits[static_cast<size_t>(beside)] = StoneDigit{-1, true};
    }
    r.spell();
    return true;
}

// A number is printed in the middle of its stone. Digits read whose number
// stands off the middle of the window by an eighth of the window or more
// are the rest of a number that lost a digit (cut off with the outline, or
// eaten by heavy ink), or of a window that missed its stone (the halves of
// two numbers). Which side the number leaves bare is noted with the
// reading; the reading that stands is then a question (see
// askOffMiddleNumber), but the retries still weigh its digits as read.
NumberPlace StoneNumberReader::numberPlace(const Reading& r) const
{
    if (!(r.failure == StoneReadFailure::None && !r.digits.empty() && !hasEOrDash(r.text) &&
          static_cast<size_t>(groupCount_) == r.digits.size()))
        return NumberPlace::Middle;
    int32_t left = size_.Width;
    int32_t right = 0;
    int32_t top = size_.Height;
    int32_t bottom = 0;
    for (int32_t i = 1; i <= groupCount_; ++i) {
        const ComponentBox& g = groupBox(i);
        left = std::min(left, g.MinX);
        right = std::max(right, g.MaxX);
        top = std::min(top, g.MinY);
        bottom = std::max(bottom, g.MaxY);
    }
    const int32_t across = left + right - (size_.Width + 1);
    // Where the stone's outline was measured, the number stands in the
    // middle of the outline. In small print an eighth of the window is
    // less than half a digit: there a number of one or two digits that lost
    // one at a side stands off the outline's middle by six tenths of the
    // width of its digits or more (half a digit and the gap).
    // A 1 counts as wide as the digit it could have lost (half its height).
    int32_t widths = 0;
    for (int32_t i = 1; i <= groupCount_; ++i)
        widths += std::max(groupBox(i).MaxX - groupBox(i).MinX + 1, (groupBox(i).MaxY - groupBox(i).MinY + 1) / 2);
    const bool offOutline = stoneCentre2X_ > 0 && r.digits.size() <= 2 &&
                            std::abs(left + right - stoneCentre2X_) * groupCount_ * 5 >= widths * 6;
    const bool offAcross = std::abs(across) * 4 >= size_.Width || offOutline;
    const bool offDown = std::abs(top + bottom - (size_.Height + 1)) * 4 >= size_.Height;
    if (!offAcross && !offDown)
        return NumberPlace::Middle;
    if (offDown || r.digits.size() >= 3)
        return NumberPlace::Off;
    return across < 0 ? NumberPlace::LostAtRight : NumberPlace::LostAtLeft;
}

// The reading that stands of a number off the middle of its stone (see
// numberPlace) is a question: a digit lost stood on the side the
// number leaves bare, where a position more is asked for; otherwise every
// digit is.
bool StoneNumberReader::askOffMiddleNumber(StoneReadResult& r) const
{
    if (r.Place == NumberPlace::Middle || r.Failure != StoneReadFailure::None || hasEOrDash(r.Text))
        return false;
    if (r.Place == NumberPlace::Off)
        r.Digits.assign(r.Digits.size(), StoneDigit{-1, true});
    else
        r.Digits.insert(r.Place == NumberPlace::LostAtRight ? r.Digits.end() : r.Digits.begin(),
                        StoneDigit{-1, true});
    r.Text.clear();
    for (const StoneDigit& d : r.Digits)
        r.Text += d.Rejected ? std::string("e") : std::to_string(d.Digit);
    return true;
}

const std::array<StoneNumberReader::NumberRule, 3> StoneNumberReader::NumberRules = {
    NumberRule{"leadingZeroIsDoubt", &StoneNumberReader::leadingZeroIsDoubt},
    NumberRule{"lostMiddleDigitIsDoubt", &StoneNumberReader::lostMiddleDigitIsDoubt},
    NumberRule{"leftOverInkIsDoubt", &StoneNumberReader::leftOverInkIsDoubt},
};

// ---- The program's reader ------------------------------------------------------

StoneNumberReader& numberReader()
{
    static StoneNumberReader reader;
    return reader;
}

void resetDigitHeights() { numberReader().resetDigitHeights(); }

} // namespace quon
