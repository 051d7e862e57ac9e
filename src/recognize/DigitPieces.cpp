// Joining the pieces of broken digits into their digit groups.
//
// Method: a number is one row of digits standing side by side. Pieces of
// ink that lie over or under each other within a digit's columns, a small
// gap apart and within the digits' rows, are parts of one digit that a
// thin joint or a broken hairline parted (the diagonal of a 2, the flag of
// a 5, the ball of a 3), and their boxes join. Pieces touching a digit
// corner to corner join it where the strokes are hairlines. More than
// three groups are halves of a digit where two narrow ones side by side
// leave its counter open between them. A group short of three fifths of
// the number's tallest digit that stays apart is no digit: its ink is left
// over, which makes the reading a question.
//
// Known failure modes: joined boxes take in every pixel between their
// pieces, so a stray dot near a digit may widen its box; two digits that
// overlap in their columns (a slanted face) may join into one.

#include "recognize/StoneNumberReader.h"

#include "recognize/StoneWindow.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace quon {

using namespace reader;

bool StoneNumberReader::joinBrokenDigits(int32_t H)
{
    // The hairlines of a light serif face printed small break where they
    // thin out (the arcs of a 3, the bar and bowl of a 5), and no piece is
    // a digit's size: the stone read as one without digits. Digits stand
    // side by side, so pieces that share their columns, one over another a
    // small gap apart, are one digit: they join, the largest taking in the
    // others, and what they make is judged as a digit is. Dots are left
    // out, and so is a joint taller than a number's digits can be (half
    // the stone: they stand in the square inscribed in it).
    const int32_t gapMax = std::max(2, H / 10);
    std::vector<int32_t> pieces;
    for (int32_t n = 1; n <= counts_[InkClass]; ++n)
        if (components_[InkClass][n].Count >= 3)
            pieces.push_back(n);
    if (pieces.size() < 2)
        return false;
    std::vector<size_t> root(pieces.size());
    for (size_t i = 0; i < root.size(); ++i)
        root[i] = i;
    const auto find = [&](size_t i) {
        while (root[i] != i)
            i = root[i] = root[root[i]];
        return i;
    };
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            const ComponentBox& a = components_[InkClass][pieces[i]];
            const ComponentBox& b = components_[InkClass][pieces[j]];
            const int32_t overlap = columnOverlap(a, b);
            const int32_t narrower = std::min(a.MaxX - a.MinX, b.MaxX - b.MinX) + 1;
            const int32_t gap = std::max(a.MinY, b.MinY) - std::min(a.MaxY, b.MaxY) - 1;
            // The end of an arc (the ball of a 3, a 5's or 2's terminal)
            // stands beside the stroke it broke from rather than over it: a
            // piece a third of the other's ink or less, a small gap from it
            // either way, that leaves the joint box a digit's shape.
            const ComponentBox joint = jointBox(a, b);
            const bool endBeside = std::min(a.Count, b.Count) * 3 <= std::max(a.Count, b.Count) && -overlap <= gapMax &&
                                   gap <= gapMax &&
                                   (joint.MaxX - joint.MinX + 1) * 5 <= (joint.MaxY - joint.MinY + 1) * 4;
            if ((overlap * 2 >= narrower || endBeside) && gap <= gapMax)
                root[find(i)] = find(j);
        }
    bool joined = false;
    for (size_t r = 0; r < pieces.size(); ++r) {
        if (find(r) != r)
            continue;
        ComponentBox all{};
        size_t largest = r;
        int32_t members = 0;
        for (size_t i = 0; i < pieces.size(); ++i)
            if (find(i) == r) {
                const ComponentBox& c = components_[InkClass][pieces[i]];
                all = members == 0 ? c : all;
                if (members > 0)
                    takeIn(all, c);
                if (c.Count > components_[InkClass][pieces[largest]].Count)
                    largest = i;
                ++members;
            }
        if (members < 2 || (all.MaxY - all.MinY + 1) * 2 > H)
            continue;
        for (size_t i = 0; i < pieces.size(); ++i)
            if (find(i) == r && i != largest)
                components_[InkClass][pieces[i]].Count = 0; // taken in
        components_[InkClass][pieces[largest]] = all;
        joined = true;
    }
    return joined;
}

