// The preparation engine: from the 1-bit page to the grid of the diagram.
//
// It reads the page only through the packed copy (Reco.PackedImage, GetPix),
// the options through the snapshot taken when the run starts, writes the
// shared tables of Reco, and reaches the user only through its host. Its own
// working state lives here, from one run to the next, as the progress
// window's engine keeps it.
#pragma once

#include "model/CheckedArray.h"
#include "model/OptionsSnapshot.h"
#include "model/Recotypes.h"
#include "prepare/PatternTemplates.h"
#include "prepare/PrepareHost.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quon {

// Message texts of the line finder, shown as they are.
namespace linemsg {
inline const std::string NoLines = "Rotate image or check it: There are No Horizontal lines";
inline const std::string NarrowCell = "Очень узкая клетка";
inline const std::string WideCell = "Очень широкая клетка";
inline const std::string TooManyGroups = "Too many Hor lines 0";
inline const std::string TooManyLines = "Too many Hor lines";
inline const std::string TooFewLines = "Too few horizotal lines. Stop!";
inline const std::string BadWindow = "The diagram window must span at least 2 columns and 2 rows of the board.";
} // namespace linemsg

// Message texts of the driver and the corner stage.
namespace prepmsg {
inline const std::string LookingForLines = "Looking for horizontal lines";
inline const std::string LookingForEmpty = "Looking for empty points";
inline const std::string NoBoardRect = "No BoardRect0";
inline const std::string BadHandCorners =
    "The corners pointed by hand do not make a board: they must be in order (left of right, top above bottom) "
    "with 20 to 140 pixels between neighbouring lines. Point them again.";
// "Too few (n) corners found." and its question.
std::string tooFewCorners(int32_t n);
std::string tooFewCornersQuestion(int32_t n);
} // namespace prepmsg

// How a preparation run ended.
enum class PrepareOutcome { Success, Failed, Cancelled };

// What the corner stage does with the number and the places of the corners
// that matched their board pattern.
enum class CornerVerdict { Go, Stop, Ask };

class PrepareEngine {
  public:
    explicit PrepareEngine(PrepareHost& host, const OptionsSnapshot& options = {});

    PrepareHost& host;
    OptionsSnapshot options;

    // ---- Horizontal line finder (LineFinder.cpp) ----

    // Limits of the finder, in pixels.
    static constexpr int32_t StartMinRunLength = 55; // a run is long when longer than this
    static constexpr int32_t MinRunLengthStep = 10;  // added at every rescan
    static constexpr int32_t JoinGapPx = 15;         // a smaller row gap belongs to the same line
    static constexpr int32_t NewLineGapPx = 30;      // a gap of at least this starts a new line
    // A board saved from a screen draws its cells 22 pixels wide and more.
    static constexpr int32_t MinPitchPx = 20;
    // The finder's own limit would be 150, but the window features refuse
    // anything above 140, so a wider pitch could only fail later, silently.
    static constexpr int32_t MaxPitchPx = 140;
    static constexpr int32_t MaxLineGroups = 20;
    // The steepest slope looked for on a turned page (about 2 degrees: a
    // thin line turned further leaves no run long enough to follow), and
    // the drift over the page width below which the page is read level.
    static constexpr double MaxSkew = 0.035;
    static constexpr int32_t MinSkewDriftPx = 2;
    static constexpr int32_t SkewCoarseStepPx = 4;

    int32_t MinRunLength = StartMinRunLength;
    Array1<int32_t, 1, 20> HorLines{};
    int32_t LineCount = 0;
    // Pixels across the thinnest inner line of the board (a stone standing
    // on a line only adds rows to it); 0 until the lines are found.
    int32_t LineThickness = 0;
    // Pixels across the thickest inner line drawn at most twice as thick as
    // the thinnest; 0 until the lines are found.
    int32_t ThinLineThickness = 0;
    PixelRect FoundBoardRect{};
    // The page's skew found by the last search, in rows per pixel (positive
    // when the lines fall to the right); 0 for a page read level. With a
    // skew, FoundBoardRect's Left and Top are the top-left corner, Right
    // the X of the top-right one and Bottom the Y of the bottom-left one.
    double FoundSkew = 0.0;
    // Corner c (0 left, 1 right), r (0 top, 1 bottom) of a rectangle laid
    // along `skew` as FoundBoardRect is.
    static IntPoint RectCorner(const PixelRect& rect, double skew, int c, int r);
    // Closes the gaps of one or two pixels in a row of ink bits (leftmost pixel in the
    // most significant bit of word 0).
    static void BridgeStepGaps(std::vector<uint64_t>& words);
    // Set when an append found Reco.Segments full (the count went past 500).
    bool SegmentsOverfull = false;

