// quon-bench read PAGE.bmp... --out DIR [--grid truth] [--trace]: the number
// of every stone read by the stone number reader. With --grid truth the points come
// from the page's truth (positions from its grid, every truth stone a stone
// of its colour that may carry a number, stone sizes from the pitch), so the
// reader is measured alone; without it each page is prepared first, as the
// Prepare command does. Writes DIR/<page>.json for score.py, one JSON
// line per page on stdout, and summaries by font, by digit count and by
// kind of page. With --trace it prints before each page's line, per
// numbered stone, how the reader came to its reading (see ReadTrace.h);
// --out may then be left out.
#include "BenchCommon.h"
#include "Commands.h"

#include "common/CorpusRun.h"
#include "model/Recotypes.h"
#include "prepare/RecordingHost.h"
#include "platform/DataFiles.h"
#include "recognize/BezierFigures.h"
#include "recognize/DigitSetFile.h"
#include "recognize/StoneNumberReader.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace quon::bench {

namespace {

struct Tally {
    long numbered = 0;
    long exact = 0;
    // Counted only for stones the truth numbers whose text does parse as a number; unreadable text
    // goes to neither `exact` nor this count, though it is still listed as misread.
    long silentlyWrong = 0; // a wrong number without an "e"
    long unnumbered = 0;
    long givenNumber = 0;   // unnumbered stones read as a number
    // Merges a page's counts into a summary. Byfont, byDigits and byKind each gather pages this
    // way.
    void add(const Tally& o)
    {
        numbered += o.numbered;
        exact += o.exact;
        silentlyWrong += o.silentlyWrong;
        unnumbered += o.unnumbered;
        givenNumber += o.givenNumber;
    }
    // Emits bare key/value pairs with no braces, so callers can splice them into a larger JSON
    // object. Each percentage is 0 when its base is 0. For example, 8 numbered and 6 exact gives
    // "accuracy": 75.00.
    std::string json() const
    {
        char buf[320];
        std::snprintf(buf, sizeof buf,
                      "\"numbered\": %ld, \"exact\": %ld, \"accuracy\": %.2f, \"silently_wrong\": %ld, "
                      "\"silently_wrong_pct\": %.2f, \"unnumbered\": %ld, \"given_number\": %ld, "
                      "\"given_number_pct\": %.2f",
                      numbered, exact, numbered ? 100.0 * exact / numbered : 0.0, silentlyWrong,
                      numbered ? 100.0 * silentlyWrong / numbered : 0.0, unnumbered, givenNumber,
                      unnumbered ? 100.0 * givenNumber / unnumbered : 0.0);
        return buf;
    }
};

// Always yields "<variant> <dpi> dpi". Only the exact string "clean 300 dpi" feeds the font and
// digit-count summaries further down.
std::string pageKind(const test::CorpusTruth& t)
{
    if (t.variant == "clean" && t.dpi == 300)
        return "clean 300 dpi";
    if (t.variant == "clean")
        return "clean " + std::to_string(t.dpi) + " dpi";
    return t.variant + " " + std::to_string(t.dpi) + " dpi";
}

} // namespace

namespace {
// 1 black, 2 white, 0 no stone (or one of no known colour).
int stoneColour(int16_t typ)
{
    // Numbered and static stones of a colour share its code. Every other type, including no stone,
    // gives 0.
    switch (typ) {
    case TypBlackNumbered:
    case TypBlackStatic: return 1;
    case TypWhiteNumbered:
    case TypWhiteStatic: return 2;
    default: return 0;
    }
}
} // namespace

