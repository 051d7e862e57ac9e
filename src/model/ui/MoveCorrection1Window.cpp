#include "model/ui/MoveCorrection1Window.h"

#include "model/Recotypes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/System.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace quon {

TMoveCorrection1* MoveCorrection1 = nullptr;

TMoveCorrection1::TMoveCorrection1(QWidget* parent) : QDialog(parent)
{
    setObjectName("MoveCorrection1");
    setWindowTitle(QString::fromUtf8("Correction Move #"));
    setModal(true);

    Label1 = new QLabel(QString::fromUtf8("Wrong move. Input correct number:"), this);
    Label1->setObjectName("Label1");
    RxSE1 = new QSpinBox(this);
    RxSE1->setObjectName("RxSE1");
    // Wider than any move number, so that a mistyped number stays as typed
    // and OK can say why it is refused; 0 is the empty field.
    RxSE1->setRange(0, 999999);
    RxSE1->setSpecialValueText(" ");
    cbNoMove = new QComboBox(this);
    cbNoMove->setObjectName("cbNoMove");
    // The callers put the candidates in the order they want shown (the
    // recognition inserts each at the top), so the list keeps that order.
    cbNoMove->setInsertPolicy(QComboBox::NoInsert);
    Button1 = new QPushButton(QString::fromUtf8("OK"), this);
    Button1->setObjectName("Button1");
    Button3 = new QPushButton(QString::fromUtf8("No Move"), this);
    Button3->setObjectName("Button3");
    Button2 = new QPushButton(QString::fromUtf8("Cancel"), this);
    Button2->setObjectName("Button2");
    for (QPushButton* b : {Button1, Button3, Button2})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(RxSE1, 1, 0);
    grid->addWidget(cbNoMove, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button3);
    buttons->addWidget(Button2);
    grid->addLayout(buttons, 2, 0, 1, 2);

    connect(Button1, &QPushButton::clicked, this, [this] { acceptNumber(); });
    connect(Button3, &QPushButton::clicked, this, [this] { done(ResultNoMove); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(ResultCancel); });
    connect(cbNoMove, &QComboBox::activated, this, &TMoveCorrection1::cbNoMoveSelect);

    // Enter closes with OK from the number and from the list; the filter
    // sees it before the spin box or the combo box act on it.
    RxSE1->installEventFilter(this);
    cbNoMove->installEventFilter(this);
}

void TMoveCorrection1::cbNoMoveSelect(int index)
{
    if (index < 0 || index >= cbNoMove->count())
        return;
    const QString text = cbNoMove->itemText(index).trimmed();
    if (text.isEmpty())
        return;
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1 || n > MaxMoves)
        return;
    RxSE1->setValue(n);
    const int first = cbNoMove->findText(cbNoMove->itemText(index), Qt::MatchExactly);
    if (first >= 0)
        cbNoMove->removeItem(first);
    done(ResultOk);
}

int TMoveCorrection1::ShowModal()
{
    // Each question starts afresh: the last answer is no guess at this one.
    RxSE1->setValue(0);
    RxSE1->setFocus();
    return exec();
}

void TMoveCorrection1::PlaceNear(const QPoint& stone) { stone_ = stone; }

void TMoveCorrection1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Placed now that the question's text has given the dialog its size.
    if (stone_)
        sys::placeNear(this, *stone_, QPoint(30, 50));
}

void TMoveCorrection1::acceptNumber()
{
    RxSE1->interpretText();
    const int n = RxSE1->value();
    if (n >= 1 && n <= MaxMoves) {
        done(ResultOk);
        return;
    }
    const QString range = QStringLiteral("Type a move number from 1 to %1.").arg(MaxMoves);
    Dialogs::current().information(n == 0 ? range : QStringLiteral("%1 is not a move number. %2").arg(n).arg(range));
    RxSE1->setFocus();
    RxSE1->selectAll();
}

void TMoveCorrection1::reject() { done(ResultCancel); }

bool TMoveCorrection1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == RxSE1 || watched == cbNoMove)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            acceptNumber();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace quon
