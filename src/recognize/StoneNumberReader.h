// Reading the move number printed on one stone.
//
// Method, in stages, each in a file named for it:
//  1. StoneWindow.cpp: the stone's window is cut out of the page and its
//     outline removed (a white stone keeps the inside of an ellipse, a
//     black stone has its inside inverted so that the white digits become
//     ink); a second attempt also takes off loose pixels.
//  2. InkStrokes.cpp: heavy ink is thinned, light strokes grown, and a
//     slanted diagram's digits stood upright.
//  3. WindowLabelling.cpp: the window is labelled into connected paper and
//     ink components in one raster pass.
//  4. DigitGroups.cpp: ink components big and tall enough are the digit
//     groups, ordered left to right; DigitPieces.cpp joins the pieces of
//     broken digits; GroupCuts.cpp cuts touching digits apart at their
//     weakest column (or in three near the thirds).
//  5. NumberDigits.cpp: every group is read by the digit matcher
//     (DigitMatching.h, whose shape rules are in ShapeRules.h), and the
//     number's own checks make a doubtful digit "e".
//  6. StoneNumberReader.cpp: one attempt on the stone, the checks of the
//     whole number, and the retries: a reading with an "e" is tried again
//     with loose pixels removed, then with the window on the grid crossing
//     instead of the stone centre, and guards decide which reading stands.
//
// The result is the text the rest of the program shows and stores (digits,
// "e" for a digit that could not be read, or a fixed failure text) and,
// beside it, the same result in plain fields, so that no caller has to
// parse the text.
//
// Finding which rule decided a reading: attach a StoneTrace (Trace below,
// or `quon-bench read --trace PAGE`). It lists, per attempt, the groups
// found and the cuts made, and per digit position the matcher's stage (the
// zone pattern, the figures and what they read, ...), the shape rules that
// changed its reading (by the names of their functions in ShapeRules.cpp),
// the number's checks that made it a doubt (NumberDigits.cpp and
// StoneNumberReader.cpp), and which reading stood. A "6" read as "0"
// shows as, say, "figures read 0 (score 23)" and no shape rule after it:
// then no rule of ShapeRules.cpp told the 6's hook from a 0's loop
// (zeroWithLowHoleIsSix is the one that looks), and that is where a rule
// belongs; a rule named there is the one that made the 0.
//
// Known failure modes: heavy ink eats the white digits of black stones
// into pieces; digits touching each other and the outline run into one
// group; marks on stones are told from digits by their large hole only.
//
// The working arrays (labels, components, groups) belong to the reader and
// are overwritten for every stone; the window itself is the shared stone
// window `Win`. What the reader learns of a diagram's digits (height,
// shape, face, slant) survives a stone; it is kept over the stones of one
// diagram and reset at the start of the next one.
#pragma once

#include "model/CheckedArray.h"
#include "model/Recotypes.h"
#include "recognize/DigitMatching.h"
#include "recognize/ReadTrace.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quon {

// Why a reading gave no plain number.
enum class StoneReadFailure : uint8_t {
    None,          // digits were read (some positions may be rejected)
    NotNumbered,   // the point is no stone with a number: empty text
    Undecided,     // the point is undecided: " ? "
    NoDigits,      // no digit ink on a further diagram: empty text, the stone became a plain stone
    NoDigitsFirst, // no digit group on the first diagram of a game: "ed0"
    TooManyGroups, // more than three digit groups: "ed4"
    CutTooFew,     // a cut gave too few groups, or a lone stroke off the centre: "eee"
    WideUncut,     // a wide single group could not be cut in three: "e 1"
    GroupCount,    // a cut or re-segmentation gave an unusable group count: "e" + count
    WindowSize,    // the stone window has no usable size: "e"
};

// One digit position of the number.
struct StoneDigit {
    int32_t Digit = 0;     // the digit value read (valid when not rejected)
    bool Rejected = false; // shown as "e" (or "-" for a figure without a digit)
    bool operator==(const StoneDigit&) const = default;
};

// Where a number's digits stand in the stone's window: in its middle, or
// off it, with the side a lost digit stood on where that can be told.
enum class NumberPlace : int8_t { Middle, Off, LostAtRight, LostAtLeft };

