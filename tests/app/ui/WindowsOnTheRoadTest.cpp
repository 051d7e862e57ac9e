// The windows a user meets on the way through a game: the move-input window
// in front of the game window, the game window brought up by the commands
// that move it, its caption after linear input, and every window and
// message wide enough for its caption.
#include "app/ui/App.h"
#include "app/ui/MainWindow.h"
#include "common/ui/AppFixture.h"
#include "model/Recotypes.h"
#include "model/ui/ExistGmWindow.h"
#include "model/ui/FMoveNumInputWindow.h"
#include "model/ui/GoToMoveNumberWindow.h"
#include "model/ui/OptionsWindow.h"
#include "model/ui/RWSGFWindow.h"
#include "model/ui/VGameWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <cstdlib>

using namespace quon;
using namespace quon::test;

namespace {

// What a user sees happen, in order: messages shown and windows raised.
class RaiseRecorder : public QObject {
  public:
    explicit RaiseRecorder(QStringList& events) : events_(events) {}
    void watch(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::ZOrderChange)
            events_ << "raise " + watched->objectName();
        return false;
    }

  private:
    QStringList& events_;
};

class RecordingDialogs : public ScriptedDialogs {
  public:
    explicit RecordingDialogs(QStringList& events) : events_(events) {}
    void information(const QString& text, const QString& caption) override
    {
        events_ << "message " + text;
        ScriptedDialogs::information(text, caption);
    }

  private:
    QStringList& events_;
};

class WindowsOnTheRoad : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        startProgram();
        Options->cbBeep->setChecked(false);
        Form1->resize(700, 500);
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    }
    void startLinearInput()
    {
        QTimer::singleShot(0, Options, [] { Options->OKBtn->click(); });
        Form1->item("LinearInput1")->trigger();
        ASSERT_EQ(Reco.LinearInputState, 1);
    }
    // A game of `moves` moves on the game window, the main window in front.
    void gameBehindTheMainWindow(int moves)
    {
        std::string sgf = "(";
        for (int m = 0; m < moves; ++m)
            sgf += std::string(";") + (m % 2 ? "W[" : "B[") + char('a' + m) + "c]";
        ASSERT_EQ(RWSGF->ReadSgf(sgf + ")"), moves);
        Form1->InitGame();
        ASSERT_TRUE(QTest::qWaitForWindowActive(VGame));
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }
    // The width the window manager needs for a caption: the title with the
    // program's name in a bold face, and room for its buttons.
    static int captionNeeds(const QWidget* w)
    {
        QString title = w->windowTitle();
        if (!title.endsWith("Quon OCR"))
            title += " \u2014 Quon OCR";
        QFont bold = QApplication::font();
        bold.setBold(true);
        return QFontMetrics(bold).horizontalAdvance(title) + 90;
    }
};

} // namespace

TEST_F(WindowsOnTheRoad, TheTypedNumberStandsBesideTheGameWindowInFrontOfIt)
{
    startLinearInput();
    ASSERT_TRUE(QTest::qWaitForWindowActive(VGame));
    ASSERT_TRUE(FMoveNumInput->isVisible());
    // A tool window of the game window: the window manager keeps it in
    // front of the board whichever of the two was raised last.
    EXPECT_EQ(FMoveNumInput->parentWidget(), VGame);
    EXPECT_EQ(FMoveNumInput->windowType(), Qt::Tool);
    const QRect screen = VGame->screen()->availableGeometry();
    EXPECT_FALSE(FMoveNumInput->frameGeometry().intersects(VGame->frameGeometry()))
        << "move input at " << FMoveNumInput->frameGeometry().x() << "," << FMoveNumInput->frameGeometry().y() << " "
        << FMoveNumInput->frameGeometry().width() << "x" << FMoveNumInput->frameGeometry().height() << ", game at "
        << VGame->frameGeometry().x() << "," << VGame->frameGeometry().y() << " " << VGame->frameGeometry().width()
        << "x" << VGame->frameGeometry().height() << ", screen " << screen.width() << "x" << screen.height();
    EXPECT_TRUE(screen.contains(FMoveNumInput->frameGeometry()));

    // The digits go to the game window and show in the move-input window.
    QTest::keyClicks(VGame, "37");
    EXPECT_EQ(FMoveNumInput->seMoveNum->value(), 37);
    EXPECT_TRUE(VGame->isActiveWindow());

    // Shown again after the game window moved over it, it steps aside.
    FMoveNumInput->hide();
    FMoveNumInput->move(VGame->pos());
    Form1->item("GotonextMistake1")->trigger();
    EXPECT_TRUE(FMoveNumInput->isVisible());
    EXPECT_FALSE(FMoveNumInput->frameGeometry().intersects(VGame->frameGeometry()));
}

