// The ink of the window made fit for reading: heavy strokes thinned,
// light strokes grown, slanted digits stood upright.
//
// Method: a stroke's width is taken as twice its area over its edge. Ink
// so heavy that the digits of a white stone ran into one group loses its
// outer pixels once. Strokes of one or two pixels, light for the digits'
// height (a light face printed small), grow by a pixel on every side where
// that joins no two pieces and closes no paper off; a black stone's white
// digits grow only when the diagram's white stones showed a light face
// (heavy ink, not the face, leaves them light). The slant of every window
// is measured (the shear that piles its ink into the fewest columns) and
// counted for the diagram; when most windows lean plainly, the diagram's
// slant is sheared out of each window before it is labelled.
//
// Known failure modes: the first windows of a slanted diagram are read
// before the diagram's slant is known; a bold face narrowed to fit three
// digits has strokes as thin as a light one's; standing a digit upright
// steps its strokes, so pieces touching corner to corner are as often the
// next digit's.

#include "recognize/StoneNumberReader.h"

#include "recognize/StoneWindow.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace quon {

using namespace reader;

namespace {

// Strokes wider than this share of the stone (per mille) are heavy ink.
constexpr int32_t HeavyStrokePerMille = 80;
// Strokes of two pixels or so narrower than this share of the digits'
// height (per mille) are a light face's.
constexpr int32_t LightStrokePerMille = 125;

// Slants, in hundredths of the height: those tried, and the least taken
// out (about five degrees; italics lean ten to fifteen).
constexpr int32_t SlantStep = 4;
constexpr int32_t MaxDigitSlant = 36;
constexpr int32_t MinTakenSlant = 8;

// How far row y moves to stand ink of this slant upright: rows above the
// middle go left, rows below it right.
int32_t slantShift(int32_t slant, int32_t y, int32_t H)
{
    const int32_t d = slant * (2 * y - H - 1);
    return d >= 0 ? (d + 100) / 200 : -((-d + 100) / 200);
}

// Pieces round the middle of a 3 x 3 neighbourhood (the middle left out):
// of its ink by eight neighbours, or of its paper by four, counting only
// paper that touches the middle's side.
int pieceCount(const bool n[3][3], bool ofInk)
{
    bool seen[3][3] = {};
    int pieces = 0;
    for (int sx = 0; sx < 3; ++sx)
        for (int sy = 0; sy < 3; ++sy) {
            if ((sx == 1 && sy == 1) || seen[sx][sy] || n[sx][sy] != ofInk)
                continue;
            int stack[9][2];
            int top = 0;
            bool side = false;
            seen[sx][sy] = true;
            stack[top][0] = sx;
            stack[top][1] = sy;
            ++top;
            while (top > 0) {
                --top;
                const int cx = stack[top][0];
                const int cy = stack[top][1];
                side = side || (cx == 1) != (cy == 1);
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy) {
                        const int nx = cx + dx;
                        const int ny = cy + dy;
                        if ((dx == 0 && dy == 0) || (!ofInk && dx != 0 && dy != 0) || nx < 0 || nx > 2 || ny < 0 ||
                            ny > 2 || (nx == 1 && ny == 1) || seen[nx][ny] || n[nx][ny] != ofInk)
                            continue;
                        seen[nx][ny] = true;
                        stack[top][0] = nx;
                        stack[top][1] = ny;
                        ++top;
                    }
            }
            pieces += ofInk || side ? 1 : 0;
        }
    return pieces;
}

// The mean stroke width of the cut window's ink in hundredths of a pixel:
// a stroke is about twice its area over its edge wide. 0 without ink.
int32_t strokeWidth100(int32_t W, int32_t H)
{
    const InkAreaEdge ink = inkAreaAndEdge(1, W, 1, H, [W, H](int32_t x, int32_t y) { return cutInk(W, H, x, y); });
    return ink.Edge == 0 ? 0 : 200 * ink.Area / ink.Edge;
}

