/*
 * Runs the main window inside AppFixture and checks it from outside: the menu tree is walked into
 * text rows and compared with a fixed table, shortcuts are checked for clashes, and the window
 * creation order is compared with a fixed list. Stone sizes go from the settings into Reco at
 * start and back at exit. BMP pages are built in memory and opened through dialogs.script, which
 * supplies the chosen files and records every message shown. Each test calls startProgram itself,
 * so a test can prepare files or settings first and read Reco, Form1 and the files left in dir
 * afterwards.
 */
#include "app/ui/App.h"
#include "app/ui/Debug1Window.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PageView.h"
#include "common/BmpBuilder.h"
#include "common/SmallFilesystem.h"
#include "common/ui/AppFixture.h"
#include "model/PackedPage.h"
#include "model/RecognitionLog.h"
#include "model/Recotypes.h"
#include "model/ui/OptionsWindow.h"
#include "platform/ui/Registry.h"
#include "platform/ui/System.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImageReader>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <map>
#include <set>

using namespace quon;
using namespace quon::test;

namespace {

// Adds nothing to AppFixture; each test gets its fixture's folder dir, the scripted dialogs and
// the program start and stop.
class MainWindowTest : public AppFixture {};

// The main menu as the program must show it: parent|name|caption|shortcut|state.
// State letters: I invisible, D disabled, C checked, R radio, S submenu, T menu of the bar.
const char* const ExpectedMenu[] = {
    "|MFile|&File||T",
    "MFile|Newgame1|New game||S",
    "Newgame1|Creategame1|Create game||",
    "Newgame1|CreateGQR1|Create GQR|Ctrl+N|I",
    "MFile|Open1|&Open Image|Ctrl+Alt+E|",
    "MFile|OpenSGFgame1|Open SGF game||",
    "MFile|OpenQCRgame1|Open QCR game||",
    "MFile|Save1|&Save Image|Ctrl+Alt+I|",
    "MFile|SaveGame1|Save &Game||S",
    "SaveGame1|SGFfile1|SGF file|Ctrl+S|I",
    "SaveGame1|QCRfile1|QCR file||",
    "SaveGame1|EMFfile1|EMF file||",
    "SaveGame1|BMPfile1|BMP file||",
    "SaveGame1|GQRfile1|GQR file||I",
    "MFile|Sendgame1|Send game ||",
    "MFile|Saveas1|Save as|Ctrl+Alt+S|I",
    "MFile|Acquire1|Acquire Image||S",
    "Acquire1|SelectSource1|Select Source||",
    "Acquire1|Acquire2|Acquire|Ctrl+Alt+A|",
    "MFile|PrintSetup1|Print Setup||",
    "MFile|PrintImage1|Print Image||",
    "MFile|Close1|&Close All||",
    "MFile|Exit1|&Exit||",
    "MFile|OpenLastImage1|Open Last Image|Ctrl+G|D",
    "|Edit1|&Edit||TI",
    "Edit1|CopyEMFDiatoClipBoard2|Copy EMF Dia to ClipBoard|Ctrl+Z|",
    "Edit1|CopyEMFDiatoClipBoard1|Copy OCR EMF Dia to ClipBoard|Ctrl+Alt+F|",
    "Edit1|CopyBMPDiatoClipBoard1|Copy BMP Dia to ClipBoard||",
    "|MGo1|&Recognition||T",
    "MGo1|Prepare1|Prepare||D",
    "MGo1|Recognition1|Recognition||D",
    "MGo1|AutoRecognition1|AutoRecognition|Ctrl+R|D",
    "MGo1|Test1|Test||D",
    "MGo1|RecognitionLog1|Recognition Log||",
    "|Image2|&Image||T",
    "Image2|View1|View||S",
    "View1|FullSize1|Actual Size||R",
    "View1|N751|75%||R",
    "View1|N501|50%||R",
    "View1|N251|25%||R",
    "View1|N1251|125%||R",
    "View1|N1501|150%||R",
    "View1|Fitinwindow1|Fit to window||RC",
    "View1|Other1|Other||",
    "Image2|Rotate1|Rotate||S",
    "Rotate1|Left90|Left 90 degrees||",
    "Rotate1|Right90|Right 90 degrees||",
    "Rotate1|N180|180 degrees|Ctrl+1|",
    "Rotate1|ArbitraryCW|Arbitrary (CW)||",
    "Rotate1|ArbitraryCCW|Arbitrary (CCW)||",
    "Image2|CropImage1|Crop Image|Ctrl+Alt+R|",
    "Image2|ManualCornersPointing1|Pointing Dia corners manually  |Ctrl+Alt+L|",
    "Image2|CleanImage1|Clean Image||D",
    "|LinearInput2|&Linear Input||T",
    "LinearInput2|LinearInput1|Start Linear Input|Ctrl+L|",
    "LinearInput2|PreviousDia1|Previous Dia||D",
    "LinearInput2|NextDia1|Next Dia|Ctrl+T|D",
    "LinearInput2|Jumpsoverstones1|Jumps over stones|Ctrl+J|C",
    "LinearInput2|Movealldown1|Move all down ||D",
    "LinearInput2|Movelineright1|Move line right||D",
    "LinearInput2|Movelineleft1|Move line left||D",
    "LinearInput2|Movelineup1|Move line up||D",
    "LinearInput2|Movelinedown1|Move line down||D",
    "|Game1|&Game||T",
    "Game1|View2|View Board|Ctrl+U|",
    "Game1|Info1|View Info|Ctrl+I|",
    "Game1|GotonextMistake1|Go to next Mistake|Ctrl+M|",
    "Game1|GotonextDoublemove1|Go to next Double move|Ctrl+D|",
    "Game1|GotoMoveNumber1|Go to Move Number||",
    "Game1|Addmove1|Add blank move|Ctrl+B|",
    "Game1|Deletelastmove1|Delete last move||",
    "Game1|Addmovesmode1|Add moves mode|Ctrl+A|R",
    "Game1|Editmovesmode1|Edit moves mode|Ctrl+E|RC",
    "|MBoard1|&Board||T",
    "MBoard1|AddBlackstone1|Add Black stones||R",
    "MBoard1|AddWhitestone1|Add White stones||R",
    "MBoard1|AddLetter1|Add Letter||R",
    "MBoard1|AddMark1|Add Mark||R",
    "MBoard1|DeleteStaticstone1|Delete Static stone||R",
    "|Options1|&Options||T",
    "Options1|Options2|Options|Ctrl+O|",
    "Options1|Scanneroptions1|Scanner options||",
    "Options1|SetScanReg11|Set ScanReg1|Shift+F1|",
    "Options1|SetScanReg21|Set ScanReg2|Shift+F2|",
    "Options1|Set1diaGame1|Set 1 dia Game|Ctrl+F1|",
    "Options1|Set2diaGame1|Set 2 dia Game|Ctrl+F2|",
    "|MDebug1|&Debug||TI",
    "MDebug1|DebugWindow1|Debug Window||",
    "MDebug1|DebugMode1|Debug Mode Graphic||",
    "MDebug1|DebugMode2|Debug Mode Didits||",
    "MDebug1|DebugRecDigits1|Debug Rec Digits||",
    "MDebug1|Gridvisible1|Grid visible||",
    "MDebug1|CheckImage1|Check Image||",
    "|Service1|&Service||T",
    "Service1|Skarn1|Skarn||",
    "Service1|Photocopier1|Photocopier|Ctrl+H|",
    "Service1|DigitsSet1|Digits Set||S",
    "DigitsSet1|EditDigits1|Edit Digits set||",
    "DigitsSet1|ReloadDigits1|Reload default digits set||",
    "DigitsSet1|LoadSetofdigits1|Load user digits set||",
    "Service1|EditLetters1|Edit Letters||D",
    "Service1|ReloadLetters1|Reload Letters||D",
    "|MHelp1|&Help||T",
    "MHelp1|Contents1|Contents||",
    "MHelp1|Index1|Index||",
    "MHelp1|QuonHomepage1|Quon Home page||",
    "MHelp1|About1|About||",
};

// Builds one row in the ExpectedMenu format; top marks an action of the menu bar so its submenu is
// lettered T, not S. For example, View Board gives "Game1|View2|View Board|Ctrl+U|".
QString describe(QAction* a, const QString& parent, bool top)
{
    QString state;
    if (!a->isVisible())
        state += 'I';
    // Qt reports an invisible action as disabled too.
    if (a->isVisible() && !a->isEnabled())
        state += 'D';
    if (a->isChecked())
        state += 'C';
    // Radio state is read from the "radioItem" property alone, not from the checkable flag or any
    // action group.
    if (a->property("radioItem").toBool())
        state += 'R';
    if (a->menu())
        state += top ? 'T' : 'S';
    // Put the letters in the order the table uses.
    QString ordered;
    // The letters above are collected in the order I, D, C, R, T/S; reordering them into TSIDRC
    // lets a row be compared as plain text, with normalised doing the same to the table.
    for (QChar c : QString("TSIDRC"))
        if (state.contains(c))
            ordered += c;
    // QKeySequence::toString defaults to the portable form, which gives "Ctrl+Alt+E" as the table
    // spells it; no shortcut leaves an empty field.
    return QStringList{parent, a->objectName(), a->text(), a->shortcut().toString(), ordered}.join('|');
}

// Walks depth first and writes each action before its submenu's items, the order the table lists
// them in. The parent column is the submenu's objectName, so a submenu must carry the name the
// table gives it, such as "Newgame1".
void walk(QMenu* menu, const QString& parentName, QStringList& out)
{
    for (QAction* a : menu->actions()) {
        out << describe(a, parentName, false);
        if (a->menu())
            walk(a->menu(), a->menu()->objectName(), out);
    }
}

// Brings a table row's fifth field into TSIDRC order, so "TI" and "IT" both compare as "TI"; each
// row is expected to hold five fields.
QString normalised(const char* row)
{
    QStringList parts = QString::fromUtf8(row).split('|');
    QString ordered;
    for (QChar c : QString("TSIDRC"))
        if (parts[4].contains(c))
            ordered += c;
    parts[4] = ordered;
    return parts.join('|');
}

// Rows are compared up to the shorter list and the first mismatch stops the test with its index;
// the size check after that still catches rows missing or added at the end.
TEST_F(MainWindowTest, MenuIsBuiltItemByItemAsSpecified)
{
    startProgram();
    QStringList built;
    for (QAction* top : Form1->menuBar()->actions()) {
        built << describe(top, "", true);
        walk(top->menu(), top->menu()->objectName(), built);
    }
    QStringList expected;
    for (const char* row : ExpectedMenu)
        expected << normalised(row);
    for (int i = 0; i < std::min(built.size(), expected.size()); ++i)
        ASSERT_EQ(built[i].toStdString(), expected[i].toStdString()) << "first difference at row " << i;
    EXPECT_EQ(built.size(), expected.size());
}

// An action counts only if it and every menu above it are visible, so items of a hidden menu carry
// no shortcut here. Actions added to the window itself are counted as well, once per name, because
// they fire by key even when their menu is hidden. Each key must end up with exactly one name.
TEST_F(MainWindowTest, NoTwoReachableActionsShareAShortcut)
{
    startProgram();
    std::map<QString, QStringList> byKey;
    std::function<void(QMenu*, bool)> collect = [&](QMenu* m, bool reachable) {
        for (QAction* a : m->actions()) {
            const bool r = reachable && a->isVisible();
            if (a->menu())
                collect(a->menu(), r);
            else if (r && !a->shortcut().isEmpty())
                byKey[a->shortcut().toString()] << a->objectName();
        }
    };
    for (QAction* top : Form1->menuBar()->actions())
        collect(top->menu(), top->isVisible());
    for (QAction* a : Form1->actions())
        if (!a->shortcut().isEmpty() && !byKey[a->shortcut().toString()].contains(a->objectName()))
            byKey[a->shortcut().toString()] << a->objectName();
    for (const auto& [key, names] : byKey)
        EXPECT_EQ(names.size(), 1) << key.toStdString() << ": " << names.join(", ").toStdString();
}

// creationOrder lists the class names in the order the windows were built, so equality means each
// window was created once and in this order.
TEST_F(MainWindowTest, WindowsAreCreatedOnceInOrder)
{
    startProgram();
    const QStringList expected = {
        "TForm1", "TBezForm1", "TFInfo", "TFCurProp", "TFOptions", "TForm3", "TForm4", "TRotateAngle", "TDebug1",
        "TGridBoard1", "TScale1", "TExistGm", "TPrepare3", "TScanImage", "TManualPt", "TOptions",
        "TMoveCorrection1", "TVGame", "TAboutBox", "TRecoDia", "TWebrow0", "TFrmMain", "TFrmDgrProp", "TFrmTools",
        "TFrmSetBMP", "TFrmGraphFilles", "TFrmDgr", "TFrmEdLogFont", "TGoToMoveNumber", "TFMoveNumInput", "TRWSGF",
        "TSMTP0", "TNumOpt", "TDlgChooseDir"};
    EXPECT_EQ(App::creationOrder(), expected);
    EXPECT_EQ(Form1->windowTitle(), "Quon OCR");
}

// Stone sizes kept in the settings, read at start and written at exit.
struct StoneSizeCase {
    // The settings as the case leaves them before start; nullptr means the key is not there at
    // all.
    const char* name;
    std::function<void(Registry&)> before; // nullptr: no key at all
    // Expected Reco sizes after start, and also the values expected in the settings after exit.
    StoneSize black, white;                // sizes in memory after start
};

// Traced cases: StszBy without StszBx leaves all four sizes 0; names are matched in any letter
// case, each on its own; 2000000000 is expected as 10000, a string "60", a negative number and a
// float each as 0.
TEST_F(MainWindowTest, StoneSizesFromTheSettings)
{
    const std::vector<StoneSizeCase> cases = {
        {"no key", nullptr, {0, 0}, {0, 0}},
        {"key without StszBx", [](Registry& r) { r.WriteInteger("StszBy", 77); }, {0, 0}, {0, 0}},
        {"all four",
         [](Registry& r) {
             r.WriteInteger("StszBx", 4100);
             r.WriteInteger("StszBy", 4200);
             r.WriteInteger("StszWx", 4300);
             r.WriteInteger("StszWy", 4400);
         },
         {4100, 4200},
         {4300, 4400}},
        {"names in another case",
         [](Registry& r) {
             r.WriteInteger("stszbx", 10);
             r.WriteInteger("STSZWY", 20);
         },
         {10, 0},
         {0, 20}},
        {"wrong types and out of range",
         [](Registry& r) {
             r.WriteInteger("StszBx", 2000000000);
             r.WriteString("StszBy", "60");
             r.WriteInteger("StszWx", -5);
             r.WriteFloat("StszWy", 1.5);
         },
         {10000, 0},
         {0, 0}},
    };
    for (const StoneSizeCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts with no settings file and fresh tables, because the cases share the one
        // process.
        QFile::remove(settingsFile());
        resetTablesToStart();
        if (k.before) {
            Registry reg;
            ASSERT_TRUE(reg.OpenKey(QuonRegistryKey, true));
            k.before(reg);
        }
        startProgram();
        EXPECT_EQ(Reco.StoneSizes[1], k.black);
        EXPECT_EQ(Reco.StoneSizes[2], k.white);
        // With no key, start is expected to write 60 for all four names while the sizes in memory
        // stay 0.
        if (!k.before) {
            Registry reg;
            ASSERT_TRUE(reg.OpenKey(QuonRegistryKey, false));
            for (const char* n : {"StszBx", "StszBy", "StszWx", "StszWy"})
                EXPECT_EQ(reg.tryReadInteger(n), 60) << n;
        }
        // Only the white height changes before exit, so the check below shows that StszWy is taken
        // from Height and the other three keep the case's values.
        Reco.StoneSizes[2].Height = 4321;
        stopProgram();
        Registry reg;
        ASSERT_TRUE(reg.OpenKey(QuonRegistryKey, false));
        EXPECT_EQ(reg.tryReadInteger("StszBx"), k.black.Width);
        EXPECT_EQ(reg.tryReadInteger("StszBy"), k.black.Height);
        EXPECT_EQ(reg.tryReadInteger("StszWx"), k.white.Width);
        EXPECT_EQ(reg.tryReadInteger("StszWy"), 4321); // the white height, not the width
    }
}

// ---- Opening a page ---------------------------------------------------------

std::vector<std::string> boardRows(int w, int h, double blackShare)
{
    // Every row is w dots, with the first w × blackShare columns (truncated) turned to '#'; 600 ×
    // 0.25 gives 150 black columns.
    std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
    const int blackColumns = static_cast<int>(w * blackShare);
    for (auto& r : rows)
        for (int x = 0; x < blackColumns; ++x)
            r[static_cast<size_t>(x)] = '#';
    return rows;
}

// EXPECT, not ASSERT: a failed write is reported but the path is still returned for
// dialogs.script.file.
QString writeBmp(const QString& path, BmpKind kind, const std::vector<std::string>& rows)
{
    EXPECT_TRUE(writeFile(path.toStdString(), makeBmp(kind, rows)));
    return path;
}

// A 600 × 580 page with 150 black columns at the left, three quarters white.
TEST_F(MainWindowTest, OpenImageMakesTheFileThePage)
{
    startProgram();
    // The diagram window size is set before opening, because the open checks the page against it.
    Reco.DiagramWindowSize = {19, 19};
    const QString file = writeBmp(dir.filePath("page.bmp"), BmpKind::Rgb24, boardRows(600, 580, 0.25));
    dialogs.script.file(file);
    Form1->item("Open1")->trigger();
    EXPECT_TRUE(dialogs.script.informationTexts().isEmpty()) << dialogs.script.texts().join("; ").toStdString();
    EXPECT_EQ(Reco.ImageWidth, 600);
    EXPECT_EQ(Reco.ImageHeight, 580);
    EXPECT_EQ(Reco.InkPolarity, 1);
    // 75 bytes per packed row matches 600 pixels at one bit each.
    EXPECT_EQ(Reco.PackedStride, 75);
    EXPECT_EQ(Reco.CropArmed, 1);
    EXPECT_TRUE(Form1->AutoRecognition1->isEnabled());
    EXPECT_TRUE(Form1->OpenLastImage1->isEnabled());
    EXPECT_TRUE(Form1->Fitinwindow1->isChecked());
    EXPECT_GE(Form1->ShownWidth, 1);
    // Summing GetPix over every pixel counts the black ones: 150 columns × 580 rows.
    long long ink = 0;
    for (int y = 0; y < Reco.ImageHeight; ++y)
        for (int x = 0; x < Reco.ImageWidth; ++x)
            ink += GetPix(x, y);
    EXPECT_EQ(ink, 150LL * 580);
    // The copy holds the page as loaded: still 24 bits.
    QImageReader copy(dir.filePath("Acquired0.bmp"));
    ASSERT_TRUE(copy.canRead());
    EXPECT_EQ(copy.read().depth(), 32); // Qt reads 24-bit files as 32-bit RGB
    EXPECT_EQ(QImageReader(dir.filePath("Acquired0.bmp")).size(), QSize(600, 580));
    // The dialog remembers its own folder; the program's folder is unchanged.
    EXPECT_EQ(QDir::currentPath(), dir.path());
    ASSERT_EQ(dialogs.script.fileDialogs.size(), 1u);
    EXPECT_EQ(dialogs.script.fileDialogs[0].filter, "Bitmap|*.BMP|All Files|*.*");
    EXPECT_EQ(dialogs.script.fileDialogs[0].defaultExt, "BMP");
}

// The properness check against a 19 × 19 window: 570 × 570 passes, while one pixel less in either
// dimension gives the message. With 60% black the page is taken as negative (polarity 0); with 20%
// black it is polarity 1.
TEST_F(MainWindowTest, ANegativePageAndASmallPage)
{
    startProgram();
    Reco.DiagramWindowSize = {19, 19};
    struct Case {
        int w, h;
        double black;
        bool proper;
        int polarity;
    };
    for (const Case& k : {Case{570, 570, 0.6, true, 0}, Case{569, 570, 0.2, false, 1}, Case{570, 569, 0.6, false, 0}}) {
        SCOPED_TRACE(testing::Message() << k.w << "x" << k.h);
        // A fresh script for each case, so informationTexts holds only this case's messages.
        dialogs.script = ScriptedDialogs{};
        // Disabled first, so its state afterwards shows whether this very open enabled it.
        Form1->OpenLastImage1->setEnabled(false);
        dialogs.script.file(writeBmp(dir.filePath("p.bmp"), BmpKind::Mono, boardRows(k.w, k.h, k.black)));
        Form1->item("Open1")->trigger();
        EXPECT_EQ(dialogs.script.informationTexts(),
                  k.proper ? QStringList{} : QStringList{"This is not proper image!"});
        // The page stays loaded and its polarity is decided either way.
        EXPECT_EQ(Reco.ImageWidth, k.w);
        EXPECT_EQ(Reco.InkPolarity, k.polarity);
        EXPECT_EQ(Form1->OpenLastImage1->isEnabled(), k.proper);
    }
}

// A good page is opened first, and its packed bits and the Acquired0.bmp copy are kept to compare
// with after each failed open.
TEST_F(MainWindowTest, ABrokenFileLeavesThePageAsItWas)
{
    startProgram();
    Reco.DiagramWindowSize = {19, 19};
    dialogs.script.file(writeBmp(dir.filePath("good.bmp"), BmpKind::Mono, boardRows(600, 600, 0.1)));
    Form1->item("Open1")->trigger();
    const QByteArray copyBefore = [&] {
        QFile f(dir.filePath("Acquired0.bmp"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const std::vector<uint8_t> packedBefore = Reco.PackedImage;

    // Cut to 100 bytes, the BMP keeps its start but loses most of its pixels, so reading it fails.
    std::vector<uint8_t> broken = makeBmp(BmpKind::Rgb24, boardRows(700, 700, 0.5));
    broken.resize(100);
    ASSERT_TRUE(writeFile(dir.filePath("broken.bmp").toStdString(), broken));
    dialogs.script = ScriptedDialogs{};
    dialogs.script.file(dir.filePath("broken.bmp"));
    Form1->item("Open1")->trigger();
    ASSERT_EQ(dialogs.script.informationTexts().size(), 1);
    EXPECT_TRUE(dialogs.script.informationTexts()[0].contains("broken.bmp"));
    EXPECT_EQ(Reco.ImageWidth, 600);
    EXPECT_EQ(Reco.ImageHeight, 600);
    EXPECT_EQ(Reco.PackedImage, packedBefore);
    EXPECT_EQ(Form1->Image1->picture().width(), 600);
    QFile f(dir.filePath("Acquired0.bmp"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), copyBefore);

    // A folder is no picture, and the message says so.
    ASSERT_TRUE(QDir(dir.path()).mkdir("pages.bmp"));
    dialogs.script = ScriptedDialogs{};
    dialogs.script.file(dir.filePath("pages.bmp"));
    Form1->item("Open1")->trigger();
    EXPECT_EQ(dialogs.script.informationTexts(),
              QStringList{"Cannot open \"" + dir.filePath("pages.bmp") + "\": it is a folder, not a picture."});
    EXPECT_EQ(Reco.PackedImage, packedBefore);

    // A cancelled dialog changes nothing either.
    dialogs.script.cancel();
    Form1->item("Open1")->trigger();
    EXPECT_EQ(Reco.ImageWidth, 600);
}

// Acquired0.bmp and saved.bmp are made read-only for everyone with known old bytes, so any
// overwrite would show.
TEST_F(MainWindowTest, PageFilesThatCannotBeWrittenAreReportedAndLeftWhole)
{
    startProgram();
    Reco.DiagramWindowSize = {19, 19};
    // The copy of the last page, protected by its owner: the page still opens.
    const QByteArray oldCopy = "an older page";
    const auto put = [&](const QString& name) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(oldCopy);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    };
    // The page still opens when its copy cannot be written; only the message reports the copy.
    put("Acquired0.bmp");
    put("saved.bmp");
    dialogs.script.file(writeBmp(dir.filePath("page.bmp"), BmpKind::Mono, boardRows(600, 600, 0.1)));
    Form1->item("Open1")->trigger();
    EXPECT_EQ(dialogs.script.informationTexts(),
              QStringList{"Cannot save \"" + dir.filePath("Acquired0.bmp") + "\": the file is write-protected."});
    EXPECT_EQ(Reco.ImageWidth, 600);

    // Save Image over a protected file, and onto a disk that takes only a part.
    dialogs.script = ScriptedDialogs{};
    // Two files for two saves: the first hits the protected saved.bmp; the second goes to new.bmp
    // while FileSizeLimit caps file size at 1000 bytes, well below the 45000 bytes a 600 × 600
    // one-bit page needs.
    dialogs.script.file(dir.filePath("saved.bmp")).file(dir.filePath("new.bmp"));
    Form1->item("Save1")->trigger();
    {
        quon::test::FileSizeLimit limit(1000);
        Form1->item("Save1")->trigger();
    }
    EXPECT_EQ(dialogs.script.informationTexts(),
              (QStringList{"Cannot save \"" + dir.filePath("saved.bmp") + "\": the file is write-protected.",
                           "Cannot save \"" + dir.filePath("new.bmp") + "\": File too large."}));
    // Failed saves leave both protected files with their old bytes, create no partial new.bmp, and
    // leave no hidden temporary matching ".*.saving-*".
    for (const char* name : {"Acquired0.bmp", "saved.bmp"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), oldCopy) << name;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("new.bmp")));
    EXPECT_EQ(QDir(dir.path()).entryList({".*.saving-*"}, QDir::Files | QDir::Hidden), QStringList{});
}

// ---- Keys and small commands ------------------------------------------------

TEST_F(MainWindowTest, CtrlRRunsAutoRecognitionOnly)
{
    // The window must be shown and active for the key to reach the shortcuts.
    startProgram();
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    // AutoRecognition1 starts disabled, as the menu table shows, and a disabled action does not
    // fire.
    Form1->AutoRecognition1->setEnabled(true);
    QSignalSpy auto_(Form1->AutoRecognition1, &QAction::triggered);
    // Watched to prove Ctrl+R starts nothing else.
    QSignalSpy goTo(Form1->item("GotoMoveNumber1"), &QAction::triggered);
    QTest::keyClick(Form1, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(auto_.count(), 1);
    EXPECT_EQ(goTo.count(), 0);
}

TEST_F(MainWindowTest, ShortcutsOfTheHiddenEditMenuStillWork)
{
    // The Edit menu is invisible, yet its Ctrl+Z item still fires; CreateGQR1 is itself invisible,
    // so its Ctrl+N must not.
    startProgram();
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    QSignalSpy copy(Form1->item("CopyEMFDiatoClipBoard2"), &QAction::triggered);
    QSignalSpy gqr(Form1->item("CreateGQR1"), &QAction::triggered);
    QTest::keyClick(Form1, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(Form1, Qt::Key_N, Qt::ControlModifier); // invisible item: no command
    EXPECT_EQ(copy.count(), 1);
    EXPECT_EQ(gqr.count(), 0);
}

TEST_F(MainWindowTest, RadioItemsExcludeEachOtherWithinTheirMenu)
{
    // Board tools form one exclusive group; the Game menu's add and edit modes form another, and
    // switching one group leaves the other's choice alone.
    startProgram();
    Form1->AddBlackstone1->trigger();
    Form1->item("AddMark1")->trigger();
    EXPECT_FALSE(Form1->AddBlackstone1->isChecked());
    EXPECT_TRUE(Form1->item("AddMark1")->isChecked());
    // The Game menu's group is its own.
    EXPECT_TRUE(Form1->Editmovesmode1->isChecked());
    Form1->Addmovesmode1->trigger();
    EXPECT_TRUE(Form1->Addmovesmode1->isChecked());
    EXPECT_FALSE(Form1->Editmovesmode1->isChecked());
    EXPECT_TRUE(Form1->item("AddMark1")->isChecked());
}

TEST_F(MainWindowTest, AddBlankMoveStopsAtTheTableEnd)
{
    // 499 moves grow to 500 without a beep; at 500 the count holds and one beep is given instead.
    startProgram();
    Reco.MoveCount = 499;
    const int beeps = sys::beepCount();
    Form1->item("Addmove1")->trigger();
    EXPECT_EQ(Reco.MoveCount, 500);
    EXPECT_EQ(sys::beepCount(), beeps);
    Form1->item("Addmove1")->trigger();
    EXPECT_EQ(Reco.MoveCount, 500);
    EXPECT_EQ(sys::beepCount(), beeps + 1);
}

TEST_F(MainWindowTest, CloseAllEmptiesTheLogThePointListAndTheSegments)
{
    // The log line appears in Debug1's first list, which the precondition checks before Close All.
    startProgram();
    RecoLog.add("Time of: Preparing: 12");
    Debug1->ListBox2->addItem("X = 1, Y = 1");
    Reco.Segments.add({10, 1, 100});
    ASSERT_EQ(Debug1->ListBox1->count(), 1);
    Form1->item("Close1")->trigger();
    EXPECT_EQ(Debug1->ListBox1->count(), 0);
    EXPECT_EQ(Debug1->ListBox2->count(), 0);
    EXPECT_TRUE(RecoLog.lines().empty());
    EXPECT_EQ(Reco.Segments.Count, 0);
}

TEST_F(MainWindowTest, DiagramCountCommandsAndJumpsOverStones)
{
    // Set 2 dia Game sets the dia count to 2 and clears seNDia; Set 1 dia Game sets the count to
    // 1.
    startProgram();
    Options->seNDia->setValue(3);
    Form1->item("Set2diaGame1")->trigger();
    EXPECT_EQ(Options->SENdias->value(), 2);
    EXPECT_EQ(Options->seNDia->value(), 0);
    Form1->item("Set1diaGame1")->trigger();
    EXPECT_EQ(Options->SENdias->value(), 1);

    // The menu item and the options checkbox are toggled together, whichever state they start
    // from.
    const bool before = Options->cbJumpOverStones->isChecked();
    Form1->Jumpsoverstones1->trigger();
    EXPECT_EQ(Options->cbJumpOverStones->isChecked(), !before);
    EXPECT_EQ(Form1->Jumpsoverstones1->isChecked(), !before);
}

TEST_F(MainWindowTest, ClosingTheMainWindowRunsTheExitSavesAndRemovesThePageCopy)
{
    // Closing the window runs the exit work: the page copy is deleted and the changed black width
    // is written to the settings.
    startProgram();
    Reco.DiagramWindowSize = {19, 19};
    dialogs.script.file(writeBmp(dir.filePath("p.bmp"), BmpKind::Mono, boardRows(600, 600, 0.1)));
    Form1->item("Open1")->trigger();
    ASSERT_TRUE(QFile::exists(dir.filePath("Acquired0.bmp")));
    Reco.StoneSizes[1].Width = 4444;
    Form1->show();
    Form1->close();
    EXPECT_FALSE(QFile::exists(dir.filePath("Acquired0.bmp")));
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(QuonRegistryKey, false));
    EXPECT_EQ(reg.tryReadInteger("StszBx"), 4444);
}

} // namespace
