// SPDX-License-Identifier: Apache-2.0
#include "core/utils/instance_lock.h"

#include <QDir>

namespace tolvi {

InstanceLock::InstanceLock(const QString &dataDir)
    : m_path(QDir(dataDir).filePath(QString::fromLatin1(fileName))), m_lock(std::make_unique<QLockFile>(m_path)) {
    // Only a lock whose process is gone is stale: by default QLockFile also
    // takes a lock older than 30 s for a stale one, which would let a second
    // program in beside one that has been running a while.
    m_lock->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::tryLock() {
    return m_lock->tryLock(0);
}

bool InstanceLock::isLocked() const {
    return m_lock->isLocked();
}

qint64 InstanceLock::holderPid() const {
    qint64 pid = 0;
    QString host, application;
    return m_lock->getLockInfo(&pid, &host, &application) ? pid : 0;
}

} // namespace tolvi
