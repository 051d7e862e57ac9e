/*
 * Builds the six-page options dialog, keeps its settings in the registry store and derives from
 * the controls the diagram window, board size and game-input values in the global Reco. The
 * constructor builds the pages, connects the handlers, lets FormCreate load or seed the store and
 * only then watches every control, so each later change queues one save through settingsChanged.
 * The diagram handlers call one another: a board-size or part change goes through followBoardSize
 * to the half, corner or arbitrary code, and each path ends in ShowBounds, which refreshes the
 * window size and Memo1. The game-record writer reads the autosave folder, the log switch and the
 * first-move colour through a callback that the constructor sets and the destructor clears.
 * execOnPage shows the dialog modally on a chosen page; the program-end hook saves everything once
 * more.
 */
#include "model/ui/OptionsWindow.h"

#include "model/ui/GameRecordLinks.h"

#include "platform/ProgramEnd.h"
#include "model/Recotypes.h"
#include "model/ui/ExistGmWindow.h"
#include "model/ui/RadioGroup.h"
#include "model/ui/ScannerSettings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Registry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace quon {

// The one dialog instance; the program-end hook does nothing while it is null.
TOptions* Options = nullptr;

namespace {

// Item texts of the groups whose handlers decide by text.
const QString PartFull = QStringLiteral("Full board");
const QString PartHalf = QStringLiteral("Half board");
const QString PartCorner = QStringLiteral("Corner");
const QString PartArbitrary = QStringLiteral("Arbitrary part");
const QString PartAuto = QStringLiteral("Auto");

// Rounds to the nearest whole number, halves away from zero, so 2.5 gives 3; with no decimals
// shown the value is normally whole already.
int rounded(const QDoubleSpinBox* s) { return static_cast<int>(std::lround(s->value())); }

// A spin edit whose minimum and maximum are both 0 has no limits.
QSpinBox* intSpin(QWidget* parent, const char* name, int lo, int hi, int value)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    // Both limits 0 means unbounded, as for se1stMove and seMoveCor, which take any int.
    if (lo == 0 && hi == 0)
        s->setRange(INT_MIN, INT_MAX);
    else
        s->setRange(lo, hi);
    // The value is set after the range, because under the box's default 0..99 range a start value
    // such as 200 would be cut to 99.
    s->setValue(value);
    return s;
}

// The floating spin edits hold whole numbers too; their value is a float
// that readers round.
QDoubleSpinBox* floatSpin(QWidget* parent, const char* name, int lo, int hi, int value)
{
    auto* s = new QDoubleSpinBox(parent);
    s->setObjectName(name);
    // With no decimals the box rounds every value it takes to a whole number.
    s->setDecimals(0);
    if (lo == 0 && hi == 0)
        s->setRange(INT_MIN, INT_MAX);
    else
        s->setRange(lo, hi);
    // Set after the range for the same reason as in intSpin: a start value outside the default
    // range would be cut.
    s->setValue(value);
    return s;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& caption, bool checked)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setChecked(checked);
    return c;
}

RadioGroup* radio(QWidget* parent, const char* name, const QString& caption, const QStringList& items, int index,
                  int columns = 1)
{
    auto* g = new RadioGroup(caption, items, index, parent, columns);
    g->setObjectName(name);
    return g;
}

QComboBox* combo(QWidget* parent, const char* name, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    // On an empty list there is no item to make current.
    c->setCurrentIndex(0);
    return c;
}

QLineEdit* lineEdit(QWidget* parent, const char* name, const QString& text)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    return e;
}

QLabel* label(QWidget* parent, const QString& text, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(text, parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// Reading never trusts the store: a missing value, or one of another type,
// leaves the control at its default, and every value is brought into the
// control's range or item count.
void readRadio(const Registry& reg, const char* name, RadioGroup* g)
{
    // A stored index is brought into the group's items, so 7 for a five-item group becomes 4.
    if (const auto v = reg.tryReadInteger(name))
        g->setItemIndex(std::clamp<int>(*v, 0, g->count() - 1));
}

void readSpin(const Registry& reg, const char* name, QDoubleSpinBox* s)
{
    // A stored 30 for RxSEVLines, whose range is 1..19, becomes 19.
    if (const auto v = reg.tryReadInteger(name))
        s->setValue(std::clamp<double>(*v, s->minimum(), s->maximum()));
}

void readSpin(const Registry& reg, const char* name, QSpinBox* s)
{
    if (const auto v = reg.tryReadInteger(name))
        s->setValue(std::clamp<int>(*v, s->minimum(), s->maximum()));
}

void readCheck(const Registry& reg, const char* name, QCheckBox* c)
{
    // Only a stored bool changes the box.
    if (const auto v = reg.tryReadBool(name))
        c->setChecked(*v);
}

void readText(const Registry& reg, const char* name, QLineEdit* e)
{
    if (const auto v = reg.tryReadString(name))
        e->setText(*v);
}

// A float that is missing, NaN or infinite leaves the scan region as it stands.
void readRegion(const Registry& reg, const char* name, double& value, const QDoubleSpinBox* edit)
{
    const auto v = reg.tryReadFloat(name);
    if (!v || !std::isfinite(*v))
        return;
    // With no edit to take a range from, 0..19 is used, so a stored 25 becomes 19.
    const double lo = edit ? edit->minimum() : 0;
    const double hi = edit ? edit->maximum() : 19;
    value = std::clamp(*v, lo, hi);
}

} // namespace

// The autosave folder used until the store says otherwise: "Go Games" under the home directory.
QString defaultAutoSaveFolder() { return QDir(QDir::homePath()).filePath("Go Games"); }

// ---- DirectoryEdit ----------------------------------------------------------

DirectoryEdit::DirectoryEdit(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    // No margins, so the edit and its button line up with the plain fields of the same grid.
    row->setContentsMargins(0, 0, 0, 0);
    edit_ = new QLineEdit(this);
    browse_ = new QPushButton("...", this);
    browse_->setObjectName("browse");
    browse_->setFixedWidth(28);
    row->addWidget(edit_);
    row->addWidget(browse_);
    // The chooser starts from the current text; an empty answer (a cancelled choice) keeps the
    // text, but clicked is emitted either way, so the dialog re-applies the enabled state even on
    // cancel.
    connect(browse_, &QPushButton::clicked, this, [this] {
        const QString folder = Dialogs::current().chooseDirectory("to directory", text());
        if (!folder.isEmpty())
            setText(QDir::toNativeSeparators(folder));
        emit clicked();
    });
}

QString DirectoryEdit::text() const { return edit_->text(); }
// Widens the field to the text plus 16 px, never past 420 px and never narrower than it already
// is: a path 500 px wide gets 420.
void DirectoryEdit::setText(const QString& text)
{
    edit_->setText(text);
    // A folder is read from its start; the field is wide enough for an
    // ordinary path, and a longer one still shows where it begins.
    const int wanted = edit_->fontMetrics().horizontalAdvance(text) + 16;
    if (edit_->minimumWidth() < wanted)
        edit_->setMinimumWidth(std::min(wanted, 420));
    // Put after setText so that the start of a long path is what shows.
    edit_->setCursorPosition(0);
}

// ---- Building the dialog ----------------------------------------------------

TOptions::TOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName("Options");
    setWindowTitle("Options");
    auto* top = new QVBoxLayout(this);
    // The dialog takes the size its layouts ask for and cannot be resized by the user.
    top->setSizeConstraint(QLayout::SetFixedSize);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    top->addWidget(PageControl1);

    // The build order is the tab order: Game input, Recognize, Diagram, Linear Input, E-mail,
    // Photocopier.
    buildGameInputPage();
    buildRecognizePage();
    buildDiagramPage();
    buildLinearInputPage();
    buildEmailPage();
    buildPhotocopierPage();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    HelpBtn = new QPushButton("&Help", this);
    HelpBtn->setObjectName("HelpBtn");
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    top->addLayout(buttons);

    // Handlers are connected before FormCreate so that the loaded values drive the derived Reco
    // state; watchStoredSettings comes after it, so loading itself queues no save.
    connectHandlers();
    FormCreate();
    watchStoredSettings();
    // At program end the settings are saved and the acquired image removed, only while the
    // instance still exists.
    atProgramEnd([] {
        if (Options)
            Options->FormDestroy();
    });
    // The game-record writer reads its folder and the log switch from here.
    setGameRecordSettingsSource([this] {
        // The first-move colour is the index plus one, 1 Black and 2 White; with no selection (-1)
        // it is 1.
        return GameRecordSettings{DEAutoSave->text(), cbIRLog1->isChecked(), std::max(rg1stMove->itemIndex(), 0) + 1};
    });
}

