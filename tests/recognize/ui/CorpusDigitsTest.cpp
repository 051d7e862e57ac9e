// How well the default digit set reads the numbers printed on the stones of
// the corpus pages. The digits are cut out with the truth's grid: the window
// of each numbered stone, the stone's circle taken away (a black stone's
// inside inverted), and each ink component of digit height read through the
// matcher. Stones whose number does not split into as many components as it
// has digits are left out. This measures the set; nothing is tuned on it.
#include "model/Recotypes.h"
#include "recognize/BezierFigures.h"
#include "recognize/DigitSamples.h"

#include "ReadingsDump.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace quon;

namespace {

// The bounding box starts at out-of-range values (minX very large, maxX -1) so that the first
// pixel added sets all four edges; pixels holds window coordinates, not page coordinates.
struct Component {
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    std::vector<std::pair<int, int>> pixels;
};

// 8-connected ink components of a window.
std::vector<Component> components(const std::vector<uint8_t>& ink, int W, int H)
{
    // A pixel is marked when it is pushed, not when it is popped, so no pixel is queued twice and
    // each ink pixel ends up in exactly one component.
    std::vector<int> seen(ink.size(), 0);
    std::vector<Component> out;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!ink[y * W + x] || seen[y * W + x])
                continue;
            Component c;
            // An explicit stack rather than recursion fills a component depth-first, so a large
            // blob cannot overflow the call stack.
            std::vector<std::pair<int, int>> stack{{x, y}};
            seen[y * W + x] = 1;
            while (!stack.empty()) {
                auto [px, py] = stack.back();
                stack.pop_back();
                c.pixels.push_back({px, py});
                c.minX = std::min(c.minX, px);
                c.maxX = std::max(c.maxX, px);
                c.minY = std::min(c.minY, py);
                c.maxY = std::max(c.maxY, py);
                // The 3×3 neighbourhood includes the diagonals, which makes components
                // 8-connected; the centre cell is already seen and is skipped.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx, ny = py + dy;
                        if (nx < 0 || ny < 0 || nx >= W || ny >= H || !ink[ny * W + nx] || seen[ny * W + nx])
                            continue;
                        seen[ny * W + nx] = 1;
                        stack.push_back({nx, ny});
                    }
            }
            // Components come out in the row-major order of their first pixel, not from left to
            // right, which is why the digits are sorted later.
            out.push_back(std::move(c));
        }
    return out;
}

// total() counts only the digits that were read; stones skipped for a wrong component count are
// kept apart and do not enter any percentage.
struct Tally {
    int right = 0, wrong = 0, rejected = 0, skippedStones = 0;
    int total() const { return right + wrong + rejected; }
};

} // namespace

