// SPDX-License-Identifier: Apache-2.0
// A real launch of a web page: QDesktopServices hands the address to
// xdg-open, which starts the desktop entry registered for http addresses in
// a private XDG data folder; that entry records the address it was given.
// Exits with 77 (skipped) when xdg-open is not installed (package
// xdg-utils).

#include "core/utils/app_config.h"
#include "core/utils/process_wide.h"
#include "features/main/more/domain/web_pages.h"
#include "support/missing_tool.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolvi;

class TestWebPageBrowser : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString record() const { return m_dir.filePath(QStringLiteral("opened.txt")); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        const QDir root(m_dir.path());
        QVERIFY(root.mkpath(QStringLiteral("data/applications")) && root.mkpath(QStringLiteral("config")));
        const QString script = m_dir.filePath(QStringLiteral("record-address.sh"));
        QFile s(script);
        QVERIFY(s.open(QIODevice::WriteOnly));
        s.write(
            QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.part' && mv '%1.part' '%1'\n").arg(record()).toUtf8());
        s.close();
        QVERIFY(s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QFile entry(root.filePath(QStringLiteral("data/applications/tolvi-test-browser.desktop")));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Address recorder\nExec=%1 %u\n"
                                   "MimeType=x-scheme-handler/http;x-scheme-handler/https;\n")
                        .arg(script)
                        .toUtf8());
        entry.close();
        QFile defaults(root.filePath(QStringLiteral("config/mimeapps.list")));
        QVERIFY(defaults.open(QIODevice::WriteOnly));
        defaults.write("[Default Applications]\nx-scheme-handler/http=tolvi-test-browser.desktop\n"
                       "x-scheme-handler/https=tolvi-test-browser.desktop\n");
        defaults.close();
        // xdg-open and the programs it starts read these. The test runs on a
        // private X server (with-xvfb.sh): xdg-open looks for a desktop entry
        // only when there is a display.
        qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_DIRS", root.filePath(QStringLiteral("data")).toUtf8());
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("BROWSER");
    }

    void aboutPageOpensInTheBrowser() {
        AppConfig config = AppConfig::current();
        config.websiteUrl = QUrl(QStringLiteral("http://127.0.0.1:9/site/"));
        ProcessWide<AppConfig>::Override configInPlace(&config);
        AppLocale arabic;
        arabic.setLanguage(Language::Arabic);
        ProcessWide<AppLocale>::Override arabicInPlace(&arabic);
        const std::unique_ptr<UrlLauncher> desktop = UrlLauncher::desktop();
        ProcessWide<UrlLauncher>::Override desktopInPlace(desktop.get());
        QVERIFY(openWebPage(WebPage::AboutUs));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record()), 20000);
        QFile f(record());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("http://127.0.0.1:9/site/ar/about-us"));
    }
};

int main(int argc, char **argv) {
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) {
        if (tolvi::test::skipsAreFailures()) {
            std::fprintf(stderr, "FAIL: missing in CI (this test would be skipped elsewhere): xdg-open is not "
                                 "installed (package xdg-utils)\n");
            return 1;
        }
        std::fprintf(stderr, "xdg-open is not installed (package xdg-utils): skipped\n");
        return 77;
    }
    QGuiApplication app(argc, argv);
    TestWebPageBrowser test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_web_page_browser.moc"
