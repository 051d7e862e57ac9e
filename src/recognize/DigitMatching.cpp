// The stages of reading one digit group, and the comparison with the
// figures (DigitMatching.h gives the method and its known limits).
#include "recognize/DigitMatching.h"

#include "recognize/ShapeRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace quon {

namespace {

constexpr DigitPattern pat(int32_t digit, const char* rows)
{
    // rows: "121 202 202 202 121"
    DigitPattern p{digit, {}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            p.Cells[r][c] = static_cast<int8_t>(rows[r * 4 + c] - '0');
    return p;
}

constexpr int HoleFreeList[] = {1, 2, 3, 4, 7, 9, 10, 14, 15, 17, 18, 19, 20, 21};
constexpr int OneHoleList[] = {0, 5, 6, 8, 12, 13, 16};

} // namespace

const DigitPattern DigitPatterns[22] = {
    pat(0, "121 202 202 202 121"), pat(1, "022 022 022 022 022"), pat(2, "122 202 012 020 222"),
    pat(2, "222 102 012 021 222"), pat(3, "122 202 022 002 222"), pat(4, "011 021 121 121 011"),
    pat(4, "012 022 112 112 002"), pat(5, "221 210 211 002 121"), pat(6, "121 200 222 202 121"),
    pat(7, "222 002 001 011 020"), pat(7, "222 002 011 020 020"), pat(8, "121 202 222 202 121"),
    pat(9, "121 202 102 012 121"), pat(9, "121 202 222 102 121"), pat(5, "221 210 211 002 121"),
    pat(1, "222 222 222 222 222"), pat(4, "001 002 022 102 112"), pat(2, "122 202 002 012 122"),
    pat(3, "221 002 220 002 221"), pat(3, "222 102 012 002 222"), pat(1, "012 112 002 002 002"),
    pat(1, "012 122 001 001 001"),
};

bool isHoleFreePattern(int p)
{
    return std::find(std::begin(HoleFreeList), std::end(HoleFreeList), p) != std::end(HoleFreeList);
}
bool isOneHolePattern(int p)
{
    return std::find(std::begin(OneHoleList), std::end(OneHoleList), p) != std::end(OneHoleList);
}

int32_t patternDistance(const int8_t levels[3][5], int p)
{
    int32_t d = 0;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 5; ++r)
            d += std::abs(levels[c][r] - DigitPatterns[p].Cells[r][c]);
    return d;
}

bool digitInHoleClass(int32_t digit, int32_t holeClass)
{
    switch (holeClass) {
    case 1:
        return digit == 1 || digit == 2 || digit == 3 || digit == 5 || digit == 7;
    case 2:
        return digit == 0 || digit == 4 || digit == 6 || digit == 9;
    default:
        return true;
    }
}

// ---- The matcher --------------------------------------------------------------

DigitMatcher::DigitMatcher(const DigitLabelTable& labels, const PaperComponentTable& paper)
    : labels_(labels), paper_(paper), shapes_(labels, paper),
      group_(static_cast<size_t>(DigitWindowSide + 1) * static_cast<size_t>(DigitWindowSide + 1), 0)
{
}

int32_t DigitMatcher::groupCell(int32_t x, int32_t y) const
{
    return group_[static_cast<size_t>(x - 1) * (DigitWindowSide + 1) + static_cast<size_t>(y - 1)];
}

void DigitMatcher::computeFeatures(int32_t w, int32_t h)
{
    GroupFeatures& f = features_;
    f = GroupFeatures{};
    int32_t ink = 0;
    int32_t colCount[DigitWindowSide + 1] = {};
    int32_t zone[3][5] = {};
    const bool zones = w > 2 && h > 4;
    for (int32_t x = 1; x <= w; ++x)
        for (int32_t y = 1; y <= h; ++y) {
            if (groupCell(x, y) <= 0)
                continue;
            ++ink;
            ++colCount[x];
            if (zones) {
                const int32_t a = std::min(3, (x - 1) / (w / 3) + 1);
                const int32_t b = std::min(5, (y - 1) / (h / 5) + 1);
                ++zone[a - 1][b - 1];
            }
        }
    if (zones)
        for (int32_t a = 1; a <= 3; ++a)
            for (int32_t b = 1; b <= 5; ++b) {
                const int32_t cw = w / 3 + (a == 3 ? w % 3 : 0);
                const int32_t ch = h / 5 + (b == 5 ? h % 5 : 0);
                f.ZoneGrid[a][b] = zone[a - 1][b - 1] * 100 / (cw * ch);
            }
    int32_t mx = 0, my = 0;
    for (int32_t x = 1; x <= w; ++x)
        for (int32_t y = 1; y <= h; ++y) {
            if (groupCell(x, y) != 1)
                continue;
            if (groupCell(w - x + 1, y) == 1)
                ++mx;
            if (groupCell(x, h - y + 1) == 1)
                ++my;
        }
    if (ink > 0) {
        f.MirrorInkX = mx * 100 / ink;
        f.MirrorInkY = my * 100 / ink;
    }
    for (int32_t x = 1; x <= w; ++x)
        f.ColumnInk[x] = colCount[x] * 100 / h;
    f.WindowInkCount = ink * 100 / (w * h);
}

