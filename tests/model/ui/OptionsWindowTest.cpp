// The options dialog: its settings in the registry file, the geometry it
// derives, and its controls driven as a user drives them.
#include "app/ui/App.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ScanImageWindow.h"
#include "model/Recotypes.h"
#include "model/ui/ExistGmWindow.h"
#include "model/ui/OptionsWindow.h"
#include "model/ui/RadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Registry.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QAbstractButton>

#include <cmath>
#include <functional>
#include <limits>
#include <variant>

using namespace quon;

namespace {

// Each test gets a fresh temporary directory as its working directory, with the registry kept in a
// file inside it, so no test sees another test's settings or the user's own.
class OptionsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The old working directory is kept so TearDown can restore it; the temporary directory is
        // deleted together with the fixture.
        oldCwd = QDir::currentPath();
        QDir::setCurrent(dir.path());
        // Registry calls from here on read and write this file instead of the normal store.
        Registry::setStorageFile(dir.filePath("registry.ini"));
        // Resetting before every createWindows means globals changed by an earlier test start
        // over.
        resetTablesToStart();
    }
    void TearDown() override
    {
        // Windows are destroyed before the storage file is detached, because destroying them
        // writes the store, as the restart tests check.
        App::destroyWindows();
        Registry::setStorageFile(QString());
        QDir::setCurrent(oldCwd);
    }
    void start() { App::createWindows(); }
    // A restart stands for the program ending and starting again: the store is written, the
    // globals are reset, and the windows read the store back.
    void restart()
    {
        App::destroyWindows();
        resetTablesToStart();
        App::createWindows();
    }
    // The dialog on screen, for the tests that click and type.
    void startShown()
    {
        start();
        Options->show();
        // Waiting for exposure lets mouse clicks land on a visible, laid-out control.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Options));
    }

    QTemporaryDir dir;
    QString oldCwd;
};

// What a stored value must be: its type and content.
using Stored = std::variant<int, bool, double, QString>;

struct StoredValue {
    const char* name;
    Stored value;
};

// Builds the trace text, e.g. "integer 12" or "bool true"; a double prints with six decimals, e.g.
// "float 1.000000".
std::string describe(const Stored& v)
{
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, QString>)
                return "string \"" + x.toStdString() + "\"";
            else if constexpr (std::is_same_v<T, bool>)
                return x ? "bool true" : "bool false";
            else if constexpr (std::is_same_v<T, int>)
                return "integer " + std::to_string(x);
            else
                return "float " + std::to_string(x);
        },
        v);
}

// Checks one value of the main key with the type it must have.
void expectStored(const StoredValue& e)
{
    Registry reg;
    // The key is opened with false for reading here, and with true in withKey, where values are
    // written.
    ASSERT_TRUE(reg.OpenKey(QuonRegistryKey, false));
    SCOPED_TRACE(std::string(e.name) + " should be " + describe(e.value));
    // Existence is asserted before the typed read, so a missing value fails with the trace naming
    // it.
    ASSERT_TRUE(reg.ValueExists(e.name));
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            // has_value is asserted before each dereference, so a value of another type fails
            // there. A bool must be stored as the integer 1 or 0, and a double is compared within
            // EXPECT_DOUBLE_EQ's tolerance.
            if constexpr (std::is_same_v<T, QString>) {
                ASSERT_TRUE(reg.tryReadString(e.name).has_value());
                EXPECT_EQ(*reg.tryReadString(e.name), x);
            } else if constexpr (std::is_same_v<T, bool>) {
                ASSERT_TRUE(reg.tryReadInteger(e.name).has_value());
                EXPECT_EQ(*reg.tryReadInteger(e.name), x ? 1 : 0);
            } else if constexpr (std::is_same_v<T, int>) {
                ASSERT_TRUE(reg.tryReadInteger(e.name).has_value());
                EXPECT_EQ(*reg.tryReadInteger(e.name), x);
            } else {
                ASSERT_TRUE(reg.tryReadFloat(e.name).has_value());
                EXPECT_DOUBLE_EQ(*reg.tryReadFloat(e.name), x);
            }
        },
        e.value);
}

// Writes values before a start, to stand for a store left by an earlier run or edited by hand;
// closing the key afterwards lets start read what was written.
template <typename F> void withKey(F f)
{
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(QuonRegistryKey, true));
    f(reg);
    reg.CloseKey();
}

// The whole store a run writes, in the order it writes it.
std::vector<StoredValue> defaultStore()
{
    // 36 values in the write order. AutoSaveDir defaults to a "Go Games" folder in the home
    // directory, with native separators.
    return {
        {"DiaSize", 0},
        {"BoardSize", 0},
        {"HalfBoard", 0},
        {"Corner", 2},
        {"DiaType", 0},
        {"VLines", 12},
        {"HLines", 8},
        {"SEBoardSize", 15},
        {"NDperImage", 0},
        {"BTop", 1},
        {"BLeft", 1},
        {"BRight", 19},
        {"BBottom", 19},
        {"TWainEnable", true},
        {"ScanResol", 300},
        {"ScanBrightness", 0},
        {"SRTop0", 1.0},
        {"SRLeft0", 1.0},
        {"SRRight0", 10.0},
        {"SRBottom0", 10.0},
        {"SRTop1", 1.0},
        {"SRLeft1", 1.0},
        {"SRRight1", 10.0},
        {"SRBottom1", 10.0},
        {"GmDate", QString()},
        {"e-mail", QString("user@example.com")},
        {"SMTP", QString("smtp.example.com")},
        {"ID", QString("User")},
        {"PhotocopytoPrint", false},
        {"PhotocopytoFile", true},
        {"FinishPhotocopy", false},
        {"AutoSave", false},
        {"AutoSaveDir", QDir::toNativeSeparators(QDir(QDir::homePath()).filePath("Go Games"))},
        {"AutoConfirm", false},
        {"AutoMask", QString("KYB70-")},
        {"AutoIncrement", 1},
    };
}

