#include "model/ui/FMoveNumInputWindow.h"

#include "platform/ui/System.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace quon {

TFMoveNumInput* FMoveNumInput = nullptr;

TFMoveNumInput::TFMoveNumInput(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("FMoveNumInput");
    setWindowTitle(QString::fromUtf8("Move Input"));
    // The digits are typed on the game window: showing this one must not
    // take the keyboard away from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    Label2 = new QLabel(QString::fromUtf8("Input move number:"), this);
    Label2->setObjectName("Label2");
    seMoveNum = new QSpinBox(this);
    seMoveNum->setObjectName("seMoveNum");
    seMoveNum->setRange(0, 600);
    seMoveNum->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(this);
    row->addWidget(Label2);
    row->addWidget(seMoveNum);
}

void TFMoveNumInput::ShowBeside(const QWidget* game)
{
    if (isHidden())
        besideGame_ = false;
    if (game && game->isVisible() && (!besideGame_ || frameGeometry().intersects(game->frameGeometry()))) {
        sys::fitCaption(this); // placed at the width it is shown at
        sys::placeBeside(this, game, game->frameGeometry().center());
        besideGame_ = true;
    }
    show();
    raise();
}

} // namespace quon