int32_t DigitMatcher::RecoDigitGroups(IntSize size, IntPoint origin, int8_t& score, const GroupContext& context)
{
    const GroupVerdict v = readGroup(size, origin, context);
    score = v.Score;
    return v.Digit;
}

GroupVerdict DigitMatcher::readGroup(IntSize size, IntPoint origin, const GroupContext& context)
{
    GroupVerdict v;
    Box b{size.Width, size.Height, origin.X, origin.Y};
    if (b.w < 0 || b.h < 0 || b.x0 < 1 || b.y0 < 1 || b.x0 + b.w > DigitWindowSide || b.y0 + b.h > DigitWindowSide) {
        v.Stage = "box off the window";
        return v;
    }
    const std::vector<int32_t> listed = listHoles(b);
    const auto N = static_cast<int32_t>(listed.size());
    if (N > 3) {
        v.Stage = "more than two holes";
        return v;
    }
    if (readThinStroke(b, N, context.LoneGroup, v))
        return v;
    if (b.w > 140 || b.h > 140) {
        v.Stage = "box too large";
        return v;
    }
    computeFeatures(b.w, b.h);
    // The whole box, before its margins are cut: the tips of a curl lie in
    // those nearly empty columns.
    const int32_t boxX0 = b.x0;
    const int32_t boxW = b.w;
    cutMargins(b);

    // The figures are laid over the box MaxX - MinX by MaxY - MinY, which
    // leaves the group's last column and row out. In small print that row
    // is an eighth of the digit (the foot of a 1, the base of a 2 or a 4,
    // the lower arc of a 3) and that column the back of a 3 or the bowl of
    // a 5, and the figure of another digit fits what is left as well: there
    // the figures are laid over the whole box. Only where the number's
    // digits are all that small: a piece of a larger digit (the bowl of a
    // light 6 cut off its stroke) is no small digit.
    const bool whole = std::max(b.h, context.NumberHeight) < SmallDigitHeight;
    FigureMatch figures;
    const GroupFacts facts{
        shapes_, b.w,    b.h, b.x0, b.y0, boxW, boxX0, N, listed, context.NumberHeight, context.NarrowestOther,
        whole,   figures};
    const FigureVetoes vetoes = vetoFigures(facts, v);

    // The quick tests.
    const ZoneMatch zones = matchZones();
    v.Score = static_cast<int8_t>(zones.best);
    if (readZonePattern(facts, zones, vetoes, v))
        return v;
    if (N == 3) {
        readTwoHoles(b, zones, listed, v);
        return v;
    }
    if (readSolidBar(facts, vetoes, v))
        return v;

    // The figures. A stroke no wider than a fifth of its height is laid
    // over its whole width as well (see `whole`): the last column of a
    // hairline 1 three pixels wide is a third of it, and the figures of a 1
    // laid over the two columns left of it miss its stem.
    const bool narrowStroke = (b.w + 1) * 5 <= b.h + 1;
    figures = compareFigures({whole || narrowStroke ? b.w + 1 : b.w, whole ? b.h + 1 : b.h}, {b.x0, b.y0}, N, vetoes,
                             context.WidestOther);
    v.Stage = "figures";
    v.Digit = v.FiguresDigit = figures.Digit;
    v.NoOne = ((vetoes.NotOne && !vetoes.FlatFlagOne) || vetoes.NoOneFigure) && figures.Digit >= 0 &&
              figures.Digit != 1 && figures.Score <= CloseFigureScore;
    v.Score = v.FiguresScore = figures.Score;
    v.RunnerUpMargin = figures.RunnerUpMargin;
    applyShapeRules(facts, v);
    return v;
}

