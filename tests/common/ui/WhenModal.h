// Acting on a modal dialog of the toolkit (a message box, a file or font
// dialog) once its own event loop runs: the code that opens it waits in
// exec() until the dialog is answered.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace quon::test {

// Calls `act` with the modal dialog of kind T as soon as one is shown. The
// wait ends with `context` (a test's own object) if no such dialog comes.
template <class T> void whenModal(std::function<void(T*)> act, QObject* context = qApp)
{
    QTimer::singleShot(0, context, [act, context] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()); dialog && dialog->isVisible())
            act(dialog);
        else
            whenModal<T>(act, context);
    });
}

} // namespace quon::test