void typeValue(QAbstractSpinBox* s, int v)
{
    // Ctrl+A selects the whole text, so the digits replace it. Typing instead of setValue runs the
    // same handlers a user's typing does.
    QTest::keyClick(s, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(s, QString::number(v));
}

// A click on the box or circle of a check box or radio button: the middle
// of a button stretched by its layout lies outside what it reacts to.
void clickBox(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

// The button is asserted to exist and is then clicked, so the group's click handling runs as it
// would for a user.
void choose(RadioGroup* g, int item)
{
    ASSERT_TRUE(g->button(item));
    clickBox(g->button(item));
}

// Rounds the double spin boxes that hold whole numbers, so they compare as ints, e.g. 6.9999 gives
// 7.
int rounded(const QDoubleSpinBox* s) { return static_cast<int>(std::lround(s->value())); }

} // namespace

// ---- The store --------------------------------------------------------------

TEST_F(OptionsTest, FirstStartWritesEveryValueWithItsDefaultAndReadsTheScanSetsBack)
{
    start();
    for (const StoredValue& e : defaultStore())
        expectStored(e);
    // The stone sizes are the main window's; nothing else is in the key.
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(QuonRegistryKey, false));
    // The four extra values are the stone sizes StszBx, StszBy, StszWx and StszWy, read in
    // StoneSizesAreShownFromTheTables.
    EXPECT_EQ(reg.valueNames().size(), static_cast<qsizetype>(defaultStore().size() + 4));

    // At start scan set 1, stored under the 0 suffix, is the one the scanner shows.
    EXPECT_DOUBLE_EQ(ScanImage->seTopSR->value(), 1);
    EXPECT_DOUBLE_EQ(ScanImage->seLeftSR->value(), 1);
    EXPECT_DOUBLE_EQ(ScanImage->seBottomSR->value(), 10);
    EXPECT_DOUBLE_EQ(ScanImage->seRightSR->value(), 10);
    // AutoSave defaults to off, so the folder edit starts disabled.
    EXPECT_FALSE(Options->DEAutoSave->isEnabled());
    // The defaults give the full 19 x 19 board, so the window covers 1..19 both ways and
    // FullBoardFlag is 1.
    EXPECT_EQ(Reco.BoardLineCount, 19);
    EXPECT_EQ(Reco.DiagramWindow, (DiagramRect{1, 1, 19, 19}));
    EXPECT_EQ(Reco.DiagramWindowSize, (DiagramSize{19, 19}));
    EXPECT_EQ(Reco.FullBoardFlag, 1);
    EXPECT_EQ(Options->Memo1->toPlainText(), "BoardSize: 19\nLeft: 1\nTop: 1\nRight: 19\nBottom: 19");
}

TEST_F(OptionsTest, EveryStoredValueSurvivesARestart)
{
    start();
    // BoardSize item 4 takes the board size from RxSEBoardSize, here 17.
    Options->RGBoardSize->setItemIndex(4);
    Options->RxSEBoardSize->setValue(17);
    Options->RGDiaSize->setItemIndex(2);
    Options->RGHalfBoard->setItemIndex(3);
    Options->RGCorner->setItemIndex(1);
    Options->RGDiaType->setItemIndex(2);
    Options->RxSEVLines->setValue(7);
    Options->RxSEHLines->setValue(6);
    Options->RGND->setItemIndex(1);
    Options->RxSETop->setValue(3);
    Options->RxSELeft->setValue(4);
    Options->RxSERight->setValue(15);
    Options->RxSEBottom->setValue(16);
    ScanImage->cbDisTw->setChecked(false);
    ScanImage->seResol->setValue(600);
    ScanImage->SEBrightness->setValue(-250);
    ScanImage->seTopSR->setValue(0.5); // set 1 is current
    ScanImage->seLeftSR->setValue(1.25);
    ScanImage->seBottomSR->setValue(11.5);
    ScanImage->seRightSR->setValue(8.75);
    // Switching to index 1 after editing set 1 keeps those values, and the four edits below go
    // into the second set, stored with the 1 suffix.
    ScanImage->RGScanSet->setItemIndex(1);
    ScanImage->seTopSR->setValue(2);
    ScanImage->seLeftSR->setValue(3);
    ScanImage->seBottomSR->setValue(12);
    ScanImage->seRightSR->setValue(9);
    ExistGm->EDate->setText("2001-05-06");
    Options->Ee_mail->setText("me@example.net");
    Options->ESMTPserver->setText("mail.example.net");
    Options->EUserID->setText("Reader");
    Options->CBPhCopyPrint->setChecked(true);
    Options->CBPhCopyFile->setChecked(false);
    Options->CBPhCopy->setChecked(true);
    Options->CBAutoSave->setChecked(true);
    Options->DEAutoSave->setText("/tmp/pages");
    Options->CBAutoConfirm->setChecked(true);
    Options->EFileMaskAutoSave->setText("BOOK-");
    Options->RXsEAutoIncrementAutoSave->setValue(2);

    // Destroying the windows writes the whole store, so every value can be checked before anything
    // reads it again.
    App::destroyWindows();
    const std::vector<StoredValue> expected = {
        {"DiaSize", 2},
        {"BoardSize", 4},
        {"HalfBoard", 3},
        {"Corner", 1},
        {"DiaType", 2},
        {"VLines", 7},
        {"HLines", 6},
        {"SEBoardSize", 17},
        {"NDperImage", 1},
        {"BTop", 3},
        {"BLeft", 4},
        {"BRight", 15},
        {"BBottom", 16},
        {"TWainEnable", false},
        {"ScanResol", 600},
        {"ScanBrightness", -250},
        {"SRTop0", 0.5},
        {"SRLeft0", 1.25},
        {"SRRight0", 8.75},
        {"SRBottom0", 11.5},
        {"SRTop1", 2.0},
        {"SRLeft1", 3.0},
        {"SRRight1", 9.0},
        {"SRBottom1", 12.0},
        {"GmDate", QString("2001-05-06")},
        {"e-mail", QString("me@example.net")},
        {"SMTP", QString("mail.example.net")},
        {"ID", QString("Reader")},
        {"PhotocopytoPrint", true},
        {"PhotocopytoFile", false},
        {"FinishPhotocopy", true},
        {"AutoSave", true},
        {"AutoSaveDir", QString("/tmp/pages")},
        {"AutoConfirm", true},
        {"AutoMask", QString("BOOK-")},
        {"AutoIncrement", 2},
    };
    for (const StoredValue& e : expected)
        expectStored(e);

    // Reset and start again, as a new run reading this file.
    resetTablesToStart();
    start();
    EXPECT_EQ(Options->RGDiaSize->itemIndex(), 2);
    EXPECT_EQ(Options->RGBoardSize->itemIndex(), 4);
    EXPECT_EQ(Options->RGHalfBoard->itemIndex(), 3);
    EXPECT_EQ(Options->RGCorner->itemIndex(), 1);
    EXPECT_EQ(Options->RGDiaType->itemIndex(), 2);
    // The restored values are read from the controls after restart, not from the file, so this
    // half checks reading as the first half checked writing.
    EXPECT_EQ(rounded(Options->RxSEVLines), 7);
    EXPECT_EQ(rounded(Options->RxSEHLines), 6);
    EXPECT_EQ(rounded(Options->RxSEBoardSize), 17);
    EXPECT_EQ(Options->RGND->itemIndex(), 0) << "written, never read";
    EXPECT_EQ(rounded(Options->RxSETop), 3);
    EXPECT_EQ(rounded(Options->RxSELeft), 4);
    EXPECT_EQ(rounded(Options->RxSERight), 15);
    EXPECT_EQ(rounded(Options->RxSEBottom), 16);
    EXPECT_FALSE(ScanImage->cbDisTw->isChecked());
    EXPECT_EQ(ScanImage->seResol->value(), 600);
    EXPECT_EQ(ScanImage->SEBrightness->value(), -250);
    EXPECT_DOUBLE_EQ(ScanImage->ScanRectTop[0], 0.5);
    EXPECT_DOUBLE_EQ(ScanImage->ScanRectLeft[0], 1.25);
    EXPECT_DOUBLE_EQ(ScanImage->ScanRectBottom[0], 11.5);
    EXPECT_DOUBLE_EQ(ScanImage->ScanRectRight[0], 8.75);
    EXPECT_DOUBLE_EQ(ScanImage->ScanRectTop[1], 2);
    EXPECT_DOUBLE_EQ(ScanImage->ScanRectRight[1], 9);
    // The scanner shows the region of its current set (set 1 at start).
    EXPECT_DOUBLE_EQ(ScanImage->seTopSR->value(), 0.5);
    EXPECT_DOUBLE_EQ(ScanImage->seRightSR->value(), 8.75);
    EXPECT_EQ(ExistGm->EDate->text(), "2001-05-06");
    EXPECT_EQ(Options->Ee_mail->text(), "me@example.net");
    EXPECT_EQ(Options->ESMTPserver->text(), "mail.example.net");
    EXPECT_EQ(Options->EUserID->text(), "Reader");
    EXPECT_TRUE(Options->CBPhCopyPrint->isChecked());
    EXPECT_FALSE(Options->CBPhCopyFile->isChecked());
    EXPECT_TRUE(Options->CBPhCopy->isChecked());
    EXPECT_TRUE(Options->CBAutoSave->isChecked());
    EXPECT_TRUE(Options->DEAutoSave->isEnabled());
    EXPECT_EQ(Options->DEAutoSave->text(), "/tmp/pages");
    EXPECT_TRUE(Options->CBAutoConfirm->isChecked());
    EXPECT_EQ(Options->EFileMaskAutoSave->text(), "BOOK-");
    EXPECT_EQ(rounded(Options->RXsEAutoIncrementAutoSave), 2);

    // The geometry follows the loaded values: a right-top corner of 7 x 6
    // on a board of 17.
    EXPECT_EQ(Reco.BoardLineCount, 17);
    // Corner item 1 is right top, so Left = 17 - 7 + 1 = 11, Right = 17, Top = 1 and Bottom = 6.
    EXPECT_EQ(Reco.DiagramWindow, (DiagramRect{11, 1, 17, 6}));
    EXPECT_EQ(Reco.DiagramWindowSize, (DiagramSize{7, 6}));
    EXPECT_EQ(Reco.FullBoardFlag, 0);
    // DiaType 2 is copied to DiagramType, and any type above 0 sets StaticStonesPossible.
    EXPECT_EQ(Reco.DiagramType, 2);
    EXPECT_EQ(Reco.StaticStonesPossible, 1);
}

