// The session's requests to end the program (SIGTERM, SIGINT, SIGHUP),
// turned into a call on the window thread.
//
// The signal handler only writes the signal's number into a pipe; a socket
// notifier on the other end runs the callback from the event loop, where
// the program can end as its Exit command ends it. No Qt or file work
// happens inside the handler. A second signal of the same kind, while the
// first is still being handled, ends the program at once (the default
// action), so a program stuck on the way out can still be stopped.
//
// SIGXFSZ is ignored, so that a write beyond a file size limit fails with an
// error the save can report instead of killing the program, and so is
// SIGPIPE, so that a message written to a closed pipe does not end it.
#pragma once

#include <functional>

namespace quon {

class EndSignals {
public:
    // Installs the handlers; needs the application object. Again replaces
    // the callback.
    static void install(std::function<void(int signal)> onEnd);
    // The number of the signal that asked the program to end, 0 when none did.
    static int received();
};

} // namespace quon