    // Examines page row `row` (0-based) and appends at most one segment to
    // Reco.Segments: from the start of the row's first long ink run to the
    // end of its last long run. A run still open at the end of the row is not
    // recorded. Logs "Row FirstX LastX Length" when a segment was opened.
    void ScanRowRuns(int32_t row);

    // The column finder (ColumnFinder.cpp). A profile over the page's
    // columns: at each, how many of the rows halfway between two of the
    // horizontal lines (`lineRows`, read along `skew`) a vertical line
    // crosses, taken back to where it meets the first line.
    std::vector<int32_t> verticalStrokeProfile(const std::vector<int32_t>& lineRows, double skew);
    // The comb of `columns` evenly spaced teeth that gathers most of the
    // profile, its spacing from 0.75 to 1.34 times `rowPitch`: the first
    // tooth's place and the spacing, to a fraction of a pixel. A tie goes
    // to the comb whose ends lie nearer `leftEnd` and `rightEnd`. False
    // when the profile holds nothing.
    bool combOfColumns(const std::vector<int32_t>& profile, int32_t rowPitch, int32_t columns, int32_t leftEnd,
                       int32_t rightEnd, double& left, double& pitch) const;

    // Finds one horizontal line per row of Reco.DiagramWindow. True on
    // success, with Reco.CellPitchX, Reco.CellPitchY, FoundBoardRect and the
    // Y of Reco.GridPoints[DiagramWindow.Left][Top..Bottom] set. False after
    // an information box that says why.
    bool FindHorLines();
    // Whether the last search placed the board on a lattice measured on the
    // page both ways: the rows through the inner lines found, the columns
    // through the vertical lines.
    bool LatticeMeasured = false;
    // A straight line through `at` (entry k at first + k spacing), each
    // entry weighed (0 leaves it out), the outer two left out when there are
    // more than four. False without two entries to go by.
    static bool fitLattice(const std::vector<double>& at, const std::vector<double>& weight, double& first,
                           double& spacing);
    // The same from the entries `use` marks, by medians: the median
    // spacing over every pair, then the median place; a few entries off
    // their line do not move it. False with fewer than three entries.
    static bool medianLattice(const std::vector<double>& at, const std::vector<bool>& use, double& first,
                              double& spacing);

    // ---- Point kind, board-pattern check and stone check (PatternChecks.cpp) ----

    // Which board pattern to expect at board point (x, y), 1..BoardLineCount.
    static int16_t PointKind(int32_t x, int32_t y);

    // Checks the board pattern of `kind` in the window of `point` (its Coord
    // and cell Size) and snaps the point onto the printed lines. A sure match
    // moves the point onto the lines and, unless it was sure before, makes it
    // an empty crossing with PatternConf and Est 100; a doubtful one makes it
    // an empty crossing with PatternConf 50 where it stands. Without a match
    // (false) only Denstone may change. A star point that fails is tried
    // once more as a big star. `iteration` 1 applies the darkness limit.
    bool CheckBoardPat(int16_t kind, BC& point, int32_t iteration);

    // Moves the window origin so that the printed lines of `kind` fall on
    // the window's centre, from the profiles of the window last measured.
    // A window with no ink in its columns (rows) stays where it is.
    void SnapToProfiles(int16_t kind, IntPoint& origin, IntSize size) const;

    // Searches a few window positions and sizes around `point` for a stone,
    // `step` pixels apart. On true the point's Typ is 1 (black), 2 (white) or
    // 0 (colour not decided) and Coord and Size give the stone window found;
    // on false the point is unchanged.
    bool CheckStone(BC& point, int32_t step);

    // The state of a point where CheckStone found a stone (1, 2 or 0), as a
    // stone without a number: 3 black, 4 white, 5 colour not decided.
    static int16_t PlainStoneTyp(int16_t checkTyp);

    // ---- Stone window, classification and ink split (Classify.cpp) ----

    // The window of the current point: its size and its top-left page pixel.
    IntSize ProbeSize{};
    IntPoint ProbePoint{};
    // Ink percentage above which a stone window counts as black.
    int32_t InkSplit = 0;

