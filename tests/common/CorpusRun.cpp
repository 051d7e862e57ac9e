/*
 * Finds the corpus images under the compiled-in QUON_CORPUS_DIR, reads a page's truth file with
 * regular expressions rather than a JSON parser, and maps board points to pixels by interpolating
 * between the truth's four corners. The grid functions write straight into the global Reco state,
 * whose GridPoints are indexed [col][row] from 1 while the truth's arrays start at 0.
 * classifyTruthGrid runs its passes in a fixed order: board patterns, stone check, stone sorting,
 * classification, scoring, centring, classification again, scoring again. Later passes pick their
 * points by the states that earlier passes left.
 */
#include "common/CorpusRun.h"

#include <algorithm>

#include "prepare/WindowFeatures.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

namespace quon::test {

std::vector<std::filesystem::path> corpusPageFiles()
{
    namespace fs = std::filesystem;
    const fs::path pages = fs::path(QUON_CORPUS_DIR) / "pages";
    std::vector<fs::path> files;
    std::error_code ec;
    // The error_code overloads are used, so a missing folder or a failed check yields an empty
    // list instead of an exception.
    if (!fs::is_directory(pages, ec))
        return files;
    for (const auto& e : fs::directory_iterator(pages, ec))
        if (e.path().extension() == ".bmp")
            files.push_back(e.path());
    // Sorted so the tests meet the pages in the same order on every run.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::filesystem::path> corpusFiles(const std::string& folder)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(QUON_CORPUS_DIR) / folder;
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return files;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".bmp")
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

namespace {

// Finds the first "key": number at or after offset from; for text {"dpi": 300} and key dpi, v
// becomes 300.
bool number(const std::string& text, const std::string& key, double& v, size_t from = 0)
{
    const std::regex re("\"" + key + "\"\\s*:\\s*(-?[0-9.]+)");
    std::smatch m;
    const std::string rest = text.substr(from);
    if (!std::regex_search(rest, m, re))
        return false;
    v = std::stod(m[1].str());
    return true;
}

// Reads "key": [a, b]; for "top_left": [12.5, 40], v becomes {12.5, 40}. Starting at from lets the
// caller take the occurrence after a given section.
bool pair(const std::string& text, const std::string& key, double (&v)[2], size_t from)
{
    const std::regex re("\"" + key + "\"\\s*:\\s*\\[\\s*(-?[0-9.]+)\\s*,\\s*(-?[0-9.]+)\\s*\\]");
    std::smatch m;
    const std::string rest = text.substr(from);
    if (!std::regex_search(rest, m, re))
        return false;
    v[0] = std::stod(m[1].str());
    v[1] = std::stod(m[2].str());
    return true;
}

// Takes the first "key": "text" anywhere in the file, with no escape handling; returns empty when
// the key is absent, so an absent value and an empty one look the same.
std::string stringValue(const std::string& text, const std::string& key)
{
    const std::regex re("\"" + key + "\"\\s*:\\s*\"([^\"]*)\"");
    std::smatch m;
    return std::regex_search(text, m, re) ? m[1].str() : std::string();
}

} // namespace

bool readCorpusTruth(const std::string& path, CorpusTruth& t, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    // The truth is reset only after the file has opened, so a missing file leaves the caller's
    // truth untouched; a later failure returns false with it partly filled.
    t = CorpusTruth{};
    t.image = stringValue(text, "image");
    t.variant = stringValue(text, "variant");
    double v = 0;
    if (number(text, "dpi", v))
        t.dpi = static_cast<int32_t>(v);
    if (number(text, "diagram", v))
        t.diagram = static_cast<int32_t>(v);
    {
        std::smatch m;
        const std::regex name("stone_fontName\\s+([A-Za-z-]+)"), size("stone_fontSize\\s+([0-9]+)");
        // Both patterns are searched anywhere in the text; when only the name matches, the size
        // stays 5, so a name X-Bold gives "X-Bold 5".
        std::string font = "Courier-Bold", points = "5";
        if (std::regex_search(text, m, name))
            font = m[1].str();
        if (std::regex_search(text, m, size))
            points = m[1].str();
        t.stoneFont = font + " " + points;
    }
    // Pages of other typesetters name their digit font; the name before
    // its details (file, size, options) is enough to tell them apart.
    if (const std::string named = stringValue(text, "font"); !named.empty())
        t.stoneFont = named.substr(0, std::min(named.find(" ("), named.find(',')));
    // Corners and spacings are searched from the grid_px key onward, so keys of the same name
    // earlier in the file are not taken.
    const size_t grid = text.find("\"grid_px\"");
    if (grid == std::string::npos || !pair(text, "top_left", t.tl, grid) || !pair(text, "top_right", t.tr, grid) ||
        !pair(text, "bottom_left", t.bl, grid) || !pair(text, "bottom_right", t.br, grid) ||
        !number(text, "spacing_x", t.spacingX, grid) || !number(text, "spacing_y", t.spacingY, grid)) {
        error = "no grid_px in " + path;
        return false;
    }
    const size_t stones = text.find("\"stones\"");
    const size_t offBoard = text.find("\"off_board_moves\"");
    if (stones == std::string::npos) {
        error = "no stones in " + path;
        return false;
    }
    // The stone list ends where off_board_moves begins, so moves off the board are never read as
    // stones; without that key it runs to the end of the text.
    const std::string list = text.substr(stones, offBoard == std::string::npos ? std::string::npos : offBoard - stones);
    // Each stone is one brace pair without nested braces, holding col, row, colour and number in
    // that order; number may be null.
    const std::regex stone("\\{[^}]*\"col\"\\s*:\\s*([0-9]+)\\s*,\\s*\"row\"\\s*:\\s*([0-9]+)\\s*,\\s*\"colour\"\\s*:"
                           "\\s*\"([BW])\"\\s*,\\s*\"number\"\\s*:\\s*(null|[0-9]+)");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), stone); it != std::sregex_iterator(); ++it) {
        const int c = std::stoi((*it)[1].str()), r = std::stoi((*it)[2].str());
        // Points outside 1..19 are skipped, and a later entry for the same point overwrites an
        // earlier one.
        if (c >= 1 && c <= 19 && r >= 1 && r <= 19) {
            t.colour[c - 1][r - 1] = (*it)[3].str() == "B" ? 1 : 2;
            t.numbered[c - 1][r - 1] = (*it)[4].str() != "null";
            t.number[c - 1][r - 1] = t.numbered[c - 1][r - 1] ? std::stoi((*it)[4].str()) : 0;
        }
    }
    return true;
}

