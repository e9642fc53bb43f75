// SPDX-License-Identifier: Apache-2.0
// A fresh menu on a till that runs for months, through the sandbox: a price
// changed in the back office reaches the home screen after "Refresh menu"
// and after a start-up with an old cached menu; a refresh that fails at any
// point (halfway through an answer, on the third page, on a full disk)
// leaves the old menu whole and says so; the open cart keeps its lines and
// prices; the home screen says when the menu was loaded.

#include "catalogue_fixture.h"
#include "core/helpers/cache_helper.h"
#include "core/service/api_client.h"
#include "core/shared/models/product_model.h"
#include "core/utils/async.h"
#include "core/utils/dimensions.h"
#include "core/utils/logger.h"
#include "features/main/home/data/repositories/menu_repo_impl.h"
#include "features/main/home/domain/use_cases/get_menu_age_use_case.h"
#include "features/main/home/domain/use_cases/refresh_menu_use_case.h"
#include "features/main/home/presentation/manager/category_cubit.h"
#include "features/main/home/presentation/manager/menu_cubit.h"
#include "features/main/home/presentation/pages/home_view.h"
#include "features/main/home/presentation/widgets/category_list.h"
#include "features/main/home/presentation/widgets/menu_freshness_bar.h"
#include "features/main/home/presentation/widgets/product_grid_model.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/product/data/datasources/product_cache.h"
#include "features/product/presentation/manager/price_text.h"
#include "features/product/presentation/manager/product_cubit.h"
#include "support/await_task.h"
#include "support/test_support.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

// How the cashier presses "Refresh menu".
enum class Press { Mouse, Keyboard, Accessibility };

void press(QToolButton *button, Press how) {
    switch (how) {
    case Press::Mouse: QTest::mouseClick(button, Qt::LeftButton); break;
    case Press::Keyboard:
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        break;
    case Press::Accessibility: {
        QAccessibleInterface *a11y = QAccessible::queryAccessibleInterface(button);
        QVERIFY(a11y && a11y->actionInterface());
        QVERIFY(a11y->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        a11y->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        break;
    }
    }
}

// What the store holds of the menu, for comparing before and after.
struct StoredMenu {
    QStringList products, categories;
    std::optional<QDateTime> loadedAt;
    bool operator==(const StoredMenu &) const = default;
};
StoredMenu storedMenu() {
    return {CacheHelper::prefs().list(CacheKeys::cachedProductListKey.str()),
            CacheHelper::prefs().list(CacheKeys::cachedCategoryListKey.str()), CacheHelper::getMenuLoadedAt()};
}

// The row of a product in the grid, -1 when not shown.
int rowOf(const ProductGridModel &model, qint64 id) {
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.productAt(row).productId == Number(id))
            return row;
    return -1;
}
QString cardPrice(const ProductGridModel &model, qint64 id) {
    const int row = rowOf(model, id);
    return row < 0 ? QStringLiteral("<not shown>")
                   : model.data(model.index(row), ProductGridModel::PriceTextRole).toString();
}

// A cart line for a dish, as the details screen puts one in.
CartProductEntity lineFor(const ProductEntity &product, int quantity) {
    ProductCubit details(nullptr);
    details.setProductDetails(product);
    return details.buildCartLine(quantity);
}

QStringList productPages(SandboxProcess &sandbox) {
    return apiRequests(sandbox).filter(QStringLiteral("GetAllProductsByCategory"));
}

} // namespace

class TestMenuRefresh : public QObject {
    Q_OBJECT

    std::unique_ptr<SandboxProcess> m_sandbox;
    // The price the sandbox had for the dish a test changes.
    qint64 m_dish = 0;
    double m_oldPrice = 0;

