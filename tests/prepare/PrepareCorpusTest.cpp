// The whole preparation on the corpus pages of every kind (pages/, book/
// and the other typesetters of typeset/), every variant, with the default options and a user who answers
// Yes to go on with fewer corners: the outcome, the pitch, the window
// corners and the point colours against the truth. The floors are the
// levels measured; a drop is a regression.
#include "common/CorpusRun.h"
#include "common/TestPage.h"
#include "prepare/RecordingHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

using namespace quon;
using namespace quon::test;
namespace fs = std::filesystem;

namespace {

// Points and points right, of one kind of page.
struct Tally {
    long points = 0, right = 0;
    double worst = 100;
    double percent() const { return points ? 100.0 * right / points : 100; }
};

} // namespace

namespace {

// The second diagram of every series of pages/, book/ and typeset/.
std::vector<fs::path> secondDiagrams()
{
    std::vector<fs::path> files;
    for (const char* folder : {"pages", "book", "typeset"})
        for (const fs::path& f : corpusFiles(folder)) {
            const std::string name = f.stem().string();
            if (name.size() > 3 && name.compare(name.size() - 3, 3, "_d2") == 0)
                files.push_back(f);
        }
    return files;
}

// Prepares a page as the diagram after `diagramsDone` others of its game,
// with the stone sizes `carried` (black, white) in, when given.
void prepareAsInAGame(const fs::path& file, int32_t diagramsDone, const StoneSize* carried)
{
    std::string error;
    const MonoPage page = readMonoBmp(file.string(), error);
    EXPECT_TRUE(error.empty()) << error;
    resetTablesToStart();
    installWholeBoardPage(page);
    Reco.DiagramsDone = diagramsDone;
    if (carried) {
        Reco.StoneSizes[1] = carried[0];
        Reco.StoneSizes[2] = carried[1];
    }
    RecordingHost host;
    host.keepLog = false;
    host.laterAnswer = true;
    PrepareEngine engine(host);
    EXPECT_TRUE(engine.PrepareDiagram());
}

// What the preparation made of a set of pages.
struct CorpusResult {
    int clean = 0, pitchYRight = 0, pitchXRight = 0, cornersRight = 0;
    int scans = 0, scanCornersRight = 0, others = 0, othersCornersRight = 0;
    long empties = 0, emptiesFound = 0, stonesTakenEmpty = 0;
    Tally pagesClean, bookClean, scanned, otherKinds;
};

// Whether the four window corners lie within `tol` pixels of the truth's.
bool cornersWithin(const CorpusTruth& truth, double tol)
{
    bool ok = true;
    for (int c : {1, 19})
        for (int r : {1, 19}) {
            const IntPoint want = truthPoint(truth, c, r), got = Reco.GridPoints[c][r].Coord;
            ok = ok && std::abs(got.X - want.X) <= tol && std::abs(got.Y - want.Y) <= tol;
        }
    return ok;
}

// Prepares every page with the default options and a user who answers Yes
// to go on with fewer corners. Every page must prepare.
CorpusResult prepareAll(const std::vector<fs::path>& files)
{
    CorpusResult n;
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        SCOPED_TRACE(name);
        CorpusTruth truth;
        std::string error;
        if (!readCorpusTruth(fs::path(file).replace_extension(".json").string(), truth, error)) {
            ADD_FAILURE() << error;
            continue;
        }
        const MonoPage page = readMonoBmp(file.string(), error);
        if (!error.empty()) {
            ADD_FAILURE() << error;
            continue;
        }
        resetTablesToStart();
        installWholeBoardPage(page);
        RecordingHost host;
        host.keepLog = false;
        host.laterAnswer = true;
        PrepareEngine engine(host);
        const bool ok = engine.PrepareDiagram();
        const bool isClean = truth.dpi == 300 && truth.variant == "clean";
        const bool isBook = file.parent_path().filename() == "book";
        Tally& tally = truth.variant == "scanned" ? n.scanned : !isClean ? n.otherKinds : isBook ? n.bookClean : n.pagesClean;
        long right = 0;
        for (int32_t c = 1; c <= 19; ++c)
            for (int32_t r = 1; r <= 19; ++r)
                right += colourOfState(Reco.GridPoints[c][r].Typ) == truth.colour[c - 1][r - 1];
        tally.points += 361;
        tally.right += right;
        tally.worst = std::min(tally.worst, 100.0 * right / 361);
        // No page stops preparation, turned scans included.
        EXPECT_TRUE(ok) << (host.messages.empty() ? "" : host.messages.back());
        if (!ok)
            continue;
        // Corners within 2 px at 300 dpi, a twentieth of the pitch at other
        // resolutions (a turned scan's grid follows its skew).
        const double tol = truth.dpi == 300 ? 2.0 : std::max(2.0, truth.spacingY / 20);
        if (truth.variant == "scanned") {
            ++n.scans;
            n.scanCornersRight += cornersWithin(truth, tol);
        } else if (!isClean) {
            ++n.others;
            n.othersCornersRight += cornersWithin(truth, tol);
        }
        if (!isClean)
            continue;
        ++n.clean;
        EXPECT_EQ(Reco.CancelFlag, 0);
        n.pitchYRight += std::abs(Reco.CellPitchY - truth.spacingY) <= 2;
        n.pitchXRight += std::abs(Reco.CellPitchX - truth.spacingX) <= 2;
        n.cornersRight += cornersWithin(truth, 2);
        for (int32_t c = 1; c <= 19; ++c)
            for (int32_t r = 1; r <= 19; ++r) {
                const bool empty = Reco.GridPoints[c][r].Typ == TypEmpty;
                if (truth.colour[c - 1][r - 1] == 0) {
                    ++n.empties;
                    n.emptiesFound += empty;
                } else {
                    n.stonesTakenEmpty += empty;
                }
            }
    }
    std::printf("clean 300 dpi pages %d, pitch within 2 px x %d y %d, corners within 2 px %d, scans %d with their "
                "corners right %d, other kinds %d with their corners right %d, "
                "empty points found %ld of %ld, stones taken for empty %ld; colour accuracy: pages %.2f %% "
                "(worst %.2f), book %.2f %% (worst %.2f), scanned %.2f %% (worst %.2f), negative, 200 and 600 dpi %.2f %% "
                "(worst %.2f)\n",
                n.clean, n.pitchXRight, n.pitchYRight, n.cornersRight, n.scans, n.scanCornersRight, n.others,
                n.othersCornersRight, n.emptiesFound, n.empties, n.stonesTakenEmpty, n.pagesClean.percent(),
                n.pagesClean.worst, n.bookClean.percent(), n.bookClean.worst, n.scanned.percent(), n.scanned.worst,
                n.otherKinds.percent(), n.otherKinds.worst);
    return n;
}

} // namespace

