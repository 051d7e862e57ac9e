/*
 * Tests the BzP figure-set files of TBezPacket (loading, saving, appending) and the in-memory
 * editing of its figures, curves and arcs. The helpers build a byte stream of little-endian 32-bit
 * words, write and read files in a TempFolder, and build a packet of three figures. Each test then
 * compares bytes, counts and points after a call. Figures and curves are indexed from 1, while
 * ArcPoints starts at 0 and holds 1 + 3n points for n arcs. Every refused load or append must
 * leave the packet exactly as it was, which the tests check with operator==.
 */
#include "common/TempFolder.h"
#include "recognize/BezierFigures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

using namespace quon;
using quon::test::TempFolder;
namespace fs = std::filesystem;

namespace {

// Packs each word low byte first, so {1} becomes 01 00 00 00. Going through uint32_t makes
// negative words such as -1 come out as four 0xFF bytes.
std::string words(const std::vector<int32_t>& ws)
{
    std::string s;
    for (int32_t w : ws)
        for (int i = 0; i < 4; ++i)
            s.push_back(static_cast<char>((static_cast<uint32_t>(w) >> (8 * i)) & 0xFF));
    return s;
}

void writeFile(const std::string& name, const std::string& bytes)
{
    // Binary mode keeps the stream free of newline translation, so the file holds exactly the
    // given bytes.
    std::ofstream out(name, std::ios::binary);
    out << bytes;
}

std::string readFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One figure: digit 7, variant 1, one curve of one arc.
const std::vector<int32_t> OneArcSet = {1, 7, 7, 1, 1, 1, 10, 20, 30, 40, 60, 50, 90, 80};

// Three figures, one with two curves and one with an odd x.
TBezPacket threeFigures()
{
    // Figure 2's first curve holds x percents of 1, -20 and 120: an odd value and values outside
    // 0..100, which the round-trip test relies on.
    TBezPacket p;
    p.AddFigure();
    p.Figures[1].Digit = 3;
    p.Figures[1].Modif = 2;
    p.Figures[1].NewCurve({{{10, 0}, {20, 10}, {30, 20}, {40, 30}}});
    // Adding a second arc brings this curve to seven points; its last point (70, 100) is
    // ArcPoints[6].
    p.Figures[1].Curves[1].AddArc({{{0, 0}, {50, 40}, {60, 50}, {70, 100}}});
    p.AddFigure();
    p.Figures[2].Digit = 1;
    p.Figures[2].Modif = 1;
    p.Figures[2].NewCurve({{{1, 1}, {2, 2}, {-20, 3}, {120, 4}}});
    p.Figures[2].NewCurve({{{0, 100}, {34, 100}, {66, 100}, {100, 100}}});
    p.AddFigure();
    p.Figures[3].Digit = 3;
    p.Figures[3].Modif = 1;
    p.Figures[3].NewCurve({{{50, 8}, {70, 8}, {86, 27}, {86, 50}}});
    return p;
}

} // namespace