// The writer must stop calling into the dialog before it is destroyed.
TOptions::~TOptions() { setGameRecordSettingsSource(nullptr); }

void TOptions::buildGameInputPage()
{
    TabGameInput = new QWidget;
    TabGameInput->setObjectName("TabGameInput");
    PageControl1->addTab(TabGameInput, "Game input");
    QWidget* p = TabGameInput;
    auto* grid = new QGridLayout(p);

    auto* movesBox = new QGroupBox("Number of moves", p);
    auto* movesRow = new QHBoxLayout(movesBox);
    rgNumMoves = radio(movesBox, "rgNumMoves", "Input", {"Auto", "Manually"}, 0);
    // Disabled until rgNumMoves is set to "Manually"; rgNumMovesClick turns it on.
    seNumMoves = floatSpin(movesBox, "seNumMoves", 0, 500, 200);
    seNumMoves->setEnabled(false);
    movesRow->addWidget(rgNumMoves);
    movesRow->addWidget(seNumMoves);
    grid->addWidget(movesBox, 0, 0);

    rg1stMove = radio(p, "rg1stMove", "First move", {"Black", "White"}, 0);
    grid->addWidget(rg1stMove, 0, 1);

    auto* handiBox = new QGroupBox("Handicap", p);
    auto* handiRow = new QHBoxLayout(handiBox);
    rgHandiAuto = radio(handiBox, "rgHandiAuto", "Put", {"Auto", "Manually"}, 0);
    seHandicap = floatSpin(handiBox, "seHandicap", -1, 24, 0);
    handiRow->addWidget(rgHandiAuto);
    handiRow->addWidget(seHandicap);
    grid->addWidget(handiBox, 0, 2);

    // Each row is label, field and an optional note; r advances on the last widget of its row.
    auto* form = new QGridLayout;
    int r = 0;
    SENdias = floatSpin(p, "SENdias", 0, 10, 1);
    form->addWidget(label(p, "Number of diagrams for the game", SENdias), r, 0);
    form->addWidget(SENdias, r, 1);
    form->addWidget(label(p, "0 - many, unknown"), r++, 2);
    CBTypN = combo(p, "CBTypN", {"Each dia - from 1st move", "Continuous", "Continuous - 100"});
    form->addWidget(label(p, "Game numbering", CBTypN), r, 0);
    form->addWidget(CBTypN, r++, 1, 1, 2);
    seNDia = intSpin(p, "seNDia", 0, 19, 0);
    form->addWidget(label(p, "# of Current Dia ", seNDia), r, 0);
    form->addWidget(seNDia, r++, 1);
    // Unbounded (both limits 0), starting at move 1.
    se1stMove = intSpin(p, "se1stMove", 0, 0, 1);
    form->addWidget(label(p, "Absolute # of 1st move", se1stMove), r, 0);
    form->addWidget(se1stMove, r++, 1);
    seDiaNumMoves = floatSpin(p, "seDiaNumMoves", 0, 500, 100);
    form->addWidget(label(p, "Number of moves for the dia", seDiaNumMoves), r, 0);
    form->addWidget(seDiaNumMoves, r, 1);
    form->addWidget(label(p, "0 - auto"), r++, 2);
    seMoveCor = intSpin(p, "seMoveCor", 0, 0, 1);
    form->addWidget(label(p, "1st move in Dia corresponds", seMoveCor), r, 0);
    form->addWidget(seMoveCor, r, 1);
    form->addWidget(label(p, "move at the game"), r++, 2);
    grid->addLayout(form, 1, 0, 1, 3);

    CheckBox2 = check(p, "CheckBox2", "Add stones in the beginning (old games)", false);
    grid->addWidget(CheckBox2, 2, 0, 1, 3);
    // The spare height goes below the rows, keeping them at the top.
    grid->setRowStretch(3, 1);
}

void TOptions::buildRecognizePage()
{
    TabRecognize = new QWidget;
    TabRecognize->setObjectName("TabRecognize");
    PageControl1->addTab(TabRecognize, "Recognize");
    QWidget* p = TabRecognize;
    auto* col = new QVBoxLayout(p);

    CBAskNumMoves = check(p, "CBAskNumMoves", "Ask for the # of moves for the game before recognition", false);
    cbIRLog1 = check(p, "cbIRLog1", "Insert Recogniton Log in Comments", true);
    CBFillArI = check(p, "CBFillArI", "FillArI", false);
    col->addWidget(CBAskNumMoves);
    col->addWidget(cbIRLog1);
    col->addWidget(CBFillArI);

    auto* sizes = new QGridLayout;
    // Stone sizes in 0..10000; FormCreate replaces the zeros with Reco.StoneSizes.
    SEstszBx = intSpin(p, "SEstszBx", 0, 10000, 0);
    SEstszBy = intSpin(p, "SEstszBy", 0, 10000, 0);
    SEstszWx = intSpin(p, "SEstszWx", 0, 10000, 0);
    SEstszWy = intSpin(p, "SEstszWy", 0, 10000, 0);
    sizes->addWidget(label(p, "StSz Black: x", SEstszBx), 0, 0);
    sizes->addWidget(SEstszBx, 0, 1);
    // Each label sits against its own field, the space going to the end.
    sizes->addWidget(label(p, "y", SEstszBy), 0, 2, Qt::AlignRight);
    sizes->addWidget(SEstszBy, 0, 3);
    sizes->addWidget(label(p, "StSz White: x", SEstszWx), 1, 0);
    sizes->addWidget(SEstszWx, 1, 1);
    sizes->addWidget(label(p, "y", SEstszWy), 1, 2, Qt::AlignRight);
    sizes->addWidget(SEstszWy, 1, 3);
    CBUsaStSz = check(p, "CBUsaStSz", "Use these StSz values", true);
    // The switch spans both size rows; column 5 takes the spare width.
    sizes->addWidget(CBUsaStSz, 0, 4, 2, 1);
    sizes->setColumnStretch(5, 1);
    col->addLayout(sizes);

    auto* looks = new QFormLayout;
    CBDiaBright = combo(p, "CBDiaBright", {"Normal", "Thick lines like in Weiqi Yearbook", "Very thin lines", "Auto"});
    looks->addRow(label(p, "Dia brightness", CBDiaBright), CBDiaBright);
    cbTypSource = combo(p, "cbTypSource", {"Japanese Yearbook (small stones)", "Korean Yearbook (big stones)", "Auto"});
    looks->addRow(label(p, "Stones like in", cbTypSource), cbTypSource);
    col->addLayout(looks);

    CBThinDig = check(p, "CBThinDig", "Thin digits (like in Korean 2000 Baduk Magazine)", false);
    cbUseStSz = check(p, "cbUseStSz", "Use Stone Size from Previous Recog Game", true);
    cbUseStSzCurGm = check(p, "cbUseStSzCurGm", "Use Stone Size from Previous Recog Dia for current game", true);
    // Both Skarn boxes are hidden again in FormCreate but still read by snapshot.
    CBAutoSendRecoDiatoSkarn = check(p, "CBAutoSendRecoDiatoSkarn", "Auto Send Reco Image to Skarn", false);
    CBSkarnPrefer = check(p, "CBSkarnPrefer", "Use Skarn preferences", false);
    for (QCheckBox* c : {CBThinDig, cbUseStSz, cbUseStSzCurGm, CBAutoSendRecoDiatoSkarn, CBSkarnPrefer})
        col->addWidget(c);
    col->addStretch();
}