TEST(PrepareCorpus, OutcomePitchCornersAndPointColours)
{
    std::vector<fs::path> files = corpusFiles("pages");
    const std::vector<fs::path> book = corpusFiles("book");
    files.insert(files.end(), book.begin(), book.end());
    if (files.empty())
        GTEST_SKIP() << "no corpus at " << QUON_CORPUS_DIR;
    const CorpusResult n = prepareAll(files);
    // Measured on the 74 clean 300 dpi pages of both kinds: the pitch both
    // ways and the four corners within 2 px on every one; all 16126 empty
    // points found, no stone taken for empty; colour accuracy 100 % on
    // pages/ (every page), 99.98 % on book/ (worst 99.72 %). The 8 scanned
    // pages: all four corners right on each, colour accuracy 99.93 % (worst
    // 99.72 %); the negative, 200 and 600 dpi pages: their corners within a
    // twentieth of the pitch, 100 % (every page).
    EXPECT_GE(n.pitchYRight, 74);
    EXPECT_GE(n.pitchXRight, 74);
    EXPECT_GE(n.cornersRight, 74);
    EXPECT_GE(n.scanCornersRight, 8);
    EXPECT_GE(n.othersCornersRight, 5);
    EXPECT_GE(n.emptiesFound, 16126);
    EXPECT_LE(n.stonesTakenEmpty, 0);
    EXPECT_GE(n.pagesClean.percent(), 99.99);
    EXPECT_GE(n.pagesClean.worst, 99.99);
    EXPECT_GE(n.bookClean.percent(), 99.97);
    EXPECT_GE(n.bookClean.worst, 99.7);
    EXPECT_GE(n.scanned.percent(), 99.9);
    EXPECT_GE(n.scanned.worst, 99.7);
    EXPECT_GE(n.otherKinds.percent(), 99.99);
    EXPECT_GE(n.otherKinds.worst, 99.99);
}

