// SPDX-License-Identifier: Apache-2.0
// Texts, dates, amounts and e-mail addresses.

#include "core/helpers/currency_format.h"
#include "core/utils/date_format.h"
#include "core/utils/extensions.h"
#include "core/utils/tr.h"
#include "generated/s.h"

#include <QtTest>

using namespace tolvi;

// Pins down the exact text that the formatting helpers produce, and which e-mail addresses and
// locales are accepted. Dates, amounts and addresses run as data tables, where each row feeds one
// call and its expected result. The language is shared by the whole process, so the tests that
// switch it to Arabic end by setting English again for those that follow.
class TestFormatting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dateLayouts_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("h24");
        QTest::addColumn<QString>("expected");
        // The column holds a plain int, so the enum is cast here and cast back in dateLayouts().
        const auto t = [](DateFormatType d) { return int(d); };
        QTest::newRow("hyphenated 24h") << t(DateFormatType::hyphenatedDateTime) << true << "03-05-2024 14:07";
        QTest::newRow("hyphenated 12h") << t(DateFormatType::hyphenatedDateTime) << false << "03-05-2024 2:07 PM";
        QTest::newRow("short 12h") << t(DateFormatType::shortDateTime) << false << "03/05/2024 2:07 PM";
        QTest::newRow("short 24h") << t(DateFormatType::shortDateTime) << true << "03/05/2024 14:07";
        QTest::newRow("date only") << t(DateFormatType::hyphenatedDate) << true << "03-05-2024";
    }
    void dateLayouts() {
        QFETCH(int, type);
        QFETCH(bool, h24);
        QFETCH(QString, expected);
        // 5 March makes the order visible: 03-05 puts the month first. The hour 14 tells the
        // clocks apart, as 14:07 or as 2:07 PM without a leading zero.
        const QDateTime when(QDate(2024, 3, 5), QTime(14, 7));
        QCOMPARE(DateExtensions::stringFormat(when, DateFormatType(type), h24), expected);
    }

    void dateLayoutsIgnoreTheInterfaceLanguage() {
        AppLocale::instance().setLanguage(Language::Arabic);
        const QDateTime morning(QDate(2024, 12, 1), QTime(9, 5));
        // Even under Arabic the digits stay Western and the marker stays AM. Leaving out the last
        // argument gives the 12-hour clock.
        QCOMPARE(DateExtensions::stringFormat(morning, DateFormatType::shortDateTime), QString("12/01/2024 9:05 AM"));
        AppLocale::instance().setLanguage(Language::English);
    }

    void currency_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouping, two decimals") << "SAR"
                                                << "en" << 1234.5 << "SAR1,234.50";
        // Half a cent rounds up to 0.01 instead of vanishing.
        QTest::newRow("en_US") << "SAR"
                               << "en_US" << 0.005 << "SAR0.01";
        QTest::newRow("millions") << "SAR"
                                  << "en" << 1234567.891 << "SAR1,234,567.89";
        // The minus sign goes before the currency name, not between name and digits.
        QTest::newRow("negative") << "SAR"
                                  << "en" << -24.15 << "-SAR24.15";
        // The expected text starts with an invisible right-to-left mark (U+200F) and joins amount
        // and name with a no-break space (U+00A0), so an ordinary space would fail the comparison.
        QTest::newRow("arabic sign after")
            << QString::fromUtf8("ريال سعودي") << "ar" << 1234.5 << QString::fromUtf8("\u200F1,234.50\u00A0ريال سعودي");
    }
    void currency() {
        QFETCH(QString, name);
        QFETCH(QString, locale);
        QFETCH(double, amount);
        QFETCH(QString, expected);
        QCOMPARE(shortCurrencyFormat(name, locale, amount), expected);
    }

    void email_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("lower case, dotted domain") << "cashier@tolvi.demo" << true;
        QTest::newRow("sub-domains") << "a.b+c@mail.example.co.uk" << true;
        QTest::newRow("no dot in domain") << "cashier@localhost" << false;
        QTest::newRow("all capitals") << "CASHIER@TOLVI.DEMO" << false;
        QTest::newRow("leading capitals around a valid part") << "Cashier@tolvi.demo" << true;
        QTest::newRow("surrounded by spaces") << "  cashier@tolvi.demo  " << true;
        QTest::newRow("inside other text") << "mail me: cashier@tolvi.demo!" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no at") << "cashier.tolvi.demo" << false;
        // Quotes allow the double dot in the local part, but not the space in the row below.
        QTest::newRow("quoted local part") << "\"john..doe\"@example.com" << true;
        QTest::newRow("space inside quotes") << "\"john doe\"@example.com" << false;
        QTest::newRow("ip literal") << "x@[192.168.0.1]" << true;
        QTest::newRow("trailing dot") << "x@example." << false;
    }
    void email() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(StringExtensions::isValidEmail(text), valid);
    }

    void lookupFollowsTheLanguage() {
        AppLocale::instance().setLanguage(Language::English);
        // One Tr object is kept across the switch: it holds the member to call, not a text, so
        // each call reads the language current at that moment.
        const Tr home(&S::home);
        QCOMPARE(home(), QString("Home"));
        QCOMPARE(currentS().localeName(), QString("en"));
        AppLocale::instance().setLanguage(Language::Arabic);
        QCOMPARE(home(), QString::fromUtf8("الرئيسية"));
        QCOMPARE(SHelper::current().localeName(), QString("ar"));
        AppLocale::instance().setLanguage(Language::English);
    }

    void supportedLocales() {
        // The language decides and the territory does not matter: ar_SA and en_GB are both
        // accepted.
        QVERIFY(isSupportedLocale(QLocale("ar_SA")));
        QVERIFY(isSupportedLocale(QLocale("en_GB")));
        QVERIFY(!isSupportedLocale(QLocale("iw"))); // the old code of Hebrew
        // An unsupported locale throws instead of falling back to a default language.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, lookupFor(QLocale("fr_FR")));
        QCOMPARE(lookupFor(QLocale("ar")).localeName(), QString("ar"));
    }
};

QTEST_GUILESS_MAIN(TestFormatting)
#include "test_formatting.moc"
