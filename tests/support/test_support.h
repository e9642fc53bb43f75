#pragma once

#include "core/helpers/cache_helper.h"
#include "core/utils/logger.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace tolvi::test {

// A fresh preferences store on disk and an in-memory credential store,
// installed into CacheHelper for the fixture's lifetime.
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
};

// A time in the form of the sign-in's expiry: "Mon, 15 Dec 2025 09:30:00 GMT".
QString httpDate(const QDateTime &when);

// Collects every log line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    QStringList lines() const { return m_lines; }
    QString all() const { return m_lines.join(QLatin1Char('\n')); }
    bool contains(const QString &text) const { return all().contains(text); }
    void clear() { m_lines.clear(); }

private:
    int m_id;
    QStringList m_lines;
};

} // namespace tolvi::test