TEST(BzpFile, LoadsAKnownFileAndWritesTheSameBytes)
{
    TempFolder tmp;
    writeFile(tmp.file("one.BzP"), words(OneArcSet));
    TBezPacket p;
    std::string error;
    ASSERT_TRUE(p.LoadFromFile(tmp.file("one.BzP"), error)) << error;
    // The file is a figure count, then for each figure a tag, digit, variant and curve count, and
    // for each curve an arc count and 1 + 3n points of two words each. OneArcSet reads as 1
    // figure: tag 7, digit 7, variant 1, 1 curve, 1 arc, 4 points.
    EXPECT_EQ(p.NFigs, 1);
    EXPECT_EQ(p.CurFig, 1);
    const TBezFigure& f = p.Figures[1];
    EXPECT_EQ(f.Digit, 7);
    EXPECT_EQ(f.Modif, 1);
    EXPECT_EQ(f.Name, "");
    EXPECT_EQ(f.NCurves, 1);
    EXPECT_EQ(f.CurCurve, 1);
    EXPECT_EQ(f.Curves[1].NArcs, 1);
    EXPECT_EQ(f.Curves[1].CurArc, 1);
    // 250 x% div 100 + 50 and 500 y% div 100 + 50.
    EXPECT_EQ(f.Curves[1].ArcPoints[0], (IntPoint{75, 150}));
    // Second point: x = 250 * 30 / 100 + 50 = 125 and y = 500 * 40 / 100 + 50 = 250.
    EXPECT_EQ(f.Curves[1].ArcPoints[1], (IntPoint{125, 250}));
    EXPECT_EQ(f.Curves[1].ArcPoints[2], (IntPoint{200, 300}));
    EXPECT_EQ(f.Curves[1].ArcPoints[3], (IntPoint{275, 450}));

    ASSERT_TRUE(p.SaveToFile(tmp.file("again.BzP"), error)) << error;
    // Saving writes the same word layout back, so an exactly loaded file reproduces byte for byte.
    EXPECT_EQ(readFile(tmp.file("again.BzP")), words(OneArcSet));
    // A successful save records the new name as the packet's file name.
    EXPECT_EQ(p.FileName, tmp.file("again.BzP"));
}

TEST(BzpFile, TagCarriesTheDigitInItsLowByteAndIsSkippedOnRead)
{
    TempFolder tmp;
    std::vector<int32_t> ws = OneArcSet;
    // Only the low byte of the tag carries the digit; the loader ignores the tag, so the rest of
    // this word must not matter.
    ws[1] = 0x12345607; // upper bytes not significant
    writeFile(tmp.file("tag.BzP"), words(ws));
    TBezPacket p;
    std::string error;
    ASSERT_TRUE(p.LoadFromFile(tmp.file("tag.BzP"), error)) << error;
    // toBytes rebuilds the tag from Digit, which gives back the original 7.
    EXPECT_EQ(p.toBytes(), words(OneArcSet));

    p.Figures[1].Digit = 300;
    // Bytes 4..11 are the tag and digit words: 300 & 0xFF = 44, so the tag is 44 while the digit
    // word keeps 300.
    EXPECT_EQ(p.toBytes().substr(4, 8), words({300 & 0xFF, 300}));
}

TEST(BzpFile, RoundTripKeepsStructureAndTruncatesOddX)
{
    TempFolder tmp;
    TBezPacket p = threeFigures();
    std::string error;
    ASSERT_TRUE(p.SaveToFile(tmp.file("three.BzP"), error)) << error;
    TBezPacket q;
    ASSERT_TRUE(q.LoadFromFile(tmp.file("three.BzP"), error)) << error;
    ASSERT_EQ(q.NFigs, 3);
    for (int f = 1; f <= 3; ++f) {
        EXPECT_EQ(q.Figures[f].Digit, p.Figures[f].Digit);
        EXPECT_EQ(q.Figures[f].Modif, p.Figures[f].Modif);
        ASSERT_EQ(q.Figures[f].NCurves, p.Figures[f].NCurves);
        for (int c = 1; c <= p.Figures[f].NCurves; ++c)
            EXPECT_EQ(q.Figures[f].Curves[c].NArcs, p.Figures[f].Curves[c].NArcs);
    }
    // x% = 1 loads as pixel 52 and saves as 0; y and even x are exact; the
    // second round trip changes nothing more.
    EXPECT_EQ(p.Figures[2].Curves[1].ArcPoints[0], (IntPoint{52, 55}));
    // Percent 1 loads as pixel 250 * 1 / 100 + 50 = 52; saving gives (52 - 50) * 100 / 250 = 0.
    // The y value 1 becomes 55 and returns as 1.
    EXPECT_EQ(pixelToPercent(q.Figures[2].Curves[1].ArcPoints[0]), (IntPoint{0, 1}));
    // An even x such as -20 maps to pixel 0 and back to -20 exactly, even outside 0..100.
    EXPECT_EQ(pixelToPercent(q.Figures[2].Curves[1].ArcPoints[2]), (IntPoint{-20, 3}));
    EXPECT_EQ(pixelToPercent(q.Figures[1].Curves[1].ArcPoints[6]), (IntPoint{70, 100}));
    ASSERT_TRUE(q.SaveToFile(tmp.file("three2.BzP"), error));
    // Once truncated, a value converts back to itself, so a second save repeats the first byte for
    // byte.
    EXPECT_EQ(readFile(tmp.file("three2.BzP")), readFile(tmp.file("three.BzP")));
}

