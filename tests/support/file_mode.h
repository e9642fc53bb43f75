// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace tolvi::test {

// The permission bits of a file or folder (0600, ...), or -1 when it cannot
// be read.
inline int modeOf(const QString &path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

} // namespace tolvi::test
