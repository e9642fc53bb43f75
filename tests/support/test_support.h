// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/helpers/cache_helper.h"
#include "core/utils/logger.h"
#include "core/utils/process_wide.h"

#include <QDateTime>
#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace tolvi::test {

// A fresh preferences store on disk and an in-memory credential store,
// put in place as the process's stores for the fixture's lifetime.
class StoreFixture {
public:
    StoreFixture();
    ~StoreFixture();
    QString dir() const { return m_dir.path(); }
    LocalStore &prefs() { return *m_prefs; }
    MemorySecureStore &secure() { return m_secure; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<LocalStore> m_prefs;
    MemorySecureStore m_secure;
    ProcessWide<LocalStore>::Override m_prefsInPlace;
    ProcessWide<SecureStore>::Override m_secureInPlace;
};

// Points the test program at the backend at `base`, as the program's root
// does with the configuration it read: the configuration in place gets the
// address and `timeoutMs` as the HTTP time-out, and the core's objects are
// put in place on it (putCoreObjectsInPlace), the process's HTTP client made
// anew from it. For the rest of the program, as the root's own.
void pointProgramAt(const QUrl &base, int timeoutMs = 20000);

// Lets the program's requests still on the way end (answered, failed or
// timed out) before a test takes its screens and backend away: a request
// left suspended at exit holds its whole chain of callers. False when some
// are still on the way after `timeoutMs`.
bool waitForRequestsToEnd(int timeoutMs = 20000);

// A time in the form of the sign-in's expiry: "Mon, 15 Dec 2025 09:30:00 GMT".
QString httpDate(const QDateTime &when);

// Collects every log line handed over while it lives. Lines are written on
// the logging thread: every read waits until what was handed over so far is
// written.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    QStringList lines() const;
    QString all() const { return lines().join(QLatin1Char('\n')); }
    bool contains(const QString &text) const { return all().contains(text); }
    // Forgets the lines handed over so far.
    void clear();

private:
    mutable QMutex m_mutex;
    QStringList m_lines;
    int m_id;
};

} // namespace tolvi::test