void TOptions::buildDiagramPage()
{
    TabDiagram = new QWidget;
    TabDiagram->setObjectName("TabDiagram");
    PageControl1->addTab(TabDiagram, "Diagram");
    QWidget* p = TabDiagram;
    auto* grid = new QGridLayout(p);

    // The handlers compare the chosen item with the Part texts, so an item can be renamed only
    // together with its constant.
    RGDiaSize = radio(p, "RGDiaSize", "Board Part", {PartFull, PartHalf, PartCorner, PartArbitrary, PartAuto}, 0);
    grid->addWidget(RGDiaSize, 0, 0);

    auto* sizeCol = new QVBoxLayout;
    RGBoardSize =
        radio(p, "RGBoardSize", "Board Size", {"19 x 19", "13 x 13", "11 x 11", "9 x 9", "Arbitrary size"}, 0);
    // Used only for "Arbitrary size", in 5..19; RGBoardSizeClick enables it then.
    RxSEBoardSize = floatSpin(p, "RxSEBoardSize", 5, 19, 15);
    RxSEBoardSize->setEnabled(false);
    sizeCol->addWidget(RGBoardSize);
    sizeCol->addWidget(RxSEBoardSize);
    grid->addLayout(sizeCol, 1, 0);

    RGHalfBoard = radio(p, "RGHalfBoard", "Half board", {"Left", "Top", "Right", "Bottom"}, 0);
    RGHalfBoard->setEnabled(false);
    grid->addWidget(RGHalfBoard, 0, 1);
    // Starts at index 2, "Right Bottom"; both groups stay disabled until their part is chosen.
    RGCorner = radio(p, "RGCorner", "Corner", {"Left Top", "Right Top", "Right Bottom", "Left Bottom"}, 2);
    RGCorner->setEnabled(false);
    grid->addWidget(RGCorner, 1, 1);

    auto* lines = new QGridLayout;
    // Columns and rows of a half or corner part, 12 and 8 at start, capped later at the board
    // size.
    RxSEVLines = floatSpin(p, "RxSEVLines", 1, 19, 12);
    RxSEHLines = floatSpin(p, "RxSEHLines", 1, 19, 8);
    RxSEVLines->setEnabled(false);
    RxSEHLines->setEnabled(false);
    lines->addWidget(label(p, "Number of"), 0, 0, 1, 2);
    lines->addWidget(label(p, "Vertical lines", RxSEVLines), 1, 0);
    lines->addWidget(RxSEVLines, 1, 1);
    lines->addWidget(label(p, "Horizontal lines", RxSEHLines), 2, 0);
    lines->addWidget(RxSEHLines, 2, 1);
    lines->addWidget(label(p, "in Dia"), 3, 0, 1, 2);
    grid->addLayout(lines, 2, 1);

    auto* boundsBox = new QGroupBox("Arbitrary Board part", p);
    auto* bounds = new QGridLayout(boundsBox);
    // The arbitrary part starts as the whole 19-line board, 1 to 19 on each axis.
    RxSETop = floatSpin(boundsBox, "RxSETop", 1, 19, 1);
    RxSELeft = floatSpin(boundsBox, "RxSELeft", 1, 19, 1);
    RxSERight = floatSpin(boundsBox, "RxSERight", 1, 19, 19);
    RxSEBottom = floatSpin(boundsBox, "RxSEBottom", 1, 19, 19);
    bounds->addWidget(label(boundsBox, "Top", RxSETop), 0, 1);
    bounds->addWidget(RxSETop, 1, 1);
    bounds->addWidget(label(boundsBox, "Left", RxSELeft), 2, 0);
    bounds->addWidget(RxSELeft, 3, 0);
    bounds->addWidget(label(boundsBox, "Right", RxSERight), 2, 2);
    bounds->addWidget(RxSERight, 3, 2);
    bounds->addWidget(label(boundsBox, "Bottom", RxSEBottom), 4, 1);
    bounds->addWidget(RxSEBottom, 5, 1);
    for (QDoubleSpinBox* e : {RxSETop, RxSELeft, RxSERight, RxSEBottom})
        e->setEnabled(false);
    grid->addWidget(boundsBox, 0, 2);

    RGDiaType = radio(p, "RGDiaType", "Diagram type",
                      {"Game Record", "Position (only static stones)", "Diagram (stones and moves)", "Auto"}, 0);
    grid->addWidget(RGDiaType, 1, 2);

    auto* ndCol = new QHBoxLayout;
    RGND = radio(p, "RGND", "Dias per image", {"1 Diagram", "Several", "Auto"}, 0);
    RGND->setEnabled(false);
    RxSEND1 = floatSpin(p, "RxSEND1", 0, 24, 5);
    RxSEND1->setEnabled(false);
    ndCol->addWidget(RGND);
    ndCol->addWidget(RxSEND1);
    grid->addLayout(ndCol, 2, 2);

    // ShowBounds writes the board size and window here; the user cannot edit it.
    Memo1 = new QPlainTextEdit(p);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFixedSize(150, 100);
    grid->addWidget(Memo1, 2, 0);

    // Kept for the settings that read it, but not shown on the page.
    CheckBox1 = check(p, "CheckBox1", "Thick 1st line", true);
    CheckBox1->setVisible(false);
}

void TOptions::buildLinearInputPage()
{
    TabLinearInput = new QWidget;
    TabLinearInput->setObjectName("TabLinearInput");
    PageControl1->addTab(TabLinearInput, "Linear Input");
    QWidget* p = TabLinearInput;
    auto* grid = new QGridLayout(p);
    // The group spans the six rows of the checkboxes and button beside it.
    rgOpenGame = radio(p, "rgOpenGame", "Open game", {"New game", "Use current game", "Open game"}, 0);
    grid->addWidget(rgOpenGame, 0, 0, 6, 1);
    cbJumpOverStones = check(p, "cbJumpOverStones", "Jumps Over Stones", true);
    cbShowNumbers = check(p, "cbShowNumbers", "Show numbers", true);
    cbAutoreplace = check(p, "cbAutoreplace", "Auto replace moves", false);
    cbSmartEnter = check(p, "cbSmartEnter", "Smart enter", true);
    cbBeep = check(p, "cbBeep", "Beep on place stone", true);
    int r = 0;
    for (QCheckBox* c : {cbJumpOverStones, cbShowNumbers, cbAutoreplace, cbSmartEnter, cbBeep})
        grid->addWidget(c, r++, 1);
    Button1 = new QPushButton("Set Defaults", p);
    Button1->setObjectName("Button1");
    grid->addWidget(Button1, r, 1);
    grid->setRowStretch(r + 1, 1);
}