void StoneNumberReader::joinCornerPieces(IntSize size)
{
    // A hairline that steps from pixel to pixel aslant touches the rest of
    // its digit only corner to corner, and labelling by four neighbours
    // leaves its pieces out of the digit (the top of a light 6's hook, the
    // top of a 9's bowl, the end of its tail): the digit's box is cut short
    // and the figures miss the stroke. Pieces that touch a digit corner to
    // corner, or a piece that does, join its box, unless they touch two
    // digits, stand above or below the rows of the number's other digits,
    // or would make it taller than half the stone (digits stand in the
    // square inscribed in it). Only where the strokes are hairlines, at
    // most a seventh of the digits' height: in a bolder face pieces
    // touching corner to corner are as often a broken bowl's or the end of
    // a base, whose box a piece makes a row taller or a column wider for
    // another digit's figures (a turned Times-Bold 6 read 4).
    // Nor in a slanted diagram: standing its digits upright steps their
    // strokes, and the pieces a step leaves touching corner to corner are
    // the next digit's as often.
    const int32_t W = size.Width;
    const int32_t H = size.Height;
    const DigitLabelTable& L = *labels_;
    const int32_t n = counts_[InkClass];
    if (n <= groupCount_)
        return; // no piece beside the digits
    // owner[c]: the digit position component c belongs to; 0 none, -1 two
    // (and so every piece it touches).
    std::vector<int32_t> owner(static_cast<size_t>(n) + 1, 0);
    for (int32_t i = 1; i <= groupCount_; ++i)
        owner[static_cast<size_t>(groups_[i])] = i;
    std::vector<bool> isGroup(static_cast<size_t>(n) + 1, false);
    for (int32_t i = 1; i <= groupCount_; ++i)
        isGroup[static_cast<size_t>(groups_[i])] = true;
    // Components that touch corner to corner (a pixel's neighbour aslant
    // to the right of another component), each pair once.
    std::vector<std::pair<int32_t, int32_t>> touching;
    for (int32_t x = 1; x < W; ++x)
        for (int32_t y = 1; y <= H; ++y) {
            if (L[x][y] / 100 != InkClass)
                continue;
            for (int32_t dy : {-1, 1}) {
                const int32_t yy = y + dy;
                if (yy < 1 || yy > H || L[x + 1][yy] / 100 != InkClass)
                    continue;
                const int32_t a = L[x][y] % 100;
                const int32_t b = L[x + 1][yy] % 100;
                if (a != b && a <= n && b <= n &&
                    std::find(touching.begin(), touching.end(), std::pair{std::min(a, b), std::max(a, b)}) ==
                        touching.end())
                    touching.emplace_back(std::min(a, b), std::max(a, b));
            }
        }
    bool changed = !touching.empty();
    while (changed) {
        changed = false;
        for (const auto& [a, b] : touching)
            for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
                const int32_t o = owner[static_cast<size_t>(from)];
                int32_t& t = owner[static_cast<size_t>(to)];
                if (o == 0 || isGroup[static_cast<size_t>(to)] || t == o || t == -1)
                    continue;
                t = t == 0 ? o : -1;
                changed = true;
            }
    }
    for (int32_t c = 1; c <= n; ++c) {
        const int32_t o = owner[static_cast<size_t>(c)];
        if (o <= 0 || isGroup[static_cast<size_t>(c)] || components_[InkClass][c].Count == 0)
            continue;
        ComponentBox& g = components_[InkClass][groups_[o]];
        const ComponentBox& p = components_[InkClass][c];
        const int32_t top = std::min(g.MinY, p.MinY);
        const int32_t bottom = std::max(g.MaxY, p.MaxY);
        if ((bottom - top + 1) * 2 > H)
            continue;
        // Beside other digits, a piece stays within their rows.
        int32_t rowsTop = std::numeric_limits<int32_t>::max();
        int32_t rowsBottom = 0;
        for (int32_t i = 1; i <= groupCount_; ++i)
            if (i != o) {
                rowsTop = std::min(rowsTop, groupBox(i).MinY);
                rowsBottom = std::max(rowsBottom, groupBox(i).MaxY);
            }
        const int32_t slack = std::max(1, (rowsBottom - rowsTop + 1) / 10);
        if (groupCount_ >= 2 && (p.MinY < rowsTop - slack || p.MaxY > rowsBottom + slack))
            continue;
        g.MinX = std::min(g.MinX, p.MinX);
        g.MaxX = std::max(g.MaxX, p.MaxX);
        g.MinY = top;
        g.MaxY = bottom;
    }
}

