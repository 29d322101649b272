/*
 * Carries SIGTERM and SIGHUP from the handler to the Qt event loop through a pipe, kept file-wide
 * because a handler gets no object pointer.
 */
#include "platform/qt/QuitSignals.h"

#include <QSocketNotifier>

#if !defined(_WIN32)
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kelvaro {

#if !defined(_WIN32)
namespace {

int pipeEnds[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGHUP};

// Only what a signal handler may do: one write, errno kept.
extern "C" void Forward(int signal)
{
    const int saved = errno;
    const char number = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &number, 1);
    errno = saved;
}

} // namespace
#endif

TQuitSignals::TQuitSignals(QObject* parent) : QObject(parent)
{
#if !defined(_WIN32)
    // Non-blocking, so the handler never waits on a full pipe and the loop in ReadPipe ends once
    // the pipe is empty.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TQuitSignals::ReadPipe);
    struct sigaction action {};
    action.sa_handler = Forward;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
#endif
}

TQuitSignals::~TQuitSignals()
{
#if !defined(_WIN32)
    // Without a notifier the pipe never opened and no handler was installed.
    if (!notifier_)
        return;
    // Handlers go first: a later signal would otherwise write to a closed or reused descriptor.
    for (const int signal : kSignals)
        std::signal(signal, SIG_DFL);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
#endif
}

void TQuitSignals::ReadPipe()
{
#if !defined(_WIN32)
    char number = 0;
    // One wake-up can cover several signals: two waiting bytes give two emits, then read returns
    // -1.
    while (::read(pipeEnds[0], &number, 1) == 1)
        emit received(number);
#endif
}

} // namespace kelvaro