// Whether the cut window's ink is strokes of one pixel: fewer than half of
// its pixels lie in a square of two by two ink pixels (a stroke two pixels
// wide is made of such squares; one pixel wide, it holds them only where
// it steps aside or meets another).
bool onePixelStrokes(int32_t W, int32_t H)
{
    int32_t area = 0;
    int32_t square = 0;
    const auto inSquare = [W, H](int32_t x, int32_t y) {
        for (int32_t dx = -1; dx <= 0; ++dx)
            for (int32_t dy = -1; dy <= 0; ++dy)
                if (cutInk(W, H, x + dx, y + dy) && cutInk(W, H, x + dx + 1, y + dy) &&
                    cutInk(W, H, x + dx, y + dy + 1) && cutInk(W, H, x + dx + 1, y + dy + 1))
                    return true;
        return false;
    };
    for (int32_t x = 1; x <= W; ++x)
        for (int32_t y = 1; y <= H; ++y)
            if (cutInk(W, H, x, y)) {
                ++area;
                square += inSquare(x, y) ? 1 : 0;
            }
    return area > 0 && square * 2 < area;
}

} // namespace

void StoneNumberReader::cleanWindowInk(IntSize size, int32_t colour, int32_t mode)
{
    const int32_t W = size.Width;
    const int32_t H = size.Height;
    DeleteStoneCircle(IntSize{W, H}, colour);
    if (colour == 2 && thinHeavy_)
        ThinHeavyInk(IntSize{W, H});
    // The slant is measured on the ink as grown (light strokes broken at
    // their steps tell it poorly), but taken out of the ink as printed,
    // which grows only once upright: grown while slanted, the gap between
    // the tail of a 6 or 9 and its bowl closed into a loop when the shear
    // brought them together. Whether the strokes are light is told before:
    // standing upright, a slanted stroke shows fewer edge pixels and
    // measures wider than it is.
    const bool light = LightInk(IntSize{W, H}, colour);
    if (light) {
        printed_.assign(static_cast<size_t>(W) * static_cast<size_t>(H), 0);
        for (int32_t x = 1; x <= W; ++x)
            for (int32_t y = 1; y <= H; ++y)
                printed_[static_cast<size_t>((y - 1) * W + x - 1)] = cut(x, y);
        GrowLightInk(IntSize{W, H}, false);
    }
    const int32_t slant = VoteSlant(IntSize{W, H});
    if (slant != 0) {
        if (light)
            for (int32_t x = 1; x <= W; ++x)
                for (int32_t y = 1; y <= H; ++y)
                    cut(x, y) = printed_[static_cast<size_t>((y - 1) * W + x - 1)];
        ShearInk(IntSize{W, H}, slant);
        if (light)
            GrowLightInk(IntSize{W, H}, true);
    }
    if (mode == 1)
        RemoveLoosePixels(IntSize{W, H});
}

void StoneNumberReader::ThinHeavyInk(IntSize size)
{
    const int32_t W = size.Width;
    const int32_t H = size.Height;
    auto ink = [W, H](int32_t x, int32_t y) { return cutInk(W, H, x, y); };
    const int32_t stroke100 = strokeWidth100(W, H);
    if (stroke100 == 0)
        return;
    // Ink printed
    // heavier (every mark a pixel bolder on each side) widens the strokes to
    // a tenth of the stone or more, closes the gaps between digits and
    // between a digit and the outline, and fills the figures. The width
    // alone does not tell heavy ink from a bold face, whose strokes come as
    // wide, so this is tried only where the digits ran into one group (see
    // readOnce). Strokes that wide lose their outer pixels once, and stay
    // at least two pixels wide.
    if (stroke100 < 400 || stroke100 * 100 < HeavyStrokePerMille * H * 10)
        return;
    std::vector<std::pair<int32_t, int32_t>> rim;
    for (int32_t x = 1; x <= W; ++x)
        for (int32_t y = 1; y <= H; ++y)
            if (ink(x, y) && (!ink(x - 1, y) || !ink(x + 1, y) || !ink(x, y - 1) || !ink(x, y + 1)))
                rim.emplace_back(x, y);
    for (const auto& [x, y] : rim)
        cut(x, y) = 0;
}

