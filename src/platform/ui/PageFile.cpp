#include "platform/ui/PageFile.h"

#include "platform/ui/SavedFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <array>

namespace quon {

namespace {
constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;

// The colour as it shows on white paper.
QRgb onPaper(QRgb c)
{
    const int a = qAlpha(c);
    const int r = (qRed(c) * a + 255 * (255 - a)) / 255;
    const int g = (qGreen(c) * a + 255 * (255 - a)) / 255;
    const int b = (qBlue(c) * a + 255 * (255 - a)) / 255;
    return qRgb(r, g, b);
}

bool isDark(QRgb c)
{
    const QRgb paper = onPaper(c);
    return qGray(qRed(paper), qGreen(paper), qBlue(paper)) < 128;
}

// A picture with transparency laid on white paper, opaque: the copy kept
// as "Acquired0.bmp" is written without transparency and must give the
// same page again. Null when there is no memory for it.
QImage laidOnPaper(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QImage out(image.size(), QImage::Format_RGB32);
    if (argb.isNull() || out.isNull())
        return {};
    out.setDotsPerMeterX(image.dotsPerMeterX());
    out.setDotsPerMeterY(image.dotsPerMeterY());
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            o[x] = onPaper(in[x]);
    }
    return out;
}

QImage blankMono(int w, int h)
{
    QImage out(w, h, QImage::Format_Mono);
    if (out.isNull())
        return out;
    out.setColorTable({Black, White});
    out.fill(1);
    return out;
}

void setBit(uchar* row, int x, bool white)
{
    const uchar mask = static_cast<uchar>(0x80 >> (x & 7));
    if (white)
        row[x >> 3] |= mask;
    else
        row[x >> 3] &= static_cast<uchar>(~mask);
}
} // namespace

QImage toMonoPage(const QImage& sourceIn)
{
    if (sourceIn.isNull())
        return {};
    QImage source = sourceIn;
    const int w = source.width(), h = source.height();
    QImage out = blankMono(w, h);
    if (out.isNull())
        return out;
    out.setDotsPerMeterX(source.dotsPerMeterX());
    out.setDotsPerMeterY(source.dotsPerMeterY());

    if (source.format() == QImage::Format_MonoLSB)
        source = source.convertToFormat(QImage::Format_Mono);
    if (source.format() == QImage::Format_Mono) {
        const QList<QRgb> table = source.colorTable();
        const bool white0 = table.size() > 0 ? !isDark(table[0]) : false;
        const bool white1 = table.size() > 1 ? !isDark(table[1]) : true;
        const int bytes = (w + 7) / 8;
        for (int y = 0; y < h; ++y) {
            const uchar* in = source.constScanLine(y);
            uchar* o = out.scanLine(y);
            for (int k = 0; k < bytes; ++k) {
                const uchar b = in[k];
                // A set bit (index 1) becomes white when index 1 is light.
                const uchar ones = white1 ? b : 0;
                const uchar zeros = white0 ? static_cast<uchar>(~b) : 0;
                o[k] = static_cast<uchar>(ones | zeros);
            }
        }
        return out;
    }
    if (source.format() == QImage::Format_Indexed8) {
        const QList<QRgb> table = source.colorTable();
        std::array<bool, 256> white{};
        for (int i = 0; i < 256; ++i)
            white[i] = i < table.size() ? !isDark(table[i]) : false;
        for (int y = 0; y < h; ++y) {
            const uchar* in = source.constScanLine(y);
            uchar* o = out.scanLine(y);
            for (int x = 0; x < w; ++x)
                setBit(o, x, white[in[x]]);
        }
        return out;
    }
    if (source.format() == QImage::Format_Grayscale8) {
        for (int y = 0; y < h; ++y) {
            const uchar* in = source.constScanLine(y);
            uchar* o = out.scanLine(y);
            for (int x = 0; x < w; ++x)
                setBit(o, x, in[x] >= 128);
        }
        return out;
    }
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* o = out.scanLine(y);
        for (int x = 0; x < w; ++x)
            setBit(o, x, !isDark(in[x]));
    }
    return out;
}

