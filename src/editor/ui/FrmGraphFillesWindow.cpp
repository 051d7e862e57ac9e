/*
 * A viewer for BMP, EMF and WMF files. A file comes either from the open button or from the
 * picture file last written by recognition (`Reco.LastPictureFile`). That picture is tracked by a
 * signature of path, modification time and size kept in `seen_`. On each activation a changed
 * signature shows the new picture. The open button records the current signature first, so
 * returning from its dialog does not replace the chosen file.
 */
#include "editor/ui/FrmGraphFillesWindow.h"

#include "editor/MetafilePlayer.h"
#include "model/Recotypes.h"
#include "platform/ui/RasterCanvas.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/System.h"

#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quon {

TFrmGraphFilles* FrmGraphFilles = nullptr;

TFrmGraphFilles::TFrmGraphFilles(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("FrmGraphFilles");
    setWindowTitle(QString::fromUtf8("Просмотр графических файлов"));
    auto* layout = new QVBoxLayout(this);
    btnOpen = new QPushButton(QString::fromUtf8("    Открыть файл"), this);
    btnOpen->setObjectName("btnOpen");
    layout->addWidget(btnOpen, 0, Qt::AlignLeft);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    Image1 = new QLabel;
    Image1->setObjectName("Image1");
    ScrollBox1->setWidget(Image1);
    layout->addWidget(ScrollBox1);
    resize(480, 400);
    connect(btnOpen, &QPushButton::clicked, this, &TFrmGraphFilles::btnOpenClick);
}

void TFrmGraphFilles::btnOpenClick()
{
    FileDialogSpec spec;
    spec.key = "PictureOpen";
    spec.filter = "All (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
                  "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";
    // The picture written before the dialog is not the one wanted now.
    seen_ = lastPictureSeen();
    const QString name = Dialogs::current().openFile(spec);
    if (!name.isEmpty())
        ShowFile(name);
}

// The signature: the absolute path, the modification time to the millisecond and the size, joined
// by newlines. It is empty when no such file exists, and a change in any part gives a new
// signature.
QString TFrmGraphFilles::lastPictureSeen() const
{
    const QFileInfo info(QString::fromStdString(Reco.LastPictureFile));
    if (Reco.LastPictureFile.empty() || !info.isFile())
        return {};
    return info.absoluteFilePath() + '\n' + info.lastModified().toString(Qt::ISODateWithMs) + '\n' +
           QString::number(info.size());
}

namespace {

// A metafile drawn on white at its own size; a null image when it cannot be read.
QImage playMetafile(const QString& fileName, bool enhanced)
{
    // The picture size comes from the metafile's header; no size means no image.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    const std::string_view bytes(data.constData(), static_cast<size_t>(data.size()));
    const auto size = enhanced ? emfPictureSize(bytes) : wmfPictureSize(bytes);
    if (!size)
        return {};
    QImage image(size->cx, size->cy, QImage::Format_RGB32);
    image.fill(Qt::white);
    RasterCanvas canvas(image);
    // A record that does not hold ends the picture; what came before shows.
    if (enhanced)
        playEmf(bytes, canvas);
    else
        playWmf(bytes, canvas);
    return image;
}

} // namespace

void TFrmGraphFilles::ShowFile(const QString& fileName)
{
    // The suffix is compared in upper case, so `a.bmp` and `a.BMP` both load. Any other suffix,
    // .ico included, leaves `picture` null.
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    QImage picture;
    if (ext == "BMP")
        picture.load(fileName, "BMP");
    else if (ext == "EMF" || ext == "WMF")
        picture = playMetafile(fileName, ext == "EMF");
    Image1->clear();
    if (!picture.isNull()) {
        Image1->setPixmap(QPixmap::fromImage(picture));
        Image1->resize(picture.size());
    } else {
        // Nothing readable: the label shrinks to 0 × 0, but the title still names the file.
        Image1->resize(0, 0);
    }
    setWindowTitle(QString::fromUtf8("Файл ") + fileName);
    sys::fitCaption(this);
}

bool TFrmGraphFilles::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        const QString last = lastPictureSeen();
        // An empty signature (no picture file) never triggers a show, nor does an unchanged one.
        if (!last.isEmpty() && last != seen_) {
            seen_ = last;
            ShowFile(QString::fromStdString(Reco.LastPictureFile));
        }
    }
    return QWidget::event(e);
}

} // namespace quon