void TOptions::buildEmailPage()
{
    TabEmail = new QWidget;
    TabEmail->setObjectName("TabEmail");
    PageControl1->addTab(TabEmail, "E-mail");
    QWidget* p = TabEmail;
    auto* grid = new QGridLayout(p);
    // Reserved example domains: the program ships with no real address.
    EQuone_mail = lineEdit(p, "EQuone_mail", "games@example.org");
    EQuone_mail->setEnabled(false);
    Ee_mail = lineEdit(p, "Ee_mail", "user@example.com");
    ESMTPserver = lineEdit(p, "ESMTPserver", "smtp.example.com");
    EUserID = lineEdit(p, "EUserID", "User");
    int r = 0;
    grid->addWidget(label(p, "Quon e-mail address:", EQuone_mail), r, 0);
    grid->addWidget(EQuone_mail, r++, 1);
    grid->addWidget(label(p, "User e-mail address:", Ee_mail), r, 0);
    grid->addWidget(Ee_mail, r++, 1);
    grid->addWidget(label(p, "SMTP server:", ESMTPserver), r, 0);
    grid->addWidget(ESMTPserver, r++, 1);
    grid->addWidget(label(p, "User ID", EUserID), r, 0);
    grid->addWidget(EUserID, r++, 1);
    // Up to 5..30 files per mail; leaving it also runs SEMoveNumbersExit.
    SENumMailGms = intSpin(p, "SENumMailGms", 5, 30, 10);
    auto* numLabel = new QVBoxLayout;
    numLabel->addWidget(label(p, "Maximum Num of QCR files", SENumMailGms));
    numLabel->addWidget(label(p, "to attaching for 1 mail"));
    grid->addLayout(numLabel, r, 0);
    grid->addWidget(SENumMailGms, r++, 1, Qt::AlignLeft);
    CheckBox3 = check(p, "CheckBox3", "Send game to Quon automatically", false);
    CheckBox3->setEnabled(false);
    grid->addWidget(CheckBox3, r++, 0, 1, 2);
    grid->setRowStretch(r, 1);
}

void TOptions::buildPhotocopierPage()
{
    TabPhotocopier = new QWidget;
    TabPhotocopier->setObjectName("TabPhotocopier");
    PageControl1->addTab(TabPhotocopier, "Photocopier");
    QWidget* p = TabPhotocopier;
    auto* grid = new QGridLayout(p);
    int r = 0;
    CBPhCopyPrint = check(p, "CBPhCopyPrint", "Photocopy to Printer", false);
    CBPhCopyFile = check(p, "CBPhCopyFile", "Photocopy to File", true);
    CBPhCopy = check(p, "CBPhCopy", "Finish Photocopy without cropping", false);
    for (QCheckBox* c : {CBPhCopyPrint, CBPhCopyFile, CBPhCopy})
        grid->addWidget(c, r++, 0, 1, 2);

    CBAutoSave = check(p, "CBAutoSave", "Auto Save Image", false);
    grid->addWidget(CBAutoSave, r++, 0, 1, 2);
    DEAutoSave = new DirectoryEdit(p);
    DEAutoSave->setObjectName("DEAutoSave");
    DEAutoSave->setText(QDir::toNativeSeparators(defaultAutoSaveFolder()));
    // The label points at the inner line edit, the part of DirectoryEdit that takes focus.
    grid->addWidget(label(p, "to directory", DEAutoSave->edit()), r, 0);
    grid->addWidget(DEAutoSave, r++, 1);
    CBAutoConfirm = check(p, "CBAutoConfirm", "Confirm File name", false);
    grid->addWidget(CBAutoConfirm, r++, 0, 1, 2);
    EFileMaskAutoSave = lineEdit(p, "EFileMaskAutoSave", "KYB70-");
    grid->addWidget(label(p, "File mask for AutoSave", EFileMaskAutoSave), r, 0);
    grid->addWidget(EFileMaskAutoSave, r++, 1);
    // Both counters are unbounded (limits 0 and 0).
    RXsEAutoIncrementAutoSave = floatSpin(p, "RXsEAutoIncrementAutoSave", 0, 0, 1);
    grid->addWidget(label(p, "Autoincrement", RXsEAutoIncrementAutoSave), r, 0);
    grid->addWidget(RXsEAutoIncrementAutoSave, r++, 1, Qt::AlignLeft);
    RxLastPage = floatSpin(p, "RxLastPage", 0, 0, 0);
    grid->addWidget(label(p, "Last Number", RxLastPage), r, 0);
    grid->addWidget(RxLastPage, r++, 1, Qt::AlignLeft);

    RGAutoRotate = radio(p, "RGAutoRotate", "Auto Rotate Image after scan", {"Left", "Right", "Not Rotate"}, 0);
    // The right column uses fixed rows 0..7, apart from the left column's running r.
    grid->addWidget(RGAutoRotate, 0, 2, 4, 1);
    auto* delay = new QHBoxLayout;
    RxSPrintDelay = floatSpin(p, "RxSPrintDelay", 0, 200, 0);
    delay->addWidget(label(p, "Delay before\nscan next page", RxSPrintDelay));
    delay->addWidget(RxSPrintDelay);
    delay->addWidget(label(p, "seconds"));
    grid->addLayout(delay, 4, 2);
    CBAutocopy = check(p, "CBAutocopy", "CBAutocopy", false);
    CBTypImage = check(p, "CBTypImage", "Monochrome image", true);
    CBLinkWindows = check(p, "CBLinkWindows", "Link Board and Comment windows", false);
    grid->addWidget(CBAutocopy, 5, 2);
    grid->addWidget(CBTypImage, 6, 2);
    grid->addWidget(CBLinkWindows, 7, 2);
    // r is 9 here, below the last row of either column, so the spare height goes under both.
    grid->setRowStretch(r, 1);
}

void TOptions::connectHandlers()
{
    connect(RGBoardSize, &RadioGroup::clicked, this, &TOptions::RGBoardSizeClick);
    connect(RGDiaSize, &RadioGroup::clicked, this, &TOptions::RGDiaSizeClick);
    connect(RGHalfBoard, &RadioGroup::clicked, this, &TOptions::RGHalfBoardClick);
    connect(RGCorner, &RadioGroup::clicked, this, &TOptions::RGCornerClick);
    connect(RGDiaType, &RadioGroup::clicked, this, &TOptions::RGDiaTypeClick);
    // valueChanged fires on setValue too, so programmatic changes run these handlers unless their
    // signals are blocked, as takeArbitraryBounds does.
    connect(RxSEVLines, &QDoubleSpinBox::valueChanged, this, &TOptions::RxSEVLinesChange);
    connect(RxSEHLines, &QDoubleSpinBox::valueChanged, this, &TOptions::RxSEHLinesChange);
    connect(RxSEBoardSize, &QDoubleSpinBox::valueChanged, this, &TOptions::RxSEBoardSizeChange);
    connect(RxSETop, &QDoubleSpinBox::valueChanged, this, &TOptions::RxSETopChange);
    connect(RxSEBottom, &QDoubleSpinBox::valueChanged, this, &TOptions::RxSEBottomChange);
    connect(RxSELeft, &QDoubleSpinBox::valueChanged, this, &TOptions::RxSELeftChange);
    connect(RxSERight, &QDoubleSpinBox::valueChanged, this, &TOptions::RxSERightChange);
    connect(seMoveCor, &QSpinBox::valueChanged, this, &TOptions::seMoveCorChange);
    connect(seHandicap, &QDoubleSpinBox::valueChanged, this, &TOptions::seHadicapChange);
    connect(rg1stMove, &RadioGroup::clicked, this, &TOptions::rg1stMoveClick);
    // Four boxes share one handler on editingFinished (Enter or loss of focus), the mail count
    // among them.
    for (QAbstractSpinBox* s :
         std::initializer_list<QAbstractSpinBox*>{seNumMoves, SENdias, seDiaNumMoves, SENumMailGms})
        connect(s, &QAbstractSpinBox::editingFinished, this, &TOptions::SEMoveNumbersExit);
    connect(seDiaNumMoves, &QDoubleSpinBox::valueChanged, this, &TOptions::seDiaNumMovesChange);
    connect(rgHandiAuto, &RadioGroup::clicked, this, &TOptions::rgHandiAutoClick);
    connect(CBAskNumMoves, &QCheckBox::toggled, this, &TOptions::CBAskNumMovesClick);
    connect(rgNumMoves, &RadioGroup::clicked, this, &TOptions::rgNumMovesClick);
    connect(rgOpenGame, &RadioGroup::clicked, this, &TOptions::rgOpenGameClick);
    connect(CBAutoSave, &QCheckBox::toggled, this, &TOptions::CBAutoSaveClick);
    // After a folder is browsed the field's enabled state is put back from CBAutoSave.
    connect(DEAutoSave, &DirectoryEdit::clicked, this, &TOptions::CBAutoSaveClick);
    connect(OKBtn, &QPushButton::clicked, this, &TOptions::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TOptions::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, [this] {
        // Help ends only a modal run; shown without waiting it does nothing.
        if (isModal() && isVisible())
            done(HelpResult);
    });
}