    // Places the window in which a stone at board point (x, y) is expected,
    // from the stone size learned for its colour or from the spacing of its
    // neighbours (then the point's cell size too).
    void StoneRect(int32_t x, int32_t y);
    // Gives a point without a cell width (height) the mean of its neighbours'.
    void FillCellSize(int32_t x, int32_t y);
    // Sets InkSplit from the ink of every stone window of the diagram.
    void SortNumberedStones();
    // Decides the state of the current point (Reco.CurPointX, CurPointY).
    void ClassifyPoint();

    // Whether the stone window of `size` at `origin` shows the thin ring of
    // a white stone without a number: a blank middle, ink near all four
    // sides, no straight line across (measured with a margin of an eighth).
    // With `numbered`, the ring of a white stone with a number: the same,
    // with ink in the middle.
    bool LooksLikeRing(IntSize size, IntPoint origin, bool numbered = false);
    // Whether the middle of a stone of `colour` (1 black, 2 white) and
    // `size`, centred on page pixel `centre`, holds a stroke of the other
    // colour as tall as a printed digit can be: ink of a number, which a
    // plain stone never has.
    bool NumberInkInside(int colour, IntSize size, IntPoint centre);
    // The same for a stone the stone check just took, in its window.
    bool numberInkIn(const BC& checked)
    {
        return (checked.Typ == 1 || checked.Typ == 2) && NumberInkInside(checked.Typ, checked.Size, checked.Coord);
    }

    // The decision of ClassifyPoint's last step for the diagram types other
    // than positions: ink I, split S, estimate E, line density D. A window
    // with more ink than `solid` is a plain black stone or nothing sure.
    static int16_t DecideStone(int32_t ink, int32_t split, int32_t est, int32_t denLine, bool staticStones,
                               int32_t solid = 85);
    // The `solid` level of DecideStone for a window `side` pixels across on
    // a page whose lines are `lineThickness` pixels thick.
    static int32_t SolidInkLevel(int32_t lineThickness, int32_t side);
    // InkSplit from the ink values of the stone windows (each above 3).
    static int32_t InkSplitOf(std::vector<int32_t> inks);

    // ---- Stone centring (CenterStone.cpp) ----

    // Stones of each colour (1 black, 2 white) learned with a sure match;
    // the driver keeps them, centring reads them.
    Array1<int32_t, 1, 2> SureStoneCounts{};

    // Centres the stone at board point (x, y) by the best of a set of
    // candidate circles, moving Coord and CoordC to it when it beats the
    // point's Est. `score`: on entry the score at which the search may stop,
    // on return the best score found. `iteration`: the call number for the
    // point. Returns the point's Typ at entry. A cell outside 2..140 pixels
    // is not centred.
    int16_t CenterStone(int32_t x, int32_t y, int32_t& score, int32_t iteration);

    // Forgets what centring searched at every point (a new preparation).
    void resetCentringHistory();

    // Candidates scored and skipped by the last CenterStone call.
    int32_t CentringTried = 0;
    int32_t CentringSkipped = 0;

    // ---- Grid regularisation (GridFit.cpp) ----

    // Re-spaces the row and the column of the current point between it and
    // the nearest trusted points (Est above 89). With onlyCross the
    // positions along the walk stay and only the cross coordinate moves.
    void CorrectGridAround(bool onlyCross);
    // Places every window point with Est below 89 + margin from the trusted
    // ones; returns (and keeps in BadPoints) how many there are.
    int32_t FitGridLines(int32_t margin);
    // Its steps, with T the trust threshold: the window's corners and
    // edges, then the inner points column by column.
    void fitCornersAndEdges(int32_t T);
    void fitInnerPoints(int32_t T);
    // Lists every window point's position in the grid-values window.
    void ShowGridCoords();

    // Window points still untrusted after the last pass or refit.
    int32_t BadPoints = 0;

    // ---- The driver and its stages (PrepareDriver.cpp) ----

    // Runs the whole preparation of the diagram the options describe, on the
    // page of Reco, after the diagram has been started (grid undecided).
    // True when it ended normally or was cancelled (then Reco.CancelFlag is
    // 1), false after a failure that has been shown.
    bool PrepareDiagram();

    PrepareOutcome LastOutcome = PrepareOutcome::Success;
    // Set when line finding failed: the options' diagram number goes down
    // by one (the snapshot's seNDia already is).
    bool LowerDiagramNumber = false;

