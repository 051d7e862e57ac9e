// The windows as a user meets them: typing into them, reading them whole,
// finding them on the screen, closing them by key, and being told when a
// command cannot do its work.
#include "app/ui/GridBoard1Window.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ManualPtWindow.h"
#include "app/ui/PageView.h"
#include "app/ui/RotateAngleWindow.h"
#include "app/ui/Scale1Window.h"
#include "app/ui/ScanImageWindow.h"
#include "common/BmpBuilder.h"
#include "common/ui/AppFixture.h"
#include "common/ui/Waiting.h"
#include "model/Recotypes.h"
#include "model/ui/ExistGmWindow.h"
#include "model/ui/OptionsWindow.h"
#include "model/ui/VGameWindow.h"
#include "prepare/ui/Prepare3Window.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace quon;
using namespace quon::test;

namespace {

// Fixture for these tests. Each test starts with the program running and the main window shown at
// 700×500, placed at (40,30). Reco.DigitsPending is zeroed and Reco.DiagramWindowSize is set to
// {2,2} before any command runs.
class WindowsAsMetTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        startProgram();
        Reco.DigitsPending = 0;
        Reco.DiagramWindowSize = {2, 2};
        Form1->resize(700, 500);
        Form1->move(40, 30);
        Form1->show();
        // An ASSERT here ends the test when the main window never appears, so no later geometry is
        // read from a window that is not on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    }

    // Opens a w×h page the way a user does, through "Open1" with the file dialog answered.
    void openPage(int w, int h)
    {
        const QString path = dir.filePath("page.bmp");
        // Builds h text rows of w dots each, with one '#' at row 1, column 2. So h must be at
        // least 2 and w at least 3, or the next line indexes past a row.
        std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
        rows[1][2] = '#';
        ASSERT_TRUE(writeFile(path.toStdString(), makeBmp(BmpKind::Mono, rows)));
        // The file answer is queued before the trigger because the file dialog is asked for inside
        // the command.
        dialogs.script.file(path);
        Form1->item("Open1")->trigger();
        // The width check proves the page was read, not just that the dialog was answered.
        ASSERT_EQ(Reco.ImageWidth, w);
    }

    // Measures the text in the widget's own font, which may differ from the application's font.
    static int textWidth(const QWidget* w, const QString& text) { return w->fontMetrics().horizontalAdvance(text); }
};

} // namespace

TEST_F(WindowsAsMetTest, AnAngleIsTypedFromTheStartOfTheField)
{
    openPage(100, 150);
    // Clears what the page opening recorded, so only messages from the rotations are counted
    // below.
    dialogs.script = ScriptedDialogs{};
    int times = 0;
    const auto typeWhenShown = [&](const char* keys) {
        // A zero-delay timer runs only once the event loop turns, which here is while the angle
        // window is up. keys is copied because the lambda runs after this call returns, and times
        // is shared so the test can count the runs.
        QTimer::singleShot(0, RotateAngle, [&, keys] {
            ++times;
            QTest::keyClicks(RotateAngle->SEAngle, keys); // nothing cleared or moved first
            QTest::keyClick(RotateAngle->SEAngle, Qt::Key_Return);
        });
    };
    typeWhenShown("90");
    Form1->item("ArbitraryCW")->trigger();
    EXPECT_TRUE(dialogs.script.informationTexts().isEmpty()) << dialogs.script.texts().join("|").toStdString();
    // A page of 100×150 turned 90° clockwise becomes 150 wide.
    EXPECT_EQ(Reco.ImageWidth, 150);
    // The last angle is shown again, and typing replaces it.
    typeWhenShown("90");
    Form1->item("ArbitraryCCW")->trigger();
    EXPECT_EQ(Reco.ImageWidth, 100);
    // Two runs prove the angle window came up for each command. The width going back to 100 proves
    // the second "90" replaced the angle left from the first.
    EXPECT_EQ(times, 2);
    EXPECT_TRUE(dialogs.script.informationTexts().isEmpty());
}

TEST_F(WindowsAsMetTest, TextsAndValuesShowWhole)
{
    // The progress label at the largest grid.
    const QString progress = "X = 19, Y = 19, NPts = 361";
    Prepare3->Label1->setText(progress);
    Prepare3->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Prepare3));
    EXPECT_GE(Prepare3->Label1->contentsRect().width(), textWidth(Prepare3->Label1, progress));
    Prepare3->hide();

    // Grid values in the columns of the grid-values view.
    GridBoard1->SGBoard1->horizontalHeader()->setDefaultSectionSize(40);
    GridBoard1->setCellText(3, 0, "44,1234");
    GridBoard1->setCellText(4, 0, "7");
    // The long value must widen column 3 to its text plus 4 pixels, while the short one leaves
    // column 4 at the default 40.
    EXPECT_GE(GridBoard1->SGBoard1->columnWidth(3), textWidth(GridBoard1->SGBoard1, "44,1234") + 4);
    EXPECT_EQ(GridBoard1->SGBoard1->columnWidth(4), 40);

    // The narrow dialogs leave room for their captions.
    for (QWidget* dialog : {static_cast<QWidget*>(Scale1), static_cast<QWidget*>(RotateAngle)}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        // The caption is measured with the program's name appended, the way the window manager
        // shows it.
        EXPECT_GT(dialog->minimumWidth(), textWidth(dialog, dialog->windowTitle() + " \u2014 Quon OCR"));
    }

    // The folder of automatic names shows from its start, and each "y"
    // label sits by its own field.
    Options->DEAutoSave->setText("/home/someone/scans/Go Games");
    Form1->item("Options2")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Options));
    Options->PageControl1->setCurrentWidget(Options->TabPhotocopier);
    QLineEdit* folder = Options->DEAutoSave->edit();
    EXPECT_GE(folder->width(), textWidth(folder, folder->text()));
    // Cursor at 0 means the field shows the start of the path rather than its end.
    EXPECT_EQ(folder->cursorPosition(), 0);
    Options->PageControl1->setCurrentIndex(0);
    for (QSpinBox* field : {Options->SEstszBy, Options->SEstszWy}) {
        QWidget* page = field->parentWidget();
        QLabel* y = nullptr;
        // When several labels name the same field as buddy, the last one found is taken.
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->buddy() == field)
                y = l;
        ASSERT_NE(y, nullptr);
        Options->PageControl1->setCurrentWidget(page);
        ASSERT_TRUE(waitForPostedWork()); // the page laid out
        // Uses the text's width, not the label's box, so empty room inside a wide label counts as
        // part of the gap.
        const int labelRight = y->geometry().left() + textWidth(y, y->text());
        EXPECT_LT(field->geometry().left() - labelRight, 20);
    }
}

