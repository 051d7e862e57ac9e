/*
 * Builds the About dialog and fills its version list. The constructor lays out the widgets, makes
 * a version source that the dialog keeps for its lifetime, and then fills the list once.
 * fillVersionInfo first clears the list, the kept reader and the last message. It then builds a
 * TVerInfoRes from the program's path; on success it adds the rows, keeps the reader and widens
 * the columns through fitColumns. The contact label's link and openContactLink both take their
 * address from contactAddress.
 */
#include "app/ui/AboutBoxWindow.h"

#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QSysInfo>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace quon {

// App::createWindows sets this through make, and App::destroyWindows sets it back to null.
TAboutBox* AboutBox = nullptr;

QString TAboutBox::contactAddress() { return QStringLiteral("quon-ocr@example.org"); }

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName("AboutBox");
    setWindowTitle(QString::fromUtf8("About"));
    setModal(true);

    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    ProductName = new QLabel(QStringLiteral("Quon OCR %1").arg(QStringLiteral(QUON_VERSION)), this);
    ProductName->setObjectName("ProductName");
    // The same %1 fills both the link target and the visible text, so the label shows exactly the
    // address it links to.
    Contact = new QLabel(QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(contactAddress()), this);
    Contact->setObjectName("Contact");
    Contact->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The link text that the label passes on is ignored, so openContactLink builds its own URL
    // from contactAddress.
    connect(Contact, &QLabel::linkActivated, this, [this] { openContactLink(); });

    lvVersionInfo = new QTreeWidget(this);
    lvVersionInfo->setObjectName("lvVersionInfo");
    lvVersionInfo->setColumnCount(2);
    lvVersionInfo->setHeaderLabels({"Name", "Value"});
    lvVersionInfo->setRootIsDecorated(false);
    lvVersionInfo->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvVersionInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvVersionInfo->setStyleSheet("QTreeView::item { border: 1px solid #d0d0d0; }"); // grid lines
    lvVersionInfo->setColumnWidth(0, 100);
    lvVersionInfo->setColumnWidth(1, 150);

    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(ProgramIcon);
    auto* texts = new QVBoxLayout;
    texts->addWidget(ProductName);
    texts->addWidget(Contact);
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lvVersionInfo, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(300, 320);

    // This runs after every widget and the layout exist, because fillVersionInfo writes into
    // lvVersionInfo and fitColumns reads layout().
    source_ = buildVersionSource();
    fillVersionInfo(QCoreApplication::applicationFilePath().toStdString(), *source_);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::fillVersionInfo(const std::string& fileName, VersionSource& source)
{
    // Clearing everything before the reader is built means a failed call leaves an empty list, a
    // null info_ and only the new message.
    lvVersionInfo->clear();
    info_.reset();
    versionError_.clear();
    std::unique_ptr<TVerInfoRes> info;
    try {
        info = std::make_unique<TVerInfoRes>(fileName, source);
    } catch (const std::exception& e) {
        // Only std::exception and its subclasses are caught; the message is kept for
        // versionError() and also shown in a box.
        versionError_ = QString::fromStdString(e.what());
        Dialogs::current().information(versionError_);
        return;
    }
    auto row = [this](const QString& name, const QString& value) {
        new QTreeWidgetItem(lvVersionInfo, QStringList{name, value});
    };
    // Indices 0 to 9 pick names from VerInfoKeys, and an empty value drops its row instead of
    // showing a blank one.
    for (int i = 0; i < 10; ++i)
        if (const std::string v = info->GetVerInfoStr(i); !v.empty())
            row(VerInfoKeys[i], QString::fromStdString(v));
    if (const std::string author = info->GetVerInfoStr(std::string("Author")); !author.empty())
        row("Author", QString::fromStdString(author));
    // Build and Operating System are always added, even when the value is empty.
    row("Build", QString::fromStdString(info->ProductVersion()));
    // A program file of this platform names no system it was made for (the
    // record says 0, "Unknown"): the row says the system it runs on.
    row("Operating System", info->Fixed().FileOS == 0 ? runningSystem() : QString::fromStdString(info->OSText()));
    // info_ is set only after every row is written, so it is non-null only after a fill that
    // succeeded.
    info_ = std::move(info);
    fitColumns();
}

QString TAboutBox::runningSystem()
{
    // Only the first letter of the kernel type is raised: "linux" becomes "Linux".
    QString kernel = QSysInfo::kernelType();
    if (!kernel.isEmpty())
        kernel[0] = kernel[0].toUpper();
    return QStringLiteral("%1, %2 %3, %4")
        .arg(QSysInfo::prettyProductName(), kernel, QSysInfo::kernelVersion(), QSysInfo::currentCpuArchitecture());
}

void TAboutBox::fitColumns()
{
    // Names and values show whole: the columns as wide as their texts (at
    // least the usual 100 and 150), the box as wide as the columns, as far
    // as the screen allows.
    int total = 0;
    const int least[] = {100, 150};
    for (int c = 0; c < 2; ++c) {
        lvVersionInfo->resizeColumnToContents(c);
        lvVersionInfo->setColumnWidth(c, std::max(least[c], lvVersionInfo->columnWidth(c)));
        total += lvVersionInfo->columnWidth(c);
    }
    const QMargins m = layout()->contentsMargins();
    // Room the columns cannot use: the layout's left and right margins, the list's frame on both
    // sides, and a vertical scroll bar's width.
    const int chrome =
        m.left() + m.right() + 2 * lvVersionInfo->frameWidth() + lvVersionInfo->verticalScrollBar()->sizeHint().width();
    const QScreen* screen = this->screen();
    // With no screen, room equals total + chrome, so wanted drops the 4-pixel slack and nothing
    // limits the width. Example: columns of 120 and 260 give total 380; with chrome 36, wanted is
    // 420 on any screen wider than 460.
    const int room = screen ? screen->availableGeometry().width() - 40 : total + chrome;
    const int wanted = std::min(total + chrome + 4, room);
    // The box only ever grows here and never shrinks below its current width.
    if (width() < wanted)
        resize(wanted, height());
}

void TAboutBox::openContactLink()
{
    if (!QDesktopServices::openUrl(QUrl("mailto:" + contactAddress())))
        Dialogs::current().information(
            QStringLiteral("No mail program could be started. The address is %1.").arg(contactAddress()));
}

} // namespace quon
