// The main window's page image operations and the mouse on the page: zoom,
// rotation, printing, saving and reopening the page, the crop, the corners
// pointed by hand and the stone probe.
#include "app/ui/MainWindow.h"

#include "app/CornerPointing.h"
#include "app/PageGeometry.h"
#include "app/PageRotation.h"
#include "app/ui/ManualPtWindow.h"
#include "app/ui/PageView.h"
#include "app/ui/RotateAngleWindow.h"
#include "app/ui/Scale1Window.h"
#include "app/ui/ScanImageWindow.h"
#include "model/PackedPage.h"
#include "model/Recotypes.h"
#include "model/ui/OptionsWindow.h"
#include "platform/ui/Dialogs.h"
#include "recognize/StoneNumberReader.h"
#include "platform/ui/PageFile.h"
#include "platform/ui/SavedFile.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>

#include <cstring>
#include <numbers>

namespace quon {

namespace {

// Rotation angles are built from this in long double, the type RotateImage takes, so a half turn
// is exactly Pi and a quarter turn Pi / 2.
constexpr long double Pi = std::numbers::pi_v<long double>;

// The page OpenLastImage1Click reopens: the file Acquired0.bmp in the folder held in
// Reco.StartFolder.
QString lastImagePath() { return QDir(QString::fromStdString(Reco.StartFolder)).filePath("Acquired0.bmp"); }

// The scanner window's resolution in dots per inch; 300 until the scanner
// window has its resolution control.
double scanResolution()
{
    // The control is found by object name and read through its generic "value" property, so any
    // child named seResol with a valid value serves; a missing window, child or property falls
    // through to the fixed value.
    if (ScanImage)
        if (QObject* box = ScanImage->findChild<QObject*>("seResol"))
            if (const QVariant v = box->property("value"); v.isValid())
                return v.toDouble();
    return 300.0;
}

QImage toImage(const MonoBitmap& page)
{
    // A 1-bit image; when Qt cannot allocate it the result is null, which is returned as it is and
    // which RotateImage reports as lack of memory.
    QImage image(page.width, page.height, QImage::Format_Mono);
    if (image.isNull())
        return image;
    // Index 0 is black and index 1 white, so a set bit in the packed rows shows as white.
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // Row y is copied as stride bytes starting at byte y * stride of the packed buffer; with a
    // stride of 128, row 3 comes from bytes 384 to 511.
    for (int32_t y = 0; y < page.height; ++y)
        std::memcpy(image.scanLine(y), page.bits.data() + static_cast<size_t>(y) * page.stride,
                    static_cast<size_t>(page.stride));
    return image;
}

} // namespace

// Call once while the window is built: it routes the page view's three mouse signals to the
// handlers below, splitting each point into x and y, and lets eventFilter see the scroll area's
// resizes.
void TForm1::setupPageOperations()
{
    ManualCornersPointing1->setCheckable(true);
    // The view follows the client area under "Fit to window".
    scroll_->installEventFilter(this);
    connect(Image1, &PageView::mouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) { Image1MouseDown(b, m, p.x(), p.y()); });
    connect(Image1, &PageView::mouseMove, this,
            [this](Qt::MouseButtons b, Qt::KeyboardModifiers m, QPoint p) { Image1MouseMove(b, m, p.x(), p.y()); });
    connect(Image1, &PageView::mouseUp, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) { Image1MouseUp(b, m, p.x(), p.y()); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* e)
{
    // Only resizes of the scroll area refit, and only while "Fit to window" is checked; a zoom
    // percentage of 0 is what selects fitting.
    if (watched == scroll_ && e->type() == QEvent::Resize && Fitinwindow1 && Fitinwindow1->isChecked()) {
        zoomPercent_ = 0;
        refitView();
    }
    // The event is always passed on and never consumed here.
    return QMainWindow::eventFilter(watched, e);
}

// ---- Zoom ------------------------------------------------------------------

QSize TForm1::clientSize() const { return scroll_->maximumViewportSize(); }

void TForm1::setShown(int width, int height)
{
    // Both sides are kept at least 1, so a fit to a collapsed client area of width 0 still gives a
    // 1-pixel view.
    ShownWidth = std::max(1, width);
    ShownHeight = std::max(1, height);
    Image1->setShownSize(ShownWidth, ShownHeight);
}

void TForm1::refitView()
{
    // Zoom 0 fits the page into the client area; any other value scales the page's pixel size by
    // that percentage.
    const ShownSize s = zoomPercent_ == 0 ? fittedSize(clientSize().width(), clientSize().height())
                                          : zoomedSize(Reco.ImageWidth, Reco.ImageHeight, zoomPercent_);
    setShown(s.width, s.height);
}

// Each zoom item hands its own action to ViewImage, which takes the percentage from the item's
// caption.
void TForm1::FullSize1Click() { ViewImage(item("FullSize1")); }
void TForm1::N751Click() { ViewImage(item("N751")); }
void TForm1::N501Click() { ViewImage(item("N501")); }
void TForm1::N251Click() { ViewImage(item("N251")); }
void TForm1::N1251Click() { ViewImage(item("N1251")); }
void TForm1::N1501Click() { ViewImage(item("N1501")); }
void TForm1::Fitinwindow1Click() { ViewImage(item("Fitinwindow1")); }

void TForm1::ViewImage(QAction* zoomItem)
{
    // The item toggled itself before its command ran: unchecked now means
    // it was the checked one already, and choosing it again changes nothing.
    if (!zoomItem->isChecked()) {
        zoomItem->setChecked(true);
        return;
    }
    const auto percent = zoomPercentOfCaption(zoomItem->text().toStdString());
    // When the caption yields no percentage, as for fitting, the zoom becomes 0 and the view fits;
    // a percentage below 1 is raised to 1.
    zoomPercent_ = percent ? std::max(1, *percent) : 0;
    refitView();
}

void TForm1::Other1Click()
{
    // Cancelling the scale dialog leaves the zoom and the view as they were.
    if (Scale1->exec() != QDialog::Accepted)
        return;
    // The radio items keep their marks; the typed percentage is the zoom
    // until the next zoom command.
    zoomPercent_ = std::max(1, Scale1->SEMagn->value());
    refitView();
}

// ---- Rotation --------------------------------------------------------------

void TForm1::Left90Click() { RotateMenu("Left90"); }
void TForm1::Right90Click() { RotateMenu("Right90"); }
void TForm1::N180Click() { RotateMenu("N180"); }
void TForm1::ArbitraryCWClick() { RotateMenu("ArbitraryCW"); }
void TForm1::ArbitraryCCWClick() { RotateMenu("ArbitraryCCW"); }

void TForm1::RotateMenu(const std::string& itemName)
{
    long double angle = 0;
    // The fixed items need no dialog: Pi for a half turn, minus Pi / 2 for Left90 and Pi / 2 for
    // Right90, so a positive angle turns clockwise.
    if (itemName == "N180") {
        angle = Pi;
    } else if (itemName == "Left90") {
        angle = -Pi / 2;
    } else if (itemName == "Right90") {
        angle = Pi / 2;
    } else {
        if (RotateAngle->exec() != QDialog::Accepted)
            return;
        // The spin box text is read as shown and parsed; text that is not a number is reported and
        // nothing turns.
        const QString text = RotateAngle->SEAngle->displayText();
        const auto degrees = parseAngleText(text.toStdString());
        if (!degrees) {
            Dialogs::current().information(QStringLiteral("\"%1\" is not a valid number of degrees.").arg(text));
            return;
        }
        // Degrees become radians, and the anticlockwise item flips the sign: 30 typed for
        // ArbitraryCCW gives about -0.5236.
        angle = *degrees * Pi / 180;
        if (itemName == "ArbitraryCCW")
            angle = -angle;
    }
    RotateImage(angle);
}

void TForm1::RotateImage(long double angle)
{
    const QImage& picture = Image1->picture();
    if (!Image1->hasPicture())
        return;
    // The turned size is checked before any work, so a page too large is reported and the picture
    // stays untouched.
    const RotatedSize size = rotatedSize(picture.width(), picture.height(), angle);
    if (const std::string problem = pageSizeProblem(std::max(1, size.width), std::max(1, size.height));
        !problem.empty()) {
        Dialogs::current().information(QString::fromStdString(problem));
        return;
    }
    // The turn works on the packed mono rows and uses the page's ink polarity.
    const QImage turned = toImage(rotatePage(monoRows(picture), angle, Reco.InkPolarity));
    if (turned.isNull()) {
        Dialogs::current().information(QStringLiteral("Not enough memory to rotate the page."));
        return;
    }
    Image1->setPicture(turned);
    // Reco's page size follows the turned picture, since the view and the mouse mapping read it.
    Reco.ImageWidth = turned.width();
    Reco.ImageHeight = turned.height();
    // The packed copy and the view follow the turned page at once, so that
    // neither a recognition nor a mouse position uses the page before.
    FillImageArray();
    refitView();
}

// ---- Printing --------------------------------------------------------------

QPrinter& TForm1::printer()
{
    // Made on first use and kept, so choices from Print Setup carry over to later prints.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void TForm1::PrintSetup1Click() { Dialogs::current().printerSetup(printer()); }

void TForm1::PrintImage1Click() { printPage(); }

// Returns false when the print dialog is cancelled or the painter cannot start; the photocopier
// stops its run on false.
bool TForm1::printPage()
{
    QPrinter& p = printer();
    if (!Dialogs::current().print(p))
        return false;
    // The resolution of the printer chosen in the dialog.
    const double fx = printScale(p.logicalDpiX(), scanResolution());
    const double fy = printScale(p.logicalDpiY(), scanResolution());
    const QImage& picture = Image1->picture();
    QPainter painter;
    if (!painter.begin(&p)) {
        Dialogs::current().information("The printer cannot print now.");
        return false;
    }
    // The picture goes into a rectangle from (1, 1) scaled by fx and fy; a null picture prints an
    // empty page and still counts as printed when end succeeds.
    if (!picture.isNull())
        painter.drawImage(QRectF(QPointF(1, 1), QPointF(picture.width() * fx, picture.height() * fy)), picture);
    return painter.end();
}

// ---- Saving and reopening --------------------------------------------------

void TForm1::Save1Click() { savePage(); }

bool TForm1::savePage()
{
    // Without a page nothing is asked and the result is false.
    if (!Image1->hasPicture()) {
        Dialogs::current().information("There is no page to save.");
        return false;
    }
    FileDialogSpec spec;
    spec.key = "SaveDialog1";
    spec.defaultExt = "BMP";
    spec.filter = "BMP files|*.BMP|All Files|*.*";
    spec.fileName = SaveDialog1FileName;
    const QString chosen = Dialogs::current().saveFile(spec);
    // An empty name means the dialog was cancelled.
    if (chosen.isEmpty())
        return false;
    // The chosen name is remembered for the next dialog even if writing later fails.
    SaveDialog1FileName = chosen;
    // The name actually written may differ from the chosen one, hence the separate overwrite
    // question below.
    const QString name = QString::fromStdString(bmpSaveName(chosen.toStdString()));
    // The dialog asked about the chosen name only.
    if (name != chosen && QFile::exists(name) &&
        !Dialogs::current().question(QStringLiteral("The file \"%1\" already exists. Replace it?").arg(name)))
        return false;
    // A failed write is reported with a message built from the write result, and the save counts
    // as failed.
    const FileWriteResult written = saveMonoBmp(Image1->picture(), name);
    if (!written) {
        Dialogs::current().information(fileWriteMessage(name, written));
        return false;
    }
    return true;
}

void TForm1::OpenLastImage1Click()
{
    // A file that cannot be loaded is reported with the loader's own message and leaves the
    // current page in place.
    LoadedPage page = loadPageFile(lastImagePath());
    if (!page.ok()) {
        Dialogs::current().information(page.error);
        return;
    }
    // The polarity of the page in force is kept.
    Image1->setPicture(page.mono);
    // SetupImage runs after the new picture is set, so it works on the reopened page.
    SetupImage();
    showWindow(this);
}

// ---- Mouse on the page -----------------------------------------------------

void TForm1::CropImage1Click() { Reco.CropArmed = 1; }

void TForm1::ManualCornersPointing1Click()
{
    // The window's corners are looked up first: a window off the board stops
    // here with nothing changed.
    resetPointedCorners();
    ManualCornersPointing1->setChecked(true);
    // CornerMode 1 sends mouse moves and left releases on the page to the corner pointing window.
    Reco.CornerMode = 1;
    ManualPt->startPointing();
    showWindow(ManualPt);
}

void TForm1::RecoStone(int x, int y)
{
    // The first grid point whose cell (strictly) holds the pointer is read
    // as the recognition would read it.
    std::string text;
    bool found = false;
    // Rows 1 to 19 are scanned outer and columns inner, with GridPoints indexed column first; a
    // point with X 100 and pitch 20 matches only x strictly between 90 and 110.
    for (int32_t r = 1; r <= 19 && !found; ++r)
        for (int32_t c = 1; c <= 19 && !found; ++c) {
            const BC& p = Reco.GridPoints[c][r];
            if (p.Coord.X - Reco.CellPitchX / 2 < x && x < p.Coord.X + Reco.CellPitchX / 2 &&
                p.Coord.Y - Reco.CellPitchY / 2 < y && y < p.Coord.Y + Reco.CellPitchY / 2) {
                Reco.CurPointX = c;
                Reco.CurPointY = r;
                StoneNumberReader& reader = numberReader();
                reader.ThinDigits = Options && Options->CBThinDig->isChecked();
                text = reader.RecoStoneNumber(0).Text;
                found = true;
            }
        }
    // When no cell holds the pointer the text stays empty and the message shows the prefix alone.
    Dialogs::current().information(QString::fromStdString("Npl= " + text));
}

void TForm1::Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    // Outside corner pointing the right button probes a stone; while pointing corners it does
    // nothing here.
    if (button == Qt::RightButton && !ManualCornersPointing1->isChecked()) {
        if (Image1->hasPicture()) {
            // The view position is mapped to page pixels through the shown size before the probe.
            const IntPoint p = viewToPage({x, y}, Reco.ImageWidth, Reco.ImageHeight, {ShownWidth, ShownHeight});
            RecoStone(p.X, p.Y);
        }
        return;
    }
    if (button == Qt::LeftButton) {
        Image1->hideBand();
        // The crop band starts as a point at the press, in view coordinates; cropToPage maps it to
        // the page later.
        Reco.CropRect = {x, y, x, y};
        cropAnchor_ = {x, y};
    }
}

void TForm1::Image1MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, int x, int y)
{
    // Corner pointing comes first: moves only report the clamped page position and never draw a
    // band.
    if (Reco.CornerMode == 1) {
        if (Image1->hasPicture())
            ManualPt->showMousePosition(
                clampToPage(viewToPage({x, y}, Reco.ImageWidth, Reco.ImageHeight, {ShownWidth, ShownHeight}),
                            Reco.ImageWidth, Reco.ImageHeight));
        return;
    }
    if (Reco.CropArmed == 1 && (buttons & Qt::LeftButton)) {
        // The band spans the press point and the current pointer, whichever way the drag goes.
        Reco.CropRect = dragCropRect({cropAnchor_.x(), cropAnchor_.y()}, {x, y});
        const PixelRect& r = Reco.CropRect;
        Image1->showBand(r.Left, r.Top, r.Right, r.Bottom);
    }
}