void StoneNumberReader::ThickenLightInk(IntSize size, int32_t colour)
{
    if (LightInk(size, colour))
        GrowLightInk(size, false);
}

bool StoneNumberReader::LightInk(IntSize size, int32_t colour)
{
    const int32_t H = size.Height;
    const int32_t stroke100 = strokeWidth100(size.Width, H);
    windowStroke100_ = stroke100;
    if (stroke100 == 0)
        return false;
    // A light face printed small has strokes of one or two pixels: its
    // diagonals step from pixel to pixel by their corners, so that labelling
    // by four neighbours breaks them, a digit holds too little ink for the
    // size gate, loose-pixel removal eats it, and a figure's centre line a
    // pixel off its stroke misses it altogether. Strokes that light for
    // the digits' height (a bold face's digits narrowed to fit three on a
    // stone have strokes as thin, but they are small digits) grow by a
    // pixel on every side, as a bolder face prints them; only where that
    // joins no two pieces, so that digits standing apart stay apart.
    //
    // Heavy ink also leaves the white digits of a black stone light, eaten
    // from both sides into broken strokes; grown, their pieces read as
    // digits they are not. The face shows in the dark digits of the white
    // stones, which heavy ink makes bolder, never lighter: a black stone's
    // digits grow only when the white stones of the diagram have shown a
    // light face.
    bool light = stroke100 <= 250;
    int32_t tallest = 0;
    if (light) {
        labelWindow(size, true);
        for (int32_t n = 1; n <= counts_[InkClass]; ++n) {
            const ComponentBox& c = components_[InkClass][n];
            if (c.Count > 0)
                tallest = std::max(tallest, c.MaxY - c.MinY + 1);
        }
        // Ink taller than half the stone is no number's (digits stand in
        // the square inscribed in it, with room above and below).
        if (tallest * 2 > H)
            return false;
        // Strokes of one pixel and of two measure alike (every pixel is on
        // their edge), so the eighth of the height is itself light. Where
        // one-pixel strokes meet they make a thicker joint, and their
        // measure goes a little over two pixels: strokes that are one pixel
        // wide nearly everywhere are taken at two.
        light = stroke100 * 1000 <= LightStrokePerMille * tallest * 100 ||
                (200 * 1000 <= LightStrokePerMille * tallest * 100 && onePixelStrokes(size.Width, H));
    }
    if (colour == 2)
        LightFaceVotes += light ? 1 : -1;
    return light && (colour == 2 || LightFaceVotes > 0);
}

