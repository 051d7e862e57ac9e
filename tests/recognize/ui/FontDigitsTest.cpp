// How well the default digit set reads numerals of real fonts: each digit
// of several free font families, regular and bold, normal and condensed, at
// the sizes numbers have on stones, drawn with Qt and read through the
// matcher. The fonts are Debian packages; a missing font is left out.
#include "model/Recotypes.h"
#include "recognize/BezierFigures.h"
#include "recognize/DigitSamples.h"

#include "FreeFonts.h"
#include "ReadingsDump.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace quon;
using quon::test::FontFile;

namespace {

// The numeral scaled to `height` pixels of ink (x additionally by
// `condense`), filled with antialiasing and thresholded at half grey, as a
// scanner would give it.
DigitBitmap fontDigit(const QRawFont& font, char digit, int height, double condense)
{
    const auto glyphs = font.glyphIndexesForString(QString(QChar(digit)));
    if (glyphs.isEmpty())
        return {};
    const QPainterPath path = font.pathForGlyph(glyphs[0]);
    const QRectF box = path.boundingRect();
    const double s = height / box.height();
    const int w = static_cast<int>(box.width() * s * condense) + 4;
    QImage img(w, height + 4, QImage::Format_Grayscale8);
    img.fill(255);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(2, 2);
    p.scale(s * condense, s);
    p.translate(-box.topLeft());
    p.fillPath(path, Qt::black);
    p.end();
    DigitBitmap out(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            out.set(x, y, qGray(img.pixel(x, y)) < 128 ? 1 : 0);
    return out;
}

struct Tally {
    int right = 0;
    int wrong = 0;
    int rejected = 0;
    int total() const { return right + wrong + rejected; }
};

} // namespace

TEST(FontDigits, TheDefaultSetReadsNumeralsOfFreeFonts)
{
    resetTablesToStart();
    std::string error;
    ASSERT_TRUE(DigitPacket.LoadFromFile(std::string(QUON_DATA_DIR) + "/Digits.BzP", error)) << error;
    const int heights[] = {14, 18, 24, 32};
    const double condensed[] = {1.0, 0.75};
    Tally all;
    std::map<std::string, Tally> byStyle;
    std::map<int, Tally> byDigit;
    std::map<std::pair<int, int>, int> confusions;
    int fonts = 0;
    for (const FontFile& f : test::UprightFonts) {
        if (!QFile::exists(f.path))
            continue;
        QRawFont font(QString::fromLatin1(f.path), 200);
        if (!font.isValid())
            continue;
        ++fonts;
        Tally t;
        for (double c : condensed)
            for (int h : heights)
                for (char d = '0'; d <= '9'; ++d) {
                    Reco.StoneSizes[1] = {h * 200, h * 200};
                    const DigitBitmap img = fontDigit(font, d, h, c);
                    int8_t score = 0;
                    const int got = readDigitImage(img, score);
                    const int want = d - '0';
                    test::dumpReading("digits %s condensed %.2f height %d digit %d read %d score %d", f.path, c, h, want,
                                      got, score);
                    Tally* tallies[] = {&t, &all, &byStyle[f.style], &byDigit[want]};
                    for (Tally* x : tallies)
                        (got == want ? x->right : got < 0 ? x->rejected : x->wrong) += 1;
                    if (got != want)
                        ++confusions[{want, got}];
                }
        std::printf("%-70s %3d/%3d right, %3d wrong, %3d rejected\n", f.path, t.right, t.total(), t.wrong, t.rejected);
    }
    if (fonts == 0)
        GTEST_SKIP() << "none of the fonts is installed";
    for (const auto& [style, t] : byStyle)
        std::printf("style %-6s %4d/%4d right (%d %%)\n", style.c_str(), t.right, t.total(), 100 * t.right / t.total());
    for (const auto& [digit, t] : byDigit)
        std::printf("digit %d %4d/%4d right\n", digit, t.right, t.total());
    std::printf("confusions (digit -> read: count):");
    for (const auto& [k, n] : confusions)
        std::printf(" %d->%d:%d", k.first, k.second, n);
    std::printf("\nall %d/%d right (%d %%), %d wrong, %d rejected\n", all.right, all.total(), 100 * all.right / all.total(),
                all.wrong, all.rejected);
    DigitPacket.Clear();
    // A floor below what the set reaches today (96 %), so that a change of
    // the set or the matcher that loses real numerals shows here.
    EXPECT_GE(100 * all.right / all.total(), 90);
}
