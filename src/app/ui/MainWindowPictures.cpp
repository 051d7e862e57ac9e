// The diagram editor opened, the recognised game handed to it for picture
// output, and the Help menu's small windows.
#include "app/ui/AboutBoxWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/Webrow0Window.h"
#include "editor/ui/FrmMainWindow.h"

namespace quon {

void TForm1::Skarn1Click() { FrmMain->ShowEditor(); }

// The editor's own commands do the saving: its save dialog, its messages and
// the last picture file kept only when a picture was written. A diagram the
// user drew in the editor and kept (Cancel to its question) stops the command.
void TForm1::EMFfile1Click()
{
    if (FrmMain->FillDiafromOCR())
        FrmMain->miToEMFClick();
}

void TForm1::BMPfile1Click()
{
    if (FrmMain->FillDiafromOCR())
        FrmMain->miToBMPClick();
}

void TForm1::CopyEMFDiatoClipBoard1Click()
{
    if (FrmMain->FillDiafromOCR())
        FrmMain->miEMFClipClick();
}

void TForm1::CopyBMPDiatoClipBoard1Click()
{
    if (FrmMain->FillDiafromOCR())
        FrmMain->miBMPClipClick();
}

// The diagram as it stands in the editor, edits and all.
void TForm1::CopyEMFDiatoClipBoard2Click() { FrmMain->miEMFClipClick(); }

void TForm1::QuonHomepage1Click()
{
    Webrow0->showHomePage();
    Webrow0->show();
    Webrow0->raise();
}

void TForm1::About1Click() { AboutBox->exec(); }

} // namespace quon
