// Window TFMoveNumInput (instance FMoveNumInput): shows, without being
// modal, the move number being typed in the game window. It belongs to the
// game window (a tool window of it, kept in front of it) and never takes
// the keyboard from it.
#pragma once

#include <QWidget>

class QLabel;
class QSpinBox;

namespace quon {

class TFMoveNumInput : public QWidget {
    Q_OBJECT

  public:
    explicit TFMoveNumInput(QWidget* parent = nullptr);

    // Shows the window in front of the game window, beside it where the
    // screen has room, unless it already stands clear of it. Shown while the
    // game window is hidden (a recognition starts reading before it shows
    // the game), it goes beside the game window when that shows.
    void ShowBeside(const QWidget* game);

    QLabel* Label2 = nullptr;
    // The number typed so far (up to 600, what can be typed); changing it
    // has no effect of its own.
    QSpinBox* seMoveNum = nullptr;

  private:
    bool besideGame_ = false; // placed beside the game window since shown
};

extern TFMoveNumInput* FMoveNumInput;

} // namespace quon
