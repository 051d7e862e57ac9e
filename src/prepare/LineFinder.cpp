// The horizontal line finder.
//
// Method: every scanline of the page gives at most one segment, from the
// start of its first long ink run to the end of its last long one. Segments
// on neighbouring rows (gap below 15, or about a third of the page's line
// spacing when that is smaller) are one grid line; a gap of 30 or more (or
// three quarters of the spacing) starts the next line. A gap in between
// means a stray ink stretch near a line (a heading, a rule, text), and the
// page is scanned again with a longer minimum run until it disappears or
// too few segments remain. Missing lines between two found ones (rows fully
// covered by stones) are put in at the rough pitch.
//
// The board's rows are then the lattice through the inner lines found (the
// median spacing and place: the outer lines are often drawn heavier to one
// side, and a line with stones along one side is found off its middle),
// and its columns come from the vertical lines (ColumnFinder.cpp), never
// from the rows: printed cells are often 5 to 15 % taller than wide. Only
// on a page that shows no upright line does the length of the lines give
// the column pitch, or square cells where the lines are too short for the
// columns they must span.
//
// A page turned by up to about two degrees is read along its skew: the
// slope that gathers the long runs onto the fewest rows.
//
// Known limits: the first and last row of the diagram window must show a
// line.
//
// The scan works on 64 pixels at a time from the packed page copy, and
// reads the page once per search: a rescan filters the runs of the first.
#include "prepare/PrepareEngine.h"
#include "prepare/InkRows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <bit>
#include <limits>