IntPoint truthPoint(const CorpusTruth& t, int32_t col, int32_t row)
{
    // Bilinear interpolation over a 19-line grid: col 10, row 1 gives u = 0.5 and v = 0, the
    // midpoint of top_left and top_right, rounded to the nearest pixel.
    const double u = (col - 1) / 18.0, v = (row - 1) / 18.0;
    auto lerp = [](double a, double b, double f) { return a + (b - a) * f; };
    const double x = lerp(lerp(t.tl[0], t.tr[0], u), lerp(t.bl[0], t.br[0], u), v);
    const double y = lerp(lerp(t.tl[1], t.tr[1], u), lerp(t.bl[1], t.br[1], u), v);
    return IntPoint{static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
}

void layTruthGridForReading(const CorpusTruth& t)
{
    // The pitch is rounded to whole pixels: a spacing of 44.4 gives 44, and stone sizes of 4400.
    const IntSize cell{static_cast<int32_t>(std::lround(t.spacingX)), static_cast<int32_t>(std::lround(t.spacingY))};
    Reco.BoardLineCount = 19;
    Reco.DiagramWindow = DiagramRect{1, 1, 19, 19};
    Reco.DiagramWindowSize = DiagramSize{19, 19};
    Reco.CellPitchX = cell.Width;
    Reco.CellPitchY = cell.Height;
    // Diagram 1, or an unknown 0, gives 0 diagrams done; diagram 3 gives 2.
    Reco.DiagramsDone = t.diagram > 0 ? t.diagram - 1 : 0;
    Reco.StoneSizes[1] = Reco.StoneSizes[2] = StoneSize{cell.Width * 100, cell.Height * 100};
    for (int32_t c = 1; c <= 19; ++c)
        for (int32_t r = 1; r <= 19; ++r) {
            BC& p = Reco.GridPoints[c][r];
            p = BC{};
            // Both coordinates sit on the truth crossing, so reading starts from a centred point.
            p.Coord = p.CoordC = truthPoint(t, c, r);
            p.Size = cell;
            const int colour = t.colour[c - 1][r - 1];
            // Every truth stone is laid as numbered, including one that the truth marks as
            // unnumbered.
            p.Typ = colour == 0 ? TypEmpty : (colour == 1 ? TypBlackNumbered : TypWhiteNumbered);
            p.Est = colour == 0 ? 100 : 95;
            p.PatternConf = 100;
        }
}

int colourOfState(int16_t typ)
{
    switch (typ) {
    case TypEmpty:
        return 0;
    case TypBlackNumbered:
    case TypBlackStatic:
        return 1;
    case TypWhiteNumbered:
    case TypWhiteStatic:
        return 2;
    default:
        // Every other state, TypUndecided included, counts as undecided in the scores.
        return -1;
    }
}

ClassifyResult classifyTruthGrid(PrepareEngine& engine, const CorpusTruth& t)
{
    using Clock = std::chrono::steady_clock;
    Reco.BoardLineCount = 19;
    Reco.DiagramWindow = DiagramRect{1, 1, 19, 19};
    Reco.DiagramWindowSize = DiagramSize{19, 19};
    Reco.DiagramType = DiaGameRecord;
    // Only diagrams after the first may carry unnumbered stones, so the stone pass runs only for
    // them.
    Reco.StaticStonesPossible = t.diagram > 1 ? 1 : 0;
    const IntSize cell{static_cast<int32_t>(std::lround(t.spacingX)), static_cast<int32_t>(std::lround(t.spacingY))};
    Reco.CellPitchX = cell.Width;
    Reco.CellPitchY = cell.Height;
    // The stone sizes are cleared here, whereas layTruthGridForReading sets them from the pitch.
    Reco.StoneSizes[1] = Reco.StoneSizes[2] = StoneSize{};
    // Both resets come before any point is checked.
    startWindowRun();
    engine.resetCentringHistory();
    for (int32_t c = 1; c <= 19; ++c)
        for (int32_t r = 1; r <= 19; ++r) {
            BC& p = Reco.GridPoints[c][r];
            p = BC{};
            p.Coord = truthPoint(t, c, r);
            p.Size = cell;
            p.Typ = TypUndecided;
        }

    ClassifyResult res;
    const auto t0 = Clock::now();
    // The empty board first, as the empty-point passes find it; a star that
    // is neither a star nor a big star is tried as a crossing.
    for (int32_t r = 1; r <= 19; ++r)
        for (int32_t c = 1; c <= 19; ++c) {
            BC& p = Reco.GridPoints[c][r];
            const int16_t kind = PrepareEngine::PointKind(c, r);
            // Each check runs on a copy, which replaces the point only when the check succeeds
            // with confidence 100; anything less leaves the point undecided.
            BC work = p;
            bool ok = engine.CheckBoardPat(kind, work, 1);
            if (!ok && kind == KindStar) {
                work = p;
                ok = engine.CheckBoardPat(KindCrossing, work, 1);
            }
            if (ok && work.PatternConf == 100)
                p = work;
        }
    // On a diagram that may show stones without numbers, the stone check
    // finds them, as stone-size learning does for the open points.
    if (Reco.StaticStonesPossible != 0)
        for (int32_t r = 1; r <= 19; ++r)
            for (int32_t c = 1; c <= 19; ++c) {
                BC& p = Reco.GridPoints[c][r];
                if (p.Typ != TypUndecided)
                    continue;
                BC work = p;
                // Only position, size and the plain stone type are taken from the check, with a
                // fixed estimate and confidence of 80.
                if (engine.CheckStone(work, 1)) {
                    p.Coord = work.Coord;
                    p.Size = work.Size;
                    p.Typ = PrepareEngine::PlainStoneTyp(work.Typ);
                    p.Est = 80;
                    p.PatternConf = 80;
                    ++res.stoneChecks;
                }
            }
    engine.SortNumberedStones();
    res.inkSplit = engine.InkSplit;
    // Every point not marked empty is classified, the undecided ones included; the current point
    // is set in Reco before each call.
    for (int32_t r = 1; r <= 19; ++r)
        for (int32_t c = 1; c <= 19; ++c)
            if (Reco.GridPoints[c][r].Typ != TypEmpty) {
                Reco.CurPointX = c;
                Reco.CurPointY = r;
                engine.ClassifyPoint();
            }
    res.classifyMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();

    for (int32_t c = 1; c <= 19; ++c)
        for (int32_t r = 1; r <= 19; ++r) {
            // got is -1 for an undecided point, so such a point never matches the truth and also
            // counts as wrong.
            const int got = colourOfState(Reco.GridPoints[c][r].Typ), want = t.colour[c - 1][r - 1];
            ++res.points;
            res.right += got == want;
            res.undecided += got < 0;
            if (got != want)
                ++(t.numbered[c - 1][r - 1] ? res.wrongNumbered : res.wrongPlain)[want];
            if (want != 0) {
                ++res.stones;
                res.stonesRight += got == want;
            }
        }

    // Centre every stone once, then classify the stones again.
    const auto t1 = Clock::now();
    for (int32_t r = 1; r <= 19; ++r)
        for (int32_t c = 1; c <= 19; ++c)
            if (Reco.GridPoints[c][r].Typ > 0) {
                // The score starts at 95 for every call; whatever CenterStone leaves in it is not
                // used.
                int32_t score = 95;
                engine.CenterStone(c, r, score, 1);
                ++res.centred;
            }
    res.centringMs = std::chrono::duration<double, std::milli>(Clock::now() - t1).count();
    // The second classification runs over the non-empty points after centring.
    for (int32_t r = 1; r <= 19; ++r)
        for (int32_t c = 1; c <= 19; ++c)
            if (Reco.GridPoints[c][r].Typ != TypEmpty) {
                Reco.CurPointX = c;
                Reco.CurPointY = r;
                engine.ClassifyPoint();
            }
    // Only the colour score is taken again; the other counts still describe the first
    // classification.
    for (int32_t c = 1; c <= 19; ++c)
        for (int32_t r = 1; r <= 19; ++r)
            res.rightAfterCentring += colourOfState(Reco.GridPoints[c][r].Typ) == t.colour[c - 1][r - 1];
    return res;
}

} // namespace quon::test