TEST_F(OptionsTest, AStoredArbitraryBoardSizeGivesItsFullBoardAfterARestart)
{
    start();
    Options->RGBoardSize->setItemIndex(4);
    Options->RxSEBoardSize->setValue(17);
    // The full arbitrary board is taken at once, before any restart.
    EXPECT_EQ(Reco.DiagramWindow, (DiagramRect{1, 1, 17, 17}));
    restart();
    EXPECT_EQ(Reco.BoardLineCount, 17);
    EXPECT_EQ(Reco.DiagramWindow, (DiagramRect{1, 1, 17, 17}));
    // After the restart the stored size 17 gives the full 17 x 17 window again, and the memo lists
    // it line by line.
    EXPECT_EQ(Options->Memo1->toPlainText(), "BoardSize: 17\nLeft: 1\nTop: 1\nRight: 17\nBottom: 17");
}

TEST_F(OptionsTest, AKeyMissingOneGroupGetsThatGroupWrittenAndKeepsTheOther)
{
    // Group 1 only: the photocopier and scanner values are written with
    // their defaults, the diagram values are read.
    withKey([](Registry& reg) {
        reg.WriteInteger("BoardSize", 1);
        reg.WriteInteger("DiaSize", 1);
        reg.WriteInteger("HalfBoard", 2);
        reg.WriteString("ID", "Someone");
    });
    start();
    EXPECT_EQ(Options->RGBoardSize->itemIndex(), 1);
    EXPECT_EQ(Options->EUserID->text(), "Someone");
    // BoardSize 1 is 13 lines, DiaSize 1 a half board, HalfBoard 2 the right side. With the
    // default 12 vertical lines, Left = 13 - 12 + 1 = 2.
    EXPECT_EQ(Reco.DiagramWindow, (DiagramRect{2, 1, 13, 13}));
    // Values absent from the hand-written key are written at start with their defaults.
    expectStored({"SRTop0", 1.0});
    expectStored({"AutoMask", QString("KYB70-")});
    expectStored({"PhotocopytoFile", true});
    expectStored({"BoardSize", 1}); // the group that was there is kept as it was
    expectStored({"ID", QString("Someone")});
    App::destroyWindows();

    // Group 2 only: the diagram values are written, the photocopier read.
    withKey([](Registry& reg) {
        // Every value is deleted, so only the three below remain in the key.
        for (const QString& name : reg.valueNames())
            reg.DeleteValue(name);
        reg.WriteFloat("SRTop0", 2.5);
        reg.WriteString("AutoMask", "PAGE-");
        reg.WriteBool("AutoSave", true);
    });
    resetTablesToStart();
    start();
    // The diagram group was missing, so its defaults are written, among them the empty date.
    expectStored({"BoardSize", 0});
    expectStored({"DiaSize", 0});
    expectStored({"GmDate", QString()});
    EXPECT_EQ(Options->EFileMaskAutoSave->text(), "PAGE-");
    EXPECT_TRUE(Options->CBAutoSave->isChecked());
    EXPECT_TRUE(Options->DEAutoSave->isEnabled());
    // 2.5 appears in the top edit because set 1, the 0 suffix, is current at start.
    EXPECT_DOUBLE_EQ(ScanImage->seTopSR->value(), 2.5);
}

