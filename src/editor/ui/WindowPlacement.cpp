/*
 * Keeps a window at a corner given by a callback, with one event filter watching both the window
 * and its anchor. The first Show, if the anchor is visible, places the window; after that, each
 * move or resize of the anchor places it again. Every corner asked for is remembered, so a Move
 * onto any of them is the window manager catching up, while a Move anywhere else sets released_
 * and ends the following.
 */
#include "editor/ui/WindowPlacement.h"

#include <QEvent>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace quon {

WindowPlacement::WindowPlacement(QWidget* window, QWidget* anchor, std::function<QPoint()> place,
                                 const WindowPlacement* anchorPlacement)
    : QObject(window), window_(window), anchor_(anchor), place_(std::move(place)), anchorPlacement_(anchorPlacement)
{
    window_->installEventFilter(this);
    if (anchor_)
        anchor_->installEventFilter(this);
}

bool WindowPlacement::released() const { return released_ || (anchorPlacement_ && anchorPlacement_->released()); }

void WindowPlacement::placeWindow()
{
    const QPoint at = place_();
    if (std::find(requested_.begin(), requested_.end(), at) == requested_.end())
        requested_.push_back(at);
    // If the window is already there, setGeometry is skipped to avoid an extra Move event.
    if (window_->geometry().topLeft() != at)
        window_->setGeometry(QRect(at, window_->size()));
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    // The filter never consumes an event; it only reacts to it.
    if (!anchor_ || released())
        return false;
    const QEvent::Type type = event->type();
    if (watched == window_) {
        if (type == QEvent::Show && requested_.empty() && anchor_->isVisible())
            placeWindow();
        else if (type == QEvent::Move && !requested_.empty() && window_->isVisible() &&
                 std::find(requested_.begin(), requested_.end(), window_->geometry().topLeft()) == requested_.end())
            released_ = true;
    } else if ((type == QEvent::Move || type == QEvent::Resize) && !requested_.empty() && window_->isVisible()) {
        placeWindow();
    }
    return false;
}

QMargins windowFrame(const QWidget* window)
{
    const QRect inner = window->geometry(), outer = window->frameGeometry();
    if (outer != inner && outer.contains(inner))
        return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                outer.bottom() - inner.bottom()};
    // Until the window manager has framed the window, frame and client rectangles are the same, so
    // the top margin is estimated.
    return {0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8, 0, 0};
}

} // namespace quon
