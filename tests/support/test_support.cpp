// SPDX-License-Identifier: Apache-2.0
#include "support/test_support.h"

#include "core/dependency_injection/core_objects.h"
#include "core/service/http_client.h"
#include "core/service/http_factory.h"
#include "core/utils/app_config.h"

#include <QLocale>
#include <QTest>

namespace tolvi::test {

// Puts a test's stores and configuration in place for the program, waits for its requests and
// collects its log. The stores are created before the overrides that point at them.
StoreFixture::StoreFixture()
    : m_prefs(std::make_unique<LocalStore>(m_dir.filePath(QStringLiteral("prefs.sqlite")))),
      m_prefsInPlace(m_prefs.get()), m_secureInPlace(&m_secure) {}

StoreFixture::~StoreFixture() = default;

void pointProgramAt(const QUrl &base, int timeoutMs) {
    AppConfig config = AppConfig::current();
    config.backendBaseUrl = base;
    config.httpTimeoutMs = timeoutMs;
    putCoreObjectsInPlace(config);
}

// Waiting this way keeps the event loop turning, so that pending replies can finish.
bool waitForRequestsToEnd(int timeoutMs) {
    const std::shared_ptr<HttpClient> client = HttpFactory::getClient();
    return QTest::qWaitFor([&] { return client->requestsInFlight() == 0; }, timeoutMs);
}

// The C locale keeps day and month names English; GMT is literal text, hence the conversion to
// UTC.
QString httpDate(const QDateTime &when) {
    return QLocale::c().toString(when.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
}

LogCapture::LogCapture()
    : m_id(Log::addListener([this](Log::Channel channel, const QString &line) {
          QMutexLocker lock(&m_mutex);
          m_lines << Log::channelName(channel) + QLatin1Char(' ') + line;
      })) {}

LogCapture::~LogCapture() {
    Log::removeListener(m_id);
}

QStringList LogCapture::lines() const {
    // Flushed before locking: the listener needs the same mutex, so flushing under the lock could
    // wait forever.
    Log::flush();
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

void LogCapture::clear() {
    Log::flush();
    QMutexLocker lock(&m_mutex);
    m_lines.clear();
}

} // namespace tolvi::test
