/*
 * Renders the document's block as a picture and sends it to a file or to the clipboard. Each
 * public render function clears `error` and asks `pictureSizeError` about the picture size for its
 * kind. A refusal stops it before any image or canvas exists. The bitmap path paints on a white
 * RGB image and turns it into a mono page. The two metafile paths record through one template with
 * an EMF or WMF canvas. The save and copy functions test `error.isEmpty()` after rendering, so a
 * refused picture never reaches a file or the clipboard.
 */
#include "editor/ui/DgrPictures.h"

#include "editor/DgrRender.h"
#include "platform/Emf.h"
#include "platform/Wmf.h"
#include "platform/ui/PageFile.h"
#include "platform/ui/RasterCanvas.h"
#include "platform/ui/SavedFile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace quon {

namespace {

// 96 dots per inch in dots per metre: 96 / 0.0254 = 3779.5, rounded to 3780.
constexpr int DotsPerMeter96 = 3780;

// True when the size check gives a message for this kind. On a pass, `error` is set to the empty
// message, so an older text does not survive.
bool refused(const tDgrData& doc, DgrPictureKind kind, QString& error)
{
    const std::string message = pictureSizeError(PictureSize(doc), kind);
    error = QString::fromStdString(message);
    return !message.empty();
}

// The caller gets false, and a message naming the file and the reason the write reported.
bool writeFile(const QByteArray& bytes, const QString& fileName, QString& error)
{
    const FileWriteResult written = tryWriteFile(fileName, bytes);
    if (!written)
        error = QStringLiteral("Не удалось записать файл %1: %2").arg(fileName, QString::fromStdString(written.reason));
    return written.ok;
}

// The canvas gets the picture size in whole units and the text metrics. The size check runs first,
// so an oversized picture never gets a canvas. `finish` returns the recorded bytes, which are
// copied into the returned array.
template <class Canvas> QByteArray recordMetafile(tDgrData& doc, DgrPictureKind kind, QString& error)
{
    if (refused(doc, kind, error))
        return {};
    const DgrPictureSize size = PictureSize(doc);
    QtTextMetrics metrics;
    Canvas canvas(static_cast<int32_t>(size.Width), static_cast<int32_t>(size.Height), metrics);
    RenderMetafile(doc, canvas);
    const std::string bytes = canvas.finish();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Takes `data` over: it is deleted here when there is no clipboard, otherwise it is handed to Qt's
// clipboard, which then owns it.
bool toClipboard(QMimeData* data, QString& error)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        delete data;
        error = QStringLiteral("Буфер обмена недоступен");
        return false;
    }
    clipboard->setMimeData(data); // replaces whatever the clipboard held
    return true;
}

// The same bytes go under each MIME name, so a reading program takes the first name it knows.
QMimeData* metafileData(const QByteArray& bytes, const QStringList& types)
{
    auto* data = new QMimeData;
    for (const QString& type : types)
        data->setData(type, bytes);
    return data;
}

} // namespace

// Clearing `error` first matters because the callers judge success only by an empty `error`.
QImage renderBitmapPicture(tDgrData& doc, QString& error)
{
    error.clear();
    if (refused(doc, DgrPictureKind::Bitmap, error))
        return {};
    const DgrPictureSize size = PictureSize(doc);
    QImage rgb(static_cast<int>(size.Width), static_cast<int>(size.Height), QImage::Format_RGB32);
    // A null image here means Qt could not allocate a picture of this size, even though the size
    // check passed.
    if (rgb.isNull()) {
        error = QStringLiteral("Недостаточно памяти для рисунка %1 x %2").arg(size.Width).arg(size.Height);
        return {};
    }
    rgb.fill(Qt::white);
    rgb.setDotsPerMeterX(DotsPerMeter96);
    rgb.setDotsPerMeterY(DotsPerMeter96);
    {
        RasterCanvas canvas(rgb);
        RenderBitmap(doc, canvas);
    }
    return toMonoPage(rgb);
}

QByteArray renderEmfPicture(tDgrData& doc, QString& error)
{
    error.clear();
    return recordMetafile<EmfCanvas>(doc, DgrPictureKind::Emf, error);
}

QByteArray renderWmfPicture(tDgrData& doc, QString& error)
{
    error.clear();
    return recordMetafile<WmfCanvas>(doc, DgrPictureKind::Wmf, error);
}

bool SaveBmpFile(tDgrData& doc, const QString& fileName, QString& error)
{
    // `error` decides, not the image: any render message skips the write.
    const QImage mono = renderBitmapPicture(doc, error);
    return error.isEmpty() && writeFile(monoBmpBytes(mono), fileName, error);
}

bool SaveEmfFile(tDgrData& doc, const QString& fileName, QString& error)
{
    const QByteArray bytes = renderEmfPicture(doc, error);
    return error.isEmpty() && writeFile(bytes, fileName, error);
}

bool SaveWmfFile(tDgrData& doc, const QString& fileName, QString& error)
{
    const QByteArray bytes = renderWmfPicture(doc, error);
    return error.isEmpty() && writeFile(bytes, fileName, error);
}

bool CopyBmpToClipboard(tDgrData& doc, QString& error)
{
    const QImage mono = renderBitmapPicture(doc, error);
    if (!error.isEmpty())
        return false;
    // Offered twice: as image data for programs that take Qt's image, and as raw BMP bytes under
    // image/bmp.
    auto* data = new QMimeData;
    data->setImageData(mono);
    data->setData(QStringLiteral("image/bmp"), monoBmpBytes(mono));
    return toClipboard(data, error);
}

bool CopyEmfToClipboard(tDgrData& doc, QString& error)
{
    const QByteArray bytes = renderEmfPicture(doc, error);
    return error.isEmpty() && toClipboard(metafileData(bytes, emfMimeTypes()), error);
}

bool CopyWmfToClipboard(tDgrData& doc, QString& error)
{
    const QByteArray bytes = renderWmfPicture(doc, error);
    return error.isEmpty() && toClipboard(metafileData(bytes, wmfMimeTypes()), error);
}

// Plain and x- names, and the office suites' own format name.
QStringList emfMimeTypes()
{
    return {QStringLiteral("image/emf"), QStringLiteral("image/x-emf"),
            QStringLiteral("application/x-openoffice-emf;windows_formatname=\"Image EMF\"")};
}

QStringList wmfMimeTypes()
{
    return {QStringLiteral("image/wmf"), QStringLiteral("image/x-wmf"),
            QStringLiteral("application/x-openoffice-wmf;windows_formatname=\"Image WMF\"")};
}

} // namespace quon
