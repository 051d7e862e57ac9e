/*
 * Makes, places and frees the program's windows. createWindows builds each one through make into
 * its global pointer, with Form1 first and linkWindows last, once every instance exists. make
 * records each window in created and attaches one shared WindowPlacer filter. shutdown runs the
 * program-end saves at most once per creation cycle. destroyWindows calls shutdown, drops the
 * write-failure handler, deletes the windows newest first and nulls every global.
 */
#include "app/ui/App.h"

#include "app/ui/AboutBoxWindow.h"
#include "app/ui/Debug1Window.h"
#include "app/ui/Form3Window.h"
#include "app/ui/Form4Window.h"
#include "app/ui/GridBoard1Window.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ManualPtWindow.h"
#include "app/ui/RotateAngleWindow.h"
#include "app/ui/SMTP0Window.h"
#include "app/ui/Scale1Window.h"
#include "app/ui/ScanImageWindow.h"
#include "app/ui/Webrow0Window.h"
#include "editor/ui/DlgChooseDirWindow.h"
#include "editor/ui/FrmDgrPropWindow.h"
#include "editor/ui/FrmDgrWindow.h"
#include "editor/ui/FrmEdLogFontWindow.h"
#include "editor/ui/FrmGraphFillesWindow.h"
#include "editor/ui/FrmMainWindow.h"
#include "editor/ui/FrmSetBMPWindow.h"
#include "editor/ui/FrmToolsWindow.h"
#include "editor/ui/NumOptWindow.h"
#include "model/ui/ExistGmWindow.h"
#include "model/ui/FMoveNumInputWindow.h"
#include "model/ui/GoToMoveNumberWindow.h"
#include "model/ui/MoveCorrection1Window.h"
#include "model/ui/OptionsWindow.h"
#include "model/ui/RWSGFWindow.h"
#include "model/ui/VGameWindow.h"
#include "prepare/ui/Prepare3Window.h"
#include "recognize/ui/BezForm1Window.h"
#include "recognize/ui/FCurPropWindow.h"
#include "recognize/ui/FInfoWindow.h"
#include "recognize/ui/FOptionsWindow.h"
#include "recognize/ui/RecoDiaWindow.h"
#include "platform/ProgramEnd.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Registry.h"
#include "platform/ui/System.h"

#include <QEvent>
#include <QWidget>

namespace quon {

namespace {
// Every window opens wholly on the screen of the main window: centred over
// it the first time unless it placed itself, and brought back onto that
// screen whenever it is shown again. The pointing window places itself.
// Each is wide enough for its caption whenever it is shown or its caption
// changes, or the window manager would cut the caption short.
class WindowPlacer : public QObject {
  public:
    // The filter always returns false, so the window still receives every event; it only adjusts
    // size and position on the side.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow())
            return false;
        // A title change on a hidden window is skipped, because its next Show fits the caption
        // anyway.
        if (e->type() == QEvent::WindowTitleChange && w->isVisible())
            sys::fitCaption(w);
        if (e->type() == QEvent::Show) {
            sys::fitCaption(w);
            // Form1 and ManualPt keep their own places, and before Form1 exists there is nothing
            // to centre over.
            if (w == Form1 || w == ManualPt || !Form1)
                return false;
            // Qt sets WA_Moved once a position has been given explicitly, so only a window never
            // placed is centred; later shows only pull it back onto Form1's screen.
            if (!w->testAttribute(Qt::WA_Moved))
                sys::centreOver(w, Form1);
            else
                sys::keepOnScreen(w, Form1);
        }
        return false;
    }
};
// Made on the first make call and shared by every window.
WindowPlacer* placer = nullptr;

// Creation order is kept here: destroyWindows deletes in reverse, and creationOrder reports it.
std::vector<QWidget*> created;
// createWindows resets this, so a second create and destroy cycle runs the saves again.
bool shutDown = false;

template <typename W>
void make(W*& instance)
{
    instance = new W();
    created.push_back(instance);
    if (!placer)
        placer = new WindowPlacer;
    instance->installEventFilter(placer);
}
} // namespace

void App::createWindows()
{
    shutDown = false;
    // A settings store that cannot be written says so once, in a box.
    Registry::setWriteFailureHandler([](const QString& message) { Dialogs::current().information(message); });
    // Form1 comes first, so every later window's Show already finds Form1 to centre over.
    make(Form1);
    make(BezForm1);
    make(FInfo);
    make(FCurProp);
    make(FOptions);
    make(Form3);
    make(Form4);
    make(RotateAngle);
    make(Debug1);
    make(GridBoard1);
    make(Scale1);
    make(ExistGm);
    make(Prepare3);
    make(ScanImage);
    make(ManualPt);
    make(Options);
    make(MoveCorrection1);
    make(VGame);
    make(AboutBox);
    make(RecoDia);
    make(Webrow0);
    make(FrmMain);
    make(FrmDgrProp);
    make(FrmTools);
    make(FrmSetBMP);
    make(FrmGraphFilles);
    make(FrmDgr);
    make(FrmEdLogFont);
    make(GoToMoveNumber);
    make(FMoveNumInput);
    make(RWSGF);
    make(SMTP0);
    make(NumOpt);
    make(DlgChooseDir);
    // This runs after all 34 windows exist, so every global instance it may reach is non-null.
    Form1->linkWindows();
}

void App::atShutdown(std::function<void()> save) { atProgramEnd(std::move(save)); }

void App::shutdown()
{
    // Because destroyWindows calls shutdown itself, an earlier explicit shutdown does not run the
    // saves a second time.
    if (shutDown)
        return;
    shutDown = true;
    runProgramEndSaves();
}

void App::destroyWindows()
{
    shutdown();
    Registry::setWriteFailureHandler(nullptr);
    // Newest first: DlgChooseDir is deleted first and Form1 last.
    for (auto it = created.rbegin(); it != created.rend(); ++it)
        delete *it;
    created.clear();
    // The globals are nulled because the deletes leave them dangling; main's end-signal handler
    // tests Form1 before calling close on it.
    Form1 = nullptr;
    BezForm1 = nullptr;
    FInfo = nullptr;
    FCurProp = nullptr;
    FOptions = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
    RotateAngle = nullptr;
    Debug1 = nullptr;
    GridBoard1 = nullptr;
    Scale1 = nullptr;
    ExistGm = nullptr;
    Prepare3 = nullptr;
    ScanImage = nullptr;
    ManualPt = nullptr;
    Options = nullptr;
    MoveCorrection1 = nullptr;
    VGame = nullptr;
    AboutBox = nullptr;
    RecoDia = nullptr;
    Webrow0 = nullptr;
    FrmMain = nullptr;
    FrmDgrProp = nullptr;
    FrmTools = nullptr;
    FrmSetBMP = nullptr;
    FrmGraphFilles = nullptr;
    FrmDgr = nullptr;
    FrmEdLogFont = nullptr;
    GoToMoveNumber = nullptr;
    FMoveNumInput = nullptr;
    RWSGF = nullptr;
    SMTP0 = nullptr;
    NumOpt = nullptr;
    DlgChooseDir = nullptr;
}

QStringList App::creationOrder()
{
    QStringList names;
    // section("::", -1) keeps the text after the last "::", so "quon::TForm1" becomes "TForm1".
    for (QWidget* w : created)
        names << QString::fromLatin1(w->metaObject()->className()).section("::", -1);
    return names;
}

// The reference is to the live list, which is empty after destroyWindows.
const std::vector<QWidget*>& App::windows() { return created; }

} // namespace quon
