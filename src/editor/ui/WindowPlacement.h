// A window kept beside another: the tool palette right below the editor's
// main window, the diagram window right of the palette.
//
// The place is taken when the window first shows and taken again whenever
// the window it sits by moves or changes size, until the user moves the
// window elsewhere (or the window it sits by, when that follows a third).
// Under a window manager a window gets its frame (title bar, borders) only
// after it has been shown, so a place worked out at the first showing can
// lie under the other window's title bar or menu.
//
// Places are set as client areas: while a frame is being made the toolkit's
// idea of it is not to be trusted, and a position given with the frame
// would then land a title bar's height off.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>

#include <functional>
#include <vector>

class QWidget;

namespace quon {

class WindowPlacement : public QObject {
    Q_OBJECT

  public:
    // `place` gives the top-left corner of `window`'s client area. With
    // `anchorPlacement`, the window stops following once that one has.
    WindowPlacement(QWidget* window, QWidget* anchor, std::function<QPoint()> place,
                    const WindowPlacement* anchorPlacement = nullptr);

    // The user has put the window somewhere else: it stays there.
    bool released() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void placeWindow();

    QWidget* window_;
    QWidget* anchor_;
    std::function<QPoint()> place_;
    const WindowPlacement* anchorPlacement_;
    // Every place asked for: the window manager may report an earlier one
    // after a later was asked for.
    std::vector<QPoint> requested_;
    bool released_ = false;
};

// The frame a window manager draws around a window: the window's own once it
// is known, else a title bar of the style's usual height.
QMargins windowFrame(const QWidget* window);

} // namespace quon