// Centred on the primary screen's free area only at the first showing; later showings keep where
// the user left the dialog.
void TOptions::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (centred_)
        return;
    centred_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

int TOptions::execOnPage(QWidget* page)
{
    // A window shown without waiting cannot turn modal while visible.
    hide();
    // A null page keeps whichever tab was current.
    if (page)
        PageControl1->setCurrentWidget(page);
    setModal(true);
    const int result = exec();
    // The modal flag is dropped again, so after a later plain show() the Help button finds isModal
    // false and does nothing.
    setModal(false);
    return result;
}

// Neither button saves: the watch has queued saves as controls changed, and the program end saves
// again.
void TOptions::OKBtnClick() { accept(); }
void TOptions::CancelBtnClick() { reject(); }

// ---- Settings ---------------------------------------------------------------

void TOptions::FormCreate()
{
    // The derived values start from the controls' defaults, so that the
    // handlers run by loading see a board.
    RGBoardSizeClick();
    RGDiaSizeClick();
    {
        // A group whose presence value is missing is written from the
        // controls, which hold the defaults now; a group that is there is
        // read and never overwritten because the other one is missing.
        Registry reg;
        // Nothing is loaded or seeded when the store cannot be opened; the controls keep their
        // defaults.
        if (reg.OpenKey(QuonRegistryKey, true)) {
            if (reg.ValueExists("BoardSize"))
                loadGroup1(reg);
            else
                saveTo(reg, Group1);
            // SRTop0 marks the second group as stored; without it the current values are written
            // first.
            if (!reg.ValueExists("SRTop0"))
                saveTo(reg, Group2);
            // Always read, after any seeding, so a freshly seeded group reads back the same
            // values.
            loadGroup2(reg);
            reg.CloseKey();
        }
    }

    // The derived values follow the controls as they now stand, whether
    // they were loaded or are the defaults.
    RGBoardSizeClick();
    RGDiaSizeClick();
    RGDiaTypeClick();
    rg1stMoveClick();
    seMoveCorChange();

    // Index 1 holds the black stone size and index 2 the white one, as the labels say.
    SEstszBx->setValue(Reco.StoneSizes[1].Width);
    SEstszBy->setValue(Reco.StoneSizes[1].Height);
    SEstszWx->setValue(Reco.StoneSizes[2].Width);
    SEstszWy->setValue(Reco.StoneSizes[2].Height);
    // Hidden, but their values still go into snapshot.
    CBAutoSendRecoDiatoSkarn->setVisible(false);
    CBSkarnPrefer->setVisible(false);
}

void TOptions::loadGroup1(const Registry& reg)
{
    // Each control's handler runs as its value is set, so the geometry
    // follows the values in the order they come.
    readRadio(reg, "BoardSize", RGBoardSize);
    readRadio(reg, "DiaSize", RGDiaSize);
    readRadio(reg, "HalfBoard", RGHalfBoard);
    readRadio(reg, "Corner", RGCorner);
    readRadio(reg, "DiaType", RGDiaType);
    readSpin(reg, "VLines", RxSEVLines);
    readSpin(reg, "HLines", RxSEHLines);
    readSpin(reg, "SEBoardSize", RxSEBoardSize);
    readSpin(reg, "BTop", RxSETop);
    readSpin(reg, "BLeft", RxSELeft);
    readSpin(reg, "BRight", RxSERight);
    readSpin(reg, "BBottom", RxSEBottom);
    // The game date is read only while that window and its field exist.
    if (ExistGm && ExistGm->EDate)
        readText(reg, "GmDate", ExistGm->EDate);
    readText(reg, "e-mail", Ee_mail);
    readText(reg, "SMTP", ESMTPserver);
    readText(reg, "ID", EUserID);
}

void TOptions::loadGroup2(const Registry& reg)
{
    readCheck(reg, "PhotocopytoPrint", CBPhCopyPrint);
    readCheck(reg, "PhotocopytoFile", CBPhCopyFile);
    readCheck(reg, "FinishPhotocopy", CBPhCopy);
    readCheck(reg, "AutoSave", CBAutoSave);
    readText(reg, "AutoSaveDir", DEAutoSave->edit());
    readCheck(reg, "AutoConfirm", CBAutoConfirm);
    readText(reg, "AutoMask", EFileMaskAutoSave);
    readSpin(reg, "AutoIncrement", RXsEAutoIncrementAutoSave);
    // toggled fires only on a change, so a stored false equal to the default would otherwise leave
    // the folder field enabled.
    DEAutoSave->setEnabled(CBAutoSave->isChecked());

    // Without the scanner window its regions and controls are neither read nor changed.
    ScannerSettings* scan = ScannerSettings::instance();
    if (!scan)
        return;
    // Two scan rectangles, 0 and 1, under keys SRTop0 .. SRBottom1; saveTo writes the same keys.
    for (int i = 0; i <= 1; ++i) {
        const QByteArray n = QByteArray::number(i);
        readRegion(reg, "SRTop" + n, scan->ScanRectTop[i], scan->seTopSR);
        readRegion(reg, "SRLeft" + n, scan->ScanRectLeft[i], scan->seLeftSR);
        readRegion(reg, "SRRight" + n, scan->ScanRectRight[i], scan->seRightSR);
        readRegion(reg, "SRBottom" + n, scan->ScanRectBottom[i], scan->seBottomSR);
    }
    if (scan->cbDisTw)
        readCheck(reg, "TWainEnable", scan->cbDisTw);
    if (scan->seResol)
        readSpin(reg, "ScanResol", scan->seResol);
    if (scan->SEBrightness)
        readSpin(reg, "ScanBrightness", scan->SEBrightness);
    // The scanner window's own handler runs once all its values are in.
    scan->RGScanSetClick();
}

void TOptions::SaveSettings()
{
    Registry reg;
    // A store that cannot be opened saves nothing and reports nothing.
    if (!reg.OpenKey(QuonRegistryKey, true))
        return;
    saveTo(reg, Group1 | Group2);
    reg.CloseKey();
}