TEST_F(OptionsTest, HandBrokenValuesFallBackToDefaultsOrAreClamped)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    withKey([&](Registry& reg) {
        reg.WriteInteger("BoardSize", -3);     // below the first item
        reg.WriteInteger("DiaSize", 9);        // past the last item: "Auto"
        reg.WriteString("HalfBoard", "Right"); // wrong type
        reg.WriteInteger("Corner", 77);
        reg.WriteFloat("DiaType", 1.0); // wrong type
        reg.WriteInteger("VLines", 40);
        reg.WriteInteger("SEBoardSize", 2);
        reg.WriteInteger("BBottom", 1000000);
        reg.WriteInteger("GmDate", 19920101); // wrong type
        // "HLines", "BTop", "e-mail" missing.
        reg.WriteFloat("SRTop0", nan);
        reg.WriteFloat("SRLeft0", 500);
        reg.WriteString("SRRight0", "ten");
        reg.WriteFloat("SRBottom0", -4);
        reg.WriteInteger("ScanResol", 99999);
        reg.WriteInteger("ScanBrightness", -5000);
        reg.WriteString("AutoSave", "yes");
        reg.WriteInteger("AutoSaveDir", 5);
        reg.WriteString("AutoIncrement", "one");
        reg.WriteInteger("PhotocopytoPrint", 7); // any non-zero integer is on
    });
    start();
    // Out-of-range item indexes go to the nearest end: -3 to item 0, 9 to item 4, 77 to item 3.
    // Values of the wrong type, such as HalfBoard and DiaType, fall back to their default 0.
    EXPECT_EQ(Options->RGBoardSize->itemIndex(), 0);
    EXPECT_EQ(Options->RGDiaSize->itemIndex(), 4);
    EXPECT_EQ(Options->RGHalfBoard->itemIndex(), 0);
    EXPECT_EQ(Options->RGCorner->itemIndex(), 3);
    EXPECT_EQ(Options->RGDiaType->itemIndex(), 0);
    // 40 vertical lines are clamped to the board's 19; HLines is missing and gets its default 8; a
    // board size of 2 is raised to 5; a bottom of 1000000 comes down to 19; the missing BTop gets
    // 1.
    EXPECT_EQ(rounded(Options->RxSEVLines), 19);
    EXPECT_EQ(rounded(Options->RxSEHLines), 8);
    EXPECT_EQ(rounded(Options->RxSEBoardSize), 5);
    EXPECT_EQ(rounded(Options->RxSEBottom), 19);
    EXPECT_EQ(rounded(Options->RxSETop), 1);
    EXPECT_EQ(ExistGm->EDate->text(), ""); // no date is invented
    EXPECT_EQ(Options->Ee_mail->text(), "user@example.com");
    // NaN falls back to the default 1, 500 is clamped to 19, the text "ten" falls back to 10, and
    // -4 is raised to 0.
    EXPECT_DOUBLE_EQ(ScanImage->ScanRectTop[0], 1);
    EXPECT_DOUBLE_EQ(ScanImage->ScanRectLeft[0], 19);
    EXPECT_DOUBLE_EQ(ScanImage->ScanRectRight[0], 10);
    EXPECT_DOUBLE_EQ(ScanImage->ScanRectBottom[0], 0);
    // Resolution and brightness are clamped to 19200 and -1000.
    EXPECT_EQ(ScanImage->seResol->value(), 19200);
    EXPECT_EQ(ScanImage->SEBrightness->value(), -1000);
    // AutoSave stored as the text "yes" counts as off, the folder stored as an integer gives the
    // default folder, and AutoIncrement "one" gives 1.
    EXPECT_FALSE(Options->CBAutoSave->isChecked());
    EXPECT_FALSE(Options->DEAutoSave->isEnabled());
    EXPECT_EQ(Options->DEAutoSave->text(), QDir::toNativeSeparators(defaultAutoSaveFolder()));
    EXPECT_EQ(rounded(Options->RXsEAutoIncrementAutoSave), 1);
    EXPECT_TRUE(Options->CBPhCopyPrint->isChecked());

    // The window stays on the board whatever was stored.
    const DiagramRect w = Reco.DiagramWindow;
    EXPECT_GE(w.Left, 1);
    EXPECT_GE(w.Top, 1);
    EXPECT_LE(w.Right, Reco.BoardLineCount);
    EXPECT_LE(w.Bottom, Reco.BoardLineCount);

    // At the end the store is written back whole and well typed.
    App::destroyWindows();
    // After the write at destruction, values that had the wrong type are stored again with their
    // proper type and their fallback content.
    expectStored({"HalfBoard", 0});
    expectStored({"DiaType", 0});
    expectStored({"GmDate", QString()});
    expectStored({"SRRight0", 10.0});
    expectStored({"AutoIncrement", 1});
}

// ---- Geometry ---------------------------------------------------------------

struct GeometryCase {
    const char* what;
    int boardItem;     // RGBoardSize
    int arbitrarySize; // RxSEBoardSize when boardItem is 4
    int partItem;      // RGDiaSize
    int sideItem;      // RGHalfBoard or RGCorner, -1 for none
    int vLines;
    int hLines;
    // DiagramRect holds Left, Top, Right and Bottom in that order, with both ends inclusive.
    DiagramRect window;
};

