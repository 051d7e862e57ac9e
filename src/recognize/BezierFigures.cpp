/*
 * Loads, edits and saves sets of digit figures drawn as chains of Bezier arcs. A packet holds
 * figures, a figure holds curves and a curve holds arcs, each level 1-based with a current index
 * that edits act on and that loading resets to 1, or 0 when empty. Arc points are kept as editor
 * pixels, but a .bzp file stores them as percentages of the glyph box as little-endian 32-bit
 * words, so loading and saving convert through the current EditorScale and EditorOrigin.
 * Selecting, adding or deleting an arc copies the current arc's four points into DragHandles.
 */
#include "recognize/BezierFigures.h"

#include "platform/FileWriter.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

namespace quon {

TBezPacket DigitPacket;
// The four points of the current arc, written by TCurves::copyCurrentToHandles; indices 0..3 are
// its start, two control points and end.
Array1<IntPoint, 0, 3> DragHandles{};

namespace {

// Points of a damaged file can hold any value; anything this far outside the
// glyph box is garbage, and refusing it keeps the pixel arithmetic in range.
constexpr int32_t MaxPercentMagnitude = 100000;

// The largest valid file: every table full.
constexpr size_t MaxBzpBytes = 4 * (1 + MaxFigures * (4 + MaxCurves * (1 + 2 * (3 * MaxArcs + 1))));

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// Reads consecutive little-endian 32-bit words; it keeps a reference to the bytes, so the string
// must outlive the reader.
class WordReader {
public:
    explicit WordReader(const std::string& bytes) : bytes_(bytes) {}
    bool read(int32_t& v)
    {
        // When fewer than four bytes are left, read fails and the position does not move.
        if (pos_ + 4 > bytes_.size())
            return false;
        uint32_t u = 0;
        // Starting at the highest byte puts byte 0 lowest: bytes 01 00 00 00 give 1, and FF FF FF
        // FF give -1 after the cast.
        for (int i = 3; i >= 0; --i)
            u = (u << 8) | static_cast<uint8_t>(bytes_[pos_ + static_cast<size_t>(i)]);
        pos_ += 4;
        v = static_cast<int32_t>(u);
        return true;
    }

private:
    const std::string& bytes_;
    size_t pos_ = 0;
};

// Writes the lowest byte first, the inverse of WordReader::read.
void putWord(std::string& out, int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

bool readFileBytes(const std::string& name, std::string& bytes, std::string& error)
{
    // errno is cleared so the message reports the open's own error; ENOENT is the fallback when
    // the stream sets none.
    errno = 0;
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        error = "Cannot open " + quoted(name) + ": " + std::strerror(errno ? errno : ENOENT) + ".";
        return false;
    }
    // At most MaxBzpBytes are read, the size of a file with every table full; bytes past that are
    // never seen.
    bytes.assign(MaxBzpBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Reaching the end early sets only eof and fail, not bad, so a short file is read without
    // error.
    if (in.bad()) {
        error = "Cannot read " + quoted(name) + ".";
        return false;
    }
    // Shrinks to the bytes actually read.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return true;
}

} // namespace

// 100 percent spans 5 * EditorScale pixels across and 10 * EditorScale down; with scale 10 and
// origin 0, X 50 gives 25 pixels and 25 gives back 50. Both directions truncate, so with scale 3,
// X 33 gives 4 pixels and 4 gives back 26.
int32_t percentToPixelX(int32_t xPercent) { return EditorScale * 5 * xPercent / 100 + EditorOrigin.X; }
int32_t percentToPixelY(int32_t yPercent) { return EditorScale * 10 * yPercent / 100 + EditorOrigin.Y; }
int32_t pixelToPercentX(int32_t px) { return (px - EditorOrigin.X) * 100 / (EditorScale * 5); }
int32_t pixelToPercentY(int32_t py) { return (py - EditorOrigin.Y) * 100 / (EditorScale * 10); }
IntPoint percentToPixel(IntPoint p) { return {percentToPixelX(p.X), percentToPixelY(p.Y)}; }
IntPoint pixelToPercent(IntPoint p) { return {pixelToPercentX(p.X), pixelToPercentY(p.Y)}; }

// ---- TCurves ------------------------------------------------------------------

void TCurves::copyCurrentToHandles() const
{
    // Arc k uses points 3(k-1) to 3(k-1)+3 and shares its first point with the end of arc k-1; for
    // CurArc 2 the handles are points 3..6.
    if (CurArc < 1 || CurArc > NArcs)
        return;
    for (int i = 0; i <= 3; ++i)
        DragHandles[i] = ArcPoints[3 * (CurArc - 1) + i];
}

// Only the first arc takes percent[0] as point 0; later arcs start at the previous arc's end, so
// their percent[0] is ignored. With one arc present, the new arc writes points 4..6. The new arc
// becomes current.
bool TCurves::AddArc(const ArcPercent& percent)
{
    if (NArcs >= MaxArcs)
        return false;
    const int32_t n = NArcs;
    if (n == 0)
        ArcPoints[0] = percentToPixel(percent[0]);
    for (int i = 1; i <= 3; ++i)
        ArcPoints[3 * n + i] = percentToPixel(percent[static_cast<size_t>(i)]);
    NArcs = n + 1;
    CurArc = NArcs;
    copyCurrentToHandles();
    return true;
}

bool TCurves::DeleteArc()
{
    // A curve keeps at least one arc. Points after the current arc move down three places, so its
    // start point stays and becomes the start of the next arc: with 3 arcs and CurArc 2, points
    // 7..9 move to 4..6 and 7..9 are cleared.
    if (NArcs <= 1 || CurArc < 1 || CurArc > NArcs)
        return false;
    const int32_t a = CurArc;
    for (int32_t i = 3 * a + 1; i <= 3 * NArcs; ++i)
        ArcPoints[i - 3] = ArcPoints[i];
    for (int32_t i = 3 * NArcs - 2; i <= 3 * NArcs; ++i)
        ArcPoints[i] = IntPoint{};
    NArcs -= 1;
    // Deleting the last arc leaves the new last arc current.
    CurArc = std::min(CurArc, NArcs);
    copyCurrentToHandles();
    return true;
}

bool TCurves::SelectArc(int32_t n)
{
    if (n < 1 || n > NArcs)
        return false;
    CurArc = n;
    copyCurrentToHandles();
    return true;
}

// ---- TBezFigure ---------------------------------------------------------------

bool TBezFigure::NewCurve(const ArcPercent& firstArc)
{
    // The new curve starts with one arc and becomes current.
    if (NCurves >= MaxCurves)
        return false;
    NCurves += 1;
    CurCurve = NCurves;
    Curves[CurCurve] = TCurves{};
    Curves[CurCurve].AddArc(firstArc);
    return true;
}

bool TBezFigure::DeleteCurve()
{
    // A figure keeps at least one curve; later curves move down one slot and the freed slot is
    // reset. The current index stays put unless it was the last.
    if (NCurves <= 1 || CurCurve < 1 || CurCurve > NCurves)
        return false;
    for (int32_t c = CurCurve; c < NCurves; ++c)
        Curves[c] = Curves[c + 1];
    Curves[NCurves] = TCurves{};
    if (CurCurve == NCurves)
        CurCurve -= 1;
    NCurves -= 1;
    return true;
}

// ---- TBezPacket ---------------------------------------------------------------

void TBezPacket::Clear()
{
    // Every slot is reset, not only the used ones, so later adds start from blank figures.
    for (TBezFigure& f : Figures)
        f = TBezFigure{};
    NFigs = 0;
    CurFig = 0;
}

bool TBezPacket::AddFigure()
{
    if (NFigs >= MaxFigures)
        return false;
    NFigs += 1;
    CurFig = NFigs;
    Figures[NFigs] = TBezFigure{};
    return true;
}

TBezFigure TBezPacket::CloneFigure(const TBezFigure& f)
{
    TBezFigure c = f;
    // The copy counts as a further variant of the same digit, so sorting places it after the
    // original unless another variant already has that Modif.
    c.Modif = f.Modif + 1;
    return c;
}

bool TBezPacket::DuplicateCurrent()
{
    // Room is checked here, so AddFigure cannot fail below; its blank slot is then overwritten by
    // the clone.
    if (CurFig < 1 || CurFig > NFigs || NFigs >= MaxFigures)
        return false;
    const TBezFigure clone = CloneFigure(Figures[CurFig]);
    AddFigure();
    Figures[NFigs] = clone;
    CurFig = NFigs;
    return true;
}

bool TBezPacket::DeleteFigure()
{
    // Works like DeleteCurve: at least one figure stays, later figures move down and the current
    // index stays unless it was last.
    if (NFigs <= 1 || CurFig < 1 || CurFig > NFigs)
        return false;
    for (int32_t i = CurFig; i < NFigs; ++i)
        Figures[i] = std::move(Figures[i + 1]);
    Figures[NFigs] = TBezFigure{};
    if (CurFig == NFigs)
        CurFig -= 1;
    NFigs -= 1;
    return true;
}

void TBezPacket::SortFigures()
{
    auto smaller = [](const TBezFigure& a, const TBezFigure& b) {
        return a.Digit < b.Digit || (a.Digit == b.Digit && a.Modif < b.Modif);
    };
    // Exchange sort by Digit, then Modif; figures equal on both may change order. Digits 3, 1, 2
    // end as 1, 2, 3. The first figure becomes current.
    for (int32_t i = 1; i <= NFigs - 1; ++i)
        for (int32_t j = i; j <= NFigs; ++j)
            if (smaller(Figures[j], Figures[i]))
                std::swap(Figures[i], Figures[j]);
    CurFig = 1;
}

bool parseBzp(const std::string& bytes, TBezPacket& out, std::string& error)
{
    WordReader in(bytes);
    // The output is cleared first, and NFigs is raised only after each figure is complete, so a
    // failed parse leaves only whole figures in it.
    out.Clear();
    int32_t nFigs = 0;
    if (!in.read(nFigs)) {
        error = "it holds no figure count";
        return false;
    }
    if (nFigs < 0 || nFigs > MaxFigures) {
        error = "it claims " + std::to_string(nFigs) + " figures (at most " + std::to_string(MaxFigures) + ")";
        return false;
    }
    for (int32_t f = 1; f <= nFigs; ++f) {
        const std::string where = "figure " + std::to_string(f);
        const std::string cut = "it ends inside " + where;
        TBezFigure fig;
        int32_t tag = 0;
        // The first word of a figure is read and discarded; toBytes writes the low byte of Digit
        // there.
        if (!in.read(tag) || !in.read(fig.Digit) || !in.read(fig.Modif) || !in.read(fig.NCurves)) {
            error = cut;
            return false;
        }
        if (fig.NCurves < 0 || fig.NCurves > MaxCurves) {
            error = where + " has " + std::to_string(fig.NCurves) + " curves (at most " + std::to_string(MaxCurves) + ")";
            return false;
        }
        for (int32_t c = 1; c <= fig.NCurves; ++c) {
            TCurves& curve = fig.Curves[c];
            if (!in.read(curve.NArcs)) {
                error = cut;
                return false;
            }
            if (curve.NArcs < 0 || curve.NArcs > MaxArcs) {
                error = where + ", curve " + std::to_string(c) + " has " + std::to_string(curve.NArcs) +
                        " arcs (at most " + std::to_string(MaxArcs) + ")";
                return false;
            }
            for (int32_t p = 0; p < curve.PointCount(); ++p) {
                IntPoint pt;
                if (!in.read(pt.X) || !in.read(pt.Y)) {
                    error = cut;
                    return false;
                }
                // Each point is checked before conversion, so percentToPixel never multiplies a
                // value beyond 100000.
                if (pt.X < -MaxPercentMagnitude || pt.X > MaxPercentMagnitude || pt.Y < -MaxPercentMagnitude ||
                    pt.Y > MaxPercentMagnitude) {
                    error = where + " has a point far outside the glyph box";
                    return false;
                }
                curve.ArcPoints[p] = percentToPixel(pt);
            }
            curve.CurArc = curve.NArcs > 0 ? 1 : 0;
        }
        fig.CurCurve = fig.NCurves > 0 ? 1 : 0;
        out.Figures[f] = std::move(fig);
        out.NFigs = f;
    }
    out.CurFig = out.NFigs > 0 ? 1 : 0;
    return true;
}

bool TBezPacket::LoadFromFile(const std::string& name, std::string& error)
{
    // The extension check ignores case, so ".BZP" is accepted too.
    std::string ext = std::filesystem::path(name).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".bzp") {
        error = "Wrong file format.";
        return false;
    }
    std::string bytes;
    if (!readFileBytes(name, bytes, error))
        return false;
    // Parsing into a separate packet and moving it in only on success leaves this set unchanged
    // when the file cannot be used.
    TBezPacket loaded;
    std::string why;
    if (!parseBzp(bytes, loaded, why)) {
        error = "The digit set " + quoted(name) + " cannot be used: " + why + ".";
        return false;
    }
    loaded.FileName = name;
    *this = std::move(loaded);
    return true;
}

bool TBezPacket::AppendFile(const std::string& name, std::string& error)
{
    TBezPacket more;
    if (!more.LoadFromFile(name, error))
        return false;
    // The whole file is loaded before the check, so a set that would overflow appends nothing;
    // otherwise the new figures follow the existing ones in file order.
    if (NFigs + more.NFigs > MaxFigures) {
        error = "The figures of " + quoted(name) + " cannot be appended: the set would hold " +
                std::to_string(NFigs + more.NFigs) + " figures (at most " + std::to_string(MaxFigures) + ").";
        return false;
    }
    for (int32_t i = 1; i <= more.NFigs; ++i)
        Figures[NFigs + i] = std::move(more.Figures[i]);
    NFigs += more.NFigs;
    // The current figure is kept; it becomes the first only when the set was empty.
    if (CurFig == 0 && NFigs > 0)
        CurFig = 1;
    return true;
}

std::string TBezPacket::toBytes() const
{
    std::string out;
    putWord(out, NFigs);
    for (int32_t f = 1; f <= NFigs; ++f) {
        const TBezFigure& fig = Figures[f];
        // Writes the same layout parseBzp reads, with the points converted back to percentages.
        putWord(out, fig.Digit & 0xFF);
        putWord(out, fig.Digit);
        putWord(out, fig.Modif);
        putWord(out, fig.NCurves);
        for (int32_t c = 1; c <= fig.NCurves; ++c) {
            const TCurves& curve = fig.Curves[c];
            putWord(out, curve.NArcs);
            for (int32_t p = 0; p < curve.PointCount(); ++p) {
                const IntPoint pt = pixelToPercent(curve.ArcPoints[p]);
                putWord(out, pt.X);
                putWord(out, pt.Y);
            }
        }
    }
    return out;
}

bool TBezPacket::SaveToFile(const std::string& name, std::string& error)
{
    const FileWriteResult written = tryWriteFile(name, toBytes());
    if (!written) {
        error = "Cannot write " + quoted(name) + ": " + written.reason + ".";
        return false;
    }
    // The file name changes only after a successful write.
    FileName = name;
    return true;
}

std::string TBezPacket::ShowInfo() const
{
    std::string s = "N Figs" + std::to_string(NFigs) + "\n";
    s += "# Name Digit Modif # Cur # Arc\n";
    for (int32_t f = 1; f <= NFigs; ++f) {
        const TBezFigure& fig = Figures[f];
        s += std::to_string(f) + "   " + fig.Name + "    " + std::to_string(fig.Digit) + "         " +
             std::to_string(fig.Modif) + "     " + std::to_string(fig.NCurves) + "\n";
        for (int32_t c = 1; c <= fig.NCurves; ++c)
            s += "     " + std::to_string(c) + "   " + std::to_string(fig.Curves[c].NArcs) + "\n";
    }
    return s;
}

} // namespace quon