struct StoneReadResult {
    std::string Text;
    StoneReadFailure Failure = StoneReadFailure::NotNumbered;
    int32_t GroupCount = 0;         // the count of a GroupCount failure
    std::vector<StoneDigit> Digits; // per position, left to right, when Failure is None
    std::array<int8_t, 3> Estdig{}; // the matcher's score per position (as written to the point)
    bool Mark = false;              // the stone carries a mark, not a number (read as without digits)
    // Where the digits stand (off the middle, the reader asks for them, see
    // StoneNumberReader::askOffMiddleNumber).
    NumberPlace Place = NumberPlace::Middle;

    // True with the number when every position was read.
    bool number(int32_t& value) const;
};

// A digit the matcher reads with a score of this or more is too unlike
// every figure to be trusted: it is reported as "e" (and read again).
constexpr int32_t DoubtfulDigitScore = 60;
// The same for a digit that stands alone with less ink than an ordinary
// digit, or that only labelling by eight neighbours found, on a black
// stone: it is less sure to be a whole digit (heavy ink eats white digits
// down to hairlines), so its best figure must match it more closely.
constexpr int32_t DoubtfulLightDigitScore = 40;

class StoneNumberReader {
  public:
    StoneNumberReader();

    // Options of the run: 8-connected ink and a smaller digit gate for thin digits.
    bool ThinDigits = false;
    // Where the reader's own log lines go (a window without a usable size).
    std::function<void(const std::string&)> Log;
    // Where the steps of each reading go (see ReadTrace.h); none by default.
    // RecoStoneNumber starts it afresh for every stone.
    StoneTrace* Trace = nullptr;

    // Reads the number on the current point (Reco.CurPointX, CurPointY).
    // mode 0: first attempt, window on the stone centre (CoordC); mode 1:
    // the same with loose pixels removed; mode 2: window on the crossing
    // (Coord), then as mode 1. May make a numbered stone a plain stone and
    // writes the point's Estdig.
    StoneReadResult RecoStoneNumber(int32_t mode);

    // The running mean of tall ink components, hundredths of a pixel, and
    // how many components it holds.
    int32_t MeanDigitHeight = 0;
    int32_t DigitHeightSamples = 0;
    // The running mean shape of the single digits of this diagram: width + 1
    // per height, in thousandths, and how many groups it holds. It starts
    // narrow enough that a group 0.6 of its height wide in a two-group number
    // is cut, and learns from the groups of numbers printed apart.
    int32_t MeanDigitAspect = StartDigitAspect;
    int32_t DigitAspectSamples = 0;
    static constexpr int32_t StartDigitAspect = 400;
    // A rejected group of a number is cut as two touching digits only where
    // it is at least this many tenths as wide as the number's widest other
    // group.
    static constexpr int32_t TouchingDigitsWidth = 14;
    // White stones of this diagram whose dark digits showed a light face,
    // less those that showed a bolder one (see ThickenLightInk).
    int32_t LightFaceVotes = 0;
    // How many windows of this diagram showed each slant of the digits (how
    // far their tops lean right, in hundredths of their height: -8, -4, 0,
    // 4, ... 36).
    std::array<int32_t, 12> DigitSlants{};
    // The slant taken out of this diagram's digits before they are read.
    int32_t diagramSlant() const;
    // Resets the learned digit height and shape (the start of a diagram).
    void resetDigitHeights();
    // Learns the digit height and shape from every numbered stone of the
    // diagram at once, before the first of them is read (RecoStoneNumber
    // does so after a reset); where too few stones show digits, they are
    // learned stone by stone as the reading goes.
    void learnDiagramDigits();
    // The width + 1 per height (thousandths) from which a group in a
    // two-group number holds two touching digits: half as wide again as a
    // digit of this diagram.
    int32_t touchingDigitsAspect() const { return MeanDigitAspect * 3 / 2; }

    // ---- The steps, public for the tests ----