    // The board rectangle in page pixels (the window's first and last
    // column and row); -1 unset.
    PixelRect BoardRect{-1, -1, -1, -1};
    // The page's skew the rectangle lies along (rows per pixel, 0 for hand
    // corners): Left, Top is the top-left corner, Right the X of the
    // top-right one, Bottom the Y of the bottom-left one.
    double BoardSkew = 0.0;
    // Board corner c (0 left, 1 right), r (0 top, 1 bottom) of the
    // rectangle, and window point (x, y) of the first grid laid over it.
    IntPoint boardCorner(int c, int r) const;
    IntPoint firstGridPoint(int32_t x, int32_t y) const;
    // The window cut around a point for the pattern and stone checks.
    IntSize StoneWindowSize{};
    int16_t CornersFound = 0;
    int16_t CornerCodeSum = 0;

    // Readings of open choices, kept switchable for measurement.
    // Each window corner is probed with its own record (a copy of its grid
    // point) rather than one record shared by the four probes.
    bool FreshCornerRecord = true;
    // The re-spacing after a sure crossing in the empty-point passes moves
    // only the cross coordinate.
    bool EmptyPassOnlyCross = true;

    // The decision after the corner probes: from the number of matched
    // corners and the sum of their codes (top-left 1, top-right 2,
    // bottom-left 3, bottom-right 4).
    static CornerVerdict cornerVerdict(int32_t found, int32_t codeSum, bool handPointed);

    // ---- Stone-size learning and the iterations (StoneLearning.cpp) ----

    int32_t RefMatch = 70;
    int32_t StoneMatch = 0;
    int32_t CentredCount = 0;
    Array1<int32_t, 1, 2> PlainStoneCounts{};
    int32_t NPts = 0;
    int32_t BadPercent = 0;
    // All four stone sizes were set when the run started and fit the
    // page's pitch: confirmed by the page's own stones, they weigh as a
    // prior of 25 samples per colour.
    bool SizesKnownAtStart = false;
    // The sizes carried in, held aside while the page learns its own
    // (per colour, 0 = none); PriorWeighed says whether the page
    // confirmed them and learned again from them.
    Array1<StoneSize, 1, 2> CarriedSizes{};
    bool PriorWeighed = false;

    // Whether a stone size carried in from elsewhere (the registry, the
    // options, an earlier diagram) can be a stone of a page whose pitch is
    // pitchX by pitchY pixels: a printed stone is a disc about as wide as
    // the narrower side of its cell, from 0.85 to 1.08 of it (a pixel
    // more either way for the rounding of small cells). 0 x 0 is no size
    // and fits nothing.
    static bool StoneSizeFitsPitch(StoneSize size, int32_t pitchX, int32_t pitchY);
    // Forgets the carried stone size of each colour that does not fit the
    // page's pitch, with one log line: the page then learns it as a first
    // page does.
    void dropStoneSizesNotFittingThePitch();
    // Whether the size this page learned confirms a carried one: the means
    // of width and height within a fortieth of each other (at least three
    // quarters of a pixel). A carried size a little short of the page's
    // stones cuts every stone window inside its disc, and centring, which
    // starts from it, never finds the larger circle; one a little long
    // takes the ring of white stones for their neighbours' ink.
    static bool StoneSizeConfirms(StoneSize carried, StoneSize learned);
    // Whether the sizes the page learned as a first page confirm the
    // carried ones: each colour with MeasuringSamples sure samples of its
    // own, and at least one.
    bool carriedSizesConfirmed() const;
    static constexpr int32_t MeasuringSamples = 3;
    // Centring in the iterations gets the iteration number (rather than the
    // number of the call for that point).
    bool CentringByIteration = true;

    // The iteration walk: the board positions from (10, 9) outwards.
    static std::vector<IntPoint> spiralPositions();
    // Folds one stone window (whole pixels) into a colour's learned size,
    // with n earlier samples and weight w.
    static void foldStoneSize(StoneSize& size, int32_t n, IntSize window, int32_t w);
    // The match above which a centred stone teaches its size in iteration k.
    static int32_t learningThreshold(int colour, int32_t k);

    // Stage 7: false when Cancel was seen.
    bool stoneSizeLearning();
    // Its learning on the inner points: from no size, and again from a
    // carried size that the page's stones confirm.
    bool learnCarriedOrOwnSizes();
    // Its steps: learning on the inner points until enough samples are
    // in (false on Cancel), starting from a prior of 25 samples per colour
    // when `prior`; then the classification of every open point.
    bool learnOnInnerPoints(bool prior);
    void classificationSweep();
    // Stage 8: false when Cancel was seen.
    bool iterations();