void StoneNumberReader::GrowLightInk(IntSize size, bool relabel)
{
    const int32_t W = size.Width;
    const int32_t H = size.Height;
    auto ink = [W, H](int32_t x, int32_t y) { return cutInk(W, H, x, y); };
    if (relabel)
        labelWindow(size, true);
    const DigitLabelTable& L = *labels_;
    // The holes of small digits would close: only the paper around the
    // digits (what reaches the window's edge) takes ink.
    std::vector<bool> outside(static_cast<size_t>(MaxComponentsPerClass) + 1, false);
    for (int32_t x = 1; x <= W; ++x)
        for (int32_t y = 1; y <= H; ++y)
            if ((x == 1 || x == W || y == 1 || y == H) && L[x][y] / 100 == PaperClass)
                outside[static_cast<size_t>(L[x][y] % 100)] = true;
    // A pixel takes ink beside ink that was there, one at a time, and only
    // where it joins no two pieces and closes no paper off (the ink round it
    // is one piece, the paper round it one region): a gap between two
    // digits, or between the tail of a "6" and its bowl, stays open.
    const auto at = [W](int32_t x, int32_t y) {
        return static_cast<size_t>(y - 1) * static_cast<size_t>(W) + static_cast<size_t>(x - 1);
    };
    std::vector<char> was(static_cast<size_t>(W) * static_cast<size_t>(H), 0);
    for (int32_t x = 1; x <= W; ++x)
        for (int32_t y = 1; y <= H; ++y)
            was[at(x, y)] = ink(x, y) ? 1 : 0;
    const auto wasInk = [&](int32_t x, int32_t y) {
        return x >= 1 && x <= W && y >= 1 && y <= H && was[at(x, y)] != 0;
    };
    for (int32_t y = 1; y <= H; ++y)
        for (int32_t x = 1; x <= W; ++x) {
            if (ink(x, y) || !outside[static_cast<size_t>(L[x][y] % 100)] ||
                !(wasInk(x - 1, y) || wasInk(x + 1, y) || wasInk(x, y - 1) || wasInk(x, y + 1)))
                continue;
            bool n[3][3];
            for (int32_t dx = -1; dx <= 1; ++dx)
                for (int32_t dy = -1; dy <= 1; ++dy)
                    n[dx + 1][dy + 1] = ink(x + dx, y + dy);
            if (pieceCount(n, true) == 1 && pieceCount(n, false) == 1)
                cut(x, y) = 1;
        }
}

int32_t StoneNumberReader::MeasureSlant(IntSize size) const
{
    const int32_t W = size.Width;
    const int32_t H = size.Height;
    // The slant that stands the strokes upright: sheared by it, the ink
    // piles up in the fewest columns (the sides of a 0, the stem of a 1,
    // 4 or 7 each in one column), which the sum of the squared column
    // counts measures.
    int32_t best = 0;
    int64_t bestPeak = -1;
    std::vector<int32_t> columns(static_cast<size_t>(2 * W + 2), 0);
    // The ink's columns row by row, found once for every slant.
    std::vector<int32_t> inkX;
    std::vector<size_t> rowEnd(static_cast<size_t>(std::max(H, 0)) + 1, 0);
    for (int32_t y = 1; y <= H; ++y) {
        for (int32_t x = 1; x <= W; ++x)
            if (cut(x, y) > 0)
                inkX.push_back(x);
        rowEnd[static_cast<size_t>(y)] = inkX.size();
    }
    for (int32_t slant = -SlantStep * 2; slant <= MaxDigitSlant; slant += SlantStep) {
        std::fill(columns.begin(), columns.end(), 0);
        for (int32_t y = 1; y <= H; ++y) {
            const int32_t shift = slantShift(slant, y, H);
            for (size_t i = rowEnd[static_cast<size_t>(y) - 1]; i < rowEnd[static_cast<size_t>(y)]; ++i) {
                const int32_t c = std::clamp(inkX[i] + shift + W / 2, 0, 2 * W + 1);
                ++columns[static_cast<size_t>(c)];
            }
        }
        int64_t peak = 0;
        for (int32_t c : columns)
            peak += static_cast<int64_t>(c) * c;
        if (peak > bestPeak) {
            bestPeak = peak;
            best = slant;
        }
    }
    return best;
}

int32_t StoneNumberReader::diagramSlant() const
{
    // Upright digits measure a slant of a step or so either way, a 7 or a
    // 2 now and then more; a slanted face leans nearly all its digits. The
    // diagram is slanted when more of its windows lean plainly than stand
    // (and some more, so that the first numbers do not decide alone); the
    // slant taken out is the middle one of the leaning windows.
    int32_t upright = 8;
    int32_t leaning = 0;
    int32_t plain = 0;
    for (size_t i = 0; i < DigitSlants.size(); ++i) {
        const int32_t slant = static_cast<int32_t>(i) * SlantStep - 2 * SlantStep;
        if (slant < MinTakenSlant)
            upright += DigitSlants[i];
        else
            leaning += DigitSlants[i];
        if (slant >= MinTakenSlant + SlantStep)
            plain += DigitSlants[i];
    }
    if (plain <= upright)
        return 0;
    int32_t seen = 0;
    for (size_t i = 0; i < DigitSlants.size(); ++i) {
        const int32_t slant = static_cast<int32_t>(i) * SlantStep - 2 * SlantStep;
        if (slant < MinTakenSlant)
            continue;
        seen += DigitSlants[i];
        if (seen * 2 >= leaning)
            return slant;
    }
    return 0;
}