    // The digit groups (DigitGroups.cpp). Segments Win.CutWindow of `size`: with circleFlag 1 the stone's circle
    // is removed first (and with mode 1 the loose pixels), then the window is
    // labelled and the digit groups chosen. Returns the number of groups
    // 0..3, or -1 when more than three qualify.
    int32_t FindDigits(IntSize size, int32_t colour, int32_t mode, int32_t circleFlag);
    // The stone's window (StoneWindow.cpp): the outline removal alone, on
    // Win.CutWindow, and the loose pixels.
    void DeleteStoneCircle(IntSize size, int32_t colour);
    bool FitWhiteStoneOutline(IntSize size);
    void RemoveLoosePixels(IntSize size);
    // Its ink (InkStrokes.cpp).
    void ThinHeavyInk(IntSize size);
    void ThickenLightInk(IntSize size, int32_t colour);
    // ThickenLightInk's two halves: whether the window's digits show a
    // light face (counting the white stones' votes), and the growing
    // (`relabel` when the window changed since LightInk labelled it).
    bool LightInk(IntSize size, int32_t colour);
    void GrowLightInk(IntSize size, bool relabel);
    int32_t MeasureSlant(IntSize size) const;
    // Takes the diagram's slant out of the window: the window's slant is
    // counted (VoteSlant, which returns the diagram's slant) and that is
    // sheared out (ShearInk).
    void UprightSlantedInk(IntSize size);
    int32_t VoteSlant(IntSize size);
    void ShearInk(IntSize size, int32_t slant);
    // Which reading stands (StoneNumberReader.cpp). True when `again`, the
    // reading again, reads just the digits `first` was sure of and drops the
    // one it doubted (the first then stands).
    static bool lostDoubtedDigit(const StoneReadResult& first, const StoneReadResult& again);
    // True when `again` reads a number that goes against a digit `first`
    // was sure of (the first then stands).
    static bool contradictsSureDigits(const StoneReadResult& first, const StoneReadResult& again);
    // The columns of the groups the last reading read, one per digit, on
    // the page (empty where groups and digits did not pair up).
    std::vector<std::pair<int32_t, int32_t>> digitColumns(const StoneReadResult& read) const;
    // True when `again` reads fewer digits than `first` and no group of it
    // stands where `first` read a sure digit (the first then stands).
    static bool lostSureDigit(const StoneReadResult& first,
                              const std::vector<std::pair<int32_t, int32_t>>& firstColumns,
                              const StoneReadResult& again,
                              const std::vector<std::pair<int32_t, int32_t>>& againColumns);
    // True when `again` reads another count of digits than `first`, all
    // sure, spanning less than `first` did by a third of `againHeight` (its
    // tallest digit) or more (the first then stands).
    static bool narrowedNumber(const StoneReadResult& first,
                               const std::vector<std::pair<int32_t, int32_t>>& firstColumns,
                               const StoneReadResult& again,
                               const std::vector<std::pair<int32_t, int32_t>>& againColumns, int32_t againHeight);
    // Labelling (WindowLabelling.cpp): Win.CutWindow of `size` into
    // DigitLabels / Components, by eight neighbours with thin digits, else by
    // four.
    void labelWindow(IntSize size);
    void labelWindow(IntSize size, bool eightNeighbours);

    // Cuts (GroupCuts.cpp): digit group k at its weakest column, segmented
    // again; `cut` is false (and nothing changes) when no column qualifies.
    // Returns the new group count, or the unchanged count when nothing was
    // cut.
    int32_t CutDigitGroup(IntSize size, int32_t colour, int32_t k, bool* cut = nullptr);
    // Cuts group 1 at two columns near its thirds and segments again.
    int32_t CutGroupInThree(IntSize size, int32_t colour);
    // The digits of a number (NumberDigits.cpp): reads the first `count`
    // digit groups of the last segmentation of the window at `origin` (the
    // game assembly's wrong-split repair).
    StoneReadResult ReadDigitGroups(IntSize size, IntPoint origin, int32_t colour, int32_t count);

    // The working arrays of the last segmentation.
    const DigitLabelTable& DigitLabels() const { return *labels_; }
    // [class][number]; entries up to ComponentCounts[class] are meaningful.
    const ComponentBox& component(int32_t cls, int32_t n) const { return components_[cls][n]; }
    int32_t ComponentCounts(int32_t cls) const { return counts_[cls]; }
    int32_t groupCount() const { return groupCount_; }
    // Ink component number of digit group k (1-based).
    int32_t DigitGroups(int32_t k) const { return groups_[k]; }

  private:
    // The text and fields being built for one attempt.
    struct Reading {
        std::string text;
        StoneReadFailure failure = StoneReadFailure::None;
        int32_t count = 0;
        bool mark = false;
        NumberPlace place = NumberPlace::Middle;
        std::vector<StoneDigit> digits;