    // The run's menu holder, as a new run of the program makes it; `pageSize`
    // products per page.
    std::unique_ptr<MenuCubit> newRun(int pageSize = MenuRepoImpl::kDefaultPageSize) {
        auto repo = std::make_shared<MenuRepoImpl>(di().get<ApiClient>(), pageSize);
        return std::make_unique<MenuCubit>(std::make_shared<RefreshMenuUseCase>(repo),
                                           std::make_shared<GetMenuAgeUseCase>(repo));
    }
    // Fills the cache with the sandbox's menu as it is now, loaded at `loadedAt`.
    bool cacheSandboxMenu(std::optional<QDateTime> loadedAt) {
        const Result<QDateTime> result = awaitTask(di().get<MenuRepo>()->refreshMenu());
        if (result.isLeft())
            return false;
        if (loadedAt)
            CacheHelper::setMenuLoadedAt(*loadedAt);
        else
            CacheHelper::prefs().remove(CacheKeys::menuLoadedAt.str());
        ProductCache::forget(); // as a new run finds it
        return m_sandbox->clearJournal();
    }
    static bool homeShown(HomeView &home) {
        return QTest::qWaitFor([&] {
            return home.productCubit()->is<ProductStates::GetProductsSuccess>() &&
                   home.categoryCubit()->is<CategoryStates::Success>();
        });
    }
    static QString priceText(double salePrice) { return PriceText::card(Number(salePrice)); }

private Q_SLOTS:
    void initTestCase() {
        Log::setConsoleEnabled(false); // whole menus go through the store's lines
        QString why;
        QVERIFY2(startCatalogueBackend(m_sandbox, &why), qPrintable(why));
        Dimensions::instance().setScreenSize(QSizeF(360, 800));
        AppLocale::instance().setLanguage(Language::English);
        // The dish whose price the back office changes: the second of the menu.
        const Json all = m_sandbox
                             ->request("GET",
                                       QStringLiteral("api/Product/GetAllProductsByCategory?categoryId=0&Page=1&"
                                                      "ItemsPerPage=150"),
                                       {}, {{"Authorization", AppVars::bearerToken().toUtf8()}})
                             .json();
        QVERIFY(all.is_array() && all.size() > 10);
        m_dish = all[1]["ProductID"].get<qint64>();
        m_oldPrice = all[1]["SalePrice"].get<double>();
    }
    void init() {
        QVERIFY(m_sandbox->reset());
        QVERIFY(m_sandbox->setPrice(m_dish, m_oldPrice));
        QVERIFY(m_sandbox->clearJournal());
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::ethernet});
        ProductCache::forget();
    }
    void cleanup() {
        QVERIFY(m_sandbox->reset());
        QVERIFY(tolvi::test::waitForRequestsToEnd());
    }
    void cleanupTestCase() {
        Connectivity::instance().setOverride(std::nullopt);
        di().reset();
        Log::setConsoleEnabled(true);
    }

    // The first home screen fills the cache from the backend and says when;
    // the back office changes a price; "Refresh menu" (mouse, keyboard or
    // accessibility) brings it to the cards of the category shown, in one
    // request for the categories and one page of products. The cart line
    // put in before keeps its dish and price.
    void refreshMenuBringsTheNewPrice_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("mouse") << int(Press::Mouse);
        QTest::newRow("keyboard") << int(Press::Keyboard);
        QTest::newRow("accessibility action") << int(Press::Accessibility);
    }
    void refreshMenuBringsTheNewPrice() {
        QFETCH(int, how);
        StoreFixture store;
        CartCubit cart;
        std::unique_ptr<MenuCubit> menu = newRun();
        HomeView home(di().create<CategoryCubit>(), di().create<ProductCubit>(), *menu, cart);
        home.resize(360, 800);
        home.show();
        QVERIFY(homeShown(home));
        // The first load filled the cache and said when.
        const std::optional<QDateTime> firstLoad = CacheHelper::getMenuLoadedAt();
        QVERIFY(firstLoad && firstLoad->secsTo(QDateTime::currentDateTimeUtc()) < 60);
        auto *bar = home.findChild<MenuFreshnessBar *>(QStringLiteral("menuFreshnessBar"));
        QVERIFY(bar && bar->isVisible());
        QTRY_VERIFY2(bar->statusLabel()->text().startsWith(QStringLiteral("Menu loaded ")),
                     qPrintable(bar->statusLabel()->text()));
        QCOMPARE(bar->refreshButton()->text(), QStringLiteral("Refresh menu"));
        QCOMPARE(bar->refreshButton()->accessibleName(), QStringLiteral("Refresh menu"));

        // The dish's category chosen, the dish in the cart.
        const int row = rowOf(*home.gridModel(), m_dish);
        QVERIFY(row >= 0);
        const ProductEntity dish = home.gridModel()->productAt(row);
        const auto &categories = home.categoryCubit()->as<CategoryStates::Success>()->categories;
        int chip = 0;
        for (size_t i = 0; i < categories.size(); ++i)
            if (categories[i].categoryId == dish.categoryId)
                chip = int(i) + 1;
        QVERIFY(chip > 0);
        home.selectCategory(chip);
        QTRY_COMPARE(cardPrice(*home.gridModel(), m_dish), priceText(m_oldPrice));
        cart.addProductsToCart(lineFor(dish, 2));
        const std::vector<CartProductEntity> cartBefore = cart.cartList();

        const double newPrice = m_oldPrice + 5.25;
        QVERIFY(m_sandbox->setPrice(m_dish, newPrice));
        QVERIFY(m_sandbox->clearJournal());
        press(bar->refreshButton(), Press(how));
        QVERIFY(menu->is<MenuStates::Refreshing>());
        QVERIFY(!bar->refreshButton()->isEnabled());
        QCOMPARE(bar->statusLabel()->text(), QStringLiteral("Refreshing the menu…"));
        QTRY_VERIFY(menu->is<MenuStates::Refreshed>());
        QTRY_COMPARE(cardPrice(*home.gridModel(), m_dish), priceText(newPrice));
        QCOMPARE(home.selectedCategory(), chip);
        for (int r = 0; r < home.gridModel()->rowCount(); ++r)
            QVERIFY(home.gridModel()->productAt(r).categoryId == dish.categoryId);
        QVERIFY(bar->refreshButton()->isEnabled());
        QVERIFY2(bar->statusLabel()->text().startsWith(QStringLiteral("Menu refreshed ")),
                 qPrintable(bar->statusLabel()->text()));
        QCOMPARE(apiRequests(*m_sandbox),
                 QStringList({"GET api/Category/GetAllCategories",
                              "GET api/Product/GetAllProductsByCategory?categoryId=0&Page=1&ItemsPerPage=150"}));
        // Stored, with its time, for the next run.
        QVERIFY(*CacheHelper::getMenuLoadedAt() >= *firstLoad);
        bool stored = false;
        for (const ProductModel &m : CacheHelper::getCachedProducts())
            if (m.productId == Number(m_dish))
                stored = m.salePrice == Number(newPrice);
        QVERIFY(stored);
        // The cart is as it was: same lines, the old price.
        QVERIFY(cart.cartList() == cartBefore);
        QVERIFY(cart.cartList()[0].salePrice == dish.salePrice);
    }

    // A new run finds the cached menu: shown at once, then refreshed behind
    // it when it is older than the setting (or of unknown age) and the
    // network is there; otherwise left alone, without a request.
    void startUpWithAnOldMenu_data() {
        QTest::addColumn<int>("ageHours"); // -1: loaded at a time not known
        QTest::addColumn<int>("maxAgeHours");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("refreshed");
        QTest::newRow("two days old") << 48 << 24 << true << true << true;
        QTest::newRow("a day and an hour old") << 25 << 24 << true << true << true;
        QTest::newRow("an hour old") << 1 << 24 << true << true << false;
        QTest::newRow("of unknown age") << -1 << 24 << true << true << true;
        QTest::newRow("old, but no network") << 48 << 24 << false << true << false;
        QTest::newRow("old, but nobody signed in") << 48 << 24 << true << false << false;
        QTest::newRow("refreshed at every start (0 hours)") << 0 << 0 << true << true << true;
        QTest::newRow("a week allowed") << 48 << 168 << true << true << false;
    }
    void startUpWithAnOldMenu() {
        QFETCH(int, ageHours);
        QFETCH(int, maxAgeHours);
        QFETCH(bool, online);
        QFETCH(bool, signedIn);
        QFETCH(bool, refreshed);
        StoreFixture store;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QVERIFY(cacheSandboxMenu(ageHours < 0 ? std::nullopt : std::optional(now.addSecs(-ageHours * 3600))));
        const StoredMenu before = storedMenu();
        const double newPrice = m_oldPrice + 3;
        QVERIFY(m_sandbox->setPrice(m_dish, newPrice));
        AppConfig config = AppConfig::current();
        config.menuMaxAgeHours = maxAgeHours;
        ProcessWide<AppConfig>::Override configInPlace(&config);
        if (!online)
            Connectivity::instance().setOverride(std::vector{ConnectivityResult::none});
        const QString token = AppVars::token;
        if (!signedIn)
            AppVars::token.clear();

        CartCubit cart;
        std::unique_ptr<MenuCubit> menu = newRun();
        HomeView home(di().create<CategoryCubit>(), di().create<ProductCubit>(), *menu, cart);
        home.resize(360, 800);
        home.show();
        AppVars::token = token;
        QVERIFY(menu->startupCheckDone());
        QCOMPARE(menu->is<MenuStates::Refreshing>(), refreshed);
        // The cached menu first, whatever comes after.
        QVERIFY(homeShown(home));
        if (refreshed) {
            QTRY_COMPARE(cardPrice(*home.gridModel(), m_dish), priceText(newPrice));
            QVERIFY(menu->is<MenuStates::Refreshed>());
            QVERIFY(*CacheHelper::getMenuLoadedAt() >= now);
            QCOMPARE(productPages(*m_sandbox).size(), 1);
        } else {
            QVERIFY(tolvi::test::waitForRequestsToEnd());
            QCOMPARE(cardPrice(*home.gridModel(), m_dish), priceText(m_oldPrice));
            QCOMPARE(apiRequests(*m_sandbox), QStringList());
            QVERIFY(storedMenu() == before);
            QVERIFY(menu->is<MenuStates::Idle>());
        }
        // A second home screen of the same run checks nothing again.
        QVERIFY(m_sandbox->clearJournal());
        HomeView second(di().create<CategoryCubit>(), di().create<ProductCubit>(), *menu, cart);
        QVERIFY(homeShown(second));
        QVERIFY(tolvi::test::waitForRequestsToEnd());
        QCOMPARE(apiRequests(*m_sandbox), QStringList());
    }

    // Products in pages: every page is asked for until one comes back
    // short (or empty), and the menu is stored in the backend's order.
    void everyPageIsLoaded_data() {
        QTest::addColumn<int>("pageSize");
        QTest::newRow("10 a page") << 10;
        QTest::newRow("one page") << 150;
        QTest::newRow("the menu divides into pages") << 0; // the size of the menu: the next page is empty
    }
    void everyPageIsLoaded() {
        QFETCH(int, pageSize);
        StoreFixture store;
        const Json all = m_sandbox
                             ->request("GET",
                                       QStringLiteral("api/Product/GetAllProductsByCategory?categoryId=0&Page=1&"
                                                      "ItemsPerPage=1000"),
                                       {}, {{"Authorization", AppVars::bearerToken().toUtf8()}})
                             .json();
        const int dishes = int(all.size());
        if (pageSize == 0)
            pageSize = dishes;
        QVERIFY(m_sandbox->clearJournal());
        std::unique_ptr<MenuCubit> menu = newRun(pageSize);
        QCoro::waitFor(menu->refresh());
        QVERIFY2(menu->is<MenuStates::Refreshed>(), qPrintable(menu->stateText()));
        QStringList ids;
        for (const ProductModel &m : CacheHelper::getCachedProducts())
            ids << m.productId->toText();
        QStringList expected;
        for (const Json &p : all)
            expected << QString::number(p["ProductID"].get<qint64>());
        QCOMPARE(ids, expected);
        const int pages = dishes / pageSize + 1;
        QStringList asked;
        for (int page = 1; page <= pages; ++page)
            asked << QStringLiteral("GET api/Product/GetAllProductsByCategory?categoryId=0&Page=%1&ItemsPerPage=%2")
                         .arg(page)
                         .arg(pageSize);
        QCOMPARE(productPages(*m_sandbox), asked);
    }

    // A refresh that fails anywhere on the way leaves the cached menu
    // exactly as it was (every entry and its load time), the home screen
    // showing it, the cart as it was, and the home screen saying that the
    // menu shown is kept and why. Once the fault is gone, "Refresh menu"
    // brings the new menu.
    void aFailedRefreshKeepsTheOldMenuWhole_data() {
        QTest::addColumn<QByteArray>("fault"); // a sandbox fault rule; "" for none
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<QString>("why"); // "offline", "disk full" or ""
        QTest::addColumn<QString>("message");
        const QString wentWrong = QStringLiteral("some thing went wrong, try again later");
        QTest::newRow("the product list cut off halfway")
            << QByteArray(R"({"action":"truncate","path":"GetAllProductsByCategory"})") << 150 << "" << QString();
        QTest::newRow("the third page fails")
            << QByteArray(R"({"action":"status","status":503,"body":{"Message":"Back office closed."},)"
                          R"("path":"GetAllProductsByCategory","query":"Page=3&"})")
            << 10 << "" << QStringLiteral("Back office closed.");
        QTest::newRow("the fourth page cut off")
            << QByteArray(R"({"action":"truncate","path":"GetAllProductsByCategory","query":"Page=4&"})") << 10 << ""
            << QString();
        QTest::newRow("the categories fail")
            << QByteArray(R"({"action":"status","status":500,"path":"GetAllCategories"})") << 150 << ""
            << QStringLiteral("An error has occurred.");
        QTest::newRow("products that are not JSON")
            << QByteArray(R"({"action":"malformed","path":"GetAllProductsByCategory"})") << 150 << "" << wentWrong;
        QTest::newRow("a menu without dishes")
            << QByteArray(R"({"action":"malformed","body":"[]","path":"GetAllProductsByCategory"})") << 150 << ""
            << QStringLiteral("the backend sent a menu without dishes");
        QTest::newRow("the connection dropped")
            << QByteArray(R"({"action":"drop","path":"GetAllProductsByCategory"})") << 150 << "" << QString();
        QTest::newRow("no network") << QByteArray() << 150 << "offline"
                                    << QStringLiteral("Please check your internet connection");
        QTest::newRow("the disk is full")
            << QByteArray() << 150 << "disk full" << QStringLiteral("the new menu could not be saved on this terminal");
    }
    void aFailedRefreshKeepsTheOldMenuWhole() {
        QFETCH(QByteArray, fault);
        QFETCH(int, pageSize);
        QFETCH(QString, why);
        QFETCH(QString, message);
        StoreFixture store;
        const QDateTime loadedAt = QDateTime::currentDateTimeUtc().addSecs(-3 * 3600);
        QVERIFY(cacheSandboxMenu(loadedAt));
        const StoredMenu before = storedMenu();
        const double newPrice = m_oldPrice + 7.5;
        QVERIFY(m_sandbox->setPrice(m_dish, newPrice));

        CartCubit cart;
        std::unique_ptr<MenuCubit> menu = newRun(pageSize);
        HomeView home(di().create<CategoryCubit>(), di().create<ProductCubit>(), *menu, cart);
        home.resize(360, 800);
        home.show();
        QVERIFY(homeShown(home));
        QCOMPARE(cardPrice(*home.gridModel(), m_dish), priceText(m_oldPrice));
        cart.addProductsToCart(lineFor(home.gridModel()->productAt(rowOf(*home.gridModel(), m_dish)), 1));
        const std::vector<CartProductEntity> cartBefore = cart.cartList();

        if (!fault.isEmpty())
            QVERIFY(m_sandbox->addFault(parseJson(fault)));
        if (why == QLatin1String("offline"))
            Connectivity::instance().setOverride(std::vector{ConnectivityResult::none});
        if (why == QLatin1String("disk full")) {
            store.prefs().compact();
            store.prefs().limitPages(store.prefs().sizeOnDisk().database / 4096);
        }
        auto *bar = home.findChild<MenuFreshnessBar *>(QStringLiteral("menuFreshnessBar"));
        press(bar->refreshButton(), Press::Accessibility);
        QTRY_VERIFY_WITH_TIMEOUT(menu->is<MenuStates::Failed>(), 30000);
        const Failure failure = menu->as<MenuStates::Failed>()->failure;
        if (!message.isEmpty())
            QCOMPARE(failure.message, message);
        if (pageSize == 10)
            QVERIFY2(productPages(*m_sandbox).size() >= 3, qPrintable(productPages(*m_sandbox).join('\n')));

        // The old menu, whole, in the store and on the screen.
        QVERIFY(storedMenu() == before);
        QCOMPARE(menu->as<MenuStates::Failed>()->loadedAt, std::optional(before.loadedAt->toUTC()));
        QCOMPARE(cardPrice(*home.gridModel(), m_dish), priceText(m_oldPrice));
        QVERIFY(cart.cartList() == cartBefore);
        const QString status = bar->statusLabel()->text();
        QVERIFY2(status.startsWith(QStringLiteral("The menu could not be refreshed (") + failure.message +
                                   QStringLiteral("); the menu shown is kept. Menu loaded ")),
                 qPrintable(status));
        QVERIFY(bar->refreshButton()->isEnabled());

        // The fault gone, the next refresh brings the new menu.
        QVERIFY(m_sandbox->reset());
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::ethernet});
        store.prefs().limitPages(0);
        press(bar->refreshButton(), Press::Mouse);
        QTRY_VERIFY_WITH_TIMEOUT(menu->is<MenuStates::Refreshed>(), 30000);
        QTRY_COMPARE(cardPrice(*home.gridModel(), m_dish), priceText(newPrice));
        QVERIFY(cart.cartList() == cartBefore);
    }

    // A menu that arrives after its sign-in ended (a logout, say) does not
    // go into the store.
    void aMenuOfAnEndedSignInIsNotStored() {
        StoreFixture store;
        QVERIFY(cacheSandboxMenu(QDateTime::currentDateTimeUtc().addSecs(-3600)));
        const StoredMenu before = storedMenu();
        QVERIFY(m_sandbox->setPrice(m_dish, m_oldPrice + 1));
        QVERIFY(m_sandbox->addFault(Json{{"action", "none"}, {"delay_ms", 300}, {"path", "GetAllProductsByCategory"}}));
        std::unique_ptr<MenuCubit> menu = newRun();
        spawn(menu->refresh());
        QTRY_COMPARE(productPages(*m_sandbox).size(), 1); // asked for with the cashier's token
        const QString token = AppVars::token;
        AppVars::token = QStringLiteral("another cashier's token");
        QTRY_VERIFY(menu->is<MenuStates::Failed>());
        AppVars::token = token;
        QVERIFY(storedMenu() == before);
    }

    // While a refresh runs, pressing again starts nothing new: one request
    // for the categories.
    void aSecondPressWhileRefreshingStartsNothing() {
        StoreFixture store;
        QVERIFY(cacheSandboxMenu(QDateTime::currentDateTimeUtc()));
        QVERIFY(m_sandbox->addFault(Json{{"action", "none"}, {"delay_ms", 400}, {"path", "GetAllCategories"}}));
        std::unique_ptr<MenuCubit> menu = newRun();
        spawn(menu->refresh());
        QVERIFY(menu->is<MenuStates::Refreshing>());
        spawn(menu->refresh());
        QTRY_VERIFY(menu->is<MenuStates::Refreshed>());
        QCOMPARE(apiRequests(*m_sandbox).filter(QStringLiteral("GetAllCategories")).size(), 1);
    }

    // The line under the header at the window sizes of a till, in both
    // languages and in each of its states: the button is whole, inside the
    // window, beside (never over) the status line, whose text is shown
    // whole. With TOLVI_SHOTS_DIR set, each window is saved there as a
    // picture (run under Xvfb with the xcb platform to see real windows).
    void freshnessBarAtTillSizes_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("state"); // "idle", "refreshing" or "failed"
        for (const QSize size : {QSize(400, 800), QSize(1280, 800), QSize(1920, 1080)})
            for (Language language : {Language::English, Language::Arabic})
                for (const char *state : {"idle", "refreshing", "failed"})
                    QTest::addRow("%dx%d %s %s", size.width(), size.height(),
                                  language == Language::Arabic ? "ar" : "en", state)
                        << size << int(language) << QString::fromLatin1(state);
    }
    void freshnessBarAtTillSizes() {
        QFETCH(QSize, size);
        QFETCH(int, language);
        QFETCH(QString, state);
        StoreFixture store;
        QVERIFY(cacheSandboxMenu(QDateTime::currentDateTimeUtc().addSecs(-3600)));
        if (state == QLatin1String("refreshing"))
            QVERIFY(m_sandbox->addFault(Json{{"action", "hang"}, {"path", "GetAllCategories"}}));
        if (state == QLatin1String("failed"))
            Connectivity::instance().setOverride(std::vector{ConnectivityResult::none});
        AppLocale::instance().setLanguage(Language(language));
        QApplication::setLayoutDirection(Language(language) == Language::Arabic ? Qt::RightToLeft : Qt::LeftToRight);
        Dimensions::instance().setScreenSize(QSizeF(size));
        CartCubit cart;
        std::unique_ptr<MenuCubit> menu = newRun();
        {
            QWidget window;
            window.resize(size);
            auto *home = new HomeView(di().create<CategoryCubit>(), di().create<ProductCubit>(), *menu, cart, &window);
            home->resize(size);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(homeShown(*home));
            if (state != QLatin1String("idle"))
                spawn(menu->refresh());
            if (state == QLatin1String("failed"))
                QTRY_VERIFY(menu->is<MenuStates::Failed>());
            auto *bar = home->findChild<MenuFreshnessBar *>(QStringLiteral("menuFreshnessBar"));
            QTRY_VERIFY(bar->isVisible() && bar->width() > 0);
            QLabel *label = bar->statusLabel();
            QToolButton *button = bar->refreshButton();
            const QRect buttonRect(button->mapTo(&window, QPoint(0, 0)), button->size());
            const QRect labelRect(label->mapTo(&window, QPoint(0, 0)), label->size());
            QVERIFY2(QRect(QPoint(0, 0), size).contains(buttonRect), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                                    .arg(buttonRect.x())
                                                                                    .arg(buttonRect.y())
                                                                                    .arg(buttonRect.width())
                                                                                    .arg(buttonRect.height())));
            QVERIFY(button->width() >= button->sizeHint().width());
            QVERIFY(!labelRect.intersects(buttonRect));
            QVERIFY(!label->text().isEmpty());
            QTRY_VERIFY(label->height() >= label->heightForWidth(label->width()));
            // The text runs from the reading side: the button sits at the far end.
            if (Language(language) == Language::Arabic)
                QVERIFY(buttonRect.left() < labelRect.left());
            else
                QVERIFY(buttonRect.left() > labelRect.left());
            if (const QString dir = qEnvironmentVariable("TOLVI_SHOTS_DIR"); !dir.isEmpty()) {
                QDir().mkpath(dir);
                QVERIFY(window.grab().save(QDir(dir).filePath(
                    QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')) +
                    QStringLiteral(".png"))));
            }
            m_sandbox->reset();
        }
        AppLocale::instance().setLanguage(Language::English);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        Dimensions::instance().setScreenSize(QSizeF(360, 800));
    }

    // The status line in Arabic.
    void arabicStatus() {
        StoreFixture store;
        QVERIFY(cacheSandboxMenu(QDateTime::currentDateTimeUtc().addSecs(-3600)));
        CartCubit cart;
        std::unique_ptr<MenuCubit> menu = newRun();
        AppLocale::instance().setLanguage(Language::Arabic);
        HomeView home(di().create<CategoryCubit>(), di().create<ProductCubit>(), *menu, cart);
        QVERIFY(homeShown(home));
        auto *bar = home.findChild<MenuFreshnessBar *>(QStringLiteral("menuFreshnessBar"));
        const QString status = bar->statusLabel()->text();
        const QString button = bar->refreshButton()->text();
        AppLocale::instance().setLanguage(Language::English);
        QVERIFY2(status.startsWith(QStringLiteral("تم تحميل القائمة ")), qPrintable(status));
        QCOMPARE(button, QStringLiteral("تحديث القائمة"));
    }
};

QTEST_MAIN(TestMenuRefresh)
#include "test_menu_refresh.moc"