void StoneNumberReader::UprightSlantedInk(IntSize size)
{
    const int32_t taken = VoteSlant(size);
    if (taken != 0)
        ShearInk(size, taken);
}

int32_t StoneNumberReader::VoteSlant(IntSize size)
{
    const int32_t W = size.Width;
    const int32_t H = size.Height;
    // Slanted digits are read upright: the figures are upright, a slanted
    // stroke misses them, and slanted digits stand over each other's
    // columns so that no clean column parts them. One number's few strokes
    // tell its slant poorly (the diagonal of a 7 or a 2 leans as well), so
    // the diagram's slant decides (see diagramSlant): a slanted face leans
    // all its digits alike.
    // Only a window with a good part of its ink in the middle of the
    // stone, where a number stands, has digits to lean: the ink left at the
    // rim of a stone with no number (its outline, where the window sits a
    // pixel off the stone) is arcs, which measure a slant, and on a later
    // diagram of a game the earlier moves' plain stones outnumber the
    // numbered ones and leaned every upright number of the diagram.
    int32_t ink = 0;
    int32_t inner = 0;
    const double e = (W + 1) / 2.0;
    const double f = H / 2.0;
    for (int32_t x = 1; x <= W; ++x)
        for (int32_t y = 1; y <= H; ++y)
            if (cut(x, y) > 0) {
                ++ink;
                inner += (x - e) * (x - e) / (e * e) + (y - f) * (y - f) / (f * f) <= 0.6 ? 1 : 0;
            }
    if (ink * 50 < W * H || inner * 4 < ink)
        return 0;
    const int32_t slant = MeasureSlant(size);
    ++DigitSlants[static_cast<size_t>((slant + 2 * SlantStep) / SlantStep)];
    return diagramSlant();
}

void StoneNumberReader::ShearInk(IntSize size, int32_t taken)
{
    const int32_t W = size.Width;
    const int32_t H = size.Height;
    // Rows move whole, one more column where the shear steps. Ink that
    // joined a row above it only straight up (the thin join of a 5's stem
    // to its bowl) would be left touching it by a corner, which labelling
    // by four neighbours parts: one pixel keeps them joined.
    std::vector<int16_t> was(static_cast<size_t>(W + 2) * static_cast<size_t>(H + 2), 0);
    const auto at = [W](int32_t x, int32_t y) {
        return static_cast<size_t>(y) * static_cast<size_t>(W + 2) + static_cast<size_t>(x);
    };
    for (int32_t y = 1; y <= H; ++y)
        for (int32_t x = 1; x <= W; ++x)
            was[at(x, y)] = cut(x, y) > 0 ? 1 : 0;
    for (int32_t y = 1; y <= H; ++y) {
        const int32_t shift = slantShift(taken, y, H);
        for (int32_t x = 1; x <= W; ++x) {
            const int32_t from = x - shift;
            cut(x, y) = from >= 1 && from <= W ? was[at(from, y)] : int16_t{0};
        }
        if (y == 1)
            continue;
        const int32_t above = slantShift(taken, y - 1, H);
        const int32_t step = shift - above;
        if (step == 0)
            continue;
        for (int32_t x = 1; x <= W; ++x) {
            const int32_t to = x + above;
            if (was[at(x, y - 1)] != 0 && was[at(x, y)] != 0 && was[at(x - step, y)] == 0 &&
                was[at(x + step, y - 1)] == 0 && to >= 1 && to <= W)
                cut(to, y) = 1;
        }
    }
}

} // namespace quon