// A recognition shows the move-input window as it starts reading, while the
// game window is still hidden; it used to stay wherever the window manager
// had put it, far from the board.
TEST_F(WindowsOnTheRoad, TheTypedNumberShownBeforeTheGameWindowGoesBesideItWhenThatShows)
{
    VGame->hide();
    VGame->move(250, 60);
    FMoveNumInput->hide();
    FMoveNumInput->move(0, 520); // clear of where the game window will stand
    FMoveNumInput->ShowBeside(VGame);
    ASSERT_TRUE(FMoveNumInput->isVisible());
    ASSERT_EQ(RWSGF->ReadSgf("(;B[pd];W[dd];B[pp])"), 3);
    Form1->InitGame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(VGame));
    const QRect game = VGame->frameGeometry();
    const QRect input = FMoveNumInput->frameGeometry();
    const bool touches = std::abs(input.left() - game.right() - 1) <= 1 || std::abs(game.left() - input.right() - 1) <= 1 ||
                         std::abs(input.top() - game.bottom() - 1) <= 1 || std::abs(game.top() - input.bottom() - 1) <= 1;
    EXPECT_TRUE(touches && !input.intersects(game))
        << "move input at " << input.x() << "," << input.y() << " " << input.width() << "x" << input.height()
        << ", game at " << game.x() << "," << game.y() << " " << game.width() << "x" << game.height();
}

TEST_F(WindowsOnTheRoad, GoToMoveNumberAndNextMistakeBringTheGameWindowUp)
{
    gameBehindTheMainWindow(6);
    QTimer::singleShot(0, GoToMoveNumber, [] {
        GoToMoveNumber->SetMoveNumber(3);
        GoToMoveNumber->OKButton->click();
    });
    Form1->item("GotoMoveNumber1")->trigger();
    EXPECT_EQ(VGame->MoveNumber(), 3);
    EXPECT_TRUE(QTest::qWaitForWindowActive(VGame));

    // Ctrl+M through a game without gaps tells that it is over, and the
    // game window comes up after the message: a message box lifts the
    // window it belongs to, the main window here.
    VGame->StepBack(0);
    Options->SENdias->setValue(1);
    Options->seNDia->setValue(1);
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    QStringList events;
    RecordingDialogs recording(events);
    Dialogs::install(&recording);
    RaiseRecorder raises(events);
    raises.watch(VGame);
    QTest::keyClick(Form1, Qt::Key_M, Qt::ControlModifier);
    Dialogs::install(&dialogs.script);
    const qsizetype message = events.indexOf("message The game is over!");
    ASSERT_GE(message, 0) << events.join(", ").toStdString();
    EXPECT_GT(events.lastIndexOf("raise VGame"), message) << events.join(", ").toStdString();
    EXPECT_EQ(VGame->MoveNumber(), 6);
    EXPECT_TRUE(ExistGm->isVisible());
}

TEST_F(WindowsOnTheRoad, TheGameWindowNamesTheTypedDiagramOnlyWhileItIsTyped)
{
    startLinearInput();
    EXPECT_EQ(VGame->windowTitle(), "LinearInput, Dia # 1 of 1");
    // Resizing the window leaves the caption alone.
    VGame->resize(VGame->width() + 60, VGame->height() + 60);
    QTest::qWait(0);
    EXPECT_EQ(VGame->windowTitle(), "LinearInput, Dia # 1 of 1");
    Form1->item("LinearInput1")->trigger(); // stopped with nothing typed
    ASSERT_EQ(Reco.LinearInputState, 0);
    EXPECT_EQ(VGame->windowTitle(), "VGame");
    // A game recognised or opened later is no typed diagram either.
    ASSERT_EQ(RWSGF->ReadSgf("(;B[dd];W[pp])"), 2);
    Form1->InitGame();
    EXPECT_EQ(VGame->windowTitle(), "VGame");
}

TEST_F(WindowsOnTheRoad, EveryWindowAndMessageIsWideEnoughForItsCaption)
{
    const QRect screen = Form1->screen()->availableGeometry();
    for (QWidget* w : App::windows()) {
        SCOPED_TRACE(w->objectName().toStdString() + ": " + w->windowTitle().toStdString());
        w->show();
        QTest::qWait(0);
        EXPECT_GE(w->frameGeometry().width(), std::min(captionNeeds(w), screen.width()));
        if (w != Form1)
            w->hide();
    }

    // A caption that grows while the window is up.
    VGame->show();
    VGame->setWindowTitle("LinearInput, Dia # 12 of 19 and a long caption besides");
    EXPECT_GE(VGame->frameGeometry().width(), captionNeeds(VGame));
    VGame->hide();

    // The platform's message boxes and input dialogs, with short texts
    // under their captions.
    QtDialogs real;
    QStringList seen;
    const auto measureAndClose = [&] {
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box)
                return;
            seen << box->windowTitle();
            EXPECT_GE(box->frameGeometry().width(), captionNeeds(box)) << box->windowTitle().toStdString();
            box->close();
        });
    };
    measureAndClose();
    real.information("Too big move", QString());
    measureAndClose();
    real.question("Replace?", QString());
    measureAndClose();
    real.error("0x0", QString::fromUtf8("Ошибка"));
    QString from;
    measureAndClose();
    real.inputQuery("Missing From Address", "Enter From Address: ", from);
    measureAndClose();
    real.chooseItem("Select Source", "Scanner:", {"test:0"}, 0);
    EXPECT_EQ(seen, (QStringList{"Quon OCR", "Quon OCR", QString::fromUtf8("Ошибка"), "Missing From Address",
                                 "Select Source"}));
}
