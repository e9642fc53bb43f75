// SPDX-License-Identifier: Apache-2.0
#include "core/utils/rotating_log_file.h"

#include "core/utils/private_files.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace tolvi::Log {

namespace {

QByteArray encoded(const QString &path) {
    return QFile::encodeName(path);
}

} // namespace

RotatingLogFile::~RotatingLogFile() {
    flush();
    closeFile();
}

QString RotatingLogFile::rotatedPath(const QString &path, int n) {
    return path + QLatin1Char('.') + QString::number(n);
}

void RotatingLogFile::setPath(const QString &path) {
    flush();
    closeFile();
    m_path = path;
}

void RotatingLogFile::setLimits(qint64 maxBytes, int filesKept) {
    m_maxBytes = maxBytes > 0 ? maxBytes : kDefaultMaxBytes;
    m_filesKept = filesKept > 0 ? filesKept : 1;
}

bool RotatingLogFile::openFile() {
    if (m_fd >= 0)
        return true;
    if (m_path.isEmpty())
        return false;
    // The log of a signed-in session is the owner's alone: a folder made for
    // it is 0700, the file 0600, also when it was there with wider modes.
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QFileInfo::exists(folder))
        makePrivateFolder(folder);
    const QByteArray name = encoded(m_path);
    m_fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0)
        return false;
    ::fchmod(m_fd, 0600);
    struct stat st {};
    m_size = ::fstat(m_fd, &st) == 0 ? qint64(st.st_size) : 0;
    return true;
}

void RotatingLogFile::closeFile() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_size = 0;
}

void RotatingLogFile::rotate() {
    closeFile();
    if (m_filesKept <= 1) {
        ::unlink(encoded(m_path).constData());
        return;
    }
    // The oldest kept file goes, with any left beyond it by a larger
    // number of files kept before.
    for (int n = m_filesKept - 1;; ++n) {
        if (::unlink(encoded(rotatedPath(m_path, n)).constData()) != 0 && n >= m_filesKept)
            break;
    }
    for (int n = m_filesKept - 2; n >= 1; --n)
        ::rename(encoded(rotatedPath(m_path, n)).constData(), encoded(rotatedPath(m_path, n + 1)).constData());
    ::rename(encoded(m_path).constData(), encoded(rotatedPath(m_path, 1)).constData());
}

void RotatingLogFile::append(const QByteArray &line) {
    if (m_path.isEmpty())
        return;
    if (m_fd < 0 && m_queued.isEmpty())
        openFile(); // to learn the size of a file already there
    const qint64 queued = m_size + m_queued.size();
    if (queued > 0 && queued + line.size() > m_maxBytes) {
        flush();
        rotate();
    }
    m_queued += line;
    ++m_queuedLines;
}

bool RotatingLogFile::writeOut(const QByteArray &bytes) {
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            // No part of a line stays behind.
            if (::ftruncate(m_fd, m_size) != 0) {
                // The file keeps a partial line; nothing more can be done.
            }
            errno = error;
            return false;
        }
        data += n;
        left -= n;
    }
    m_size += bytes.size();
    return true;
}

void RotatingLogFile::noteDropped(qsizetype lines, int error) {
    if (lines <= 0)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (m_drops.lines == 0) {
        m_drops.firstMs = now;
        m_drops.error = error;
        std::fprintf(stderr, "log: cannot write %s (%s): lines are dropped until it can\n", encoded(m_path).constData(),
                     std::strerror(error));
    }
    m_drops.lines += lines;
    m_drops.lastMs = now;
}

bool RotatingLogFile::flush() {
    if (m_queued.isEmpty())
        return true;
    const QByteArray lines = std::exchange(m_queued, QByteArray());
    const qsizetype count = std::exchange(m_queuedLines, 0);
    if (!openFile()) {
        noteDropped(count, errno);
        return false;
    }
    // After drops, the report goes first, in the same write as the lines:
    // both are written or neither.
    const bool reporting = m_drops.lines > 0;
    const QByteArray notice = reporting && m_notice ? m_notice(m_drops) : QByteArray();
    if (!writeOut(notice + lines)) {
        noteDropped(count, errno);
        return false;
    }
    if (reporting) {
        std::fprintf(stderr, "log: writing %s again; %lld lines were dropped\n", encoded(m_path).constData(),
                     static_cast<long long>(m_drops.lines));
        m_drops = Drops{};
    }
    return true;
}

} // namespace tolvi::Log
