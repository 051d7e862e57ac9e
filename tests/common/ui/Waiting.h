// Waiting in window tests: for the state or event a step means, never for a
// time. The bound only keeps a broken program from hanging the test; it is
// far beyond what any machine, however loaded, needs.
#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

namespace quon::test {

inline constexpr int HangGuardMs = 60000;

// Processes events until `condition` holds; false if it never did.
template <typename Condition>
bool waitFor(Condition condition)
{
    return QTest::qWaitFor(condition, HangGuardMs);
}

// Processes events until everything posted before this call has been handled
// (posted events are handled in order): work a handler left for later, such
// as a call queued with a zero timer, has then run.
inline bool waitForPostedWork()
{
    bool reached = false;
    QTimer::singleShot(0, QCoreApplication::instance(), [&reached] { reached = true; });
    return waitFor([&reached] { return reached; });
}

} // namespace quon::test