void TOptions::saveTo(Registry& reg, unsigned groups)
{
    // Group1 holds the diagram geometry, date and mail fields; Group2 the scanner and photocopier
    // values.
    const bool g1 = groups & Group1;
    const bool g2 = groups & Group2;
    if (g1) {
        reg.WriteInteger("DiaSize", RGDiaSize->itemIndex());
        reg.WriteInteger("BoardSize", RGBoardSize->itemIndex());
        reg.WriteInteger("HalfBoard", RGHalfBoard->itemIndex());
        reg.WriteInteger("Corner", RGCorner->itemIndex());
        reg.WriteInteger("DiaType", RGDiaType->itemIndex());
        reg.WriteInteger("VLines", rounded(RxSEVLines));
        reg.WriteInteger("HLines", rounded(RxSEHLines));
        reg.WriteInteger("SEBoardSize", rounded(RxSEBoardSize));
        reg.WriteInteger("NDperImage", RGND->itemIndex());
        reg.WriteInteger("BTop", rounded(RxSETop));
        reg.WriteInteger("BLeft", rounded(RxSELeft));
        reg.WriteInteger("BRight", rounded(RxSERight));
        reg.WriteInteger("BBottom", rounded(RxSEBottom));
    }
    // Scanner values belong to the second group and are written only while its window exists.
    ScannerSettings* scan = ScannerSettings::instance();
    if (g2 && scan) {
        if (scan->cbDisTw)
            reg.WriteBool("TWainEnable", scan->cbDisTw->isChecked());
        if (scan->seResol)
            reg.WriteInteger("ScanResol", scan->seResol->value());
        if (scan->SEBrightness)
            reg.WriteInteger("ScanBrightness", scan->SEBrightness->value());
        for (int i = 0; i <= 1; ++i) {
            const QByteArray n = QByteArray::number(i);
            reg.WriteFloat("SRTop" + n, scan->ScanRectTop[i]);
            reg.WriteFloat("SRLeft" + n, scan->ScanRectLeft[i]);
            reg.WriteFloat("SRRight" + n, scan->ScanRectRight[i]);
            reg.WriteFloat("SRBottom" + n, scan->ScanRectBottom[i]);
        }
    }
    if (g1) {
        if (ExistGm && ExistGm->EDate)
            reg.WriteString("GmDate", ExistGm->EDate->text());
        reg.WriteString("e-mail", Ee_mail->text());
        reg.WriteString("SMTP", ESMTPserver->text());
        reg.WriteString("ID", EUserID->text());
    }
    // The photocopier and autosave values close the second group.
    if (!g2)
        return;
    reg.WriteBool("PhotocopytoPrint", CBPhCopyPrint->isChecked());
    reg.WriteBool("PhotocopytoFile", CBPhCopyFile->isChecked());
    reg.WriteBool("FinishPhotocopy", CBPhCopy->isChecked());
    reg.WriteBool("AutoSave", CBAutoSave->isChecked());
    reg.WriteString("AutoSaveDir", DEAutoSave->text());
    reg.WriteBool("AutoConfirm", CBAutoConfirm->isChecked());
    reg.WriteString("AutoMask", EFileMaskAutoSave->text());
    reg.WriteInteger("AutoIncrement", rounded(RXsEAutoIncrementAutoSave));
}

void TOptions::watchStoredSettings()
{
    // Every control of the dialog and of the scanner window is watched: the
    // store writes only values that differ from what it holds, so a change
    // of a setting that is not stored costs nothing.
    const auto watch = [this](QWidget* root) {
        const auto changed = [this] { settingsChanged(); };
        // Push buttons are not checkable and emit no toggled, so in practice this watches
        // checkboxes and radio buttons.
        for (auto* b : root->findChildren<QAbstractButton*>())
            connect(b, &QAbstractButton::toggled, this, changed);
        for (auto* e : root->findChildren<QLineEdit*>())
            connect(e, &QLineEdit::editingFinished, this, changed);
        for (auto* sb : root->findChildren<QSpinBox*>())
            connect(sb, &QSpinBox::valueChanged, this, changed);
        for (auto* sb : root->findChildren<QDoubleSpinBox*>())
            connect(sb, &QDoubleSpinBox::valueChanged, this, changed);
        for (auto* c : root->findChildren<QComboBox*>())
            connect(c, &QComboBox::currentIndexChanged, this, changed);
    };
    watch(this);
    // A missing scanner window is skipped; only the dialog is watched then.
    if (auto* scanner = dynamic_cast<QWidget*>(ScannerSettings::instance()))
        watch(scanner);
    // The date field lives in another window, so it is watched separately.
    if (ExistGm && ExistGm->EDate)
        connect(ExistGm->EDate, &QLineEdit::editingFinished, this, [this] { settingsChanged(); });
}

void TOptions::settingsChanged()
{
    // One write for all the changes of one event (a radio click changes
    // several controls), after their handlers have run.
    if (savePending_)
        return;
    // The flag stays set until the queued call runs; a radio click that moves several spins makes
    // one save.
    savePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before saving, so a change made during the save queues another.
            savePending_ = false;
            SaveSettings();
        },
        Qt::QueuedConnection);
}

void TOptions::FormDestroy()
{
    // Saves both groups, then removes the acquired image from the start folder.
    SaveSettings();
    // An empty folder would make QDir point at the working directory, so the removal is skipped
    // then.
    if (!Reco.StartFolder.empty())
        QFile::remove(QDir(QString::fromStdString(Reco.StartFolder)).filePath("Acquired0.bmp"));
}

OptionsSnapshot TOptions::snapshot() const
{
    // Copies the game-input, recognition, diagram and linear-input controls into a plain struct,
    // rounding the float spins; mail and photocopier values are left out.
    OptionsSnapshot s;
    s.rgNumMoves = rgNumMoves->itemIndex();
    s.seNumMoves = rounded(seNumMoves);
    s.rg1stMove = rg1stMove->itemIndex();
    s.rgHandiAuto = rgHandiAuto->itemIndex();
    s.seHandicap = rounded(seHandicap);
    s.SENdias = rounded(SENdias);
    s.CBTypN = CBTypN->currentIndex();
    s.seNDia = seNDia->value();
    s.se1stMove = se1stMove->value();
    s.seDiaNumMoves = rounded(seDiaNumMoves);
    s.seMoveCor = seMoveCor->value();

    s.CBAskNumMoves = CBAskNumMoves->isChecked();
    s.cbIRLog1 = cbIRLog1->isChecked();
    s.CBFillArI = CBFillArI->isChecked();
    s.SEstszBx = SEstszBx->value();
    s.SEstszBy = SEstszBy->value();
    s.SEstszWx = SEstszWx->value();
    s.SEstszWy = SEstszWy->value();
    s.CBUsaStSz = CBUsaStSz->isChecked();
    s.CBDiaBright = CBDiaBright->currentIndex();
    s.cbTypSource = cbTypSource->currentIndex();
    s.CBThinDig = CBThinDig->isChecked();
    s.cbUseStSz = cbUseStSz->isChecked();
    s.cbUseStSzCurGm = cbUseStSzCurGm->isChecked();
    s.CBAutoSendRecoDiatoSkarn = CBAutoSendRecoDiatoSkarn->isChecked();
    s.CBSkarnPrefer = CBSkarnPrefer->isChecked();

    s.RGDiaSize = RGDiaSize->itemIndex();
    s.RGBoardSize = RGBoardSize->itemIndex();
    s.RxSEBoardSize = rounded(RxSEBoardSize);
    s.RGHalfBoard = RGHalfBoard->itemIndex();
    s.RGCorner = RGCorner->itemIndex();
    s.RxSEVLines = rounded(RxSEVLines);
    s.RxSEHLines = rounded(RxSEHLines);
    s.RxSETop = rounded(RxSETop);
    s.RxSELeft = rounded(RxSELeft);
    s.RxSERight = rounded(RxSERight);
    s.RxSEBottom = rounded(RxSEBottom);
    s.RGDiaType = RGDiaType->itemIndex();

    s.rgOpenGame = rgOpenGame->itemIndex();
    s.cbJumpOverStones = cbJumpOverStones->isChecked();
    s.cbShowNumbers = cbShowNumbers->isChecked();
    s.cbAutoreplace = cbAutoreplace->isChecked();
    s.cbSmartEnter = cbSmartEnter->isChecked();
    s.cbBeep = cbBeep->isChecked();
    return s;
}