std::vector<int32_t> DigitMatcher::listHoles(const Box& b)
{
    // Holes: paper components big enough to count, in order of appearance.
    // The floor of five pixels keeps a dot of paper in a heavy digit out;
    // a digit printed only eight or nine pixels tall has holes of three or
    // four pixels, so for such a digit the floor is a twentieth of its box.
    // The group's pixels are copied into the group window on the way.
    const int32_t holeFloor = std::clamp((b.w + 1) * (b.h + 1) / 20, 2, 5);
    const int32_t holeArea =
        std::max(holeFloor, (Reco.StoneSizes[1].Width / 2000) * (Reco.StoneSizes[1].Height / 2000));
    std::vector<int32_t> listed;
    for (int32_t y = b.y0; y <= b.y0 + b.h; ++y)
        for (int32_t x = b.x0; x <= b.x0 + b.w; ++x) {
            const int32_t L = labels_[x][y];
            if (L > 100 && L < 200) {
                const int32_t n = L - 100;
                if (paper_[n].Count > holeArea && std::find(listed.begin(), listed.end(), n) == listed.end())
                    listed.push_back(n);
            }
            group_[static_cast<size_t>(x - b.x0) * (DigitWindowSide + 1) + static_cast<size_t>(y - b.y0)] =
                static_cast<int16_t>(L / 100 - 1);
        }
    return listed;
}

bool DigitMatcher::readThinStroke(const Box& b, int32_t holes, bool lone, GroupVerdict& v) const
{
    // A stroke of one or two pixels is too thin for the features. It is
    // decided as the narrow-bar rule would: solid enough, it is a 1; anything
    // else is no digit. Its fill is taken over the whole group box. So is
    // the lone group of a stone at most a fifth of its height wide: the
    // hairline stem of a light serif 1, whose flag adds a pixel or two
    // beside it, is too narrow for the zones to tell it from other digits
    // (a piece of a broken digit beside others is not taken so).
    const bool stem = lone && (b.w + 1) * 5 <= b.h + 1;
    if (!(b.w < 2 || b.h < 2 || stem))
        return false;
    v.Stage = "thin stroke";
    if (b.h < 2 || holes > 1)
        return true;
    int32_t ink = 0;
    for (int32_t x = 1; x <= b.w + 1; ++x)
        for (int32_t y = 1; y <= b.h + 1; ++y)
            ink += groupCell(x, y) > 0 ? 1 : 0;
    // An empty zone grid is at distance 5 or more from every pattern.
    if (ink * 100 / ((b.w + 1) * (b.h + 1)) >= 65) {
        v.Score = 5;
        v.Digit = 1;
    }
    return true;
}

void DigitMatcher::cutMargins(Box& b)
{
    // Cut away nearly empty margins of the outer fifths: as many columns
    // at the right as at the left. Taken down to column 4w/5, the right
    // fifth was a column wider (a third of a narrow digit), and took away
    // the half of a "1"'s foot beyond its stem, while the flag kept the
    // left half: what was left read as a 3.
    const int32_t w = b.w;
    const int32_t h = b.h;
    int32_t l = 0;
    for (int32_t x = 1; x <= w / 5 && features_.ColumnInk[x] < 10; ++x)
        ++l;
    int32_t m = 0;
    for (int32_t x = w; x > w - w / 5 && x > l && features_.ColumnInk[x] < 10 && !shapes_.barEnd(x, h, b.x0, b.y0); --x)
        ++m;
    if (l + m > 0 && w - l - m >= 2) {
        b.x0 += l;
        const int32_t oldColumns = w + 1;
        b.w -= l + m;
        for (int32_t x = 1; x + l <= oldColumns; ++x)
            for (int32_t y = 1; y <= h + 1; ++y)
                group_[static_cast<size_t>(x - 1) * (DigitWindowSide + 1) + static_cast<size_t>(y - 1)] =
                    static_cast<int16_t>(groupCell(x + l, y));
        computeFeatures(b.w, b.h);
    }
}

DigitMatcher::ZoneMatch DigitMatcher::matchZones() const
{
    ZoneMatch z;
    int32_t n = 0, sum = 0, mn = 100;
    for (int32_t a = 1; a <= 3; ++a)
        for (int32_t b = 1; b <= 5; ++b) {
            const int32_t v = features_.ZoneGrid[a][b];
            if (v > 5) {
                ++n;
                sum += v;
                mn = std::min(mn, v);
            }
        }
    const int32_t avg = n > 0 ? sum / n : 0;
    for (int32_t a = 1; a <= 3; ++a)
        for (int32_t b = 1; b <= 5; ++b) {
            const int32_t v = features_.ZoneGrid[a][b];
            z.levels[a - 1][b - 1] = static_cast<int8_t>(v > avg ? 2 : (v < mn ? 0 : 1));
        }
    for (int p = 0; p < 22; ++p) {
        const int32_t d = patternDistance(z.levels, p);
        if (d < z.best) {
            z.best = d;
            z.pattern = p;
        } else if (d == z.best && z.best < 5) {
            ++z.ties;
        }
    }
    return z;
}