TEST(PrepareCorpus, OtherTypesetters)
{
    // Two TeX packages: cells up to 1.15 times as tall as wide with a frame
    // inside the outline, and go.sty's heavy glyph lines.
    const std::vector<fs::path> files = corpusFiles("typeset");
    if (files.empty())
        GTEST_SKIP() << "no typeset pages at " << QUON_CORPUS_DIR;
    const CorpusResult n = prepareAll(files);
    // Measured on the 42 clean 300 dpi pages: both pitches and the four
    // corners within 2 px on every one, all 9020 empty points found, no
    // stone taken for empty, every point right; the 4 scanned pages with
    // their corners, 99.93 % (worst 99.72 %); the 200 and 600 dpi pages
    // with their corners and every point.
    EXPECT_GE(n.pitchYRight, 42);
    EXPECT_GE(n.pitchXRight, 42);
    EXPECT_GE(n.cornersRight, 42);
    EXPECT_GE(n.scanCornersRight, 4);
    EXPECT_GE(n.othersCornersRight, 4);
    EXPECT_GE(n.emptiesFound, 9020);
    EXPECT_LE(n.stonesTakenEmpty, 0);
    EXPECT_GE(n.pagesClean.percent(), 99.99);
    EXPECT_GE(n.pagesClean.worst, 99.99);
    EXPECT_GE(n.scanned.percent(), 99.9);
    EXPECT_GE(n.scanned.worst, 99.7);
    EXPECT_GE(n.otherKinds.percent(), 99.99);
    EXPECT_GE(n.otherKinds.worst, 99.99);
}

TEST(PrepareCorpus, APositionKeepsEveryStoneOfBothColours)
{
    // "Position (only static stones)" on the second diagram of every
    // series: its stones of earlier moves and its numbered ones alike are
    // stones without a number of their colour.
    const std::vector<fs::path> files = secondDiagrams();
    if (files.empty())
        GTEST_SKIP() << "no corpus at " << QUON_CORPUS_DIR;
    long stones = 0, kept = 0, points = 0, right = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        CorpusTruth truth;
        std::string error;
        ASSERT_TRUE(readCorpusTruth(fs::path(file).replace_extension(".json").string(), truth, error)) << error;
        const MonoPage page = readMonoBmp(file.string(), error);
        ASSERT_TRUE(error.empty()) << error;
        resetTablesToStart();
        installWholeBoardPage(page);
        Reco.DiagramType = DiaPosition;
        RecordingHost host;
        host.keepLog = false;
        host.laterAnswer = true;
        PrepareEngine engine(host);
        EXPECT_TRUE(engine.PrepareDiagram());
        for (int32_t c = 1; c <= 19; ++c)
            for (int32_t r = 1; r <= 19; ++r) {
                const int16_t typ = Reco.GridPoints[c][r].Typ;
                const int want = truth.colour[c - 1][r - 1];
                ++points;
                right += colourOfState(typ) == want;
                if (want != 0) {
                    ++stones;
                    kept += typ == want + 2;
                }
            }
    }
    std::printf("positions of %zu second diagrams: %ld of %ld stones kept as plain stones of their colour, "
                "%ld of %ld points right\n",
                files.size(), kept, stones, right, points);
    // Measured on the 31 pages: 4224 of 4224 stones kept, 11191 of 11191
    // points right (before, every white stone with a number was dropped; a
    // white numbered corner stone was then still taken for a black one).
    EXPECT_GE(kept, 4224);
    EXPECT_GE(right, 11191);
}

