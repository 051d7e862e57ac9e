// Quon OCR: turns printed Go diagrams into game records.
#include "app/ui/App.h"
#include "app/ui/MainWindow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EndSignals.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quon OCR");
    QApplication::setApplicationDisplayName("Quon OCR");
    QApplication::setApplicationVersion(QUON_VERSION);
    QApplication::setQuitOnLastWindowClosed(false);
    // The session ending the program (logout, kill, Ctrl+C) ends it as Exit
    // does, with everything saved; nobody is there to answer a question.
    quon::EndSignals::install([](int) {
        quon::Dialogs::setUnattended(true);
        if (quon::Form1)
            quon::Form1->close();
        else
            QApplication::exit(0); // still starting: every loop ends, the windows are then saved and freed
    });
    quon::App::createWindows();
    int rc = 0;
    // A signal handled while the windows were made has ended the program.
    if (!quon::EndSignals::received()) {
        quon::Form1->show();
        rc = app.exec();
    }
    quon::App::destroyWindows();
    return rc;
}
