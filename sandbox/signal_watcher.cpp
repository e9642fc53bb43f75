// SPDX-License-Identifier: Apache-2.0
#include "signal_watcher.h"

#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#if defined(Q_OS_UNIX)
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace sandbox {

#if defined(Q_OS_UNIX)

namespace {

// Delivers SIGTERM and SIGINT as stopRequested() from the event loop. On Unix the handler writes
// to one end of a socket pair and a notifier on the other end emits the signal; elsewhere a timer
// polls a flag. This state is global because a handler receives no object, so only one watcher may
// exist at a time.
int g_fds[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    // write() is among the few calls allowed inside a signal handler.
    [[maybe_unused]] const ssize_t written = ::write(g_fds[0], &byte, 1);
}

} // namespace

SignalWatcher::SignalWatcher(QObject *parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_fds) != 0)
        return;
    m_notifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte;
        [[maybe_unused]] const ssize_t read = ::read(g_fds[1], &byte, 1);
        emit stopRequested();
    });
    // Installed last, once the descriptors the handler uses exist.
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

SignalWatcher::~SignalWatcher() {
    // Default handling returns first, so no handler writes to a closed descriptor.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    delete m_notifier;
    ::close(g_fds[0]);
    ::close(g_fds[1]);
    g_fds[0] = g_fds[1] = -1;
}

#else

// Elsewhere the standard signal handler may only set a flag; a timer on the
// event loop looks at it.
namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) {
    g_stop = 1;
}
} // namespace

SignalWatcher::SignalWatcher(QObject *parent) : QObject(parent) {
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] {
        if (g_stop) {
            // Cleared before emitting, so signals within one 100 ms tick give one stop request.
            g_stop = 0;
            emit stopRequested();
        }
    });
    timer->start(100);
}

SignalWatcher::~SignalWatcher() {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

#endif

} // namespace sandbox