namespace quon {

void PrepareEngine::rowRuns(int32_t row, int32_t minLength, std::vector<Run>& out)
{
    if (Reco.ImageWidth <= 0)
        return;
    loadInkRow(row, rowWords_);
    wordRuns(minLength, out);
}

void PrepareEngine::wordRuns(int32_t minLength, std::vector<Run>& out) const
{
    const int32_t width = Reco.ImageWidth;
    int32_t x = 0;
    for (;;) {
        const int32_t start = findPixel(rowWords_, x, width, true);
        if (start >= width)
            break;
        const int32_t end = findPixel(rowWords_, start, width, false); // first background pixel
        if (end >= width)
            break; // the run reaches the end of the row and is never closed
        if (end - start > minLength)
            out.push_back(Run{start, end});
        x = end;
    }
}

void PrepareEngine::loadInkPage()
{
    const int32_t height = std::max(0, Reco.ImageHeight);
    const size_t nWords = static_cast<size_t>((std::max(0, Reco.ImageWidth) + 63) / 64);
    pageWords_.assign(nWords * static_cast<size_t>(height), 0);
    for (int32_t y = 0; y < height; ++y) {
        loadInkRow(y, rowWords_);
        std::copy(rowWords_.begin(), rowWords_.end(), pageWords_.begin() + static_cast<ptrdiff_t>(nWords * y));
    }
}

void PrepareEngine::shearedRowRuns(int32_t row, double skew, int32_t minLength, std::vector<Run>& out)
{
    const int32_t width = Reco.ImageWidth;
    if (width <= 0)
        return;
    const size_t nWords = static_cast<size_t>((width + 63) / 64);
    rowWords_.assign(nWords, 0);
    // Pixel x is read from page rows row + round(skew * x) and the one
    // below: a line one pixel thick steps down where its own slope says, not
    // where the rounding does, and the two rows always hold it.
    orRowsAlong(row, skew, 2, rowWords_);
    // A thin line turned and thresholded loses a pixel or two where it
    // steps from one row to the next: with no ink on either row there, the
    // two rows read together still break the line into pieces of 1 / skew
    // pixels, too short to count on a steep skew. Those gaps are closed
    // when the pieces are shorter than two long runs; on a gentler skew a
    // line keeps pieces long enough, and closing gaps would only join
    // stones and letters.
    if (std::abs(skew) * 2 * StartMinRunLength > 1.0)
        BridgeStepGaps(rowWords_);
    wordRuns(minLength, out);
}

void PrepareEngine::BridgeStepGaps(std::vector<uint64_t>& words)
{
    // A gap of one or two background pixels with ink on both sides
    // becomes ink; the neighbours are read from the words as they were.
    uint64_t prev = 0;
    for (size_t k = 0; k < words.size(); ++k) {
        const uint64_t w = words[k];
        const uint64_t next = k + 1 < words.size() ? words[k + 1] : 0;
        const uint64_t left = (w >> 1) | (prev << 63);  // each pixel's left neighbour
        const uint64_t right = (w << 1) | (next >> 63); // and its right one
        const uint64_t left2 = (w >> 2) | (prev << 62); // two to the left
        const uint64_t right2 = (w << 2) | (next >> 62);
        prev = w;
        words[k] = w | (left & right) | (left & right2) | (left2 & right);
    }
}

double PrepareEngine::estimateSkew() const
{
    // The skew that gathers the long runs on the fewest rows: each run adds
    // its length to the rows it crosses when read along a candidate slope,
    // and the sharpest profile (largest sum of squares) wins. A candidate
    // is a whole number of pixels of drift over the page width.
    const int32_t width = Reco.ImageWidth;
    const int32_t rows = static_cast<int32_t>(cachedRowStart_.size()) - 1;
    if (width <= 0 || rows <= 0)
        return 0.0;
    const int32_t maxDrift = static_cast<int32_t>(width * MaxSkew);
    const int32_t pad = maxDrift + 2;
    std::vector<int64_t> profile(static_cast<size_t>(rows + 2 * pad));
    auto score = [&](int32_t drift) {
        const double s = static_cast<double>(drift) / width;
        std::fill(profile.begin(), profile.end(), 0);
        for (int32_t r = 0; r < rows; ++r) {
            for (uint32_t j = cachedRowStart_[static_cast<size_t>(r)]; j < cachedRowStart_[static_cast<size_t>(r) + 1];
                 ++j) {
                const Run& run = cachedRuns_[j];
                // The run lies on row r; read along slope s it belongs to
                // row r - s x, which steps across the run.
                int32_t x = run.start;
                while (x < run.end) {
                    const int32_t bin = r - static_cast<int32_t>(std::lround(s * x));
                    int32_t xe = run.end;
                    if (drift != 0) {
                        // The next x at which the rounded drift changes.
                        const double d = s * x;
                        const double next = s > 0 ? std::floor(d + 0.5) + 0.5 : std::ceil(d - 0.5) - 0.5;
                        xe = std::min<int32_t>(run.end,
                                               std::max<int32_t>(x + 1, static_cast<int32_t>(std::ceil(next / s))));
                    }
                    profile[static_cast<size_t>(bin + pad)] += xe - x;
                    x = xe;
                }
            }
        }
        long double sum = 0;
        for (int64_t v : profile)
            sum += static_cast<long double>(v) * static_cast<long double>(v);
        return sum;
    };
    // Nearest to level first, so that a tie keeps the page level.
    auto search = [&](int32_t centre, int32_t reach, int32_t step) {
        int32_t best = centre;
        long double bestScore = -1;
        for (int32_t i = 0; i <= 2 * (reach / step); ++i) {
            const int32_t k = (i % 2 == 0) ? i / 2 : -(i + 1) / 2;
            const int32_t drift = centre + k * step;
            if (std::abs(drift) > maxDrift)
                continue;
            const long double v = score(drift);
            if (v > bestScore) {
                bestScore = v;
                best = drift;
            }
        }
        return best;
    };
    // The profile sharpens steadily toward the true slope: a coarse search
    // by four pixels of drift, then the pixels around its best.
    const int32_t coarse = search(0, maxDrift, SkewCoarseStepPx);
    const int32_t drift = search(coarse, SkewCoarseStepPx - 1, 1);
    const double best = static_cast<double>(drift) / width;
    return best;
}

bool PrepareEngine::appendSegment(int32_t row, const Run* first, const Run* last)
{
    auto& segs = Reco.Segments;
    const Run* firstLong = nullptr;
    const Run* lastLong = nullptr;
    for (const Run* r = first; r != last; ++r) {
        if (r->end - r->start > MinRunLength) {
            if (!firstLong)
                firstLong = r;
            lastLong = r;
        }
    }
    if (!firstLong)
        return true;
    if (segs.full()) {
        SegmentsOverfull = true;
        return false;
    }
    const Segment s{row, firstLong->start, lastLong->end - 1};
    segs.add(s, "Segments");
    host.log(std::to_string(s.Row) + " " + std::to_string(s.FirstX) + " " + std::to_string(s.LastX) + " " +
             std::to_string(s.LastX - s.FirstX));
    return true;
}

void PrepareEngine::ScanRowRuns(int32_t row)
{
    std::vector<Run> runs;
    rowRuns(row, MinRunLength, runs);
    appendSegment(row, runs.data(), runs.data() + runs.size());
}

bool PrepareEngine::FindHorLines()
{
    SharedTables& t = Reco;
    const DiagramRect win = t.DiagramWindow;
    const int32_t rows = t.DiagramWindowSize.Rows;
    const int32_t columns = t.DiagramWindowSize.Columns;
    // The pitch divisions need two rows and two columns, and every line must
    // land on a point of the board.
    if (rows < 2 || columns < 2 || win.Left < 1 || win.Top < 1 || win.Right > 19 || win.Bottom > 19 ||
        win.Right - win.Left + 1 != columns || win.Bottom - win.Top + 1 != rows) {
        host.inform(linemsg::BadWindow);
        return false;
    }
    // The turned page's bits of an earlier search are no use to this one.
    pageWords_.clear();
    pageWords_.shrink_to_fit();

    int32_t firstRow = 0, lastRow = 0, joinGap = JoinGapPx, newLineGap = NewLineGapPx;
    readRowRuns(firstRow, lastRow);
    if (!collectSegments(firstRow, lastRow, rows, joinGap, newLineGap))
        return false;
    std::vector<LineGroup> groups = groupSegments(joinGap);
    // The groups that are the board's lines, top to bottom.
    const std::vector<size_t> board = boardGroups(groups, rows);
    if (board.size() > static_cast<size_t>(MaxLineGroups)) {
        host.inform(linemsg::TooManyGroups);
        return false;
    }
    // The table is cleared first: entries past the line count must read 0
    // when missing lines are looked for.
    HorLines.fill(0);
    LineCount = 0;
    std::vector<int32_t> leftEnds, rightEnds;
    // On a turned page the board's sides lean too, by the same slope the
    // other way: each line's ends are taken back to where they would be on
    // the first line, so that the lines' common ends still gather.
    for (const size_t g : board) {
        HorLines[++LineCount] = groups[g].row;
        const int32_t lean = static_cast<int32_t>(std::lround(FoundSkew * (groups[g].row - groups[board.front()].row)));
        leftEnds.push_back(groups[g].firstX + lean);
        rightEnds.push_back(groups[g].lastX + lean);
    }
    measureLineThickness(groups, board);
    // The rough pitch from the board's own lines.
    t.CellPitchY = (groups[board.back()].row - groups[board.front()].row) / (rows - 1);
    if (t.CellPitchY < MinPitchPx) {
        host.inform(linemsg::NarrowCell);
        return false;
    }
    if (t.CellPitchY > MaxPitchPx) {
        host.inform(linemsg::WideCell);
        return false;
    }
    const int32_t minX = commonLineEnd(leftEnds, true);
    const int32_t maxX = commonLineEnd(rightEnds, false);
    if (LineCount > rows) {
        host.inform(linemsg::TooManyLines);
        return false;
    }
    std::vector<bool> found(static_cast<size_t>(rows) + 1, false);
    for (int32_t i = 1; i <= LineCount; ++i)
        found[static_cast<size_t>(i)] = true;
    if (!insertMissingLines(rows, found))
        return false;
    if (LineCount != rows) {
        host.inform(linemsg::TooFewLines);
        return false;
    }
    return placeBoard(rows, columns, found, minX, maxX);
}

void PrepareEngine::readRowRuns(int32_t& firstRow, int32_t& lastRow)
{
    const SharedTables& t = Reco;
    // The page is read once per search; every attempt filters the runs kept
    // from that reading.
    cachedRuns_.clear();
    cachedRowStart_.assign(1, 0);
    for (int32_t row = 3; row <= t.ImageHeight - 3; ++row) {
        rowRuns(row, StartMinRunLength, cachedRuns_);
        cachedRowStart_.push_back(static_cast<uint32_t>(cachedRuns_.size()));
    }
    // A scanned page lies turned a little: its lines cross the scanlines,
    // each scanline holds only pieces of a line, and the pieces at the
    // line's ends (or between stones) are too short to count. When the
    // long runs line up along a slope that drifts by more than a pixel
    // over the page, the page is read again along that slope: a "row" is
    // then the line through (0, row) at the page's skew, and the lines are
    // whole again. FoundSkew keeps the slope for the first grid.
    FoundSkew = estimateSkew();
    firstRow = 3;
    lastRow = t.ImageHeight - 3;
    if (std::abs(FoundSkew) * t.ImageWidth >= MinSkewDriftPx) {
        const int32_t drift = static_cast<int32_t>(std::lround(FoundSkew * t.ImageWidth));
        firstRow -= std::max(0, drift);
        lastRow -= std::min(0, drift);
        loadInkPage();
        cachedRuns_.clear();
        cachedRowStart_.assign(1, 0);
        for (int32_t row = firstRow; row <= lastRow; ++row) {
            shearedRowRuns(row, FoundSkew, StartMinRunLength, cachedRuns_);
            cachedRowStart_.push_back(static_cast<uint32_t>(cachedRuns_.size()));
        }
    } else {
        FoundSkew = 0.0;
    }
}

bool PrepareEngine::collectSegments(int32_t firstRow, int32_t lastRow, int32_t rows, int32_t& joinGap,
                                    int32_t& newLineGap)
{
    auto& segs = Reco.Segments;
    MinRunLength = StartMinRunLength;
    for (;;) {
        segs.reset();
        SegmentsOverfull = false;
        bool clean = true;
        for (int32_t row = firstRow; row <= lastRow; ++row) {
            const size_t k = static_cast<size_t>(row - firstRow);
            const Run* runs = cachedRuns_.data();
            if (!appendSegment(row, runs + cachedRowStart_[k], runs + cachedRowStart_[k + 1])) {
                clean = false;
                break;
            }
        }
        // The row gaps that join segments into one line and that start the
        // next line are a third and three quarters of the line spacing, up
        // to 15 and 30 pixels: the spacing is the typical gap between
        // segments that are not neighbours, at least the narrowest pitch.
        {
            std::vector<int32_t> gaps;
            for (int32_t i = 1; i < segs.Count; ++i)
                if (segs[i + 1].Row - segs[i].Row > 3)
                    gaps.push_back(segs[i + 1].Row - segs[i].Row);
            int32_t spacing = NewLineGapPx * 2;
            if (!gaps.empty()) {
                std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
                spacing = std::max(MinPitchPx, gaps[gaps.size() / 2]);
            }
            joinGap = std::min(JoinGapPx, (spacing + 2) / 3);
            newLineGap = std::min(NewLineGapPx, spacing - spacing / 4);
        }
        // A stray stretch is short beside the board's lines (a heading, a
        // word of text); one as long as half the longest line (a frame
        // drawn around the board a little outside it) stays however long
        // the runs must be, and is a line of its own: the board's lines are
        // told from it by their spacing.
        if (clean) {
            int32_t longest = 0;
            for (int32_t i = 1; i <= segs.Count; ++i)
                longest = std::max(longest, segs[i].LastX - segs[i].FirstX);
            auto stray = [&](const Segment& sg) { return 2 * (sg.LastX - sg.FirstX) < longest; };
            for (int32_t i = 1; i < segs.Count; ++i) {
                const int32_t gap = segs[i + 1].Row - segs[i].Row;
                if (gap >= joinGap && gap < newLineGap && (stray(segs[i]) || stray(segs[i + 1]))) {
                    clean = false;
                    break;
                }
            }
        }
        if (!clean)
            MinRunLength += MinRunLengthStep;
        // An overfull table counts as one more than it holds.
        const int32_t found = segs.Count + (SegmentsOverfull ? 1 : 0);
        if (found < rows / 2) {
            host.inform(linemsg::NoLines);
            return false;
        }
        if (clean)
            return true;
    }
}

std::vector<PrepareEngine::LineGroup> PrepareEngine::groupSegments(int32_t joinGap) const
{
    // Segments on neighbouring rows make one line. A line is where its
    // widest segments lie: the rows of stones that touch along a line (two
    // black stones side by side make a long run too) join its group but are
    // narrower than the line itself.
    const auto& segs = Reco.Segments;
    std::vector<LineGroup> groups;
    groups.push_back(LineGroup{1, 1});
    for (int32_t i = 1; i < segs.Count; ++i) {
        const int32_t gap = segs[i + 1].Row - segs[i].Row;
        // (Gaps between the two are left only between long lines.)
        if (gap < joinGap)
            groups.back().lastSeg = i + 1;
        else
            groups.push_back(LineGroup{i + 1, i + 1});
    }
    for (LineGroup& g : groups) {
        int32_t widest = 0;
        for (int32_t i = g.firstSeg; i <= g.lastSeg; ++i)
            widest = std::max(widest, segs[i].LastX - segs[i].FirstX);
        // Rows read along a skew may lie above row 0: no sentinel row.
        int32_t top = 0, bottom = 0;
        bool any = false;
        g.firstX = std::numeric_limits<int32_t>::max();
        g.lastX = 0;
        for (int32_t i = g.firstSeg; i <= g.lastSeg; ++i) {
            const Segment& sg = segs[i];
            g.firstX = std::min(g.firstX, sg.FirstX);
            g.lastX = std::max(g.lastX, sg.LastX);
            if ((sg.LastX - sg.FirstX) * 2 < widest)
                continue;
            if (!any)
                top = sg.Row;
            any = true;
            bottom = sg.Row;
        }
        g.row = (top + bottom) / 2; // the middle of the line
        g.thickness = bottom - top;
    }
    return groups;
}

std::vector<size_t> PrepareEngine::boardGroups(const std::vector<LineGroup>& groups, int32_t rows) const
{
    // The board's lines: when the groups span more than the window's rows
    // at their own spacing (a heading rule above the board, the top of the
    // next diagram below it), the longest run of consecutive groups that
    // spans exactly rows - 1 spacings, preferring heavy (edge) lines at its
    // ends. Otherwise all of them, as found.
    std::vector<size_t> all(groups.size());
    for (size_t g = 0; g < groups.size(); ++g)
        all[g] = g;
    if (groups.size() < 3)
        return all;
    // Rows of numbered black stones at a fine resolution: the digits cut
    // each stone's rows in two, and both halves make groups of their own
    // between the lines. The lines are then the thin groups, at their own
    // spacing, far wider than the groups' typical gap.
    const std::vector<size_t> lattice = boardLattice(groups, rows);
    if (!lattice.empty())
        return lattice;
    std::vector<int32_t> gaps;
    for (size_t g = 1; g < groups.size(); ++g)
        gaps.push_back(groups[g].row - groups[g - 1].row);
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    const int32_t spacing = gaps[gaps.size() / 2];
    auto fits = [&](size_t a, size_t b) {
        return std::abs(groups[b].row - groups[a].row - (rows - 1) * spacing) <= spacing / 2;
    };
    if (fits(0, groups.size() - 1) && static_cast<int32_t>(groups.size()) <= rows)
        return all;
    // Of runs alike in both, the one whose lines keep the spacing best (a
    // frame around the board stands off its outer lines by less or more).
    auto unevenness = [&](size_t a, size_t b) {
        int32_t sum = 0;
        for (size_t g = a + 1; g <= b; ++g)
            sum += std::abs(groups[g].row - groups[g - 1].row - spacing);
        return sum;
    };
    size_t bestA = 0, bestB = 0;
    int32_t bestCount = 0, bestWeight = -1, bestUneven = 0;
    bool tie = false;
    for (size_t a = 0; a < groups.size(); ++a)
        for (size_t b = a + 1; b < groups.size() && static_cast<int32_t>(b - a + 1) <= rows; ++b) {
            if (!fits(a, b))
                continue;
            const int32_t count = static_cast<int32_t>(b - a + 1);
            const int32_t weight = groups[a].thickness + groups[b].thickness;
            const int32_t uneven = unevenness(a, b);
            const bool better = count > bestCount || (count == bestCount && weight > bestWeight) ||
                                (count == bestCount && weight == bestWeight && uneven < bestUneven);
            if (better) {
                bestA = a;
                bestB = b;
                bestCount = count;
                bestWeight = weight;
                bestUneven = uneven;
                tie = false;
            } else if (count == bestCount && weight == bestWeight && uneven == bestUneven) {
                tie = true;
            }
        }
    // Two equally good runs: the page does not say which is the board, and
    // the lines are taken as found.
    if (bestCount == 0 || tie)
        return all;
    return std::vector<size_t>(all.begin() + static_cast<ptrdiff_t>(bestA), all.begin() + static_cast<ptrdiff_t>(bestB) + 1);
}

std::vector<size_t> PrepareEngine::boardLattice(const std::vector<LineGroup>& groups, int32_t rows) const
{
    if (static_cast<int32_t>(groups.size()) <= rows || rows < 3)
        return {};
    std::vector<int32_t> gaps;
    for (size_t g = 1; g < groups.size(); ++g)
        gaps.push_back(groups[g].row - groups[g - 1].row);
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    const int32_t typicalGap = gaps[gaps.size() / 2];
    // Every pair of groups as the board's first and last line: the lines
    // between stand at even steps, each found as the nearest group within
    // an eighth of a step. The pair that finds most lines is the board
    // (heavier end lines first of two alike); only where its step is twice
    // the groups' typical gap, so that groups stand between its lines.
    std::vector<size_t> best;
    int32_t bestFound = 0, bestWeight = -1;
    for (size_t first = 0; first < groups.size(); ++first)
        for (size_t last = first + static_cast<size_t>(rows) - 1; last < groups.size(); ++last) {
            const double step = static_cast<double>(groups[last].row - groups[first].row) / (rows - 1);
            if (step < 2.0 * typicalGap || step < MinPitchPx)
                continue;
            const double reach = std::max(2.0, step / 8);
            std::vector<size_t> picked{first};
            size_t g = first + 1;
            for (int32_t k = 1; k < rows - 1; ++k) {
                const double at = groups[first].row + step * k;
                while (g < last && groups[g].row < at - reach)
                    ++g;
                size_t hit = last;
                for (size_t h = g; h < last && groups[h].row <= at + reach; ++h)
                    if (hit == last || std::abs(groups[h].row - at) < std::abs(groups[hit].row - at))
                        hit = h;
                if (hit != last)
                    picked.push_back(hit);
            }
            picked.push_back(last);
            const int32_t found = static_cast<int32_t>(picked.size());
            const int32_t weight = groups[first].thickness + groups[last].thickness;
            if (found > bestFound || (found == bestFound && weight > bestWeight)) {
                best = picked;
                bestFound = found;
                bestWeight = weight;
            }
        }
    // Most of the board's lines must show; a line hidden by stones is put
    // in later.
    if (bestFound < rows - rows / 4)
        return {};
    return best;
}

void PrepareEngine::measureLineThickness(const std::vector<LineGroup>& groups, const std::vector<size_t>& board)
{
    // How heavy the page's ink is: the thinnest inner line (the edge lines
    // are drawn heavier, and stones standing on a line add to its rows).
    LineThickness = 0;
    for (size_t k = 1; k + 1 < board.size(); ++k)
        if (LineThickness == 0 || groups[board[k]].thickness + 1 < LineThickness)
            LineThickness = groups[board[k]].thickness + 1;
    // The heaviest a thin line is drawn: a resampled page draws the same
    // line a pixel wider here and there, a line with stones along it is far
    // thicker.
    ThinLineThickness = LineThickness;
    for (size_t k = 1; k + 1 < board.size(); ++k)
        if (groups[board[k]].thickness + 1 <= 2 * LineThickness)
            ThinLineThickness = std::max(ThinLineThickness, groups[board[k]].thickness + 1);
}

int32_t PrepareEngine::commonLineEnd(std::vector<int32_t> ends, bool outerIsLow) const
{
    // The end that most lines share (within a twentieth of the pitch), the
    // outer one of two as common. A line stops short at a stone standing on
    // it, and runs on through a black stone standing on the edge, but the
    // lines that meet the edge line end together.
    const int32_t pitch = Reco.CellPitchY;
    const int32_t tolerance = std::max(2, pitch / 20);
    std::sort(ends.begin(), ends.end());
    // Each run of ends within twice the tolerance of its first: how many
    // lines end there, and where (the run's middle end).
    auto eachRun = [&](auto&& take) {
        for (size_t a = 0; a < ends.size(); ++a) {
            size_t b = a;
            while (b + 1 < ends.size() && ends[b + 1] - ends[a] <= 2 * tolerance)
                ++b;
            take(b - a + 1, ends[(a + b) / 2]);
        }
    };
    size_t bestCount = 0;
    int32_t best = ends[ends.size() / 2];
    eachRun([&](size_t count, int32_t at) {
        if (count > bestCount || (count == bestCount && (outerIsLow ? at < best : at > best))) {
            bestCount = count;
            best = at;
        }
    });
    // Stones standing in a column stop several lines together a column in;
    // the board's edge lies further out. An outer end that half as many
    // lines share (and at least three) is the board's when it lies a column
    // out; black stones on the edge carry lines only a stone's radius past
    // it.
    const int32_t common = best;
    eachRun([&](size_t count, int32_t at) {
        if (count >= 3 && 2 * count >= bestCount && std::abs(at - common) * 4 > pitch * 3 &&
            (outerIsLow ? at < best : at > best))
            best = at;
    });
    return best;
}

bool PrepareEngine::insertMissingLines(int32_t rows, std::vector<bool>& found)
{
    SharedTables& t = Reco;
    const DiagramRect win = t.DiagramWindow;
    // Each line stands at its own middle row.
    auto setY = [&](int32_t line, int32_t y) { t.GridPoints[win.Left][win.Top + line - 1].Coord.Y = y; };
    for (int32_t i = 1; i <= LineCount; ++i)
        setY(i, HorLines[i]);
    if (LineCount >= rows)
        return true;
    // Missing lines between two found ones, at the rough pitch.
    const int32_t p = t.CellPitchY;
    int32_t i = 1;
    while (i <= rows) {
        int32_t gap = 0;
        int32_t missing = 0;
        if (i < rows) {
            gap = HorLines[i + 1] - HorLines[i];
            if (gap > 2 * p - p / 4) {
                missing = gap / p - 1;
                if (gap % p > p - p / 4)
                    ++missing;
            }
        }
        setY(i, HorLines[i]);
        if (missing == 0) {
            ++i;
            continue;
        }
        if (LineCount + missing > rows) {
            host.inform(linemsg::TooManyLines);
            return false;
        }
        for (int32_t k = LineCount; k > i; --k) {
            HorLines[k + missing] = HorLines[k];
            found[static_cast<size_t>(k + missing)] = found[static_cast<size_t>(k)];
        }
        for (int32_t k = i + 1; k <= i + missing; ++k) {
            HorLines[k] = HorLines[i] + (gap / (missing + 1)) * (k - i);
            found[static_cast<size_t>(k)] = false;
            ++LineCount;
            setY(k, HorLines[k]);
            host.pointList(std::to_string(k) + " " + std::to_string(HorLines[k]));
        }
        i += missing; // the last inserted line: its gap to the next one is examined next
    }
    return true;
}

bool PrepareEngine::fitLattice(const std::vector<double>& at, const std::vector<double>& weight, double& first,
                               double& spacing)
{
    // A straight line through the inner entries (each weighed, 0 = none)
    // that gives entry k at first + k spacing; the outer two are left out
    // when there are more than four, as an edge line is often drawn heavier
    // to one side.
    const size_t n = at.size();
    const size_t a = n > 4 ? 1 : 0, b = n > 4 ? n - 2 : n - 1;
    double sw = 0, sk = 0, sc = 0, skk = 0, skc = 0;
    int32_t used = 0;
    for (size_t k = a; k <= b && k < n; ++k) {
        const double w = weight[k];
        if (w <= 0)
            continue;
        ++used;
        sw += w;
        sk += w * static_cast<double>(k);
        sc += w * at[k];
        skk += w * static_cast<double>(k * k);
        skc += w * static_cast<double>(k) * at[k];
    }
    const double det = sw * skk - sk * sk;
    if (used < 2 || det <= 0)
        return false;
    spacing = (sw * skc - sk * sc) / det;
    first = (sc - spacing * sk) / sw;
    return spacing > 0;
}

bool PrepareEngine::medianLattice(const std::vector<double>& at, const std::vector<bool>& use, double& first,
                                  double& spacing)
{
    // The median slope over every pair of entries used, then the median of
    // the places it gives: a few entries off their line leave both alone.
    std::vector<double> slopes, places;
    for (size_t a = 0; a < at.size(); ++a)
        for (size_t b = a + 1; b < at.size(); ++b)
            if (use[a] && use[b])
                slopes.push_back((at[b] - at[a]) / static_cast<double>(b - a));
    if (slopes.size() < 3)
        return false;
    auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        const size_t m = v.size() / 2;
        return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
    };
    spacing = median(slopes);
    for (size_t k = 0; k < at.size(); ++k)
        if (use[k])
            places.push_back(at[k] - spacing * static_cast<double>(k));
    first = median(places);
    return spacing > 0;
}