bool StoneNumberReader::joinHalves(const std::vector<int32_t>& beyond)
{
    // More than three digits: a digit whose thin strokes at top and bottom
    // a scan broke stands in two halves side by side (a 0 as two brackets).
    // Neighbours whose boxes stand at most a pixel apart, each nearly as
    // tall as the two together and at most three fifths of their width,
    // and that together are no wider than high are joined, the closest
    // first, while more than three are left; if that does not bring them down to three, there are
    // more digits than a number has.
    std::vector<int32_t> all;
    for (int32_t i = 1; i <= groupCount_; ++i)
        all.push_back(groups_[i]);
    all.insert(all.end(), beyond.begin(), beyond.end());
    auto& boxes = components_[InkClass];
    std::sort(all.begin(), all.end(), [&](int32_t a, int32_t b) { return boxes[a].MinX < boxes[b].MinX; });
    while (all.size() > 3) {
        size_t best = 0;
        int32_t bestGap = 2;
        for (size_t i = 0; i + 1 < all.size(); ++i) {
            const ComponentBox& a = boxes[all[i]];
            const ComponentBox& b = boxes[all[i + 1]];
            const int32_t gap = b.MinX - a.MaxX - 1;
            const int32_t width = std::max(a.MaxX, b.MaxX) - a.MinX + 1;
            const int32_t height = std::max(a.MaxY, b.MaxY) - std::min(a.MinY, b.MinY) + 1;
            const bool halves = (a.MaxY - a.MinY + 1) * 5 >= height * 4 && (b.MaxY - b.MinY + 1) * 5 >= height * 4 &&
                                (a.MaxX - a.MinX + 1) * 5 <= width * 3 && (b.MaxX - b.MinX + 1) * 5 <= width * 3;
            // Halves of a digit leave its counter open between them; two
            // solid digits a pixel apart fill their joint box.
            const bool open = (a.Count + b.Count) * 10 <= width * height * 6;
            if (gap >= 0 && gap < bestGap && width <= height && halves && open) {
                bestGap = gap;
                best = i + 1;
            }
        }
        if (best == 0)
            return false;
        takeIn(boxes[all[best - 1]], boxes[all[best]]);
        all.erase(all.begin() + static_cast<std::ptrdiff_t>(best));
    }
    groupCount_ = static_cast<int32_t>(all.size());
    for (int32_t i = 1; i <= groupCount_; ++i)
        groups_[i] = all[static_cast<size_t>(i - 1)];
    return true;
}

void StoneNumberReader::joinDigitPieces(int32_t H)
{
    // Digits stand side by side. A thin joint of a serif digit (the
    // diagonal of a "2", the flag of a "5") can part it into pieces that lie
    // one over the other within the digit's columns; such a piece, chosen
    // as a group or too small to be one, is part of the digit beside whose
    // columns it lies, and its box joins that digit's box (the matcher reads
    // every ink pixel of the box). The piece may also stand just above or
    // below every digit, as the bar of a lone "5" over its bowl or the base
    // of a lone "2" under its neck: a piece at least half as wide as the
    // digit, a small gap away (or reaching into the digit's own rows and
    // hanging at most that gap below the others, as the ball and lower arc
    // of a bold serif "3" that meet the rest corner to corner), that leaves
    // the digit no taller than two thirds of the stone joins it too.
    // Nothing else stands there: numbers are one row of digits.
    int32_t tallest = 0;
    for (int32_t i = 1; i <= groupCount_; ++i)
        tallest = std::max(tallest, groupBox(i).MaxY - groupBox(i).MinY);
    const auto isDigit = [&](int32_t i) { return (groupBox(i).MaxY - groupBox(i).MinY) * 5 >= tallest * 3; };
    int32_t top = std::numeric_limits<int32_t>::max();
    int32_t bottom = 0;
    for (int32_t i = 1; i <= groupCount_; ++i)
        if (isDigit(i)) {
            top = std::min(top, groupBox(i).MinY);
            bottom = std::max(bottom, groupBox(i).MaxY);
        }
    const int32_t slack = std::max(1, tallest / 10);
    const int32_t gapMax = std::max(2, tallest / 8);
    for (int32_t n = 1; n <= counts_[InkClass]; ++n) {
        ComponentBox& c = components_[InkClass][n];
        if (c.Count < 3)
            continue;
        const bool inRows = c.MinY >= top - slack && c.MaxY <= bottom + slack;
        int32_t self = 0;
        for (int32_t i = 1; i <= groupCount_; ++i)
            if (groups_[i] == n)
                self = i;
        const int32_t cw = c.MaxX - c.MinX + 1;
        if (self != 0 && isDigit(self)) {
            // Two groups of a digit's height whose columns overlap by a
            // third of the narrower are no two digits, which stand side by
            // side: they are the halves of one that a hairline parted
            // aslant (the stroke and the bowl of a light italic 6), and join
            // where the joint box is no wider than high.
            for (int32_t i = self + 1; i <= groupCount_; ++i) {
                const ComponentBox& g = components_[InkClass][groups_[i]];
                const ComponentBox joint = jointBox(c, g);
                if (!isDigit(i) || columnOverlap(c, g) * 3 < std::min(cw, g.MaxX - g.MinX + 1) ||
                    joint.MaxX - joint.MinX > joint.MaxY - joint.MinY)
                    continue;
                takeIn(c, g);
                for (int32_t j = i; j < groupCount_; ++j)
                    groups_[j] = groups_[j + 1];
                --groupCount_;
                break;
            }
            continue;
        }
        for (int32_t i = 1; i <= groupCount_; ++i) {
            if (i == self || !isDigit(i))
                continue;
            ComponentBox& g = components_[InkClass][groups_[i]];
            const int32_t overlap = columnOverlap(g, c);
            // A group short of a digit's height that stands against a
            // digit's side, within the digits' rows, is a stroke the
            // threshold parted from it (the stem of a "5" under its bar),
            // not a "1".
            const bool against = self != 0 && overlap >= -1 && inRows;
            if (overlap * 2 < cw && !against)
                continue;
            if (!inRows) {
                const int32_t gap = c.MinY > g.MaxY ? c.MinY - g.MaxY - 1 : g.MinY - c.MaxY - 1;
                const int32_t joined = std::max(g.MaxY, c.MaxY) - std::min(g.MinY, c.MinY) + 1;
                // A piece reaching into the digit's rows may only hang
                // below them, by a small gap's height at most.
                const bool hangs = c.MinY >= top - slack && c.MaxY <= bottom + gapMax;
                // A piece wholly over or under the digit is a bar (of a 5,
                // a 7) or a base (of a 2), flat: an arc as tall as half its
                // width is a piece of the stone's outline over the number,
                // and taken in, it made a 0 a 6.
                const bool flat = (c.MaxY - c.MinY + 1) * 2 <= cw;
                if ((gap < 0 && !hangs) || (gap >= 0 && !flat) || gap > gapMax || cw * 2 < g.MaxX - g.MinX + 1 ||
                    joined * 3 > H * 2)
                    continue;
            }
            takeIn(g, c);
            if (self != 0) {
                for (int32_t j = self; j < groupCount_; ++j)
                    groups_[j] = groups_[j + 1];
                --groupCount_;
            }
            break;
        }
    }
}

