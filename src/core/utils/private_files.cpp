// SPDX-License-Identifier: Apache-2.0
#include "core/utils/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#if defined(Q_OS_LINUX)
#include <sys/prctl.h>
#endif

namespace tolvi {

// Keeps the process out of core dumps and limits files and folders to their owner. On Unix the
// mode is given at creation and then set again by chmod or fchmod; elsewhere Qt sets the
// permissions afterwards.
void disableCoreDumps() {
#if defined(Q_OS_UNIX)
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
#endif
#if defined(Q_OS_LINUX)
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
}

#if defined(Q_OS_UNIX)

namespace {

bool mkdirPrivate(const QByteArray &path) {
    if (::mkdir(path.constData(), 0700) == 0)
        return ::chmod(path.constData(), 0700) == 0; // the umask may have narrowed it further
    // A folder made by someone else in the meantime is accepted. A plain file also gives EEXIST;
    // the isDir check in makePrivateFolder catches that for the final path.
    return errno == EEXIST;
}

} // namespace

bool makePrivateFolder(const QString &path) {
    if (path.isEmpty())
        return false;
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The missing folders, from the deepest existing one down to `path`.
    QStringList missing;
    // With only /a present, /a/b/c gives the list /a/b, /a/b/c, so parents are made before
    // children.
    for (QString p = absolute; !QFileInfo::exists(p); p = QFileInfo(p).path()) {
        missing.prepend(p);
        // A root is its own parent, so a missing one would loop forever.
        if (QFileInfo(p).path() == p)
            break;
    }
    for (const QString &p : std::as_const(missing)) {
        if (!mkdirPrivate(QFile::encodeName(p)))
            return false;
    }
    if (!QFileInfo(absolute).isDir())
        return false;
    return ::chmod(QFile::encodeName(absolute).constData(), 0700) == 0;
}

bool makePrivateFile(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    // Without O_TRUNC an existing file keeps its content. The mode here applies only to a new
    // file, hence the fchmod below.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool narrowed = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return narrowed;
}

bool narrowToOwner(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    if (::chmod(name.constData(), 0600) == 0)
        return true;
    return errno == ENOENT;
}

#else

bool makePrivateFolder(const QString &path) {
    if (path.isEmpty() || !QDir().mkpath(path))
        return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool makePrivateFile(const QString &path) {
    QFile file(path);
    // WriteOnly empties a file, so one that exists is not opened.
    if (!file.exists() && !file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    return narrowToOwner(path);
}

bool narrowToOwner(const QString &path) {
    if (!QFileInfo::exists(path))
        return true;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

#endif

} // namespace tolvi