bool PrepareEngine::placeBoard(int32_t rows, int32_t columns, const std::vector<bool>& found, int32_t minX,
                               int32_t maxX)
{
    SharedTables& t = Reco;
    const DiagramRect win = t.DiagramWindow;
    int32_t y1 = t.GridPoints[win.Left][win.Top].Coord.Y;
    int32_t yn = t.GridPoints[win.Left][win.Bottom].Coord.Y;
    // The rows through the inner lines that were found: the outer ones are
    // often drawn heavier to one side (a frame inside the board's outline),
    // the lines put in between are only spread evenly, and a line with
    // stones along one side of it is found off its middle, so the spacing
    // and the place are the medians of what the lines say.
    std::vector<double> at;
    std::vector<bool> use;
    for (int32_t i = 1; i <= rows; ++i) {
        at.push_back(HorLines[i]);
        use.push_back(found[static_cast<size_t>(i)] && i > 1 && i < rows);
    }
    double rowTop = 0, rowPitch = 0;
    const bool rowLattice = rows > 4 && medianLattice(at, use, rowTop, rowPitch) &&
                            std::abs(rowTop - y1) * 8 <= rowPitch && std::abs(rowTop + rowPitch * (rows - 1) - yn) * 8 <= rowPitch;
    if (rowLattice) {
        y1 = static_cast<int32_t>(std::lround(rowTop));
        yn = static_cast<int32_t>(std::lround(rowTop + rowPitch * (rows - 1)));
    }
    // The pitch to the nearest pixel: a truncated one is most of a pixel
    // short on a fractional pitch, and the stone windows cut from it then
    // lose the rim of every stone and the ink next to it.
    t.CellPitchY = (yn - y1 + (rows - 1) / 2) / (rows - 1);
    // The columns where the vertical lines show them; on a page that shows
    // none, the lines' ends, or square cells where the lines are too short
    // for the columns they must span.
    int32_t left = minX, right = 0;
    std::vector<int32_t> lineRows;
    for (int32_t i = 1; i <= LineCount; ++i)
        lineRows.push_back(HorLines[i]);
    double combLeft = 0, combPitch = 0;
    const bool columnLattice = combOfColumns(verticalStrokeProfile(lineRows, FoundSkew), t.CellPitchY, columns, minX,
                                             maxX, combLeft, combPitch);
    if (columnLattice) {
        left = static_cast<int32_t>(std::lround(combLeft));
        right = static_cast<int32_t>(std::lround(combLeft + combPitch * (columns - 1)));
        t.CellPitchX = static_cast<int32_t>(std::lround(combPitch));
    } else if (((maxX - minX) * 11 / 10) / (columns - 1) > t.CellPitchY) {
        t.CellPitchX = (maxX - minX + (columns - 1) / 2) / (columns - 1);
        right = maxX;
    } else {
        t.CellPitchX = t.CellPitchY;
        right = minX + t.CellPitchX * (columns - 1);
    }
    pageWords_.clear();
    pageWords_.shrink_to_fit();
    LatticeMeasured = rowLattice && columnLattice;
    if (t.CellPitchX > MaxPitchPx || t.CellPitchY > MaxPitchPx) {
        host.inform(linemsg::WideCell);
        return false;
    }
    // On a turned page Top and Bottom are the rows of the first and last
    // line at the left end of the first line, not at x = 0.
    const int32_t atLeft = static_cast<int32_t>(std::lround(FoundSkew * left));
    FoundBoardRect = PixelRect{left, y1 + atLeft, right, yn + atLeft};
    return true;
}

} // namespace quon