TEST_F(OptionsTest, GeometryFollowsBoardSizePartAndSide)
{
    // Half and corner windows are set against the far edges. "19 half right" gives Left = 19 - 12
    // + 1 = 8, and "9 half bottom" gives Top = 9 - 8 + 1 = 2. Lines beyond the board are reduced
    // to it: 15 on 13 gives the full width, and 12 on 7 gives Left 1, with Top = 7 - 3 + 1 = 5.
    const GeometryCase cases[] = {
        {"19 full", 0, 0, 0, -1, 12, 8, {1, 1, 19, 19}},
        {"13 full", 1, 0, 0, -1, 12, 8, {1, 1, 13, 13}},
        {"11 full", 2, 0, 0, -1, 12, 8, {1, 1, 11, 11}},
        {"9 full", 3, 0, 0, -1, 12, 8, {1, 1, 9, 9}},
        {"arbitrary size 15 full", 4, 15, 0, -1, 12, 8, {1, 1, 15, 15}},
        {"19 half left", 0, 0, 1, 0, 12, 8, {1, 1, 12, 19}},
        {"19 half top", 0, 0, 1, 1, 12, 8, {1, 1, 19, 8}},
        {"19 half right", 0, 0, 1, 2, 12, 8, {8, 1, 19, 19}},
        {"19 half bottom", 0, 0, 1, 3, 12, 8, {1, 12, 19, 19}},
        {"13 half right, 15 lines set back to 13", 1, 0, 1, 2, 15, 8, {1, 1, 13, 13}},
        {"9 half bottom", 3, 0, 1, 3, 12, 8, {1, 2, 9, 9}},
        {"19 corner left top", 0, 0, 2, 0, 12, 8, {1, 1, 12, 8}},
        {"19 corner right top", 0, 0, 2, 1, 12, 8, {8, 1, 19, 8}},
        {"19 corner right bottom 8 x 8", 0, 0, 2, 2, 8, 8, {12, 12, 19, 19}},
        {"19 corner left bottom", 0, 0, 2, 3, 12, 8, {1, 12, 12, 19}},
        {"13 corner right bottom", 1, 0, 2, 2, 10, 4, {4, 10, 13, 13}},
        {"arbitrary size 7 corner right bottom", 4, 7, 2, 2, 12, 3, {1, 5, 7, 7}},
    };
    startShown();
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Back to the start: full 19 x 19 board.
        choose(Options->RGDiaSize, 0);
        choose(Options->RGBoardSize, 0);
        choose(Options->RGBoardSize, c.boardItem);
        if (c.boardItem == 4)
            typeValue(Options->RxSEBoardSize, c.arbitrarySize);
        choose(Options->RGDiaSize, c.partItem);
        // The half-board group is used for part 1, the corner group otherwise; for a full board
        // sideItem is -1 and neither is clicked.
        RadioGroup* side = c.partItem == 1 ? Options->RGHalfBoard : Options->RGCorner;
        if (c.sideItem >= 0)
            choose(side, c.sideItem);
        // Line counts are typed only for half and corner parts, because the line edits are
        // disabled on the full board.
        if (c.partItem != 0) {
            typeValue(Options->RxSEVLines, c.vLines);
            typeValue(Options->RxSEHLines, c.hLines);
        }
        EXPECT_EQ(Reco.DiagramWindow, c.window) << Reco.DiagramWindow.Left << "," << Reco.DiagramWindow.Top << ","
                                                << Reco.DiagramWindow.Right << "," << Reco.DiagramWindow.Bottom;
        // The size is the inclusive span, e.g. {8,1,19,19} gives 19 - 8 + 1 = 12 by 19.
        EXPECT_EQ(Reco.DiagramWindowSize,
                  (DiagramSize{c.window.Right - c.window.Left + 1, c.window.Bottom - c.window.Top + 1}));
        EXPECT_EQ(Reco.FullBoardFlag, c.partItem == 0 ? 1 : 0);
        EXPECT_EQ(Options->Memo1->toPlainText(),
                  QStringLiteral("BoardSize: %1\nLeft: %2\nTop: %3\nRight: %4\nBottom: %5")
                      .arg(Reco.BoardLineCount)
                      .arg(c.window.Left)
                      .arg(c.window.Top)
                      .arg(c.window.Right)
                      .arg(c.window.Bottom));
    }
}

TEST_F(OptionsTest, CornerRightBottomEightByEightShowsTheDocumentedMemo)
{
    startShown();
    choose(Options->RGDiaSize, 2);
    choose(Options->RGCorner, 2);
    typeValue(Options->RxSEVLines, 8);
    typeValue(Options->RxSEHLines, 8);
    // Right bottom on 19 with 8 x 8 gives Left = Top = 19 - 8 + 1 = 12.
    EXPECT_EQ(Reco.DiagramWindow, (DiagramRect{12, 12, 19, 19}));
    EXPECT_EQ(Reco.DiagramWindowSize, (DiagramSize{8, 8}));
    EXPECT_EQ(Options->Memo1->toPlainText(), "BoardSize: 19\nLeft: 12\nTop: 12\nRight: 19\nBottom: 19");
}

TEST_F(OptionsTest, TheHalfBoardWindowFollowsABoardSizeChange)
{
    startShown();
    choose(Options->RGDiaSize, 1);
    choose(Options->RGHalfBoard, 2);
    // The right half with the default 12 vertical lines gives Left = 19 - 12 + 1 = 8.
    EXPECT_EQ(Reco.DiagramWindow, (DiagramRect{8, 1, 19, 19}));
    choose(Options->RGBoardSize, 1);
    // On 13 the same 12 lines give Left = 2.
    EXPECT_EQ(Reco.DiagramWindow, (DiagramRect{2, 1, 13, 13}));
    choose(Options->RGBoardSize, 3);
    // On 9 the 12 lines are brought down to 9, so the half covers the whole board.
    EXPECT_EQ(rounded(Options->RxSEVLines), 9);
    EXPECT_EQ(Reco.DiagramWindow, (DiagramRect{1, 1, 9, 9}));
    choose(Options->RGBoardSize, 4);
    typeValue(Options->RxSEBoardSize, 17);
    EXPECT_EQ(Reco.BoardLineCount, 17);
    // Going to 17 leaves the lines at 9, so Left = 17 - 9 + 1 = 9.
    EXPECT_EQ(Reco.DiagramWindow, (DiagramRect{9, 1, 17, 17}));
}

TEST_F(OptionsTest, ArbitraryPartBoundsStayOnTheBoard)
{
    startShown();
    choose(Options->RGBoardSize, 1); // 13 x 13: the stored bounds 19 are brought inside
    choose(Options->RGDiaSize, 3);
    // Part 3, arbitrary bounds, enables only the bound edits: the board size group and the line
    // edits are off.
    EXPECT_FALSE(Options->RGBoardSize->isEnabled());
    EXPECT_TRUE(Options->RxSETop->isEnabled());
    EXPECT_FALSE(Options->RxSEVLines->isEnabled());
    EXPECT_EQ(Reco.DiagramWindow, (DiagramRect{1, 1, 13, 13}));
    // The default bottom of 19 is brought inside the 13 x 13 board.
    EXPECT_EQ(rounded(Options->RxSEBottom), 13);

    struct Step {
        QDoubleSpinBox* edit;
        int typed;
        int shown;
    };
    const Step steps[] = {
        {Options->RxSEBottom, 19, 13}, // Bottom can reach N ...
        {Options->RxSETop, 13, 12},    // ... Top only N - 1
        {Options->RxSEBottom, 5, 13},  // not above Top: Top + 1
        {Options->RxSETop, 3, 3},      {Options->RxSEBottom, 9, 9}, {Options->RxSELeft, 19, 12},
        {Options->RxSERight, 2, 13},   {Options->RxSELeft, 4, 4},   {Options->RxSERight, 6, 6},
    };
    // Each value entered whole, as the spin arrows or a paste give it.
    for (const Step& s : steps) {
        // setValue gives the whole number at once, so each step is clamped as a single value
        // rather than digit by digit.
        s.edit->setValue(s.typed);
        EXPECT_EQ(rounded(s.edit), s.shown) << s.edit->objectName().toStdString() << " typed " << s.typed;
    }
    // The last steps leave Left 4, Top 3, Right 6 and Bottom 9, so the size is 6 - 4 + 1 = 3 by 9
    // - 3 + 1 = 7.
    EXPECT_EQ(Reco.DiagramWindow, (DiagramRect{4, 3, 6, 9}));
    EXPECT_EQ(Reco.DiagramWindowSize, (DiagramSize{3, 7}));

    // Back on the full board the bound edits are off and cannot move it.
    choose(Options->RGDiaSize, 0);
    EXPECT_FALSE(Options->RxSETop->isEnabled());
    // Choosing the full board puts the window back to the whole 13 x 13 board.
    EXPECT_EQ(Reco.DiagramWindow, (DiagramRect{1, 1, 13, 13}));
}

