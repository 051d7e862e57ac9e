// Window TForm3 (instance Form3): a raster of 160 x 160 cells, filled by
// the digit-template editor's "Show".
#pragma once

#include <QWidget>

#include <cstdint>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace quon {

class TForm3 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm3(QWidget* parent = nullptr);

    // A raster of w x h hit counts (column by column) written into the
    // grid from its second row and column, after the 40 x 50 cells there
    // are cleared; the columns widen to show the largest count whole.
    void ShowRaster(const std::vector<uint16_t>& cells, int32_t w, int32_t h);

    QTableWidget* SGgame = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* OK = nullptr;      // hides the window
    QPushButton* Button1 = nullptr; // "Cancel"
};

extern TForm3* Form3;

} // namespace quon
