#include "support/test_support.h"

#include <QLocale>

namespace tolvi::test {

StoreFixture::StoreFixture() : m_prefs(std::make_unique<LocalStore>(m_dir.filePath(QStringLiteral("prefs.sqlite")))) {
    CacheHelper::install(m_prefs.get(), &m_secure);
}

StoreFixture::~StoreFixture() { CacheHelper::install(nullptr, nullptr); }

QString httpDate(const QDateTime &when) {
    return QLocale::c().toString(when.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
}

LogCapture::LogCapture()
    : m_id(Log::addListener([this](Log::Channel channel, const QString &line) {
          m_lines << Log::channelName(channel) + QLatin1Char(' ') + line;
      })) {}

LogCapture::~LogCapture() { Log::removeListener(m_id); }

} // namespace tolvi::test