TEST_F(OptionsTest, OnlyTheControlsOfTheChosenPartAreEnabled)
{
    startShown();
    struct Row {
        int part;
        bool boardSize, half, corner, lines, bounds;
    };
    // Part 1 is checked again at the end to show that the controls turned off for parts 2 to 4 are
    // turned back on.
    const Row rows[] = {
        {0, true, false, false, false, false}, {1, true, true, false, true, false},
        {2, false, false, true, true, false},  {3, false, false, false, false, true},
        {4, false, false, false, true, false}, {1, true, true, false, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.part);
        choose(Options->RGDiaSize, r.part);
        EXPECT_EQ(Options->RGBoardSize->isEnabled(), r.boardSize);
        EXPECT_EQ(Options->RGHalfBoard->isEnabled(), r.half);
        EXPECT_EQ(Options->RGCorner->isEnabled(), r.corner);
        EXPECT_EQ(Options->RxSEVLines->isEnabled(), r.lines);
        EXPECT_EQ(Options->RxSEHLines->isEnabled(), r.lines);
        EXPECT_EQ(Options->RxSEBottom->isEnabled(), r.bounds);
    }
}

TEST_F(OptionsTest, DiagramTypeSetsTypeAndStaticStones)
{
    startShown();
    // Ending on 0 checks that StaticStonesPossible is cleared again after being set.
    for (int i : {1, 2, 3, 0}) {
        choose(Options->RGDiaType, i);
        EXPECT_EQ(Reco.DiagramType, i);
        EXPECT_EQ(Reco.StaticStonesPossible, i > 0 ? 1 : 0);
    }
}

// ---- Game input -------------------------------------------------------------

TEST_F(OptionsTest, HandicapChoosesWhoMovesFirst)
{
    startShown();
    const struct {
        int handicap;
        int item;
    } rows[] = {{2, 1}, {1, 0}, {24, 1}, {0, 0}, {-1, 0}};
    for (const auto& r : rows) {
        typeValue(Options->seHandicap, r.handicap);
        EXPECT_EQ(Options->rg1stMove->itemIndex(), r.item) << r.handicap;
        EXPECT_EQ(Reco.FirstMoveColour, r.item + 1) << r.handicap;
    }
    // A direct choice in the group sets the colour too, here 2.
    choose(Options->rg1stMove, 1);
    EXPECT_EQ(Reco.FirstMoveColour, 2);
}

TEST_F(OptionsTest, LeavingTheNumberOfMovesUpdatesTheGame)
{
    struct Row {
        int moveCount;
        int typed;
        const char* answer; // "yes", "no" or "" for no question
        int newCount;
        int shown;
    };
    // From 0 moves the new count is taken without a question. From 100 to 150 the user is asked:
    // yes takes 150, no keeps 100 and puts 100 back in the field. An equal count asks nothing.
    // Typing 0 asks nothing and keeps the count, though the field shows 0.
    const Row rows[] = {
        {0, 150, "", 150, 150},   {100, 150, "yes", 150, 150}, {100, 150, "no", 100, 100},
        {100, 100, "", 100, 100}, {80, 0, "", 80, 0},
    };
    startShown();
    // Item 1 of rgNumMoves enables the move count edit.
    choose(Options->rgNumMoves, 1);
    ASSERT_TRUE(Options->seNumMoves->isEnabled());
    Options->seNDia->setValue(1); // the last diagram of a one-diagram game
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.moveCount << " -> " << r.typed << " " << r.answer);
        Options->show();
        // A new ScopedDialogs for each row makes the recorded texts that row's only; yes() or no()
        // answers the one expected question.
        ScopedDialogs dialogs;
        if (std::string(r.answer) == "yes")
            dialogs.script.yes();
        else if (std::string(r.answer) == "no")
            dialogs.script.no();
        Reco.MoveCount = r.moveCount;
        // DiaLastMove is set to -1 so the check below shows it was written in this row, with the
        // new count.
        Reco.DiaLastMove = -1;
        typeValue(Options->seNumMoves, r.typed);
        // Return ends the edit, and that is what updates the game.
        QTest::keyClick(Options->seNumMoves, Qt::Key_Return);
        EXPECT_EQ(Reco.MoveCount, r.newCount);
        EXPECT_EQ(rounded(Options->seNumMoves), r.shown);
        EXPECT_EQ(Reco.DiaLastMove, r.newCount);
        if (*r.answer)
            EXPECT_EQ(
                dialogs.script.texts(),
                QStringList{QStringLiteral("Different Number of moves for the game. Old: %1, New: %2. Substitute?")
                                .arg(r.moveCount)
                                .arg(r.typed)});
        else
            EXPECT_TRUE(dialogs.script.texts().isEmpty());
        EXPECT_EQ(dialogs.script.unexpected(), 0);
    }
}

TEST_F(OptionsTest, MovesPerDiagramGiveTheGameLengthWhileInputIsAuto)
{
    startShown();
    typeValue(Options->SENdias, 3);
    typeValue(Options->seDiaNumMoves, 120);
    // While the move input is automatic, the game length is diagrams times moves per diagram: 3 x
    // 120 = 360.
    EXPECT_EQ(rounded(Options->seNumMoves), 360);
    choose(Options->rgNumMoves, 1);
    typeValue(Options->seDiaNumMoves, 50);
    // Once the input is manual, a new moves-per-diagram value leaves the length at 360.
    EXPECT_EQ(rounded(Options->seNumMoves), 360);
}

TEST_F(OptionsTest, MoveCorrespondenceSetsMovesBefore)
{
    startShown();
    typeValue(Options->seMoveCor, 101);
    // MovesBefore is the corresponding move minus one: 101 gives 100.
    EXPECT_EQ(Reco.MovesBefore, 100);
}