        void fail(StoneReadFailure f, std::string t, int32_t c = 0)
        {
            failure = f;
            text = std::move(t);
            count = c;
            digits.clear();
        }
        void failCount(int32_t c)
        {
            std::string t = "e";
            t += std::to_string(c);
            fail(StoneReadFailure::GroupCount, std::move(t), c);
        }
        void clear()
        {
            failure = StoneReadFailure::None;
            text.clear();
            count = 0;
            digits.clear();
        }
        // The text again from the digits.
        void spell()
        {
            text.clear();
            for (const StoneDigit& d : digits)
                text += d.Rejected ? std::string("e") : std::to_string(d.Digit);
        }
    };
    // What the attempts on one stone found doubtful beyond their digits;
    // the retries weigh it when they choose the reading that stands.
    struct StoneDoubts {
        // A group whose figures of an 8 found no loops (see the shape
        // rules); a 1 standing on a bar with a stem under it (a 4 without
        // its diagonal); a 1 of a slanted diagram that a 2's figure covers
        // nearly as well. Each holds from the attempt that found it on.
        bool EightWithoutHole = false;
        bool OneOverStem = false;
        bool OneOrTwo = false;
        // A 7 over a closed bottom (a 3, see the shape rules).
        bool SevenOnClosedBottom = false;
        // The digits (a bit per position) whose shape ruled a 1 out.
        uint32_t NoOneAt = 0;
        // The digits (a bit per position) read as a 1 that its figures fit
        // only loosely.
        uint32_t LooseOneAt = 0;
        // The digits (a bit per position) doubted for a filled loop.
        uint32_t FilledLoopAt = 0;
        // The two digits the last reading of a number's groups read stand a
        // digit's width apart.
        bool DigitGap = false;
    };
    // What the retries weigh: the first reading, the one read again, and
    // the doubts of the first.
    struct RetryFacts {
        const StoneReadResult& first;
        const std::vector<std::pair<int32_t, int32_t>>& firstColumns;
        const StoneReadResult& again;
        const std::vector<std::pair<int32_t, int32_t>>& againColumns;
        StoneDoubts firstDoubts; // as the first attempt left them
        bool digitGap;           // as the last attempt left it
        int32_t againHeight;     // the tallest digit the reading again read, pixels
    };
    // A guard of the retries: true when the first reading stands against
    // the one read again.
    struct RetryGuard {
        const char* Name;
        bool (*KeepsFirst)(const RetryFacts&);
    };
    static const std::array<RetryGuard, 14> RetryGuards;
    static bool filledLoopReadAsRound(const RetryFacts& f);
    static bool looseOneWiderReadAsOne(const RetryFacts& f);
    static bool noOneReadAsOne(const RetryFacts& f);
    static bool closedBottomReadAsOne(const RetryFacts& f);
    static bool numberNarrowedOnReadingAgain(const RetryFacts& f);
    static bool againFoundNoDigits(const RetryFacts& f);
    static bool eightNotConfirmed(const RetryFacts& f);
    static bool doubtedTwoReadAsOne(const RetryFacts& f);
    static bool middleDigitLostInGap(const RetryFacts& f);
    static bool doubtedDigitLost(const RetryFacts& f);
    static bool fourWithoutDiagonalLostDigit(const RetryFacts& f);
    static bool sureDigitsContradicted(const RetryFacts& f);
    static bool sureDigitLost(const RetryFacts& f);
    static bool piecesOfDigitsLost(const RetryFacts& f);
    // What a digit's doubts look at.
    struct DigitFacts {
        int32_t k;     // the position
        int32_t count; // the number's group count
        int32_t w, h;  // the group's box
        const GroupVerdict& verdict;
        bool italicOneOrTwo; // see the doubt of that name
    };
    // A doubt of a digit: true when the digit read is shown as "e".
    struct DigitDoubt {
        const char* Name;
        bool (StoneNumberReader::*Holds)(const DigitFacts&) const;
    };
    static const std::array<DigitDoubt, 10> DigitDoubts;
    // A check of the whole number: true when it changed the reading.
    struct NumberRule {
        const char* Name;
        bool (StoneNumberReader::*Apply)(Reading&) const;
    };
    static const std::array<NumberRule, 3> NumberRules;