void TForm1::Image1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    // A right release advances the corner pointing window in every mode, before any other check.
    if (button == Qt::RightButton) {
        ManualPt->NextClick();
        return;
    }
    if (Reco.CornerMode == 1) {
        if (!Image1->hasPicture())
            return;
        const IntPoint p = clampToPage(viewToPage({x, y}, Reco.ImageWidth, Reco.ImageHeight, {ShownWidth, ShownHeight}),
                                       Reco.ImageWidth, Reco.ImageHeight);
        // A corner that cannot be stored is reported and not drawn.
        try {
            storePointedCorner(ManualPt->CurrentCorner, p);
        } catch (const std::exception& e) {
            Dialogs::current().information(QString::fromStdString(e.what()), "Error");
            return;
        }
        ManualPt->showCorner(ManualPt->CurrentCorner, p);
        return;
    }
    if (Reco.CropArmed != 1)
        return;
    // The question is asked before the picture is checked; answering no leaves the page as it was.
    if (Dialogs::current().question("Crop Image?") && Image1->hasPicture()) {
        // The band is mapped from view to page pixels and clipped to the page.
        const PixelRect r = cropToPage(Reco.CropRect, Reco.ImageWidth, Reco.ImageHeight, {ShownWidth, ShownHeight});
        // A band without area, or off the page, crops nothing.
        if (!isEmpty(r)) {
            const QImage cut = Image1->picture().copy(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
            if (!cut.isNull()) {
                Image1->setPicture(cut);
                Reco.ImageWidth = cut.width();
                Reco.ImageHeight = cut.height();
                FillImageArray();
                refitView();
            }
        }
    }
    // Yes or no, the band is hidden and the crop disarmed and cleared before the crop-end callback
    // runs.
    Image1->hideBand();
    Reco.CropArmed = 0;
    Reco.CropRect = {};
    if (OnCropEnded)
        OnCropEnded();
}

} // namespace quon