namespace {
uint32_t le16(const QByteArray& b, qsizetype at)
{
    return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
}
uint32_t le32(const QByteArray& b, qsizetype at)
{
    return le16(b, at) | le16(b, at + 2) << 16;
}

QString notBmp(const QString& name)
{
    return QStringLiteral("This is not a BMP picture the program can read: \"%1\".").arg(name);
}

// Qt's BMP reader accepts a file cut short and fills the missing rows with
// whatever it has, and believes whatever size a header claims; a page read
// like that is garbage at best and, for a few bytes of run-length codes
// that claim a huge page, a memory hog. So the header is checked first:
// empty when the file is a whole BMP as far as its headers tell (or no BMP
// at all, which is left to the other readers).
QString bmpProblem(const QByteArray& data, const QString& name)
{
    if (data.size() < 2 || data[0] != 'B' || data[1] != 'M')
        return {};
    const int64_t fileSize = data.size();
    const QString cut = QStringLiteral("The file \"%1\" is cut short.").arg(name);
    if (fileSize < 26)
        return cut;
    const uint32_t offBits = le32(data, 10);
    const uint32_t headerSize = le32(data, 14);
    int64_t width = 0, height = 0;
    uint32_t planes = 0, bits = 0, compression = 0;
    if (headerSize == 12) {
        width = le16(data, 18);
        height = le16(data, 20);
        planes = le16(data, 22);
        bits = le16(data, 24);
    } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 64 || headerSize == 108 ||
               headerSize == 124) {
        if (fileSize < 14 + 40)
            return cut;
        width = static_cast<int32_t>(le32(data, 18));
        height = static_cast<int32_t>(le32(data, 22));
        planes = le16(data, 26);
        bits = le16(data, 28);
        compression = le32(data, 30);
    } else {
        return notBmp(name);
    }
    if (height < 0)
        height = -height; // rows stored top down; int64 holds the negated INT32_MIN
    const bool bitsKnown = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    const bool kindKnown = compression == 0 || (compression == 1 && bits == 8) || (compression == 2 && bits == 4) ||
                           (compression == 3 && (bits == 16 || bits == 32));
    if (planes != 1 || !bitsKnown || !kindKnown || width <= 0 || height <= 0 || offBits < 14 + headerSize)
        return notBmp(name);
    if (const std::string size = pageSizeProblem(width, height); !size.empty())
        return QString::fromStdString(size);
    // The sides are bounded now, so none of these products can overflow.
    int64_t needed = offBits;
    if (compression == 0 || compression == 3) {
        needed += (width * bits + 31) / 32 * 4 * height;
    } else {
        // A run-length code paints at most 255 pixels in two bytes, and a
        // row ends with a code of its own. Encoders that skip parts of rows
        // need less, so half of that is asked for.
        needed += std::max<int64_t>(2 * height, width * height / 255);
    }
    if (fileSize < needed)
        return QStringLiteral("The file \"%1\" is cut short: it holds %2 bytes of the %3 its picture needs.")
            .arg(name)
            .arg(fileSize)
            .arg(needed);
    return {};
}
} // namespace