    // The stages, each true to go on. Stage 1 and 2: the rectangle and the
    // first grid.
    bool boardRectAndFirstGrid();
    // Stages 4 and 5: the window corners and the cell sizes.
    bool windowCorners();
    // Whether the cell around page point `at` holds a stone by its ink (a
    // fifth of it or more) or its ring.
    bool inkedLikeAStone(IntPoint at);
    void cellSizes();
    // Takes the blots of dust around the board off the page: pieces of
    // ink that fit in a DustPitchDivisor-th of the pitch and have no other
    // ink within a DustGapDivisor-th of it (at least 2 pixels).
    void removeDust();
    static constexpr int32_t DustPitchDivisor = 6;
    static constexpr int32_t DustGapDivisor = 20;
    // Stage 6: false on a stop; `cancelled` set when Cancel was seen.
    bool emptyPointPasses(bool& cancelled);
    // The end of a position's run: every stone one without a number, one
    // of an open colour decided by its ink.
    void positionStones();
    // Gives every stone without a centre of its own its grid centre.
    void stoneCentresForTheReader();

  private:
    // Set while a position is prepared as a diagram of stones and moves.
    bool positionAsDiagram_ = false;
    // Pumps events after a label write and reads Cancel (also setting
    // Reco.CancelFlag when the host reports it).
    bool pumpAndCancelled();
    // The run's end: Recognition enabled, window hidden, time recorded.
    bool endRun(PrepareOutcome outcome);
    bool fail();
    void coupleColoursAfterLearning();
    Array1<Array1<int32_t, 1, 19>, 1, 19> centringCalls_{};
    // What an iteration's centring left at each point: the iteration, the
    // estimate, the state and the place.
    struct CentredAs {
        int32_t iteration = 0, est = 0;
        int16_t typ = 0;
        IntPoint at{};
    };
    Array1<Array1<CentredAs, 1, 19>, 1, 19> centredAs_{};

    bool checkBoardPatOnce(int16_t kind, BC& point, int32_t iteration);
    // Whether the last checkBoardPatOnce was a sure match.
    bool lastPatternSure_ = false;

    // What one centring call searched, in doubled page pixels: the circles
    // whose doubled centre is 2 * cell left + C2x with C2x = w + dx, dx in
    // dx range and w in w range (the same for y).
    struct CentringSearch {
        int32_t left2 = 0, top2 = 0;
        int32_t dxLo = 0, dxHi = -1, dyLo = 0, dyHi = -1;
        int32_t wLo = 0, wHi = -1, hLo = 0, hHi = -1;
    };
    struct CentringHistory {
        CentringSearch calls[6];
        int32_t count = 0;
    };
    // The candidates of one centring call: base diameters sw x sh, nx x ny
    // centre offsets (half pixels), mx x my sizes, from the base upwards in
    // a first call and around it in later ones.
    struct CentringPlan {
        int32_t sw = 0, sh = 0, nx = 0, ny = 0, mx = 0, my = 0;
        bool first = true;
    };
    // The best candidate so far: its score, diameters and doubled centre
    // from the cell's top-left pixel.
    struct CentringBest {
        int32_t score = 0, w = 0, h = 0, c2x = 0, c2y = 0;
    };
    // The steps of CenterStone. The candidates for a cell of W x H of
    // `colour` in call `iteration`.
    CentringPlan centringPlan(int colour, int32_t W, int32_t H, int32_t iteration) const;
    // What a plan searches, for the cell whose top-left pixel is given.
    static CentringSearch searchedBy(const CentringPlan& plan, IntPoint cellTopLeft);
    // Scores the plan's candidates on the cut window, skipping what earlier
    // calls scored; true when one beat `stopAbove` and the search stopped.
    // A plan whose candidates times the cell's rows exceed
    // ExhaustiveCentringRows (3400 candidates of a stone 45 pixels high) is
    // searched coarse to fine (`exhaustive` false): every second diameter
    // with every centre on a whole pixel (every second one where the plan
    // reaches far), then up the slope from the best a step at a time.
    bool searchCircles(const CentringPlan& plan, const CentringSearch& here, const CentringHistory& history,
                       int colour, int32_t cellW, int32_t cellH, int32_t stopAbove, CentringBest& best,
                       bool& exhaustive);
    template <typename Take, typename Score>
    bool searchCoarseToFine(const CentringPlan& plan, Take& take, Score& scoreCentres, const int32_t& scored);
    static constexpr int64_t ExhaustiveCentringRows = 160000;
    // The point moved onto the best circle; the size it teaches; its cell.
    void takeCentre(BC& p, int colour, const CentringBest& best, int16_t entry);
    // The progress lines of a centring call.
    void showCentring(const CentringBest& best, const CentringPlan& plan, int32_t oldEst, int16_t entry, IntPoint at);
    std::vector<CentringHistory> centringHistory_ = std::vector<CentringHistory>(19 * 19);