TEST(BzpFile, EveryShortenedFileIsRefusedAndTheOldSetStays)
{
    TempFolder tmp;
    const std::string full = threeFigures().toBytes();
    TBezPacket p;
    std::string error;
    writeFile(tmp.file("old.BzP"), words(OneArcSet));
    ASSERT_TRUE(p.LoadFromFile(tmp.file("old.BzP"), error));
    const TBezPacket before = p;
    // Every prefix shorter than the full file, including cuts inside a word, must be refused.
    for (size_t n = 0; n < full.size(); ++n) {
        writeFile(tmp.file("cut.BzP"), full.substr(0, n));
        error.clear();
        EXPECT_FALSE(p.LoadFromFile(tmp.file("cut.BzP"), error)) << n << " bytes";
        EXPECT_FALSE(error.empty());
        // A refused load may not leave a partly read set behind: the packet must still equal the
        // earlier set.
        ASSERT_TRUE(p == before) << "set changed by a file of " << n << " bytes";
    }
    writeFile(tmp.file("cut.BzP"), full);
    EXPECT_TRUE(p.LoadFromFile(tmp.file("cut.BzP"), error)) << error;
    EXPECT_EQ(p.NFigs, 3);
}

TEST(BzpFile, CountsOutsideTheTablesAreRefused)
{
    struct Case {
        const char* what;
        std::vector<int32_t> words;
        const char* says;
    };
    // Each word list ends at the bad count or point, so the check must refuse it before reading
    // any further. Figure counts above 50, curve counts above 5 and arc counts above 10 are
    // refused, and so are negative counts.
    const std::vector<Case> cases = {
        {"51 figures", {51}, "51 figures"},
        {"negative figure count", {-1}, "-1 figures"},
        {"6 curves", {1, 1, 1, 1, 6}, "6 curves"},
        {"negative curve count", {1, 1, 1, 1, -3}, "-3 curves"},
        {"11 arcs", {1, 1, 1, 1, 1, 11}, "11 arcs"},
        {"negative arc count", {1, 1, 1, 1, 1, -1}, "-1 arcs"},
        {"point far outside", {1, 1, 1, 1, 1, 1, 0, 0, 2000000000, 0, 0, 0, 0, 0}, "far outside"},
    };
    TempFolder tmp;
    for (const Case& c : cases) {
        TBezPacket p = threeFigures();
        const TBezPacket before = p;
        writeFile(tmp.file("bad.BzP"), words(c.words));
        std::string error;
        EXPECT_FALSE(p.LoadFromFile(tmp.file("bad.BzP"), error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        // The packet still holds the three figures it had before the bad file.
        EXPECT_TRUE(p == before) << c.what;
    }
}

TEST(BzpFile, EmptyCurvesAndAnEmptySetLoad)
{
    TempFolder tmp;
    TBezPacket p;
    std::string error;
    // A single zero word is a set with no figures, and then no figure is current (CurFig 0).
    writeFile(tmp.file("empty.BzP"), words({0}));
    ASSERT_TRUE(p.LoadFromFile(tmp.file("empty.BzP"), error)) << error;
    EXPECT_EQ(p.NFigs, 0);
    EXPECT_EQ(p.CurFig, 0);
    // A figure without curves, and a curve without arcs (one point).
    writeFile(tmp.file("bare.BzP"), words({2, 4, 4, 1, 0, 5, 5, 2, 1, 0, 10, 20}));
    ASSERT_TRUE(p.LoadFromFile(tmp.file("bare.BzP"), error)) << error;
    EXPECT_EQ(p.Figures[1].NCurves, 0);
    EXPECT_EQ(p.Figures[1].CurCurve, 0);
    EXPECT_EQ(p.Figures[2].Curves[1].NArcs, 0);
    EXPECT_EQ(p.Figures[2].Curves[1].CurArc, 0);
    EXPECT_EQ(p.toBytes(), words({2, 4, 4, 1, 0, 5, 5, 2, 1, 0, 10, 20}));
}

// "digits.bzp" was refused as "Wrong file format." by a case-sensitive test
// of the extension.
TEST(BzpFile, NamesMustEndInDotBzPInAnyLetterCase)
{
    TempFolder tmp;
    // The extension check ignores letter case.
    for (const char* name : {"lower.bzp", "UPPER.BZP"}) {
        writeFile(tmp.file(name), words(OneArcSet));
        TBezPacket p = threeFigures();
        std::string error;
        EXPECT_TRUE(p.LoadFromFile(tmp.file(name), error)) << name << ": " << error;
        EXPECT_EQ(p.NFigs, 1);
    }
    writeFile(tmp.file("curve.Bez"), words(OneArcSet));
    writeFile(tmp.file("bzp"), words(OneArcSet));
    // "noext" was never written, yet the error is the format message, so the extension is checked
    // before the file is opened.
    for (const char* name : {"curve.Bez", "noext", "bzp"}) {
        TBezPacket p = threeFigures();
        std::string error;
        EXPECT_FALSE(p.LoadFromFile(tmp.file(name), error)) << name;
        EXPECT_EQ(error, "Wrong file format.");
        EXPECT_EQ(p.NFigs, 3);
    }
    TBezPacket p = threeFigures();
    std::string error;
    // With a valid extension, a missing file is reported with its name and the system's reason.
    EXPECT_FALSE(p.LoadFromFile(tmp.file("missing.BzP"), error));
    EXPECT_NE(error.find("missing.BzP"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_EQ(p.NFigs, 3);
}

TEST(BzpFile, SaveReplacesTheFileOnlyWhenComplete)
{
    TempFolder tmp;
    TBezPacket p = threeFigures();
    std::string error;
    // The old content of the target is replaced as a whole.
    writeFile(tmp.file("set.BzP"), "old");
    ASSERT_TRUE(p.SaveToFile(tmp.file("set.BzP"), error)) << error;
    EXPECT_EQ(readFile(tmp.file("set.BzP")), p.toBytes());
    // Only the saved file may remain in the folder after the save.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1) << "temporary file left";

    p.FileName = "kept";
    EXPECT_FALSE(p.SaveToFile(tmp.file("no/such/folder/set.BzP"), error));
    EXPECT_FALSE(error.empty());
    // A failed save leaves FileName unchanged.
    EXPECT_EQ(p.FileName, "kept");

    // A write-protected set is refused, not replaced, and stays protected.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(tmp.file("set.BzP"), readOnly);
    TBezPacket other;
    EXPECT_FALSE(other.SaveToFile(tmp.file("set.BzP"), error));
    // The file is refused with this exact message rather than being replaced.
    EXPECT_EQ(error, "Cannot write \"" + tmp.file("set.BzP") + "\": the file is write-protected.");
    EXPECT_EQ(readFile(tmp.file("set.BzP")), p.toBytes());
    // The save does not alter the file's permissions.
    EXPECT_EQ(fs::status(tmp.file("set.BzP")).permissions(), readOnly);
}

TEST(BzpFile, AppendAddsFiguresUpToFifty)
{
    TempFolder tmp;
    TBezPacket more = threeFigures();
    std::string error;
    ASSERT_TRUE(more.SaveToFile(tmp.file("more.BzP"), error));

    TBezPacket p;
    writeFile(tmp.file("one.BzP"), words(OneArcSet));
    ASSERT_TRUE(p.LoadFromFile(tmp.file("one.BzP"), error));
    // Appended figures follow the existing ones: threeFigures' figure 2, with its two curves,
    // becomes figure 3.
    ASSERT_TRUE(p.AppendFile(tmp.file("more.BzP"), error)) << error;
    EXPECT_EQ(p.NFigs, 4);
    EXPECT_EQ(p.Figures[1].Digit, 7);
    EXPECT_EQ(p.Figures[2].Digit, 3);
    EXPECT_EQ(p.Figures[3].Curves[2].NArcs, 1);

    // With 48 figures, appending 3 would make 51, which is above the limit of 50, so the whole
    // append is refused and nothing is added.
    while (p.NFigs < 48)
        ASSERT_TRUE(p.AddFigure());
    const TBezPacket before = p;
    EXPECT_FALSE(p.AppendFile(tmp.file("more.BzP"), error));
    EXPECT_NE(error.find("51 figures"), std::string::npos) << error;
    EXPECT_TRUE(p == before);
    // more.Bez does not exist; the extension check fails first.
    EXPECT_FALSE(p.AppendFile(tmp.file("more.Bez"), error));
    EXPECT_EQ(error, "Wrong file format.");
}

TEST(DigitFigures, SortByDigitThenVariantMovesFiguresUnchanged)
{
    // The figures' digit/variant pairs are 3/2, 1/1 and 3/1, which sort to 1/1, 3/1, 3/2.
    TBezPacket p = threeFigures(); // 3/2, 1/1, 3/1
    const TBezFigure f32 = p.Figures[1];
    p.CurFig = 3;
    p.SortFigures();
    EXPECT_EQ(p.Figures[1].Digit, 1);
    EXPECT_EQ(p.Figures[1].Modif, 1);
    EXPECT_EQ(p.Figures[2].Digit, 3);
    EXPECT_EQ(p.Figures[2].Modif, 1);
    EXPECT_TRUE(p.Figures[3] == f32);
    // After sorting, the first figure becomes the current one.
    EXPECT_EQ(p.CurFig, 1);
}

TEST(DigitFigures, TheTablesRefuseBeyondTheirLimitsAndKeepTheLastItem)
{
    TCurves c;
    for (int i = 0; i < MaxArcs; ++i)
        ASSERT_TRUE(c.AddArc({{{0, 0}, {10, 10}, {20, 20}, {30, 30}}}));
    // MaxArcs is 10: the eleventh arc is refused and the count stays at 10.
    EXPECT_FALSE(c.AddArc({{{0, 0}, {10, 10}, {20, 20}, {30, 30}}}));
    EXPECT_EQ(c.NArcs, 10);

    TCurves one;
    one.AddArc({{{0, 0}, {10, 10}, {20, 20}, {30, 30}}});
    // A curve always keeps at least one arc, and the same holds for figures, which keep at least
    // one curve, and packets, which keep at least one figure.
    EXPECT_FALSE(one.DeleteArc());
    EXPECT_EQ(one.NArcs, 1);

    TBezFigure f;
    for (int i = 0; i < MaxCurves; ++i)
        ASSERT_TRUE(f.NewCurve({{{0, 0}, {10, 10}, {20, 20}, {30, 30}}}));
    EXPECT_FALSE(f.NewCurve({{{0, 0}, {10, 10}, {20, 20}, {30, 30}}}));
    while (f.NCurves > 1)
        ASSERT_TRUE(f.DeleteCurve());
    EXPECT_FALSE(f.DeleteCurve());

    TBezPacket p;
    for (int i = 0; i < MaxFigures; ++i)
        ASSERT_TRUE(p.AddFigure());
    EXPECT_FALSE(p.AddFigure());
    // Duplicating needs a free slot in the figure table, so it fails when the table is full.
    EXPECT_FALSE(p.DuplicateCurrent());
    while (p.NFigs > 1)
        ASSERT_TRUE(p.DeleteFigure());
    EXPECT_FALSE(p.DeleteFigure());
    EXPECT_EQ(p.NFigs, 1);
}

TEST(DigitFigures, DeletingAMiddleArcJoinsItsNeighbours)
{
    TCurves c;
    c.AddArc({{{0, 0}, {2, 2}, {4, 4}, {6, 6}}});
    c.AddArc({{{0, 0}, {8, 8}, {10, 10}, {12, 12}}});
    c.AddArc({{{0, 0}, {14, 14}, {16, 16}, {18, 18}}});
    ASSERT_TRUE(c.SelectArc(2));
    ASSERT_TRUE(c.DeleteArc());
    EXPECT_EQ(c.NArcs, 2);
    EXPECT_EQ(c.CurArc, 2);
    // Deleting arc 2 drops its three points 8, 10 and 12. Arc 3 now starts at the former end of
    // arc 1, (6, 6).
    const int expected[7] = {0, 2, 4, 6, 14, 16, 18};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(c.ArcPoints[i], percentToPixel({expected[i], expected[i]})) << i;
    // The current arc (now the former third) is on the handles.
    EXPECT_EQ(DragHandles[0], percentToPixel({6, 6}));
    // DragHandles holds the current arc's four points, from its start point to its end point.
    EXPECT_EQ(DragHandles[3], percentToPixel({18, 18}));

    ASSERT_TRUE(c.SelectArc(2));
    ASSERT_TRUE(c.DeleteArc()); // the last arc: its three points go
    EXPECT_EQ(c.NArcs, 1);
    EXPECT_EQ(c.CurArc, 1);
    // Removing the last arc leaves arc 1's end in place as ArcPoints[3].
    EXPECT_EQ(c.ArcPoints[3], percentToPixel({6, 6}));
    EXPECT_FALSE(c.SelectArc(2));
}

TEST(DigitFigures, CloneIsADeepCopyWithTheNextVariant)
{
    TBezPacket p = threeFigures();
    p.Figures[2].Name = "1";
    p.CurFig = 2;
    ASSERT_TRUE(p.DuplicateCurrent());
    EXPECT_EQ(p.NFigs, 4);
    EXPECT_EQ(p.CurFig, 4);
    EXPECT_EQ(p.Figures[4].Name, "1");
    // The copy of variant 1 of digit 1 becomes variant 2 and is appended as the current figure.
    EXPECT_EQ(p.Figures[4].Modif, 2);
    EXPECT_EQ(p.Figures[4].Curves[2].ArcPoints[3], p.Figures[2].Curves[2].ArcPoints[3]);
    p.Figures[4].Curves[2].ArcPoints[3] = {0, 0};
    // Changing the copy's point leaves the source figure's point as it was, so the copy shares no
    // points.
    EXPECT_NE(p.Figures[2].Curves[2].ArcPoints[3], (IntPoint{0, 0}));
}

TEST(DigitFigures, InfoText)
{
    TBezPacket p = threeFigures();
    p.Figures[1].Name = "3";
    // ShowInfo writes the figure count, a header, one row per figure (index, name, digit, variant,
    // curve count) and under each figure one row per curve giving its index and arc count.
    EXPECT_EQ(p.ShowInfo(), "N Figs3\n"
                            "# Name Digit Modif # Cur # Arc\n"
                            "1   3    3         2     1\n"
                            "     1   2\n"
                            "2       1         1     2\n"
                            "     1   1\n"
                            "     2   1\n"
                            "3       3         1     1\n"
                            "     1   1\n");
}