bool DigitMatcher::readZonePattern(const GroupFacts& f, const ZoneMatch& z, const FigureVetoes& vetoes,
                                   GroupVerdict& v) const
{
    // One pattern nearer than every other, of the group's hole class, and
    // not of a digit the group's shape rules out.
    if (!(z.best < 2 && z.ties == 1 &&
          ((f.holes == 1 && isHoleFreePattern(z.pattern)) || (f.holes == 2 && isOneHolePattern(z.pattern)))))
        return false;
    const int32_t digit = DigitPatterns[z.pattern].Digit;
    if ((vetoes.NotOne && digit == 1) || (digit == 3 && threePatternWithoutBacks(f, vetoes)))
        return false;
    v.Stage = "zone pattern";
    v.Digit = digit;
    if (digit == 0 && zeroPatternHoleOffMiddle(f)) {
        v.Score = 100;
        v.rule("zeroPatternHoleOffMiddle");
    }
    return true;
}

void DigitMatcher::readTwoHoles(const Box& b, const ZoneMatch& z, const std::vector<int32_t>& listed,
                                GroupVerdict& v) const
{
    // Two holes: an 8 near its pattern, or with its holes one over the
    // other; anything else is no digit. So is a group wider than high: no
    // digit is, and its two holes are those of touching digits (a "58" or
    // a "328" run together on a scan).
    v.Stage = "two holes";
    if (b.w > b.h)
        return;
    const int32_t to8 = patternDistance(z.levels, 11);
    if (to8 < 7) {
        v.Digit = 8;
        return;
    }
    const ComponentBox& a = paper_[listed[1]];
    const ComponentBox& c = paper_[listed[2]];
    const int32_t ca = (a.MinX + a.MaxX) / 2;
    const int32_t cc = (c.MinX + c.MaxX) / 2;
    if (std::abs(ca - cc) <= std::max(2, b.w / 4) && to8 < 14)
        v.Digit = 8;
}

bool DigitMatcher::readSolidBar(const GroupFacts& f, const FigureVetoes& vetoes, GroupVerdict& v) const
{
    // Solid or nearly symmetric ink, or a narrow solid bar, is the stem of
    // a 1 (unless a bar across its top rules a 1 out).
    const int32_t F = features_.WindowInkCount;
    const int32_t MX = features_.MirrorInkX;
    const int32_t MY = features_.MirrorInkY;
    if (vetoes.NotOne ||
        !(F >= 90 || (F >= 80 && MX >= 80 && MY >= 80) || (F >= 75 && MX >= 65 && MY >= 85 && f.holes == 1) ||
          (F >= 65 && (f.w < 5 || f.w * 100 / f.h < 20))))
        return false;
    v.Stage = "solid bar";
    // Solid ink that is no 1 is no digit the figures could tell either.
    for (const auto& [name, rule] :
         {std::pair{"solidBlotIsNoOne", &solidBlotIsNoOne},
          std::pair{"solidBarWiderThanItsNumbersOneIsNoOne", &solidBarWiderThanItsNumbersOne},
          std::pair{"solidBracketIsNoOne", &solidBracketIsNoOne}})
        if (rule(f)) {
            v.rule(name);
            v.NoOne = rule == &solidBarWiderThanItsNumbersOne;
            return true;
        }
    v.Digit = 1;
    return true;
}

int32_t DigitMatcher::RecDigit(IntSize size, IntPoint origin, int8_t& score, int32_t holeClass)
{
    const FigureMatch m = compareFigures(size, origin, holeClass, FigureVetoes{}, 0);
    score = m.Score;
    return m.Digit;
}

bool DigitMatcher::narrowForOne(int32_t w, int32_t h, int32_t widestOther) const
{
    if (widestOther == 0 || (w + 1) * 10 <= OneOfItsNumberWidth * widestOther)
        return true;
    const InkAreaEdge ink = inkAreaAndEdge(1, w, 1, h, [&](int32_t x, int32_t y) {
        return x >= 1 && x <= w && y >= 1 && y <= h &&
               boxClass_[static_cast<size_t>(x - 1) * static_cast<size_t>(h) + static_cast<size_t>(y - 1)] > 0;
    });
    return ink.Edge > 0 && w * ink.Edge * 10 <= 2 * ink.Area * OneStemStrokes;
}