    // ---- Retries and the final text (StoneNumberReader.cpp) ----
    StoneReadResult readAgain(const StoneReadResult& first, StoneDoubts& doubts);
    static bool confirmsEight(const StoneReadResult& first, const StoneReadResult& again);
    // `again` reads a 1 where `first` doubted.
    static bool readsDoubtAsOne(const StoneReadResult& first, const StoneReadResult& again);
    StoneReadResult readOnce(int32_t mode, StoneDoubts& doubts);
    // The window of the point for an attempt in `mode`.
    void placeWindow(const BC& p, int32_t mode);
    // Segments the window and reads what it holds.
    void readWindow(Reading& r, StoneDoubts& doubts);
    // One group: wide (touching digits), a thin stroke, or an ordinary one.
    void readOneGroup(Reading& r, StoneDoubts& doubts);
    void readWideGroup(Reading& r, bool offCentre, StoneDoubts& doubts);
    // The cuts of one wide group: in three, at its weakest column, uncut.
    void cutWideGroup(Reading& r, bool offCentre, StoneDoubts& doubts);
    // What the reader has learned of this diagram's digits, to be put back
    // after a window is segmented a second time.
    struct LearnedDigits {
        int32_t MeanDigitHeight, DigitHeightSamples, MeanDigitAspect, DigitAspectSamples, LightFaceVotes;
        std::array<int32_t, 12> DigitSlants;
    };
    LearnedDigits learnedDigits() const;
    void restoreLearnedDigits(const LearnedDigits& l);
    void readOrdinaryGroup(Reading& r, StoneDoubts& doubts);
    StoneReadResult finishReading(Reading& r, const BC& p) const;
    // The checks of the whole number (NumberRules).
    bool leadingZeroIsDoubt(Reading& r) const;
    bool lostMiddleDigitIsDoubt(Reading& r) const;
    bool leftOverInkIsDoubt(Reading& r) const;
    // Whether the number read stands off the middle of the window, and the
    // question that makes of the reading that stands.
    NumberPlace numberPlace(const Reading& r) const;
    bool askOffMiddleNumber(StoneReadResult& r) const;

    // ---- The stone's window (StoneWindow.cpp) ----
    bool recut(Reading& r);
    bool prepareCut();

    // ---- Its ink (InkStrokes.cpp) ----
    // The outline removed, heavy ink thinned, light ink grown, the slant
    // taken out, and (mode 1) loose pixels removed.
    void cleanWindowInk(IntSize size, int32_t colour, int32_t mode);

    // ---- The digit groups (DigitGroups.cpp, DigitPieces.cpp) ----
    // Labels the window and chooses its digit groups, labelling again by
    // eight neighbours where four leave too many or none; the group count
    // or -1.
    int32_t labelDigitGroups(IntSize size, bool learn);
    void learnDigitShapes();
    void joinDigitPieces(int32_t H);
    void dropShortGroups();
    bool joinHalves(const std::vector<int32_t>& beyond);
    // Joins to a digit's box the pieces that touch it corner to corner.
    void joinCornerPieces(IntSize size);
    // Ink of a digit's size that no digit group took; where it lies.
    bool leftOverInk(int32_t& beside) const;
    // Ink component c lies at the rim of the stone, not where a number stands.
    bool atStoneRim(const ComponentBox& c) const;
    // Two neighbouring digits stand a digit apart with pieces of ink
    // between them; `after` is the first of the two.
    bool lostDigitBetween(int32_t& after) const;
    bool isMark(int32_t k) const;
    // Group k has a bar across its top row, as a 7 has.
    bool topBar(int32_t k, int32_t rows = 1) const;
    // The leftmost (or rightmost) ink column of box g in row y.
    int32_t inkEdge(const ComponentBox& g, int32_t y, bool left) const;
    bool lightDigit(const ComponentBox& c, int32_t H) const;
    // Ink component n is the one-pixel stroke of a small "1".
    bool thinSmallOne(int32_t n, int32_t H) const;
    // Ink component c is the plain bar of a condensed "1" beside the
    // ordinary digits of its number.
    bool barOneBesideDigits(const ComponentBox& c) const;
    // A light digit read on its own is tall enough to tell its strokes.
    bool resolvedLightDigit(const ComponentBox& c, int32_t H) const;
    // Chooses the digit groups among the labelled ink components of the
    // window (learning the digit height from them when `learn`); the group
    // count, or -1 for more than three (with `halves`, after joining the
    // halves of broken digits).
    int32_t selectDigits(IntSize size, bool learn, bool halves = false);
    // Whether the labelled window holds pieces that eight neighbours might
    // join into a digit.
    bool piecesMayJoin(int32_t H) const;
    // Joins the pieces of a digit a light face's broken hairlines parted,
    // when no piece alone is a digit; true when any joined.
    bool joinBrokenDigits(int32_t H);
    // The width of the widest (narrowest) of the first `count` groups but
    // group k (0 when there is none).
    int32_t widestOtherGroup(int32_t k, int32_t count) const;
    int32_t narrowestOtherGroup(int32_t k, int32_t count) const;
    const ComponentBox& groupBox(int32_t k) const { return components_[InkClass][groups_[k]]; }