TEST_F(OptionsTest, AskForMovesAndInputSwitchTheMoveCountEdit)
{
    startShown();
    EXPECT_FALSE(Options->seNumMoves->isEnabled());
    // Ticking the box selects item 1 of rgNumMoves and enables the count edit; unticking reverses
    // both.
    clickBox(Options->CBAskNumMoves);
    EXPECT_EQ(Options->rgNumMoves->itemIndex(), 1);
    EXPECT_TRUE(Options->seNumMoves->isEnabled());
    clickBox(Options->CBAskNumMoves);
    EXPECT_EQ(Options->rgNumMoves->itemIndex(), 0);
    EXPECT_FALSE(Options->seNumMoves->isEnabled());

    // Item 1 of rgHandiAuto enables the handicap edit, and item 0 disables it again.
    choose(Options->rgHandiAuto, 1);
    EXPECT_TRUE(Options->seHandicap->isEnabled());
    choose(Options->rgHandiAuto, 0);
    EXPECT_FALSE(Options->seHandicap->isEnabled());
}

TEST_F(OptionsTest, NewGameClearsOnlyTheNumberOfMoves)
{
    startShown();
    Reco.MoveCount = 87;
    // Leaving and coming back to item 0 clears the field, but the game's MoveCount stays at 87.
    choose(Options->rgOpenGame, 1);
    choose(Options->rgOpenGame, 0);
    EXPECT_EQ(rounded(Options->seNumMoves), 0);
    EXPECT_EQ(Reco.MoveCount, 87);
}

TEST_F(OptionsTest, AutoSaveEnablesItsFolderAndTheFolderComesFromTheDialog)
{
    startShown();
    EXPECT_FALSE(Options->DEAutoSave->isEnabled());
    clickBox(Options->CBAutoSave);
    EXPECT_TRUE(Options->DEAutoSave->isEnabled());
    ScopedDialogs dialogs;
    // The scripted file dialog answers the browse button with this folder.
    dialogs.script.file("/srv/scans");
    QTest::mouseClick(Options->DEAutoSave->browseButton(), Qt::LeftButton);
    EXPECT_EQ(Options->DEAutoSave->text(), "/srv/scans");
    // A cancelled folder dialog leaves the earlier folder in place.
    dialogs.script.cancel();
    QTest::mouseClick(Options->DEAutoSave->browseButton(), Qt::LeftButton);
    EXPECT_EQ(Options->DEAutoSave->text(), "/srv/scans");
    clickBox(Options->CBAutoSave);
    EXPECT_FALSE(Options->DEAutoSave->isEnabled());
}

// ---- The dialog -------------------------------------------------------------

TEST_F(OptionsTest, StartStateOfTheControls)
{
    start();
    const QStringList pages = {"Game input", "Recognize", "Diagram", "Linear Input", "E-mail", "Photocopier"};
    ASSERT_EQ(Options->PageControl1->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_EQ(Options->PageControl1->tabText(i), pages[i]);
    EXPECT_EQ(Options->windowTitle(), "Options");
    EXPECT_EQ(Options->HelpBtn->text(), "&Help");
    // These controls exist but are hidden; CheckBox1 is hidden yet starts checked.
    EXPECT_TRUE(Options->CBAutoSendRecoDiatoSkarn->isHidden());
    EXPECT_TRUE(Options->CBSkarnPrefer->isHidden());
    EXPECT_TRUE(Options->CheckBox1->isHidden());
    EXPECT_TRUE(Options->CheckBox1->isChecked());
    // Each of these starts disabled; the object name shows which one failed.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Options->seNumMoves, Options->RxSEBoardSize, Options->RGHalfBoard,
                                         Options->RGCorner, Options->RxSEVLines, Options->RxSEHLines, Options->RxSETop,
                                         Options->RGND, Options->RxSEND1, Options->EQuone_mail, Options->CheckBox3})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The corner group starts on right bottom.
    EXPECT_EQ(Options->RGCorner->currentText(), "Right Bottom");
    EXPECT_EQ(Options->CBTypN->currentText(), "Each dia - from 1st move");
    EXPECT_EQ(Options->cbJumpOverStones->text(), "Jumps Over Stones");
    EXPECT_EQ(Options->seNDia->minimum(), 0);
    // The diagram number runs 0..19 and the move count 0..500.
    EXPECT_EQ(Options->seNDia->maximum(), 19);
    EXPECT_EQ(Options->seNumMoves->minimum(), 0);
    EXPECT_EQ(Options->seNumMoves->maximum(), 500);
    // The snapshot of an untouched dialog holds the defaults.
    EXPECT_EQ(Options->snapshot(), OptionsSnapshot{});
}

TEST_F(OptionsTest, TheSnapshotFollowsTheControls)
{
    startShown();
    choose(Options->RGDiaSize, 1);
    choose(Options->RGHalfBoard, 3);
    Options->CBDiaBright->setCurrentIndex(2);
    clickBox(Options->CBThinDig);
    // Typing, not setValue, also checks that the stone size edit takes a four-digit value.
    typeValue(Options->SEstszWx, 4321);
    typeValue(Options->seHandicap, 3);
    const OptionsSnapshot s = Options->snapshot();
    EXPECT_EQ(s.RGDiaSize, 1);
    EXPECT_EQ(s.RGHalfBoard, 3);
    EXPECT_EQ(s.CBDiaBright, 2);
    EXPECT_TRUE(s.CBThinDig);
    EXPECT_EQ(s.SEstszWx, 4321);
    EXPECT_EQ(s.seHandicap, 3);
    // rg1stMove follows the handicap of 3, as HandicapChoosesWhoMovesFirst requires.
    EXPECT_EQ(s.rg1stMove, 1);
}

TEST_F(OptionsTest, StoneSizesAreShownFromTheTables)
{
    withKey([](Registry& reg) {
        reg.WriteInteger("StszBx", 1234);
        reg.WriteInteger("StszBy", 1250);
        reg.WriteInteger("StszWx", 1300);
        reg.WriteInteger("StszWy", 1310);
    });
    start();
    // Each stored stone size appears in its spin box as stored.
    EXPECT_EQ(Options->SEstszBx->value(), 1234);
    EXPECT_EQ(Options->SEstszBy->value(), 1250);
    EXPECT_EQ(Options->SEstszWx->value(), 1300);
    EXPECT_EQ(Options->SEstszWy->value(), 1310);
}

