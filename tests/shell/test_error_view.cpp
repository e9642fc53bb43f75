// SPDX-License-Identifier: Apache-2.0
// The error view of a failed load: its icon and texts are sized in font
// units, which scale with the screen on phones and tablets alike.

#include "core/helpers/app_vars.h"
#include "core/shared/widgets/state_error_widget.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"
#include "core/utils/app_locale.h"
#include "core/utils/dimensions.h"

#include <QtTest>

using namespace tolvi;

// Checks that the error view takes its sizes from the screen in force when it is built. Each data
// row sets the shared screen size and the mobile flag, builds a fresh view, then finds its parts
// by object name and compares them with Dimensions::sp.
class TestErrorView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AppLocale::instance().setLanguage(Language::English); }
    void cleanupTestCase() {
        // Screen size and mobile flag are process-wide, so the last row's tablet values would
        // otherwise outlive this class.
        Dimensions::instance().setScreenSize(QSizeF(360, 800));
        AppVars::isMobile = true;
    }

    void sizesInFontUnits_data() {
        QTest::addColumn<QSizeF>("screen");
        QTest::newRow("design phone") << QSizeF(360, 800);
        QTest::newRow("large phone") << QSizeF(430, 932);
        QTest::newRow("tablet") << QSizeF(1280, 800);
        QTest::newRow("small tablet") << QSizeF(800, 1280);
    }
    void sizesInFontUnits() {
        QFETCH(QSizeF, screen);
        Dimensions::instance().setScreenSize(screen);
        // The screen size has to be set first, because the tablet check depends on it.
        AppVars::isMobile = !Dimensions::isDeviceTablet();
        StateErrorWidget view(Failure{-6, QStringLiteral("Please check your internet connection")});
        view.resize(int(screen.width()), int(screen.height()));
        view.show();
        const struct {
            const char *name;
            int units;
        } texts[] = {{"errorTitle", 18}, {"errorCodeHeading", 20}, {"errorCode", 16}, {"errorMessage", 14}};
        for (const auto &t : texts) {
            auto *label = view.findChild<TextLabel *>(QLatin1String(t.name));
            // A failed check returns from the test, so the lines below never dereference a null
            // label.
            QVERIFY2(label, t.name);
            QCOMPARE(label->font().pixelSize(), int(std::lround(Dimensions::sp(t.units))));
            QCOMPARE(label->font().weight(), QFont::Bold);
            QCOMPARE(label->palette().color(QPalette::WindowText), AppColors::errorRed);
        }
        auto *icon = view.findChild<QLabel *>(QStringLiteral("errorIcon"));
        QVERIFY(icon);
        const QPixmap picture = icon->pixmap();
        // A pixmap's height counts device pixels: at a ratio of 2, a height of 160 is 80 logical
        // pixels.
        QCOMPARE(qRound(picture.height() / picture.devicePixelRatio()), int(std::lround(Dimensions::sp(80))));
    }
};

QTEST_MAIN(TestErrorView)
#include "test_error_view.moc"
