// SPDX-License-Identifier: Apache-2.0
// The three information pages: their addresses by language and site address
// (checked through the launcher seam), and a launch the browser refuses.

#include "core/utils/app_config.h"
#include "core/utils/process_wide.h"
#include "features/main/more/domain/web_pages.h"
#include "support/test_support.h"

#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

// Takes the place of the desktop launcher, so no browser is started. An address is recorded even
// when the launch is then refused, which lets refusedLaunch() check what was tried.
class RecordingLauncher final : public UrlLauncher {
public:
    bool launch(const QUrl &address) override {
        addresses << address.toString();
        return answer;
    }
    QStringList addresses;
    bool answer = true;
};

} // namespace

// Each case puts its own settings and launcher in place of the process-wide ones and calls
// openWebPage(). The replacements are locals declared before the overrides that point to them, so
// each override ends before its object does.
class TestWebPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two spellings of the site, two languages and three pages make 12 rows; the site without a
    // path is the 13th.
    void addresses_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<Language>("language");
        QTest::addColumn<WebPage>("page");
        QTest::addColumn<QString>("address");
        const struct {
            WebPage page;
            const char *name;
        } pages[] = {{WebPage::AboutUs, "about-us"},
                     {WebPage::PrivacyPolicy, "privacy-policy"},
                     {WebPage::TermsCondition, "terms-condition"}};
        const struct {
            Language language;
            const char *code;
        } languages[] = {{Language::English, "en"}, {Language::Arabic, "ar"}};
        // With or without the closing slash the expected address is the same: ".../site" and
        // ".../site/" both give ".../site/ar/about-us" for the Arabic about page.
        for (const char *site : {"https://tolvi.example/site", "https://tolvi.example/site/"})
            for (const auto &l : languages)
                for (const auto &p : pages)
                    QTest::newRow(qPrintable(
                        QStringLiteral("%1 %2 %3")
                            .arg(QString::fromLatin1(site), QString::fromLatin1(l.code), QString::fromLatin1(p.name))))
                        << QString::fromLatin1(site) << l.language << p.page
                        << QStringLiteral("https://tolvi.example/site/%1/%2")
                               .arg(QString::fromLatin1(l.code), QString::fromLatin1(p.name));
        // A site with no path must still get exactly one slash before the language.
        QTest::newRow("site at the root")
            << "https://tolvi.example" << Language::Arabic << WebPage::AboutUs << "https://tolvi.example/ar/about-us";
    }
    // The display language picks the segment; the page goes to the launcher.
    void addresses() {
        QFETCH(QString, site);
        QFETCH(Language, language);
        QFETCH(WebPage, page);
        QFETCH(QString, address);
        AppConfig config = AppConfig::current();
        config.websiteUrl = QUrl(site);
        ProcessWide<AppConfig>::Override configInPlace(&config);
        // A locale of its own, so the language of the shared instance is left alone.
        AppLocale locale;
        locale.setLanguage(language);
        ProcessWide<AppLocale>::Override localeInPlace(&locale);
        RecordingLauncher launcher;
        ProcessWide<UrlLauncher>::Override inPlace(&launcher);
        QVERIFY(openWebPage(page));
        // Comparing the whole list also shows that the page was launched only once.
        QCOMPARE(launcher.addresses, QStringList{address});
    }

    // A refused launch: a warning with the address and the uncaught error
    // "Could not launch <address>"; nothing for the cashier.
    void refusedLaunch() {
        AppConfig config = AppConfig::current();
        config.websiteUrl = QUrl(QStringLiteral("https://tolvi.example/site"));
        ProcessWide<AppConfig>::Override configInPlace(&config);
        RecordingLauncher launcher;
        launcher.answer = false;
        ProcessWide<UrlLauncher>::Override inPlace(&launcher);
        // Has to be in place before the call, or the messages would be missed.
        LogCapture log;
        QVERIFY(!openWebPage(WebPage::PrivacyPolicy));
        // This case sets no language, so the "en" here is that of the current locale.
        const QString address = QStringLiteral("https://tolvi.example/site/en/privacy-policy");
        QCOMPARE(launcher.addresses, QStringList{address});
        bool warned = false;
        bool raised = false;
        // The order of the two messages does not matter. The log is read without waiting, so both
        // must have been written by the time openWebPage() returns.
        for (const QString &line : log.lines()) {
            warned = warned || (line.contains(QLatin1String("WARNING")) && line.contains(address));
            raised = raised || (line.contains(QLatin1String("Uncaught error")) &&
                                line.contains(QStringLiteral("Could not launch ") + address));
        }
        // On failure the whole captured log is printed, to show what was written instead.
        QVERIFY2(warned, qPrintable(log.all()));
        QVERIFY2(raised, qPrintable(log.all()));
    }
};

// Creates only a QCoreApplication, so these cases need no display.
QTEST_GUILESS_MAIN(TestWebPages)
#include "test_web_pages.moc"