int32_t DigitMatcher::rowsOfTwoStrokes(int32_t w, int32_t h) const
{
    int32_t rows = 0;
    for (int32_t y = 1; y <= h; ++y) {
        int32_t runs = 0;
        bool inInk = false;
        for (int32_t x = 1; x <= w; ++x) {
            const bool ink =
                boxClass_[static_cast<size_t>(x - 1) * static_cast<size_t>(h) + static_cast<size_t>(y - 1)] > 0;
            runs += ink && !inInk ? 1 : 0;
            inInk = ink;
        }
        rows += runs >= 2 ? 1 : 0;
    }
    return rows;
}

FigureMatch DigitMatcher::compareFigures(IntSize size, IntPoint origin, int32_t holeClass, const FigureVetoes& vetoes,
                                         int32_t widestOther)
{
    const int32_t w = size.Width;
    const int32_t h = size.Height;
    const int32_t x0 = origin.X;
    const int32_t y0 = origin.Y;
    FigureMatch match;
    std::array<int32_t, 10>& byDigit = match.ByDigit;
    byDigit.fill(10000);
    if (w < 1 || h < 1 || x0 < 1 || y0 < 1 || x0 + w - 1 > DigitWindowSide || y0 + h - 1 > DigitWindowSide)
        return match;
    RenderDigitTemplates(w, h);

    int32_t bestScore = 10000;
    int32_t bestDigit = -1;
    // The box's classes once for all figures (-1 unlabelled, 0 paper, 1
    // ink), in the figures' order: column after column.
    const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
    boxClass_.resize(cells);
    for (int32_t x = 1; x <= w; ++x)
        for (int32_t y = 1; y <= h; ++y)
            boxClass_[static_cast<size_t>(x - 1) * static_cast<size_t>(h) + static_cast<size_t>(y - 1)] =
                static_cast<int8_t>(labels_[x0 + x - 1][y0 + y - 1] / 100 - 1);
    const bool oneBonus = narrowForOne(w, h, widestOther);
    const bool condensed = h >= CondensedFigureAspect * w && !oneBonus && rowsOfTwoStrokes(w, h) >= 2;
    for (int32_t i = 1; i <= figures_; ++i) {
        if (DigitPacket.Figures[i].Modif >= CondensedFigureVariant && !condensed)
            continue;
        const uint16_t* T = templates_.data() + static_cast<size_t>(i - 1) * cells;
        int32_t l = 0, S = 0, j = 0, S0 = 0, m = 0, k = 0;
        for (size_t n = 0; n < cells; ++n) {
            // Unlabelled pixels count for nothing.
            const int32_t t = T[n];
            const int32_t c = boxClass_[n];
            const bool covered = c >= 0 && t > 0;
            const bool onPaper = covered && c == 0;
            l += covered ? 1 : 0;
            S += covered ? t : 0;
            j += onPaper ? 1 : 0;
            S0 += onPaper ? t : 0;
            m += c > 0 ? 1 : 0;
            k += c > 0 && t == 0 ? 1 : 0;
        }
        if (l == 0 || S == 0 || m == 0)
            continue;
        const int32_t digit = DigitPacket.Figures[i].Digit;
        if (vetoes.strikes(digit, holeClass))
            continue;
        int32_t s = 100 * j / l + 100 * S0 / S + 100 * k / m - 60;
        if (!digitInHoleClass(digit, holeClass))
            s += 10;
        if (digit == 1 && oneBonus) {
            const int32_t r = h * 10 / w;
            if (r >= 40)
                s -= 50;
            else if (r >= 30)
                s -= 30;
        }
        if (digit >= 0 && digit <= 9)
            byDigit[static_cast<size_t>(digit)] = std::min(byDigit[static_cast<size_t>(digit)], s);
        if (s < bestScore) {
            bestScore = s;
            bestDigit = digit;
            match.UncoveredInk = 100 * k / m;
        }
    }
    match.RunnerUpMargin = 10000;
    for (int32_t dgt = 0; dgt <= 9; ++dgt)
        if (dgt != bestDigit)
            match.RunnerUpMargin = std::min(match.RunnerUpMargin, byDigit[static_cast<size_t>(dgt)] - bestScore);
    match.Digit = bestDigit;
    match.Score = bestScore >= 100 ? 100 : scoreByte(bestScore);
    return match;
}

} // namespace quon