TEST(CorpusDigits, TheDefaultSetReadsTheDigitsOfTheCorpusPages)
{
    const QDir pages(QString(QUON_CORPUS_DIR) + "/pages");
    if (!pages.exists())
        GTEST_SKIP() << "no corpus at " << QUON_CORPUS_DIR;
    resetTablesToStart();
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;

    // byFont is keyed by font name plus resolution, such as "Courier-Bold 300dpi"; confusions is
    // keyed by the pair (wanted digit, read value).
    std::map<std::string, Tally> byFont;
    std::map<std::pair<int, int>, int> confusions;
    Tally all;
    for (const QString& name : pages.entryList({"*.json"}, QDir::Files, QDir::Name)) {
        QFile f(pages.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QJsonObject truth = QJsonDocument::fromJson(f.readAll()).object();
        if (truth["variant"].toString() != "clean")
            continue;
        std::string font = "Courier-Bold";
        // The font option is a space-separated string, and section(' ', 1) takes its second field;
        // without the option the default font name above stays.
        for (const QJsonValue& o : truth["render"].toObject()["options"].toArray())
            if (o.toString().startsWith("-PDF-stone_fontName"))
                font = o.toString().section(' ', 1).toStdString();
        font += " " + std::to_string(truth["dpi"].toInt()) + "dpi";
        const QImage page = QImage(pages.filePath(truth["image"].toString())).convertToFormat(QImage::Format_Grayscale8);
        ASSERT_FALSE(page.isNull()) << name.toStdString();
        const QJsonObject grid = truth["grid_px"].toObject();
        // Rows and columns are 1-based, so top_left is the centre of the point at column 1, row 1.
        const double x0 = grid["top_left"].toArray()[0].toDouble(), y0 = grid["top_left"].toArray()[1].toDouble();
        const double sx = grid["spacing_x"].toDouble(), sy = grid["spacing_y"].toDouble();
        Tally& t = byFont[font];
        for (const QJsonValue& sv : truth["stones"].toArray()) {
            const QJsonObject s = sv.toObject();
            if (s["number"].isNull())
                continue;
            const std::string number = std::to_string(s["number"].toInt());
            const double cx = x0 + (s["col"].toInt() - 1) * sx, cy = y0 + (s["row"].toInt() - 1) * sy;
            const bool black = s["colour"].toString() == "B";
            // Inside the stone only: a white stone's outline and a black
            // stone's edge stay outside the window's circle.
            const double rx = sx * (black ? 0.40 : 0.38), ry = sy * (black ? 0.40 : 0.38);
            // The +3 leaves a margin around the ellipse: rx = 12 gives W = 27.
            const int W = static_cast<int>(2 * rx) + 3, H = static_cast<int>(2 * ry) + 3;
            const int left = static_cast<int>(std::lround(cx - W / 2.0)), top = static_cast<int>(std::lround(cy - H / 2.0));
            std::vector<uint8_t> ink(static_cast<size_t>(W) * H, 0);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    // Each pixel centre is normalised by the radii, so the test against 1.0 keeps
                    // the ellipse; pixels outside it stay 0.
                    const double dx = (left + x + 0.5 - cx) / rx, dy = (top + y + 0.5 - cy) / ry;
                    if (dx * dx + dy * dy > 1.0)
                        continue;
                    const int px = left + x, py = top + y;
                    // Pixels off the page count as light, so inside a black stone's circle they
                    // become ink.
                    const bool dark = px >= 0 && py >= 0 && px < page.width() && py < page.height() &&
                                      qGray(page.pixel(px, py)) < 128;
                    // On a black stone the light digits become ink and the dark body does not.
                    ink[y * W + x] = black ? !dark : dark;
                }
            std::vector<Component> comps = components(ink, W, H);
            int tallest = 0;
            for (const Component& c : comps)
                tallest = std::max(tallest, c.maxY - c.minY + 1);
            std::vector<Component> digits;
            // A component is kept when its height is at least 60 % of the tallest, in integer
            // arithmetic (tallest 15 gives 9), and it has at least 4 pixels, which drops specks.
            for (Component& c : comps)
                if (c.maxY - c.minY + 1 >= tallest * 6 / 10 && c.pixels.size() >= 4)
                    digits.push_back(std::move(c));
            // Sorting by left edge pairs digits[i] with number[i].
            std::sort(digits.begin(), digits.end(), [](const Component& a, const Component& b) { return a.minX < b.minX; });
            // A count mismatch, for example two touching digits merged into one component, skips
            // the whole stone.
            if (digits.size() != number.size()) {
                ++t.skippedStones;
                ++all.skippedStones;
                continue;
            }
            // The stone size is set from the grid spacing before each stone is read: ×100 and
            // truncated, so 30.5 gives 3050.
            Reco.StoneSizes[1] = {static_cast<int32_t>(sx * 100), static_cast<int32_t>(sy * 100)};
            for (size_t i = 0; i < digits.size(); ++i) {
                const Component& c = digits[i];
                // The bitmap covers only the component's bounding box and receives only its own
                // pixels, shifted to the origin.
                DigitBitmap img(c.maxX - c.minX + 1, c.maxY - c.minY + 1);
                for (auto [x, y] : c.pixels)
                    img.set(x - c.minX, y - c.minY);
                int8_t score = 0;
                const int got = readDigitImage(img, score);
                const int want = number[i] - '0';
                test::dumpReading("corpus %s (%d,%d) digit %zu want %d read %d score %d", name.toStdString().c_str(),
                                  s["col"].toInt(), s["row"].toInt(), i + 1, want, got, score);
                for (Tally* x : {&t, &all})
                    (got == want ? x->right : got < 0 ? x->rejected : x->wrong) += 1;
                if (got != want)
                    ++confusions[{want, got}];
            }
        }
    }
    DigitPacket.Clear();
    // The integer percentage truncates, and a font whose stones were all skipped prints 0 instead
    // of dividing by zero.
    for (const auto& [font, t] : byFont)
        std::printf("%-24s %5d/%5d right (%d %%), %d wrong, %d rejected, %d stones not split\n", font.c_str(), t.right,
                    t.total(), t.total() ? 100 * t.right / t.total() : 0, t.wrong, t.rejected, t.skippedStones);
    std::printf("confusions (digit -> read: count):");
    // Only confusions seen at least five times are printed.
    for (const auto& [k, n] : confusions)
        if (n >= 5)
            std::printf(" %d->%d:%d", k.first, k.second, n);
    // This assertion comes before the divisions by all.total() below.
    ASSERT_GT(all.total(), 0);
    std::printf("\nall %d/%d right (%d %%), %d wrong, %d rejected, %d stones not split\n", all.right, all.total(),
                100 * all.right / all.total(), all.wrong, all.rejected, all.skippedStones);
    // A floor below what the set reads today (97 %), to catch a loss.
    EXPECT_GE(100 * all.right / all.total(), 90);
}
