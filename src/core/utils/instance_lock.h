// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace tolvi {

// One program per data folder: two programs writing the same store would
// each take the other's sales in flight for interrupted ones. The lock is a
// file in the data folder holding the owner's process id; a lock whose
// process is gone (killed, or the machine lost power) is taken over, while a
// lock of a live program is never, however old.
class InstanceLock {
public:
    explicit InstanceLock(const QString &dataDir);
    ~InstanceLock();

    // Takes the lock; false when a live program holds it.
    bool tryLock();
    bool isLocked() const;
    // The process id of the program that holds the lock (0 when unknown).
    qint64 holderPid() const;
    QString filePath() const { return m_path; }

    static constexpr const char *fileName = "tolvi.lock";

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace tolvi