// ---- Diagram geometry -------------------------------------------------------

void TOptions::RGBoardSizeClick()
{
    // Disabled first; only a text without a standard size turns it back on.
    RxSEBoardSize->setEnabled(false);
    const QString text = RGBoardSize->currentText();
    int n = 0;
    // The first size the item text contains wins: "19 x 19" gives 19 because 19 is tried before 9,
    // "9 x 9" gives 9, and "Arbitrary size" gives none.
    for (int size : {19, 13, 11, 9})
        if (text.contains(QString::number(size))) {
            n = size;
            break;
        }
    // Arbitrary size takes the spin value, 15 by default, and makes the spin editable.
    if (n == 0) {
        n = rounded(RxSEBoardSize);
        RxSEBoardSize->setEnabled(true);
    }
    Reco.BoardLineCount = n;
    followBoardSize();
    ShowBounds();
}

void TOptions::RxSEBoardSizeChange()
{
    // While a standard size is chosen the spin is disabled, so a loaded SEBoardSize cannot
    // replace, say, 19.
    if (!RxSEBoardSize->isEnabled())
        return;
    Reco.BoardLineCount = rounded(RxSEBoardSize);
    followBoardSize();
    ShowBounds();
}

void TOptions::followBoardSize()
{
    const int n = Reco.BoardLineCount;
    const QString part = RGDiaSize->currentText();
    // For a half or corner part, lines beyond the board come down to it: on a 9-line board 12
    // columns become 9.
    if (part == PartHalf || part == PartCorner) {
        // More lines than the board has are set back to the board; their
        // handlers then recompute the window.
        for (QDoubleSpinBox* lines : {RxSEVLines, RxSEHLines})
            if (rounded(lines) > n)
                lines->setValue(n);
        // Called again here, since a line edit that did not move runs no handler.
        if (part == PartHalf)
            RGHalfBoardClick();
        else
            RGCornerClick();
    } else if (part == PartArbitrary) {
        // An arbitrary part keeps its bounds, pulled inside the new board.
        takeArbitraryBounds();
    } else {
        // Full board and Auto cover the whole board: {1, 1, n, n}, left, top, right, bottom.
        Reco.DiagramWindow = {1, 1, n, n};
    }
}

void TOptions::takeArbitraryBounds()
{
    const int n = Reco.BoardLineCount;
    // Right and bottom go first into 2..n, then left and top below them: with n 9, Left 12 and
    // Right 19 give right 9 and left 8.
    const int right = std::clamp(rounded(RxSERight), 2, n);
    const int bottom = std::clamp(rounded(RxSEBottom), 2, n);
    const int left = std::clamp(rounded(RxSELeft), 1, right - 1);
    const int top = std::clamp(rounded(RxSETop), 1, bottom - 1);
    Reco.DiagramWindow = {left, top, right, bottom};
    // The edits show the bounds in force; their handlers would only find
    // them already in range.
    for (auto [edit, value] : {std::pair{RxSELeft, left}, {RxSETop, top}, {RxSERight, right}, {RxSEBottom, bottom}}) {
        // The blocker also silences the store watch, so these corrections are saved only with the
        // next queued save.
        const QSignalBlocker block(edit);
        edit->setValue(value);
    }
}

void TOptions::enablePartControls(int part)
{
    // Only the controls of the chosen part are live, so an edit of another
    // part cannot move the window behind the user's back.
    const QString text = RGDiaSize->itemText(part);
    // The line edits are live for Half, Corner and Auto.
    const bool lines = text != PartFull && text != PartArbitrary;
    RGHalfBoard->setEnabled(text == PartHalf);
    RGCorner->setEnabled(text == PartCorner);
    RxSEVLines->setEnabled(lines);
    RxSEHLines->setEnabled(lines);
    for (QDoubleSpinBox* e : {RxSETop, RxSELeft, RxSERight, RxSEBottom})
        e->setEnabled(text == PartArbitrary);
}

void TOptions::RGDiaSizeClick()
{
    const QString text = RGDiaSize->currentText();
    // The board size can be chosen only for Full and Half.
    RGBoardSize->setEnabled(!(text == PartCorner || text == PartArbitrary || text == PartAuto));
    // Done before the part handlers, since they ignore a group that is disabled.
    enablePartControls(RGDiaSize->itemIndex());
    // Full sets the flag and rebuilds the whole-board window through RGBoardSizeClick, which also
    // shows the bounds.
    if (text == PartFull) {
        Reco.FullBoardFlag = 1;
        RGBoardSizeClick();
        return;
    }
    Reco.FullBoardFlag = 0;
    // Auto matches no branch and keeps the window as it was.
    if (text == PartHalf)
        RGHalfBoardClick();
    else if (text == PartCorner)
        RGCornerClick();
    else if (text == PartArbitrary)
        takeArbitraryBounds();
    ShowBounds();
}

// The lines of a half or corner part, never more than the board has.
std::pair<int, int> TOptions::partLines() const
{
    const int n = Reco.BoardLineCount;
    // On a 9-line board with 12 columns and 8 rows this gives (9, 8).
    return {std::min(rounded(RxSEVLines), n), std::min(rounded(RxSEHLines), n)};
}

void TOptions::setPartWindow(DiagramRect w)
{
    w.Left = std::max(1, w.Left);
    w.Top = std::max(1, w.Top);
    Reco.DiagramWindow = w;
    ShowBounds();
}

void TOptions::RGHalfBoardClick()
{
    // Acts only while Half is the chosen part.
    if (!RGHalfBoard->isEnabled())
        return;
    const int n = Reco.BoardLineCount;
    const auto [v, h] = partLines();
    const QString text = RGHalfBoard->currentText();
    // An unmatched text keeps the current window.
    DiagramRect w = Reco.DiagramWindow;
    // n 19 with 12 columns: Left gives {1, 1, 12, 19} and Right gives {8, 1, 19, 19}.
    if (text == "Left")
        w = {1, 1, v, n};
    else if (text == "Top")
        w = {1, 1, n, h};
    else if (text == "Right")
        w = {n - v + 1, 1, n, n};
    else if (text == "Bottom")
        w = {1, n - h + 1, n, n};
    setPartWindow(w);
}

void TOptions::RGCornerClick()
{
    // Acts only while Corner is the chosen part.
    if (!RGCorner->isEnabled())
        return;
    const int n = Reco.BoardLineCount;
    const auto [v, h] = partLines();
    const QString text = RGCorner->currentText();
    DiagramRect w = Reco.DiagramWindow;
    // n 19, 12 columns, 8 rows: Right Bottom gives {8, 12, 19, 19}.
    if (text == "Left Top")
        w = {1, 1, v, h};
    else if (text == "Right Top")
        w = {n - v + 1, 1, n, h};
    else if (text == "Right Bottom")
        w = {n - v + 1, n - h + 1, n, n};
    else if (text == "Left Bottom")
        w = {1, n - h + 1, v, n};
    setPartWindow(w);
}