TEST_F(WindowsAsMetTest, WindowsOpenOnTheScreenAndThePointingWindowBesideThePage)
{
    const QRect screen = Form1->screen()->availableGeometry();
    // Puts the main window 200 pixels above the bottom, so windows opened beside it would spill
    // off the screen unless placed back onto it.
    Form1->move(screen.topLeft() + QPoint(10, screen.height() - 200)); // low on the screen
    ASSERT_TRUE(waitForPostedWork());
    const struct {
        const char* item;
        QWidget* window;
    } cases[] = {{"View2", VGame}, {"Info1", ExistGm}, {"Scanneroptions1", ScanImage}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.item);
        Form1->item(k.item)->trigger();
        EXPECT_TRUE(k.window->isVisible());
        // Wholly on the screen; one wider than the test screen starts at its left.
        QRect frame = k.window->frameGeometry();
        // A window wider than the screen cannot fit. It passes when it starts at the screen's left
        // edge, and only its on-screen width is then checked.
        if (frame.width() > screen.width()) {
            EXPECT_EQ(frame.left(), screen.left());
            frame.setWidth(screen.width());
        }
        EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                            << frame.height();
        k.window->hide();
    }
    Prepare3->show();
    EXPECT_TRUE(screen.contains(Prepare3->frameGeometry()));
    Prepare3->hide();

    // The pointing window leaves the corner to point free.
    Form1->move(screen.topLeft());
    // The main window almost fills the screen, leaving ManualPt little free space.
    Form1->resize(screen.size() - QSize(20, 40));
    openPage(400, 300);
    Reco.DiagramWindow = {12, 12, 19, 19};
    Form1->ManualCornersPointing1->trigger();
    ASSERT_TRUE(ManualPt->isVisible());
    for (int corner = 0; corner < 4; ++corner) {
        SCOPED_TRACE(ManualPt->Label1->text().toStdString());
        const int c = ManualPt->CurrentCorner;
        // Picks the shown page's corner for the current value. 4 gives top right, 6 bottom right,
        // 8 bottom left, and any other value top left. For example, c = 6 gives (ShownWidth−1,
        // ShownHeight−1), mapped to screen coordinates.
        const QPoint at = Form1->Image1->mapToGlobal(QPoint(c == 4 || c == 6 ? Form1->ShownWidth - 1 : 0,
                                                            c == 6 || c == 8 ? Form1->ShownHeight - 1 : 0));
        EXPECT_FALSE(ManualPt->frameGeometry().contains(at));
        EXPECT_TRUE(screen.contains(ManualPt->frameGeometry()));
        // Moves on to the next corner, so that CurrentCorner changes on the next pass.
        ManualPt->NextClick();
    }
}

TEST_F(WindowsAsMetTest, EscapeClosesGameInfo)
{
    Form1->item("Info1")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ExistGm));
    // Activating the window keeps the Escape key from going to the main window.
    ExistGm->activateWindow();
    // Falls back to the window itself when nothing in it has focus.
    QTest::keyClick(ExistGm->focusWidget() ? ExistGm->focusWidget() : ExistGm, Qt::Key_Escape);
    EXPECT_FALSE(ExistGm->isVisible());
}

TEST_F(WindowsAsMetTest, CommandsThatCannotWorkSaySo)
{
    // Save Image with no page writes nothing.
    Form1->item("Save1")->trigger();
    EXPECT_EQ(dialogs.script.informationTexts(), QStringList{"There is no page to save."});
    // No file dialog was asked for, so the user is never offered a save that cannot happen.
    EXPECT_TRUE(dialogs.script.fileDialogs.empty());
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.bmp", "*.BMP"}, QDir::Files).isEmpty());

    // The test platform starts no browser: the help file's place is told.
    dialogs.script = ScriptedDialogs{};
    Form1->item("Contents1")->trigger();
    // Exactly one message appears, and it names the help file.
    ASSERT_EQ(dialogs.script.informationTexts().size(), 1);
    EXPECT_TRUE(dialogs.script.informationTexts()[0].contains("QuonOCR.html"));
}
