// Window TNumOpt (instance NumOpt): the number and colour the next-move tool
// gives next. Changing either by hand chooses that tool. It first opens
// right of the diagram window or below it, or where the screen has no room
// for either, in the diagram window's corner farthest from the cursor cell:
// not over the cells the user is numbering.
#pragma once

#include "editor/GoGridModel.h"

#include <QWidget>

class QPushButton;
class QSpinBox;

namespace quon {

class RadioGroup;

class TNumOpt : public QWidget {
    Q_OBJECT

  public:
    explicit TNumOpt(QWidget* parent = nullptr);

    NextMove nextMove() const;
    // Sets both without choosing the tool (the program's own changes).
    void setNextMove(const NextMove& next);
    // Back to move 1, Black.
    void reset() { setNextMove(NextMove{}); }

    QSpinBox* RXsENumMove = nullptr;
    RadioGroup* RGColmove = nullptr;
    QPushButton* OKBtn = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool placed_ = false;
};

extern TNumOpt* NumOpt;

} // namespace quon