TEST_F(OptionsTest, OkAndCancelOnlyHideAndKeepTheChanges)
{
    startShown();
    choose(Options->RGDiaType, 2);
    // Cancel hides the dialog without undoing the diagram type already applied to Reco.
    QTest::mouseClick(Options->CancelBtn, Qt::LeftButton);
    EXPECT_FALSE(Options->isVisible());
    EXPECT_EQ(Options->RGDiaType->itemIndex(), 2);
    EXPECT_EQ(Reco.DiagramType, 2);
    Options->show();
    // OK likewise only hides the dialog.
    QTest::mouseClick(Options->OKBtn, Qt::LeftButton);
    EXPECT_FALSE(Options->isVisible());
    // Help does nothing while the dialog is shown without waiting.
    Options->show();
    QTest::mouseClick(Options->HelpBtn, Qt::LeftButton);
    EXPECT_TRUE(Options->isVisible());
}

TEST_F(OptionsTest, AChangeIsStoredAtOnceAndAStoreThatCannotBeWrittenSaysSoOnce)
{
    // The dialogs are scripted before start, so any message from the store is caught from the
    // first write on.
    ScopedDialogs dialogs;
    startShown();
    const QString file = dir.filePath("registry.ini");
    const auto onDisk = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // A changed setting reaches the file before the program ends (the
    // write follows the event that changed it).
    choose(Options->RGBoardSize, 1);
    QCoreApplication::sendPostedEvents();
    // The file holds each value as a name=type:value line, e.g. "BoardSize=dword:1".
    EXPECT_TRUE(onDisk().contains("BoardSize=dword:1\n"));

    // With the file read-only, each later write fails.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray before = onDisk();
    // Two failed writes in a row must bring a single message, not one for each.
    choose(Options->RGDiaType, 2);
    QCoreApplication::sendPostedEvents();
    clickBox(Options->CBAutoSave);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(dialogs.script.informationTexts().size(), 1);
    EXPECT_TRUE(dialogs.script.informationTexts().value(0).startsWith("Cannot save the settings in \"" + file +
                                                                       "\": the file is write-protected."));
    // A failed write leaves the file as it was.
    EXPECT_EQ(onDisk(), before);

    // Once the file can be written, the next change takes the earlier ones along.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    // The first write after permissions return writes the whole store, so DiaType and AutoSave
    // from the failed attempts arrive as well, with no new message.
    choose(Options->RGDiaType, 1);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(onDisk().contains("DiaType=dword:1\n"));
    EXPECT_TRUE(onDisk().contains("AutoSave=dword:1\n"));
    EXPECT_EQ(dialogs.script.informationTexts().size(), 1);
}

TEST_F(OptionsTest, AModalRunEndsWithTheResultOfItsButton)
{
    start();
    Options->show(); // shown without waiting first: the modal run hides it
    const struct {
        QPushButton* button;
        int result;
    } rows[] = {{Options->OKBtn, QDialog::Accepted},
                {Options->CancelBtn, QDialog::Rejected},
                {Options->HelpBtn, TOptions::HelpResult}};
    for (const auto& r : rows) {
        // The timer runs inside the modal loop, where it checks the page and modality before
        // clicking.
        QTimer::singleShot(0, Options, [&] {
            EXPECT_EQ(Options->PageControl1->currentWidget(), Options->TabLinearInput);
            EXPECT_TRUE(Options->isModal());
            QTest::mouseClick(r.button, Qt::LeftButton);
        });
        // execOnPage opens the dialog modally on the given page and returns its button's code;
        // each run leaves the dialog hidden.
        EXPECT_EQ(Options->execOnPage(Options->TabLinearInput), r.result);
        EXPECT_FALSE(Options->isVisible());
    }
    // HelpResult must be distinct from both standard results, so callers can tell Help apart.
    EXPECT_NE(TOptions::HelpResult, QDialog::Accepted);
    EXPECT_NE(TOptions::HelpResult, QDialog::Rejected);
}

TEST_F(OptionsTest, JumpsOverStonesMenuItemAndCheckBoxStayInStep)
{
    startShown();
    QAction* item = Form1->Jumpsoverstones1;
    ASSERT_TRUE(item->isChecked());
    ASSERT_TRUE(Options->cbJumpOverStones->isChecked());
    // Triggering the menu item unchecks both; clicking the box then checks both, so either control
    // drives the other.
    item->trigger();
    EXPECT_FALSE(Options->cbJumpOverStones->isChecked());
    EXPECT_FALSE(item->isChecked());
    clickBox(Options->cbJumpOverStones);
    EXPECT_TRUE(Options->cbJumpOverStones->isChecked());
    EXPECT_TRUE(item->isChecked());
    clickBox(Options->cbJumpOverStones);
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(Options->cbJumpOverStones->isChecked());
    EXPECT_TRUE(item->isChecked());
}

TEST_F(OptionsTest, ThePageCopyIsDeletedAtTheEnd)
{
    start();
    // The page copy lies in Reco.StartFolder; two bytes are enough, since only its removal is
    // checked.
    const QString copy = QDir(QString::fromStdString(Reco.StartFolder)).filePath("Acquired0.bmp");
    {
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BM");
    }
    App::destroyWindows();
    // Destroying the windows deletes the copy.
    EXPECT_FALSE(QFile::exists(copy));
    // Without a copy the end is just as quiet.
    resetTablesToStart();
    start();
    App::destroyWindows();
    // The store is still written when there is no copy to delete.
    expectStored({"BoardSize", 0});
}

TEST_F(OptionsTest, TheScannerShowsTheChosenScanSet)
{
    withKey([](Registry& reg) {
        reg.WriteFloat("SRTop0", 0.5);
        reg.WriteFloat("SRLeft0", 0.25);
        reg.WriteFloat("SRRight0", 8);
        reg.WriteFloat("SRBottom0", 11);
        reg.WriteFloat("SRTop1", 4);
        reg.WriteFloat("SRLeft1", 3);
        reg.WriteFloat("SRRight1", 7);
        reg.WriteFloat("SRBottom1", 9);
    });
    start();
    EXPECT_DOUBLE_EQ(ScanImage->seTopSR->value(), 0.5);
    // Choosing index 1 shows the second set in the edits: top 4, left 3, bottom 9, right 7.
    ScanImage->RGScanSet->setItemIndex(1);
    EXPECT_DOUBLE_EQ(ScanImage->seTopSR->value(), 4);
    EXPECT_DOUBLE_EQ(ScanImage->seLeftSR->value(), 3);
    EXPECT_DOUBLE_EQ(ScanImage->seBottomSR->value(), 9);
    EXPECT_DOUBLE_EQ(ScanImage->seRightSR->value(), 7);
    // Set 1 was not touched by showing set 2.
    EXPECT_DOUBLE_EQ(ScanImage->ScanRectTop[0], 0.5);
    EXPECT_DOUBLE_EQ(ScanImage->ScanRectRight[0], 8);
}
