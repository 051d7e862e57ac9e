/*
 * Scanner options window, holding resolution, brightness, the TWAIN-dialog switch, a warm-up time
 * and a scanned region in inches. The region has two stored sets, chosen with a radio group.
 * Editing the region writes into the ScanRect arrays of the chosen set, and choosing a set loads
 * that set into the edits, with loading_ keeping the two directions apart. Button1Click scans into
 * the main form's image through TwainAcquire, restores the old page when the scan fails or has a
 * bad size, and otherwise keeps a copy of the page and sets it up.
 */
#include "app/ui/ScanImageWindow.h"

#include "app/ui/Form4Window.h"
#include "app/ui/MainWindow.h"
#include "model/PackedPage.h"
#include "model/RecognitionLog.h"
#include "model/Recotypes.h"
#include "model/ui/RadioGroup.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quon {

// Global instance pointer.
TScanImage* ScanImage = nullptr;

TScanImage::TScanImage(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("ScanImage");
    setWindowTitle(QString::fromUtf8("Scanner options"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);

    seResol = new QSpinBox(this);
    seResol->setObjectName("seResol");
    seResol->setRange(0, 19200);
    seResol->setValue(300);
    auto* resolRow = new QHBoxLayout;
    resolRow->addWidget(seResol);
    resolRow->addWidget(new QLabel("dot per\n inch", this));
    form->addRow("Resolution", resolRow);

    SEBrightness = new QSpinBox(this);
    SEBrightness->setObjectName("SEBrightness");
    SEBrightness->setRange(-1000, 1000);
    BrightnessSlider = new QSlider(Qt::Horizontal, this);
    BrightnessSlider->setObjectName("BrightnessSlider");
    BrightnessSlider->setRange(-1000, 1000);
    BrightnessSlider->setSingleStep(1);
    auto* brightRow = new QHBoxLayout;
    brightRow->addWidget(SEBrightness);
    brightRow->addWidget(BrightnessSlider, 1);
    form->addRow("Brightness", brightRow);
    // Each mirrors the other; setting an equal value emits nothing, so the
    // pair cannot echo for ever.
    connect(BrightnessSlider, &QSlider::valueChanged, SEBrightness, &QSpinBox::setValue);
    connect(SEBrightness, &QSpinBox::valueChanged, BrightnessSlider, &QSlider::setValue);

    cbDisTw = new QCheckBox("Disable Twain dialog", this);
    cbDisTw->setObjectName("cbDisTw");
    cbDisTw->setChecked(true);
    form->addRow(cbDisTw);

    RxSEWarm = new QSpinBox(this);
    RxSEWarm->setObjectName("RxSEWarm");
    auto* warmRow = new QHBoxLayout;
    warmRow->addWidget(RxSEWarm);
    warmRow->addWidget(new QLabel("sec", this));
    warmRow->addStretch(1);
    form->addRow("Warm", warmRow);

    auto* box = new QGroupBox("Scanned region (inches)", this);
    box->setObjectName("GroupBox1");
    auto* regionForm = new QFormLayout(box);
    // Each region edit takes 0 to 19 inches with two decimals. Its value is set before the change
    // signal is connected, so the starting values are not stored into a set during construction.
    const auto regionEdit = [&](const char* name, const char* caption, double value) {
        auto* e = new QDoubleSpinBox(box);
        e->setObjectName(name);
        e->setRange(0, 19);
        e->setDecimals(2);
        e->setValue(value);
        regionForm->addRow(caption, e);
        connect(e, &QDoubleSpinBox::valueChanged, this, [this] { storeRegion(); });
        return e;
    };
    // The edits exist before RGScanSet, which is why storeRegion checks that pointer for null.
    seTopSR = regionEdit("seTopSR", "Top", 1);
    seLeftSR = regionEdit("seLeftSR", "Left", 1);
    seBottomSR = regionEdit("seBottomSR", "Bottom", 10);
    seRightSR = regionEdit("seRightSR", "Right", 10);
    top->addWidget(box);

    // Set 1 is chosen at the start, but the edits show 1, 1, 10, 10 until a set is clicked and its
    // stored values are loaded.
    RGScanSet = new RadioGroup("Scan set", {"Set 1", "Set 2"}, 0, this);
    RGScanSet->setObjectName("RGScanSet");
    connect(RGScanSet, &RadioGroup::clicked, this, [this] { RGScanSetClick(); });
    top->addWidget(RGScanSet);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    top->addLayout(buttons);
    // OK and Cancel both only hide the window; each value takes effect as soon as it is edited.
    connect(OKBtn, &QPushButton::clicked, this, &QWidget::hide);
    connect(CancelBtn, &QPushButton::clicked, this, &QWidget::hide);
}

void TScanImage::RGScanSetClick()
{
    const int i = RGScanSet->itemIndex();
    // Only sets 0 and 1 exist; any other index, or none, loads nothing.
    if (i < 0 || i > 1)
        return;
    // Loading one edit must not store the others' old values into the set.
    loading_ = true;
    seTopSR->setValue(ScanRectTop[i]);
    seLeftSR->setValue(ScanRectLeft[i]);
    seBottomSR->setValue(ScanRectBottom[i]);
    seRightSR->setValue(ScanRectRight[i]);
    loading_ = false;
}

void TScanImage::storeRegion()
{
    const int i = RGScanSet ? RGScanSet->itemIndex() : -1;
    // Skipped while a set is being loaded, or when no valid set is chosen.
    if (loading_ || i < 0 || i > 1)
        return;
    ScanRectTop[i] = seTopSR->value();
    ScanRectLeft[i] = seLeftSR->value();
    ScanRectBottom[i] = seBottomSR->value();
    ScanRectRight[i] = seRightSR->value();
}

void TScanImage::TwainSelectSource(QWidget* window)
{
    // A request made while the scanner is busy is ignored; an error is shown only when the scanner
    // gives its text.
    if (scanner_.busy())
        return;
    if (!scanner_.SelectSource(window) && !scanner_.lastError().isEmpty())
        Dialogs::current().information(scanner_.lastError());
}

bool TScanImage::TwainAcquire(QWidget*)
{
    bool acquired = false;
    if (ScanedImage && !scanner_.busy()) {
        scanner_.Open();
        scanner_.Setting(0);
        // The resolution before the region: a device that measures its
        // region in pixels needs it.
        scanner_.SetResolution(seResol->value());
        scanner_.SetBrightness(SEBrightness->value());
        scanner_.SetRegion(seLeftSR->value(), seTopSR->value(), seRightSR->value(), seBottomSR->value());
        // With the box checked, -1 is passed, otherwise 0. A false result is noted in the log only
        // once for the life of the window.
        if (!scanner_.ShowUI(cbDisTw->isChecked() ? -1 : 0) && !dialogNoted_) {
            dialogNoted_ = true;
            RecoLog.add("The scanner shows no dialog of its own here: the settings of \"Scanner options\" are used.");
        }
        // The resolution is set again after the dialog step, so the value from this window is the
        // one used for the scan.
        scanner_.SetResolution(seResol->value());
        if (scanner_.IsReady()) {
            QImage page;
            // The scan can be stopped from the Form4 stop window. The page counts as acquired only
            // when Acquire returns more than 0 and ScanedImage is still set.
            if (scanner_.Acquire(page, [] { return Form4 && Form4->stopRequested(); }) > 0 && ScanedImage) {
                ScanedImage->setPicture(page);
                acquired = true;
            }
        }
    }
    // Closed on every path, including when nothing was opened.
    scanner_.Close();
    return acquired;
}

bool TScanImage::Button1Click()
{
    if (!Form1 || scanner_.busy())
        return false;
    // TwainAcquire writes into ScanedImage, so it is pointed at the main form's image first.
    ScanedImage = Form1->Image1;
    // A scan started on its own shows the stop window for its length; the
    // photocopier keeps it for the whole run.
    const bool ownWatch = Form4 && !Form4->isVisible();
    if (ownWatch)
        Form4->startWatching(Form1);
    // The page before the scan is kept so that it can be restored when the new one is rejected.
    const QImage before = Form1->Image1->picture();
    const bool acquired = TwainAcquire(this);
    if (ownWatch)
        Form4->stopWatching();
    if (!acquired) {
        // The page from before stays, and so do its copy and its polarity.
        if (!scanner_.wasCancelled())
            Dialogs::current().information(scanner_.lastError().isEmpty() ? QStringLiteral("No page was scanned.")
                                                                          : scanner_.lastError());
        return false;
    }
    const QImage scanned = Form1->Image1->picture();
    // A page whose size pageSizeProblem rejects is replaced by the earlier page before the problem
    // is shown.
    if (const std::string problem = pageSizeProblem(scanned.width(), scanned.height()); !problem.empty()) {
        Form1->Image1->setPicture(before);
        Dialogs::current().information(QString::fromStdString(problem));
        return false;
    }
    // The copy keeps the page as it was scanned, before it became 1 bit.
    Form1->keepPageCopy(scanned);
    Form1->SetupImage();
    // CheckColor runs only after the first scan; FirstScan is cleared so that it does not run
    // again.
    if (Reco.FirstScan == 1) {
        Reco.FirstScan = 0;
        Form1->CheckColor();
    }
    return true;
}

} // namespace quon