LoadedPage loadPageBytes(const QByteArray& data, const QString& name)
{
    // A 600 dpi A4 page is counted at 32 bits a pixel by Qt's guard, over its
    // default limit; our own size check below is the real guard.
    QImageReader::setAllocationLimit(2048);
    LoadedPage page;
    if (const QString problem = bmpProblem(data, name); !problem.isEmpty()) {
        page.error = problem;
        return page;
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid()) {
        const std::string problem = pageSizeProblem(size.width(), size.height());
        if (!problem.empty()) {
            page.error = QString::fromStdString(problem);
            return page;
        }
    }
    QImage image = reader.read();
    if (image.isNull()) {
        page.error = QStringLiteral("Cannot read \"%1\" as a picture: %2.").arg(name, reader.errorString());
        return page;
    }
    const std::string problem = pageSizeProblem(image.width(), image.height());
    if (!problem.empty()) {
        page.error = QString::fromStdString(problem);
        return page;
    }
    if (image.format() == QImage::Format_Indexed8 && image.colorCount() < 256) {
        // Run-length codes may paint indices the palette does not have. They
        // count as black here; the table is filled up so that the copy kept
        // as "Acquired0.bmp" says so too and gives the same page again.
        QList<QRgb> table = image.colorTable();
        table.resize(256, Black);
        image.setColorTable(table);
    }
    const QString noMemory =
        QStringLiteral("Not enough memory for a page of %1 x %2 pixels.").arg(image.width()).arg(image.height());
    if (image.hasAlphaChannel()) {
        QImage opaque = laidOnPaper(image);
        if (opaque.isNull()) {
            page.error = noMemory;
            return page;
        }
        image = std::move(opaque);
    }
    QImage mono = toMonoPage(image);
    if (mono.isNull()) {
        page.error = noMemory;
        return page;
    }
    page.asLoaded = std::move(image);
    page.mono = std::move(mono);
    return page;
}

LoadedPage loadPageFile(const QString& path)
{
    LoadedPage page;
    QFile file(path);
    const QFileInfo info(path);
    if (info.isDir()) {
        page.error = QStringLiteral("Cannot open \"%1\": it is a folder, not a picture.").arg(path);
        return page;
    }
    if (!info.isFile()) {
        page.error = QStringLiteral("Cannot open file \"%1\". No such file.").arg(path);
        return page;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        page.error = QStringLiteral("Cannot open file \"%1\": %2.").arg(path, file.errorString());
        return page;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        page.error = QStringLiteral("Cannot read \"%1\": %2.").arg(path, file.errorString());
        return page;
    }
    return loadPageBytes(data, QFileInfo(path).fileName());
}

MonoRows monoRows(const QImage& mono)
{
    MonoRows rows;
    if (mono.isNull())
        return rows;
    rows.bits = mono.constBits();
    rows.bytesPerLine = mono.bytesPerLine();
    rows.width = mono.width();
    rows.height = mono.height();
    return rows;
}

namespace {
void put16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
void put32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}
} // namespace

QByteArray monoBmpBytes(const QImage& monoIn)
{
    const QImage mono = monoIn.format() == QImage::Format_Mono ? monoIn : toMonoPage(monoIn);
    const int w = mono.width(), h = mono.height();
    const quint32 rowBytes = ((static_cast<quint32>(w) + 31) / 32) * 4;
    const quint32 dataSize = rowBytes * static_cast<quint32>(h);
    QByteArray b;
    b.reserve(62 + static_cast<int>(dataSize));
    b.append("BM");
    put32(b, 62 + dataSize);
    put32(b, 0);
    put32(b, 62);
    put32(b, 40);
    put32(b, static_cast<quint32>(w));
    put32(b, static_cast<quint32>(h));
    put16(b, 1);
    put16(b, 1);
    put32(b, 0);
    put32(b, dataSize);
    put32(b, static_cast<quint32>(mono.dotsPerMeterX()));
    put32(b, static_cast<quint32>(mono.dotsPerMeterY()));
    put32(b, 2);
    put32(b, 2);
    put32(b, 0x00000000); // index 0 black
    put32(b, 0x00FFFFFF); // index 1 white
    const int bytes = (w + 7) / 8;
    for (int y = h - 1; y >= 0; --y) {
        b.append(reinterpret_cast<const char*>(mono.constScanLine(y)), bytes);
        b.append(QByteArray(static_cast<int>(rowBytes) - bytes, 0));
    }
    return b;
}

FileWriteResult saveMonoBmp(const QImage& mono, const QString& path) { return tryWriteFile(path, monoBmpBytes(mono)); }

} // namespace quon
