// SPDX-License-Identifier: Apache-2.0
#include "core/printing/thermal/device_file.h"

#include <QFile>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#endif

namespace tolvi {

#if defined(Q_OS_UNIX)
namespace {

// write() that cannot raise SIGPIPE (a pipe or device whose reader went away
// answers EPIPE instead of ending the program).
ssize_t writeNoSignal(int fd, const char *data, size_t size) {
    // The signal mask belongs to the calling thread, so blocking SIGPIPE here leaves other threads
    // alone.
    sigset_t pipeOnly, old;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeOnly, &old);
    const ssize_t n = ::write(fd, data, size);
    // The signal calls below may change errno, while DeviceFile::write() decides by it.
    const int savedErrno = errno;
    if (n < 0 && savedErrno == EPIPE) {
        const struct timespec zero = {0, 0};
        // The signal raised by the failed write is still pending and would be delivered once the
        // old mask returns; the zero time-out takes it without waiting.
        sigtimedwait(&pipeOnly, nullptr, &zero); // drop the pending signal
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = savedErrno;
    return n;
}

QString errnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace
#endif

DeviceFile::DeviceFile() = default;

DeviceFile::~DeviceFile() {
    close();
}

QString DeviceFile::open(const QString &path) {
    // Reopening must first release the descriptor held from an earlier open.
    close();
    m_path = path;
#if defined(Q_OS_UNIX)
    const QByteArray local = QFile::encodeName(path);
    // Without O_CREAT a missing device path is an error and leaves no ordinary file behind.
    m_fd = ::open(local.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_APPEND);
    if (m_fd < 0) {
        // Kept before the message is built, since later calls may overwrite errno.
        const int error = errno;
        return error == ENXIO ? QStringLiteral("nothing is attached to %1").arg(path)
                              : QStringLiteral("%1: %2").arg(path, errnoText(error));
    }
    return {};
#else
    m_file = std::make_unique<QFile>(path);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        const QString why = QStringLiteral("%1: %2").arg(path, m_file->errorString());
        m_file.reset();
        return why;
    }
    return {};
#endif
}

bool DeviceFile::isOpen() const {
    return m_fd >= 0 || m_file != nullptr;
}

// Makes at most one successful write, so `count` may be below `size` and the caller must send the
// rest. If 4096 bytes are offered and 1000 taken, count is 1000 and full stays false.
DeviceFile::Written DeviceFile::write(const char *data, qint64 size) {
    Written out;
#if defined(Q_OS_UNIX)
    if (m_fd < 0) {
        out.error = QStringLiteral("%1 is not open").arg(m_path);
        return out;
    }
    for (;;) {
        const ssize_t n = writeNoSignal(m_fd, data, size_t(size));
        if (n >= 0) {
            out.count = n;
            // Zero bytes taken counts as full; otherwise DeviceFileChannel::writeAll() would retry
            // at once without end.
            out.full = n == 0 && size > 0;
            return out;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            out.full = true;
        else
            out.error = QStringLiteral("%1: %2").arg(m_path, errnoText(errno));
        return out;
    }
#else
    if (!m_file) {
        out.error = QStringLiteral("%1 is not open").arg(m_path);
        return out;
    }
    const qint64 n = m_file->write(data, size);
    if (n < 0)
        out.error = QStringLiteral("%1: %2").arg(m_path, m_file->errorString());
    else
        out.count = n;
    return out;
#endif
}

qintptr DeviceFile::writeWatchHandle() const {
    return m_fd;
}

// May be called repeatedly: the descriptor is reset to -1, so it is not closed twice. The path
// stays for later error messages.
void DeviceFile::close() {
#if defined(Q_OS_UNIX)
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
#endif
    m_file.reset();
}

} // namespace tolvi
