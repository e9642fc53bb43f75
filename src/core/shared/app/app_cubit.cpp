// SPDX-License-Identifier: Apache-2.0
#include "core/shared/app/app_cubit.h"

#include "core/shared/app/session_values.h"
#include "core/utils/async.h"
#include "core/utils/logger.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTimeZone>

namespace tolvi {

// Settles the start-up state from a remembered sign-in. checkRememberMe emits Loading, awaits the
// reader, parses the expiry text and compares it with the clock. A time not yet passed puts the
// token into SessionValues and ends in LoggedIn; a missing, malformed or past expiry, or a reader
// that throws, ends in Onboarding.
AppCubit::AppCubit(ReadRememberedSignIn read, QObject *parent)
    : Cubit(QStringLiteral("AppCubit"), AppStates::Initial{}, parent), m_read(std::move(read)) {}

AppCubit::~AppCubit() {
    close();
}

std::optional<QDateTime> AppCubit::parseExpiry(const QString &text) {
    // "EEE, dd MMM yyyy HH:mm:ss 'GMT'" with English names.
    static const QRegularExpression re(QStringLiteral(
        "^(Mon|Tue|Wed|Thu|Fri|Sat|Sun), (\\d{1,2}) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) (\\d{4}) "
        "(\\d{2}):(\\d{2}):(\\d{2}) GMT$"));
    static const QStringList months{QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                                    QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                                    QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                                    QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // indexOf counts from 0 and QDate months from 1: "Dec" is at index 11, so it becomes month 12.
    const QDate date(m.captured(4).toInt(), int(months.indexOf(m.captured(3))) + 1, m.captured(2).toInt());
    const QTime time(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt());
    // The pattern checks only the shape: "31 Feb" or hour 25 matches it and is turned away here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, QTimeZone::utc());
}

bool AppCubit::isTokenExpired(const QDateTime &expiry) {
    // Strictly later, so a token still counts as valid at the exact moment of its expiry.
    return QDateTime::currentDateTimeUtc() > expiry;
}

bool AppCubit::loginWithSavedCredentials(const QString &token) {
    SessionValues::token = token;
    return true;
}

QCoro::Task<> AppCubit::checkRememberMe() {
    // The cubit may be destroyed while the read is suspended; the pointer then turns null, and the
    // coroutine must end without touching members.
    QPointer<AppCubit> self(this);
    emitState(AppStates::Loading{});
    std::optional<QString> token;
    std::optional<QString> expiry;
    try {
        RememberedSignIn remembered = co_await m_read();
        if (!self)
            co_return;
        token = std::move(remembered.token);
        expiry = std::move(remembered.expiry);
    } catch (const std::exception &e) {
        Log::warning(QStringLiteral("remembered sign-in unreadable: ") + QString::fromUtf8(e.what()));
        if (self)
            emitState(AppStates::Onboarding{});
        co_return;
    }
    if (expiry && !expiry->isEmpty()) {
        if (const auto when = parseExpiry(*expiry); when && !isTokenExpired(*when)) {
            // The token is stored before LoggedIn is emitted, so whoever reacts to that state
            // already finds it in SessionValues.
            if (loginWithSavedCredentials(token.value_or(QString()))) {
                emitState(AppStates::LoggedIn{});
                co_return;
            }
        }
    }
    emitState(AppStates::Onboarding{});
}

} // namespace tolvi