int readCommand(int argc, char** argv)
{
    std::vector<std::string> pages;
    std::string out, grid;
    bool traced = false;
    // Starts at 2 because argv[1] is the command word. An unknown word, or --out or --grid given
    // last with no value, is taken as a page.
    for (int a = 2; a < argc; ++a) {
        if (std::strcmp(argv[a], "--out") == 0 && a + 1 < argc)
            out = argv[++a];
        else if (std::strcmp(argv[a], "--trace") == 0)
            traced = true;
        else if (std::strcmp(argv[a], "--grid") == 0 && a + 1 < argc)
            grid = argv[++a];
        else
            pages.emplace_back(argv[a]);
    }
    // --out is required unless --trace is given, and --grid accepts only "truth". The return code
    // 2 matches the usage exit in main.
    if (pages.empty() || (out.empty() && !traced) || (!grid.empty() && grid != "truth")) {
        std::fprintf(stderr, "usage: quon-bench read PAGE.bmp... --out DIR [--grid truth] [--trace]\n");
        return 2;
    }
    std::error_code ec;
    // `ec` is set only when a directory was asked for. An existing directory is not an error.
    if (!out.empty())
        std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    const std::filesystem::path digits = defaultDigitSetPath({});
    std::string error;
    // The digit set goes into the global DigitPacket before any page is read. An empty path means
    // no default set was found.
    if (digits.empty() || !DigitPacket.LoadFromFile(digits.string(), error)) {
        std::fprintf(stderr, "%s\n", digits.empty() ? "Digits.BzP not found" : error.c_str());
        return 1;
    }

    std::map<std::string, Tally> byFont, byDigits, byKind;
    std::map<std::string, std::vector<double>> timesByKind;
    // One reader serves every page. Its log goes to stderr so that stdout carries only JSON lines.
    StoneNumberReader& reader = numberReader();
    reader.Log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    StoneTrace trace;
    reader.Trace = traced ? &trace : nullptr;
    for (const std::string& page : pages) {
        const std::filesystem::path file(page);
        const std::string name = file.stem().string();
        test::CorpusTruth truth;
        // The truth sits beside the page with the same stem, so pages/a.bmp needs pages/a.json. A
        // page whose truth or image fails gets an error line and is left out of every summary.
        if (!test::readCorpusTruth(std::filesystem::path(file).replace_extension(".json").string(), truth, error)) {
            std::printf("{\"page\": %s, \"error\": %s}\n", jsonString(name).c_str(), jsonString(error).c_str());
            continue;
        }
        if (!loadBenchPage(page.c_str(), error)) {
            std::printf("{\"page\": %s, \"error\": %s}\n", jsonString(name).c_str(), jsonString(error).c_str());
            continue;
        }
        double prepareMs = 0;
        // The truth grid skips preparation, so prepare_ms stays 0 in this mode.
        if (grid == "truth") {
            test::layTruthGridForReading(truth);
        } else {
            setDefaultDiagram();
            RecordingHost host;
            const auto p0 = Clock::now();
            runPreparation(host);
            prepareMs = msSince(p0);
        }
        resetDigitHeights();
        Reco.DebugRunState = 1;

        const auto t0 = Clock::now();
        // Only points typed as numbered stones are read. The reader takes its point from
        // CurPointX/CurPointY, so these must be set before RecoStoneNumber. The text stays on the
        // grid point for the scoring pass below.
        for (int32_t r = 1; r <= 19; ++r)
            for (int32_t c = 1; c <= 19; ++c) {
                BC& p = Reco.GridPoints[c][r];
                if (p.Typ != TypBlackNumbered && p.Typ != TypWhiteNumbered)
                    continue;
                Reco.CurPointX = c;
                Reco.CurPointY = r;
                p.Text = reader.RecoStoneNumber(0).Text;
                if (traced) {
                    // The grid is indexed from 1 and the truth arrays from 0. -1 marks a point the
                    // truth holds no number for, and it then prints no "printed" part.
                    const int want = truth.numbered[c - 1][r - 1] ? truth.number[c - 1][r - 1] : -1;
                    std::printf("stone (%d,%d) %s, read \"%s\"%s%s:\n%s", c, r,
                                p.Typ == TypBlackNumbered || p.Typ == TypBlackStatic ? "black" : "white",
                                p.Text.c_str(), want >= 0 ? ", printed " : "",
                                want >= 0 ? std::to_string(want).c_str() : "", trace.text().c_str());
                }
            }
        // Times only the reading loop; preparation is timed separately.
        const double ms = msSince(t0);

        Tally tally;
        std::map<std::string, Tally> pageDigits;
        std::string stones;
        std::string misread;
        for (int32_t c = 1; c <= 19; ++c)
            for (int32_t r = 1; r <= 19; ++r) {
                const BC& p = Reco.GridPoints[c][r];
                // Caps the text handed to std::stoi at six characters. Non-numeric text keeps
                // `got` at 0, and it is never compared.
                const bool isNumber = isNumberText(p.Text) && p.Text.size() <= 6;
                const int32_t got = isNumber ? std::stoi(p.Text) : 0;
                // The file holds what the program found: the truth's stones on
                // the truth's grid, the prepared stones otherwise.
                const int found = grid == "truth" ? truth.colour[c - 1][r - 1] : stoneColour(p.Typ);
                if (found != 0)
                    stones += std::string(stones.empty() ? "" : ", ") + "{\"col\": " + std::to_string(c) +
                              ", \"row\": " + std::to_string(r) + ", \"colour\": \"" + (found == 1 ? "B" : "W") +
                              "\", \"number\": " + (isNumber ? std::to_string(got) : "null") +
                              ", \"text\": " + jsonString(p.Text) + ", \"estdig\": [" + std::to_string(p.Estdig[1]) +
                              ", " + std::to_string(p.Estdig[2]) + ", " + std::to_string(p.Estdig[3]) + "]}";
                // The tally follows the truth's colours in both modes. A numbered stone that
                // preparation missed still counts as numbered, and as misread unless its text is
                // the number.
                const int colour = truth.colour[c - 1][r - 1];
                if (colour == 0)
                    continue;
                if (truth.numbered[c - 1][r - 1]) {
                    const int32_t want = truth.number[c - 1][r - 1];
                    // Keys by the length of the printed number, so 123 counts under "3 digits".
                    Tally& d = pageDigits[std::to_string(std::to_string(want).size()) + " digits"];
                    ++tally.numbered;
                    ++d.numbered;
                    // A read of "51" for a printed 57 counts as silently wrong. Both it and
                    // unreadable text add [c, r, 57, text] to `misread`.
                    if (isNumber && got == want) {
                        ++tally.exact;
                        ++d.exact;
                    } else {
                        if (isNumber) {
                            ++tally.silentlyWrong;
                            ++d.silentlyWrong;
                        }
                        misread += std::string(misread.empty() ? "" : ", ") + "[" + std::to_string(c) + ", " +
                                   std::to_string(r) + ", " + std::to_string(want) + ", " + jsonString(p.Text) + "]";
                    }
                } else {
                    ++tally.unnumbered;
                    // An unnumbered truth stone read as a number is listed with null as its wanted
                    // number.
                    if (isNumber) {
                        ++tally.givenNumber;
                        misread += std::string(misread.empty() ? "" : ", ") + "[" + std::to_string(c) + ", " +
                                   std::to_string(r) + ", null, " + jsonString(p.Text) + "]";
                    }
                }
            }
        if (!out.empty()) {
            char times[96];
            // The leading quote closes the "grid" value, giving for example "grid": "truth",
            // "prepare_ms": 0, "read_ms": 12.5. A write failure ends the whole command with 1.
            std::snprintf(times, sizeof times, "\", \"prepare_ms\": %g, \"read_ms\": %g", double(prepareMs), double(ms));
            if (!writeOutput(std::filesystem::path(out) / (name + ".json"),
                             "{\"page\": " + jsonString(name) + ", \"grid\": \"" +
                                 (grid.empty() ? "prepared" : "truth") + times + ", \"stones\": [" + stones + "]}\n"))
                return 1;
        }
        const std::string kind = pageKind(truth);
        // With --trace, this line follows that page's stone traces on stdout.
        std::printf("{\"page\": %s, \"kind\": %s, \"font\": %s, %s, \"read_ms\": %.2f, "
                    "\"mean_digit_height\": %d, \"height_samples\": %d, \"misread\": [%s]}\n",
                    jsonString(name).c_str(), jsonString(kind).c_str(), jsonString(truth.stoneFont).c_str(),
                    tally.json().c_str(), ms, reader.MeanDigitHeight, reader.DigitHeightSamples, misread.c_str());
        byKind[kind].add(tally);
        timesByKind[kind].push_back(ms);
        // Font and digit-count summaries use only clean 300 dpi pages. The kind summaries and
        // timings use every page that was read.
        if (kind == "clean 300 dpi") {
            byFont[truth.stoneFont].add(tally);
            for (const auto& [k, v] : pageDigits)
                byDigits[k].add(v);
        }
    }
    // std::map prints kinds in key order. Each median comes from that kind's reading times.
    for (const auto& [k, v] : byKind)
        std::printf("{\"summary\": %s, \"pages\": %zu, %s, \"median_read_ms\": %.2f}\n", jsonString(k).c_str(),
                    timesByKind[k].size(), v.json().c_str(), median(timesByKind[k]));
    for (const auto& [k, v] : byFont)
        std::printf("{\"summary\": \"clean 300 dpi\", \"font\": %s, %s}\n", jsonString(k).c_str(), v.json().c_str());
    for (const auto& [k, v] : byDigits)
        std::printf("{\"summary\": \"clean 300 dpi\", \"numbers\": %s, %s}\n", jsonString(k).c_str(),
                    v.json().c_str());
    // Returns 0 even when pages were skipped with an error line.
    return 0;
}

} // namespace quon::bench