TEST(PrepareCorpus, ALaterDiagramPreparesInItsGameAsAlone)
{
    // The second diagram of a series read in its game: stones without a
    // number may stand on it, and the stone sizes the first diagram learned
    // come in as the first estimate. It must prepare as it does alone: the
    // same stones, their sizes and centres within a pixel. (The stone
    // checks' first guess of a size, the cell's, was once taken for a
    // learned size: go.sty's stones came out 4 px too large and most
    // numbered stones were centred on their cells.)
    struct Case {
        const char* folder;
        const char* series;
    } cases[] = {
        {"typeset", "go10_ag_fanhui_g5_c100"},
        {"typeset", "psgocr_ag_selfplay_g2_c70"},
        {"pages", "park_lee_2015_r50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        const fs::path dir = fs::path(QUON_CORPUS_DIR) / c.folder;
        const fs::path first = dir / (std::string(c.series) + "_d1.bmp"), second = dir / (std::string(c.series) + "_d2.bmp");
        if (!fs::exists(first) || !fs::exists(second))
            GTEST_SKIP() << "no series " << c.series << " at " << dir;

        prepareAsInAGame(first, 0, nullptr);
        const StoneSize carried[2] = {Reco.StoneSizes[1], Reco.StoneSizes[2]};
        prepareAsInAGame(second, 0, nullptr);
        const PointGrid alone = Reco.GridPoints;
        const StoneSize aloneSizes[2] = {Reco.StoneSizes[1], Reco.StoneSizes[2]};
        prepareAsInAGame(second, 1, carried);

        for (int k = 0; k < 2; ++k) {
            EXPECT_LE(std::abs(Reco.StoneSizes[k + 1].Width - aloneSizes[k].Width), 100) << "colour " << k + 1;
            EXPECT_LE(std::abs(Reco.StoneSizes[k + 1].Height - aloneSizes[k].Height), 100) << "colour " << k + 1;
        }
        int otherColour = 0, otherCentre = 0;
        for (int32_t col = 1; col <= 19; ++col)
            for (int32_t r = 1; r <= 19; ++r) {
                const BC &a = alone[col][r], &g = Reco.GridPoints[col][r];
                otherColour += colourOfState(a.Typ) != colourOfState(g.Typ);
                if (a.Typ > TypEmpty)
                    otherCentre += std::abs(a.Coord.X - g.Coord.X) > 1 || std::abs(a.Coord.Y - g.Coord.Y) > 1;
            }
        EXPECT_EQ(otherColour, 0);
        EXPECT_EQ(otherCentre, 0);
    }
}

TEST(PrepareCorpus, ALaterDiagramKeepsItsNumberedStonesNumbered)
{
    // The second diagram of every series, prepared in its game: stones
    // without a number may stand there, and the first diagram's sizes come
    // in. A stone printed with a number must stay a numbered one, and every
    // stone needs the centre the reader cuts its window at. (Black stones
    // with short light numbers were taken for plain ones by their ink; on
    // pages of other typesetters a stone the plain-stone check had taken
    // kept no centre of its own, and the reader found nothing at the
    // page's corner.)
    const std::vector<fs::path> files = secondDiagrams();
    if (files.empty())
        GTEST_SKIP() << "no corpus at " << QUON_CORPUS_DIR;
    long numbered = 0, takenPlain = 0, withoutCentre = 0;
    for (const fs::path& second : files) {
        SCOPED_TRACE(second.filename().string());
        std::string name = second.stem().string();
        const fs::path first = second.parent_path() / (name.replace(name.size() - 1, 1, "1") + ".bmp");
        if (!fs::exists(first))
            continue;
        CorpusTruth truth;
        std::string error;
        ASSERT_TRUE(readCorpusTruth(fs::path(second).replace_extension(".json").string(), truth, error)) << error;
        prepareAsInAGame(first, 0, nullptr);
        const StoneSize carried[2] = {Reco.StoneSizes[1], Reco.StoneSizes[2]};
        prepareAsInAGame(second, 1, carried);
        for (int32_t c = 1; c <= 19; ++c)
            for (int32_t r = 1; r <= 19; ++r) {
                const BC& p = Reco.GridPoints[c][r];
                withoutCentre += p.Typ > TypEmpty && p.CoordC == IntPoint{};
                if (!truth.numbered[c - 1][r - 1])
                    continue;
                ++numbered;
                takenPlain += p.Typ == TypBlackStatic || p.Typ == TypWhiteStatic;
            }
    }
    std::printf("second diagrams of %zu series in their games: %ld of %ld numbered stones taken for plain ones, "
                "%ld stones without a centre\n",
                files.size(), takenPlain, numbered, withoutCentre);
    // Measured: 14 of 2082 taken for plain ones before, none now.
    EXPECT_EQ(withoutCentre, 0);
    EXPECT_EQ(takenPlain, 0);
}