    // ---- The digits of a number (NumberDigits.cpp) ----
    // Reads the first `count` groups into the reading; `lone` when the group
    // is the stone's only one.
    void RecoDigits(Reading& r, int32_t count, StoneDoubts& doubts, bool lone = false);
    // The matcher's verdict on group k of a number of `count` groups.
    GroupVerdict readPosition(int32_t k, int32_t count, bool lone);
    // Appends the digit of position k to the reading, or "e" where a doubt
    // holds.
    void appendDigit(Reading& r, const DigitFacts& facts);
    // The doubts of a digit (DigitDoubts).
    bool rejectedByMatcher(const DigitFacts& f) const;
    bool sevenWithoutTopBar(const DigitFacts& f) const;
    bool oneOfJoinedPieces(const DigitFacts& f) const;
    bool italicOneOrTwo(const DigitFacts& f) const;
    bool oneTallerThanItsNumber(const DigitFacts& f) const;
    bool loneGroupAsWideAsHigh(const DigitFacts& f) const;
    bool looseOneWiderThanItsNumbersOne(const DigitFacts& f) const;
    bool tooSmallToTell(const DigitFacts& f) const;
    bool looseFigureScore(const DigitFacts& f) const;
    bool smallDigitNarrowLead(const DigitFacts& f) const;
    // Two neighbouring groups of a three-group number, read as 1s or
    // doubted, that are the mirrored halves of one 0 become that 0; true
    // when they were joined.
    bool readHalvesAsZero(Reading& r);
    // Two 1s bowing away from each other are the halves of a 0: both doubts.
    bool bowedOnesAreHalves(Reading& r) const;
    // The two digits read stand a digit's width apart.
    bool digitGap(const Reading& r, int32_t count) const;
    // Notes a step in the trace, when one is attached.
    void trace(TraceStep::Kind type, int32_t position, const char* name, int32_t value = TraceStep::NoValue,
               int32_t score = 0) const
    {
        if (Trace != nullptr)
            Trace->step(type, position, name, value, score);
    }

    std::unique_ptr<DigitLabelTable> labels_;
    Array1<PaperComponentTable, 1, 2> components_{};
    Array1<int32_t, 1, 2> counts_{};
    Array1<int32_t, 1, 3> groups_{};
    // The ink components read under the closer match (see
    // DoubtfulLightDigitScore): a lone light digit, or digits found only by
    // eight neighbours.
    std::array<bool, MaxComponentsPerClass + 1> lightChosen_{};
    // The ink components made of pieces joined (see joinBrokenDigits).
    std::array<bool, MaxComponentsPerClass + 1> joinedChosen_{};
    int32_t groupCount_ = 0;
    // The tallest digit-like component of the window being selected from,
    // and the tallest of those that are digits by their ink (0: none).
    int32_t tallestDigit_ = 0;
    int32_t tallestOrdinary_ = 0;
    int32_t lastFound_ = 0;       // the result of the last FindDigits
    bool diagramLearned_ = false; // learnDiagramDigits ran for this diagram
    // Twice the column of the centre of the stone's outline as the window
    // last measured it (see DeleteStoneCircle); 0 where it was not.
    int32_t stoneCentre2X_ = 0;
    bool eightLabelled_ = false;  // the last labelling took eight neighbours
    int32_t windowStroke100_ = 0; // the window's stroke width, hundredths of a pixel (see LightInk)
    // Labelling work space: labels without a limit on numbers, and the
    // boxes and final numbers per class.
    std::vector<int32_t> work_;
    std::array<std::vector<ComponentBox>, 3> boxes_;
    std::array<std::vector<int32_t>, 3> numbers_;
    DigitMatcher matcher_;

    // The window of the reading under way. Its heavy ink stays thinned (see
    // ThinHeavyInk) for every labelling of the attempt once the first found
    // one group as wide as a number.
    IntSize size_{};
    IntPoint origin_{};
    int32_t colour_ = 0;
    int32_t mode_ = 0;
    bool thinHeavy_ = false;
    std::vector<int16_t> printed_; // the window's ink before light strokes grew
};

// The one reader of the program.
StoneNumberReader& numberReader();

// Clears the running digit height: the start of every diagram calls it.
void resetDigitHeights();

// True when `text` is a number: one or more decimal digits and nothing else.
bool isNumberText(const std::string& text);

} // namespace quon