    // The steps of FindHorLines. The page's long runs, per row (along the
    // page's skew when it is turned), from firstRow to lastRow.
    void readRowRuns(int32_t& firstRow, int32_t& lastRow);
    // The segments of those rows with a minimum run length that grows until
    // no stray stretch lies near a line; false (after the message) when too
    // few are left. Sets the row gaps that join and part lines.
    bool collectSegments(int32_t firstRow, int32_t lastRow, int32_t rows, int32_t& joinGap, int32_t& newLineGap);
    // Segments on neighbouring rows, as lines.
    struct LineGroup {
        int32_t firstSeg = 0, lastSeg = 0; // its segments
        int32_t row = 0;                   // the line's middle row
        int32_t thickness = 0;             // rows of the line itself, less one
        int32_t firstX = 0, lastX = 0;     // the line's ends
    };
    std::vector<LineGroup> groupSegments(int32_t joinGap) const;
    // The groups that are the board's lines, top to bottom.
    std::vector<size_t> boardGroups(const std::vector<LineGroup>& groups, int32_t rows) const;
    // The board's lines on an even lattice among more groups than rows,
    // where other groups (halves of numbered black stones) stand between
    // them; empty when no lattice of twice the groups' typical gap finds
    // three quarters of the lines.
    std::vector<size_t> boardLattice(const std::vector<LineGroup>& groups, int32_t rows) const;
    // LineThickness and ThinLineThickness from the inner lines of `board`.
    void measureLineThickness(const std::vector<LineGroup>& groups, const std::vector<size_t>& board);
    // The end of the board's lines on one side from each line's end.
    int32_t commonLineEnd(std::vector<int32_t> ends, bool outerIsLow) const;
    // Lines between two found ones where the gap holds more; `found` says
    // which were found (an inserted one is not). False after the message
    // when too many.
    bool insertMissingLines(int32_t rows, std::vector<bool>& found);
    // The rectangle and the pitch from the lines and the columns.
    bool placeBoard(int32_t rows, int32_t columns, const std::vector<bool>& found, int32_t minX, int32_t maxX);

    // A closed ink run of a row, [start, end).
    struct Run {
        int32_t start;
        int32_t end;
    };
    // Finds the closed runs of page row `row` longer than `minLength`.
    void rowRuns(int32_t row, int32_t minLength, std::vector<Run>& out);
    // The closed runs of rowWords_ longer than `minLength`.
    void wordRuns(int32_t minLength, std::vector<Run>& out) const;
    // The runs of the line through (0, row) at slope `skew` (rows per
    // pixel), read from pageWords_.
    void shearedRowRuns(int32_t row, double skew, int32_t minLength, std::vector<Run>& out);
    // The whole page as ink bits into pageWords_.
    void loadInkPage();
    // Page row `row` read along `skew` (pixel x from row row + round(skew
    // x)), from pageWords_ when the page is turned.
    void inkRowAlong(int32_t row, double skew, std::vector<uint64_t>& out);
    // Ors into `out` (nWords of zeros or more) `rows` page rows read along
    // `skew` from pageWords_: pixel x from rows row + round(skew x) on.
    void orRowsAlong(int32_t row, double skew, int32_t rows, std::vector<uint64_t>& out) const;
    // The slope along which the cached runs line up best.
    double estimateSkew() const;
    // Appends the segment of a row from its long runs; false when the table
    // was full.
    bool appendSegment(int32_t row, const Run* first, const Run* last);

    std::vector<uint64_t> rowWords_; // one page row as ink bits, reused
    std::vector<uint64_t> pageWords_; // the page as ink bits, while a turned page is read
    // The runs the first scan of a search found, per row: a rescan only
    // raises the minimum length, so it can filter them instead of reading
    // the page again.
    std::vector<Run> cachedRuns_;
    std::vector<uint32_t> cachedRowStart_; // index into cachedRuns_ per scanned row, plus the end
};

} // namespace quon
