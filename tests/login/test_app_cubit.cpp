// SPDX-License-Identifier: Apache-2.0
// The start-up decision of AppCubit from the remembered sign-in. Registered
// twice, under time zones on both sides of UTC: the expiry is a UTC time
// whatever the terminal's zone.

#include "core/helpers/app_vars.h"
#include "core/helpers/saved_sign_in.h"
#include "core/shared/app/app_cubit.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QLocale>
#include <QTimeZone>
#include <QtTest>

using namespace tolvi;

class TestAppCubit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        qInfo() << "TZ =" << qgetenv("TZ") << "offset" << QDateTime::currentDateTime().offsetFromUtc();
    }

    void checkRememberMe_data() {
        QTest::addColumn<QString>("saved"); // the saved expiry; "<offset>": now + offset seconds
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("store"); // "values", "empty" or "failing"
        QTest::addColumn<bool>("loggedIn");
        const QString offset = QStringLiteral("<offset>");
        const QString values = QStringLiteral("values");
        QTest::newRow("expiry one second ahead") << offset << 1 << values << true;
        QTest::newRow("expiry one second behind") << offset << -1 << values << false;
        QTest::newRow("malformed expiry") << "2025-12-15T09:30:00Z" << 0 << values << false;
        QTest::newRow("expiry in Arabic words") << "<arabic>" << 0 << values << false;
        QTest::newRow("empty expiry") << "" << 0 << values << false;
        QTest::newRow("empty store") << "" << 0 << "empty" << false;
        QTest::newRow("unreadable store") << "" << 0 << "failing" << false;
    }
    void checkRememberMe() {
        QFETCH(QString, saved);
        QFETCH(int, offset);
        QFETCH(QString, store);
        QFETCH(bool, loggedIn);
        test::StoreFixture fixture;
        AppVars::token.clear();
        // Whole seconds: "ahead" is at least one second ahead of now,
        // "behind" at least one second behind.
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        if (saved == QLatin1String("<offset>"))
            saved = test::httpDate(
                QDateTime::fromSecsSinceEpoch(offset > 0 ? now + 1 + offset : now + offset, QTimeZone::utc()));
        else if (saved == QLatin1String("<arabic>"))
            saved = QLocale(QLocale::Arabic)
                        .toString(QDateTime::currentDateTimeUtc().addDays(1),
                                  QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
        if (store == QLatin1String("failing"))
            fixture.secure().failing = true;
        else if (store == QLatin1String("values"))
            fixture.secure().values = {{QStringLiteral("tokenKey"), QStringLiteral("saved-token")},
                                       {QStringLiteral("expireDateKey"), saved}};
        AppCubit cubit(&readSavedSignIn);
        QStringList seen;
        connect(&cubit, &StateHolderBase::changed, &cubit, [&] { seen << cubit.stateText(); });
        QCoro::waitFor(cubit.checkRememberMe());
        const QString last =
            loggedIn ? QStringLiteral("AppStates.loggedIn()") : QStringLiteral("AppStates.onboarding()");
        QCOMPARE(seen, (QStringList{QStringLiteral("AppStates.loading()"), last}));
        QCOMPARE(AppVars::token, loggedIn ? QStringLiteral("saved-token") : QString());
    }

    // Over a zone change and a day boundary the parse stays in UTC.
    void parseExpiryIsUtc() {
        const auto when = AppCubit::parseExpiry(QStringLiteral("Mon, 15 Dec 2025 23:30:00 GMT"));
        QVERIFY(when);
        QCOMPARE(when->toUTC(), QDateTime(QDate(2025, 12, 15), QTime(23, 30), QTimeZone::utc()));
    }
};

QTEST_GUILESS_MAIN(TestAppCubit)
#include "test_app_cubit.moc"