void TOptions::RxSEVLinesChange()
{
    if (!RxSEVLines->isEnabled())
        return;
    // On a 13-line board a typed 15 becomes 13, and the repeated run does the work.
    if (rounded(RxSEVLines) > Reco.BoardLineCount) {
        RxSEVLines->setValue(Reco.BoardLineCount); // runs this handler again
        return;
    }
    // Only the live part's window follows the new count.
    if (RGHalfBoard->isEnabled())
        RGHalfBoardClick();
    else if (RGCorner->isEnabled())
        RGCornerClick();
    ShowBounds();
}

void TOptions::RxSEHLinesChange()
{
    if (!RxSEHLines->isEnabled())
        return;
    // Same as for the columns: a count above the board is set back to it and the handler runs
    // again.
    if (rounded(RxSEHLines) > Reco.BoardLineCount) {
        RxSEHLines->setValue(Reco.BoardLineCount);
        return;
    }
    if (RGHalfBoard->isEnabled())
        RGHalfBoardClick();
    else if (RGCorner->isEnabled())
        RGCornerClick();
    ShowBounds();
}

namespace {
// The first bound (Top or Left) lies in 1 .. min(N - 1, last - 1).
int clampFirstBound(int v, int last, int n)
{
    // The checks run in order and the last wins: v 7 with last 5 gives 4, v 19 with last 19 and n
    // 19 gives 18.
    if (v < 1)
        v = 1;
    if (v >= last)
        v = last - 1;
    if (v > n - 1)
        v = n - 1;
    return v;
}

// The last bound (Bottom or Right) lies in max(1, first + 1) .. N.
int clampLastBound(int v, int first, int n)
{
    // v 3 with first 5 gives 6; v 25 on a 19-line board gives 19.
    if (v < 1)
        v = 1;
    if (v <= first)
        v = first + 1;
    if (v > n)
        v = n;
    return v;
}
} // namespace

// One edge of the arbitrary part: stored, shown corrected when it had to be
// moved, and the bounds text redrawn.
void TOptions::setBound(QDoubleSpinBox* edit, int32_t& bound, int value)
{
    bound = value;
    // Setting the corrected value runs the same handler again; the value then clamps to itself and
    // the loop ends.
    if (value != rounded(edit))
        edit->setValue(value);
    ShowBounds();
}

void TOptions::RxSETopChange()
{
    // Top stays above the current bottom: with Bottom 10, a typed 12 is shown as 9.
    if (RxSETop->isEnabled())
        setBound(RxSETop, Reco.DiagramWindow.Top, clampFirstBound(rounded(RxSETop), Reco.DiagramWindow.Bottom, Reco.BoardLineCount));
}

void TOptions::RxSELeftChange()
{
    if (RxSELeft->isEnabled())
        setBound(RxSELeft, Reco.DiagramWindow.Left, clampFirstBound(rounded(RxSELeft), Reco.DiagramWindow.Right, Reco.BoardLineCount));
}

void TOptions::RxSEBottomChange()
{
    if (RxSEBottom->isEnabled())
        setBound(RxSEBottom, Reco.DiagramWindow.Bottom, clampLastBound(rounded(RxSEBottom), Reco.DiagramWindow.Top, Reco.BoardLineCount));
}

void TOptions::RxSERightChange()
{
    if (RxSERight->isEnabled())
        setBound(RxSERight, Reco.DiagramWindow.Right, clampLastBound(rounded(RxSERight), Reco.DiagramWindow.Left, Reco.BoardLineCount));
}

void TOptions::RGDiaTypeClick()
{
    // No selection counts as type 0, Game Record.
    const int i = std::max(0, RGDiaType->itemIndex());
    Reco.DiagramType = static_cast<int16_t>(i);
    // Static stones are possible for every type but Game Record, Auto included.
    Reco.StaticStonesPossible = i > 0 ? 1 : 0;
}

void TOptions::ShowBounds()
{
    const DiagramRect w = Reco.DiagramWindow;
    // Inclusive counts: the window {8, 12, 19, 19} is 12 lines wide and 8 high.
    Reco.DiagramWindowSize = {w.Right - w.Left + 1, w.Bottom - w.Top + 1};
    Memo1->setPlainText(QStringLiteral("BoardSize: %1\nLeft: %2\nTop: %3\nRight: %4\nBottom: %5")
                            .arg(Reco.BoardLineCount)
                            .arg(w.Left)
                            .arg(w.Top)
                            .arg(w.Right)
                            .arg(w.Bottom));
}

// ---- Game input -------------------------------------------------------------

void TOptions::seMoveCorChange() { Reco.MovesBefore = seMoveCor->value() - 1; }

void TOptions::seHadicapChange()
{
    // A handicap above 1 means White moves first: 2 gives White, while 1, 0 and -1 give Black.
    rg1stMove->setItemIndex(seHandicap->value() > 1 ? 1 : 0);
    // Reco.FirstMoveColour follows at once.
    rg1stMoveClick();
}

void TOptions::rg1stMoveClick()
{
    // With no selection the colour in Reco stays as it was.
    if (rg1stMove->itemIndex() >= 0)
        Reco.FirstMoveColour = rg1stMove->itemIndex() + 1;
}

void TOptions::SEMoveNumbersExit()
{
    const int n = rounded(seNumMoves);
    // 0 means unknown and never replaces a count; a first known count is taken without asking.
    if (n != 0 && n != Reco.MoveCount) {
        if (Reco.MoveCount == 0) {
            Reco.MoveCount = n;
        } else if (Dialogs::current().question(QString::asprintf(
                       "Different Number of moves for the game. Old: %d, New: %d. Substitute?", Reco.MoveCount, n))) {
            Reco.MoveCount = n;
        } else {
            // Refused: the field goes back to the old count, so a field of 250 over a count of 200
            // shows 200 again.
            seNumMoves->setValue(Reco.MoveCount);
        }
    }
    // When the current dia is the last one (3 of 3, say), the dia ends at the game's last move.
    if (rounded(SENdias) == seNDia->value())
        Reco.DiaLastMove = Reco.MoveCount;
}

void TOptions::seDiaNumMovesChange()
{
    // With Auto move input, a dia longer than the known game makes the game count dia moves times
    // dias: 100 times 2 gives 200.
    if (rounded(seDiaNumMoves) > Reco.MoveCount && rgNumMoves->itemIndex() == 0)
        seNumMoves->setValue(rounded(seDiaNumMoves) * rounded(SENdias));
}

// "Manually" (index 1) makes the handicap editable.
void TOptions::rgHandiAutoClick() { seHandicap->setEnabled(rgHandiAuto->itemIndex() == 1); }

// Asking for the number of moves switches their input to "Manually".
void TOptions::CBAskNumMovesClick() { rgNumMoves->setItemIndex(CBAskNumMoves->isChecked() ? 1 : 0); }

void TOptions::rgNumMovesClick() { seNumMoves->setEnabled(rgNumMoves->itemIndex() == 1); }

void TOptions::rgOpenGameClick()
{
    // Only the number of moves is cleared: the game itself, and with it the
    // question about an unsaved game, stays until a new game really starts.
    if (rgOpenGame->itemIndex() == 0)
        seNumMoves->setValue(0);
}

// The folder is editable only while auto save is on.
void TOptions::CBAutoSaveClick() { DEAutoSave->setEnabled(CBAutoSave->isChecked()); }

} // namespace quon
