#include "platform/ui/EndSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace quon {

namespace {

int pipeEnds[2] = {-1, -1};
std::atomic<int> firstSignal{0};
std::function<void(int)> callback;

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void onSignal(int sig)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(sig);
    (void)!write(pipeEnds[1], &byte, 1);
    // The next one of this kind takes the default action.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    errno = saved;
}

} // namespace

void EndSignals::install(std::function<void(int)> onEnd)
{
    callback = std::move(onEnd);
    if (pipeEnds[0] >= 0)
        return;
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // without the pipe the signals keep their default action
    auto* notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        unsigned char byte = 0;
        int sig = 0;
        while (read(pipeEnds[0], &byte, 1) == 1)
            sig = byte;
        if (sig == 0)
            return;
        int expected = 0;
        firstSignal.compare_exchange_strong(expected, sig);
        if (callback)
            callback(sig);
    });
    struct sigaction act {};
    act.sa_handler = onSignal;
    sigemptyset(&act.sa_mask);
    act.sa_flags = SA_RESTART;
    for (const int sig : Signals)
        sigaction(sig, &act, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
    // A session that hangs up may take the reader of stderr with it; the
    // saves at the end must not die writing a message there.
    std::signal(SIGPIPE, SIG_IGN);
}

int EndSignals::received() { return firstSignal.load(); }

} // namespace quon
