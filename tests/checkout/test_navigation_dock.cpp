// SPDX-License-Identifier: Apache-2.0
// The main navigation in a shown window: the cart button docked on the
// bottom bar in the phone layout (not at the top over the header), at the
// bottom in the wide layout, and docked again after switching layouts back
// and forth; the tab asked for by the opener shown first.

#include "core/utils/app_locale.h"
#include "features/navigation/presentation/pages/navigation_view.h"
#include "features/navigation/presentation/widgets/cart_button.h"
#include "features/payment/presentation/manager/cart_cubit.h"

#include <QtTest>

using namespace tolvi;

class TestNavigationDock : public QObject {
    Q_OBJECT

    static bool dockedOnBar(NavigationView &view) {
        auto *bar = view.findChild<QWidget *>("bottomBar");
        const QRect button = view.cartButton()->geometry();
        return bar->isVisible() && std::abs(button.center().y() - bar->geometry().top()) <= 1 &&
               std::abs(button.center().x() - view.width() / 2) <= 1;
    }
    static bool atBottom(NavigationView &view) {
        const QRect button = view.cartButton()->geometry();
        return button.bottom() + 1 == view.height() - 16 && std::abs(button.center().x() - view.width() / 2) <= 1;
    }

private Q_SLOTS:
    void initTestCase() { AppLocale::instance().setLanguage(Language::English); }

    void cartButtonDockedInAShownWindow() {
        CartCubit cart;
        NavigationView view(NavBarArgs(0), cart, {});
        view.resize(360, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(dockedOnBar(view));
        QVERIFY(view.cartButton()->geometry().top() > view.height() / 2); // never over the header

        view.resize(900, 700); // wide: the rail, the button at the bottom
        QTRY_VERIFY(view.isWide());
        QTRY_VERIFY(atBottom(view));
        view.resize(400, 700); // phone again
        QTRY_VERIFY(!view.isWide());
        QTRY_VERIFY(dockedOnBar(view));
        view.resize(400, 600); // a shorter window moves the bar, the button follows
        QTRY_VERIFY(dockedOnBar(view));
    }

    void opensOnTheTabAskedFor_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("shown");
        QTest::newRow("home") << 0 << 0;
        QTest::newRow("invoices") << 1 << 1;
        QTest::newRow("out of range") << 5 << 1;
        QTest::newRow("negative") << -1 << 0;
    }
    void opensOnTheTabAskedFor() {
        QFETCH(int, index);
        QFETCH(int, shown);
        CartCubit cart;
        NavigationView view(NavBarArgs(index), cart, {});
        QCOMPARE(view.selectedIndex(), shown);
    }
};

QTEST_MAIN(TestNavigationDock)
#include "test_navigation_dock.moc"