void StoneNumberReader::dropShortGroups()
{
    // The digits of one number stand equally tall. A group short of three
    // fifths of the tallest (what joinDigitPieces takes for no digit), after
    // the pieces of broken digits have joined theirs, is a piece that stayed
    // apart (the arc of a "2" whose hairline broke off its base); read alone
    // it passes for a confident "1". It is no digit: its ink is left over,
    // and a reading that leaves ink over is a question (see leftOverInk).
    int32_t tallest = 0;
    for (int32_t i = 1; i <= groupCount_; ++i)
        tallest = std::max(tallest, groupBox(i).MaxY - groupBox(i).MinY);
    const auto isDigit = [&](const ComponentBox& b) { return (b.MaxY - b.MinY) * 5 >= tallest * 3; };
    int32_t top = std::numeric_limits<int32_t>::max();
    int32_t bottom = 0;
    for (int32_t i = 1; i <= groupCount_; ++i)
        if (isDigit(groupBox(i))) {
            top = std::min(top, groupBox(i).MinY);
            bottom = std::max(bottom, groupBox(i).MaxY);
        }
    // First the pieces of one digit that a broken hairline parted one over
    // the other (the flag and stem of a "1" over its foot, the arc of a "2"
    // over its base) join again: pieces within one another's columns, a
    // small gap apart, within the digits' rows.
    const int32_t slack = std::max(1, tallest / 10);
    const int32_t gapMax = std::max(2, tallest / 4);
    for (int32_t i = 1; i <= groupCount_; ++i) {
        ComponentBox& g = components_[InkClass][groups_[i]];
        for (bool grown = true; grown && !isDigit(g);) {
            grown = false;
            for (int32_t n = 1; n <= counts_[InkClass]; ++n) {
                const ComponentBox& c = components_[InkClass][n];
                if (n == groups_[i] || c.Count < 3 || isDigit(c) || c.MinY < top - slack || c.MaxY > bottom + slack)
                    continue;
                if (c.MinY >= g.MinY && c.MaxY <= g.MaxY && c.MinX >= g.MinX && c.MaxX <= g.MaxX)
                    continue; // taken already
                const int32_t overlap = std::min(g.MaxX, c.MaxX) - std::max(g.MinX, c.MinX) + 1;
                const int32_t narrower = std::min(g.MaxX - g.MinX, c.MaxX - c.MinX) + 1;
                const int32_t gap = c.MinY > g.MaxY ? c.MinY - g.MaxY - 1 : g.MinY - c.MaxY - 1;
                if (overlap * 2 < narrower || gap < 0 || gap > gapMax)
                    continue;
                takeIn(g, c);
                grown = true;
            }
        }
    }
    int32_t kept = 0;
    for (int32_t i = 1; i <= groupCount_; ++i)
        if (isDigit(groupBox(i)))
            groups_[++kept] = groups_[i];
    groupCount_ = kept;
}

} // namespace quon
