// Window TMoveCorrection1 (instance MoveCorrection1): the modal question
// "which move number is this stone?" of the corrections. The caller sets
// Label1 to its question, fills cbNoMove with candidate numbers, places the
// dialog near the stone and reads RxSE1 after result 1.
#pragma once

#include <QDialog>
#include <QPoint>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace quon {

class TMoveCorrection1 : public QDialog {
    Q_OBJECT

  public:
    // Modal results.
    static constexpr int ResultOk = 1;
    static constexpr int ResultNoMove = 7;
    static constexpr int ResultCancel = 2;

    explicit TMoveCorrection1(QWidget* parent = nullptr);

    // Shows the dialog modally with an empty number field: 1 OK (use
    // RxSE1), 7 "No Move", 2 Cancel (also the window's close button and
    // Escape).
    int ShowModal();
    // Where the next showing stands: beside the stone at `stone` (a point
    // on the screen), wholly on the screen, as near the stone as fits.
    void PlaceNear(const QPoint& stone);

    QLabel* Label1 = nullptr;
    // The move number to use. It holds whatever number is typed, so that
    // OK can refuse one outside 1..500 with a word instead of cutting it;
    // 0 shows as an empty field.
    QSpinBox* RxSE1 = nullptr;
    QComboBox* cbNoMove = nullptr;  // candidates, one number per item
    QPushButton* Button1 = nullptr; // "OK"
    QPushButton* Button3 = nullptr; // "No Move"
    QPushButton* Button2 = nullptr; // "Cancel"

    // A candidate chosen from cbNoMove: RxSE1 takes its number, the first
    // item with that text leaves the list and the dialog closes with 1.
    // An empty text, or one that is not a move number, changes nothing.
    void cbNoMoveSelect(int index);

    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // OK and Enter: closes with 1 when RxSE1 holds a move number, else
    // says what it takes and keeps the dialog open.
    void acceptNumber();

    std::optional<QPoint> stone_;
};

extern TMoveCorrection1* MoveCorrection1;

} // namespace quon
