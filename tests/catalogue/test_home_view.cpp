// SPDX-License-Identifier: Apache-2.0
// The home screen on screen: loading placeholders, the cards drawn from the
// cache (prices, cart outline, the image-only setting), the layouts by
// width, search and category chips through the controls, the error views
// offline, opening a dish, and pictures asked only for the cards on screen.

#include "app/app_routes.h"
#include "app/my_app.h"
#include "catalogue_fixture.h"
#include "core/helpers/cache_helper.h"
#include "core/helpers/network_image_loader.h"
#include "core/router/route_names.h"
#include "core/router/ui/app_routers.h"
#include "core/router/ui/navigator.h"
#include "core/shared/models/category_model.h"
#include "core/shared/models/product_model.h"
#include "core/shared/widgets/state_error_widget.h"
#include "core/utils/app_colors.h"
#include "core/utils/dimensions.h"
#include "core/utils/process_wide.h"
#include "features/main/home/presentation/manager/category_cubit.h"
#include "features/main/home/presentation/manager/menu_cubit.h"
#include "features/main/home/presentation/pages/home_view.h"
#include "features/main/home/presentation/widgets/category_list.h"
#include "features/main/home/presentation/widgets/product_card_delegate.h"
#include "features/main/home/presentation/widgets/product_grid_model.h"
#include "features/main/home/presentation/widgets/product_grid_view.h"
#include "features/main/home/presentation/widgets/shimmer.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/product/presentation/manager/product_cubit.h"
#include "features/product/presentation/pages/product_details.h"
#include "support/test_support.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

// Caches products and categories as a first load would have.
void cacheMenu(const QList<Json> &products, const QList<Json> &categories = {}) {
    for (const Json &p : products)
        CacheHelper::cacheProducts(ProductModel::fromJson(p));
    for (const Json &c : categories)
        CacheHelper::cachedCategories(CategoryModel::fromJson(c));
    // Loaded just now: the screens under test keep this menu.
    CacheHelper::setMenuLoadedAt(QDateTime::currentDateTimeUtc());
}

Json product(int id, const Json &price, int category = 1, const QString &picture = {}) {
    Json p = Json::object();
    p["ProductID"] = id;
    p["ProductName"] = toStd(QStringLiteral("Dish %1").arg(id));
    p["SalePrice"] = price;
    p["CategoryID"] = category;
    if (!picture.isEmpty())
        p["FilePath"] = toStd(picture);
    return p;
}

Json category(int id, const char *name) {
    return Json{{"CategoryID", id}, {"CategoryName", name}};
}

QColor pixelAt(QWidget *w, QPoint p) {
    return w->grab().toImage().pixelColor(p);
}

// The first home screen of a store decodes the cached list between events.
bool productsShown(HomeView &home) {
    return QTest::qWaitFor([&] { return home.productCubit()->is<ProductStates::GetProductsSuccess>(); });
}

bool isAccent(const QColor &c) {
    return std::abs(c.red() - AppColors::accent.red()) < 40 && std::abs(c.green() - AppColors::accent.green()) < 40 &&
           std::abs(c.blue() - AppColors::accent.blue()) < 40;
}

} // namespace

// The home screen with its holders from the registry, as its route builds
// it, and the given cart.
class TestHome : public HomeView {
public:
    explicit TestHome(CartCubit &cart)
        : HomeView(di().create<CategoryCubit>(), di().create<ProductCubit>(), *di().get<MenuCubit>(), cart) {}
};

class TestHomeView : public QObject {
    Q_OBJECT

    std::unique_ptr<SandboxProcess> m_sandbox;
    std::unique_ptr<CartCubit> m_cart;
    std::optional<ProcessWide<CartCubit>::Override> m_cartInPlace;

    // Opens the window, phone-sized, with the home screen as its first page
    // and waits for the screen's cards to be painted; answers the screen, or
    // null when it did not come or painted no card.
    static HomeView *openHome(MyApp &app) {
        app.resize(360, 800);
        app.navigator().setHome(AppRouters::routeGenerator(Routes::homeView, {}));
        app.show();
        auto *home = qobject_cast<HomeView *>(app.navigator().currentPage());
        if (!home)
            return nullptr;
        auto *grid = home->findChild<ProductGridView *>(QStringLiteral("productGrid"));
        if (!grid || !QTest::qWaitFor([grid] { return grid->paintedCards() > 0; }))
            return nullptr;
        return home;
    }

private Q_SLOTS:
    void initTestCase() {
        QString why;
        QVERIFY2(startCatalogueBackend(m_sandbox, &why), qPrintable(why));
        configureRoutes(di());
        Dimensions::instance().setScreenSize(QSizeF(360, 800));
        AppLocale::instance().setLanguage(Language::English);
    }
    void init() {
        QVERIFY(m_sandbox->reset());
        QVERIFY(m_sandbox->clearJournal());
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::ethernet});
        AppVars::showOnlyImage = false;
        m_cart = std::make_unique<CartCubit>();
        m_cartInPlace.emplace(m_cart.get());
    }
    void cleanup() {
        QVERIFY(m_sandbox->reset()); // lets go of requests held on purpose
        QVERIFY(tolvi::test::waitForRequestsToEnd());
        m_cartInPlace.reset();
        m_cart.reset();
        AppVars::showOnlyImage = false;
    }
    void cleanupTestCase() {
        Connectivity::instance().setOverride(std::nullopt);
        di().reset();
        AppRouters::clear();
    }

    // While the backend has not answered: 20 placeholder chips and cards.
    void loadingPlaceholders() {
        StoreFixture store;
        QVERIFY(m_sandbox->addFault(Json{{"action", "hang"}, {"path", "api/"}}));
        TestHome home(*m_cart);
        home.resize(360, 700);
        home.show();
        QVERIFY(home.categoryCubit()->is<CategoryStates::Loading>());
        auto *grid = home.findChild<ProductGridView *>(QStringLiteral("productGrid"));
        QCOMPARE(grid->placeholderCount(), 20);
        QVERIFY(grid->isVisible());
        QVERIFY(home.findChild<QWidget *>(QStringLiteral("categoryShimmer"))->isVisible());
        // The chips' and the cards' shimmers sweep while they show, and stop
        // when the screen hides or the placeholders go.
        const QList<Shimmer *> shimmers = home.findChildren<Shimmer *>();
        QCOMPARE(shimmers.size(), 2);
        for (const Shimmer *shimmer : shimmers)
            QVERIFY(shimmer->isRunning());
        home.hide();
        for (const Shimmer *shimmer : shimmers)
            QVERIFY(!shimmer->isRunning());
        home.show();
        QVERIFY(shimmers[0]->isRunning() && shimmers[1]->isRunning());
        QVERIFY(m_sandbox->reset()); // lets the requests go
        QTRY_VERIFY(!home.categoryCubit()->is<CategoryStates::Loading>());
        QTRY_COMPARE(grid->placeholderCount(), 0);
        for (const Shimmer *shimmer : shimmers)
            QTRY_VERIFY(!shimmer->isRunning());
    }

    // The card shows p + p x 0.15 as the shortest text of the real.
    void cardPriceText_data() {
        QTest::addColumn<QByteArray>("price"); // JSON
        QTest::addColumn<QString>("shown");
        QTest::newRow("7") << QByteArray("7") << "8.05";
        QTest::newRow("0.1") << QByteArray("0.1") << "0.115";
        QTest::newRow("20") << QByteArray("20") << "23.0";
        QTest::newRow("10") << QByteArray("10") << "11.5";
        QTest::newRow("12.5") << QByteArray("12.5") << "14.375";
        QTest::newRow("absent") << QByteArray("null") << "0.0";
    }
    void cardPriceText() {
        QFETCH(QByteArray, price);
        QFETCH(QString, shown);
        StoreFixture store;
        cacheMenu({product(1, parseJson(price))});
        TestHome home(*m_cart);
        home.resize(360, 700);
        home.show();
        QVERIFY(productsShown(home));
        QCOMPARE(home.gridModel()->rowCount(), 1);
        QCOMPARE(home.gridModel()->data(home.gridModel()->index(0), ProductGridModel::PriceTextRole).toString(), shown);
        QVERIFY(home.gridModel()->data(home.gridModel()->index(0), Qt::AccessibleTextRole).toString().endsWith(shown));
    }

    // A dish with a cart line is outlined in the accent colour, the others
    // are not; the outline goes when the line goes.
    void outlineForADishInTheCart() {
        StoreFixture store;
        cacheMenu({product(1, 10), product(2, 12), product(3, 7)});
        CartProductEntity line;
        line.productId = Number(2);
        line.unitPrice = Number(12);
        m_cart->addProductsToCart(line);
        TestHome home(*m_cart);
        home.resize(360, 700);
        home.show();
        auto *grid = home.findChild<ProductGridView *>(QStringLiteral("productGrid"));
        QTRY_VERIFY(grid->paintedCards() > 0);
        auto edge = [grid](int row) {
            const QRect r = grid->visualRect(row);
            return pixelAt(grid, QPoint(r.left() + 1, r.center().y()));
        };
        QVERIFY(home.gridModel()->isInCart(1));
        QVERIFY(!home.gridModel()->isInCart(0));
        QVERIFY(isAccent(edge(1)));
        QVERIFY(!isAccent(edge(0)));
        QVERIFY(!isAccent(edge(2)));
        m_cart->clearCart();
        QVERIFY(!home.gridModel()->isInCart(1));
        QVERIFY(!isAccent(edge(1)));
    }

    // "Show products image only": the picture fills the whole card, where
    // the name and price would otherwise be drawn on white.
    void imageOnlySetting() {
        StoreFixture store;
        cacheMenu({product(1, 10)}); // no picture: the logo on its light background
        for (bool imageOnly : {false, true}) {
            AppVars::showOnlyImage = imageOnly;
            TestHome home(*m_cart);
            home.resize(360, 700);
            home.show();
            auto *grid = home.findChild<ProductGridView *>(QStringLiteral("productGrid"));
            QTRY_VERIFY(grid->paintedCards() > 0);
            const QRect card = grid->visualRect(0);
            const QColor below = pixelAt(grid, QPoint(card.left() + card.width() - 12, card.bottom() - 12));
            QCOMPARE(below, imageOnly ? QColor(0xF5, 0xF5, 0xF5) : QColor(Qt::white));
        }
    }

    // A long name is cut with an ellipsis after its second line.
    void longNamesCutAfterTwoLines_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short") << "Hummus" << 1 << false;
        QTest::newRow("two lines") << "Grilled Half Chicken Plate" << 2 << false;
        QTest::newRow("long") << "Grilled Half Chicken with Garlic Sauce, Fries, Pickles and Bread on the Side" << 2
                              << true;
        QTest::newRow("long arabic") << QString::fromUtf8(
                                            "نصف دجاج مشوي مع صوص الثوم والبطاطس المقلية والمخلل والخبز العربي الطازج")
                                     << 2 << true;
    }
    void longNamesCutAfterTwoLines() {
        QFETCH(QString, name);
        QFETCH(int, lines);
        QFETCH(bool, cut);
        const QFont font = ProductCardDelegate::nameFont();
        const int width = 150;
        const QStringList shown = ProductCardDelegate::nameLines(name, font, width, Qt::LeftToRight);
        QCOMPARE(shown.size(), lines);
        QCOMPARE(shown.last().endsWith(QChar(0x2026)), cut);
        for (const QString &line : shown)
            QVERIFY(QFontMetrics(font).horizontalAdvance(line) <= width);
    }

    void layoutsByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("tablet");
        QTest::newRow("600") << 600 << false;
        QTest::newRow("601") << 601 << true;
        QTest::newRow("360") << 360 << false;
    }
    void layoutsByWidth() {
        QFETCH(int, width);
        QFETCH(bool, tablet);
        StoreFixture store;
        cacheMenu({product(1, 10)}, {category(1, "Grills")});
        TestHome home(*m_cart);
        home.resize(tablet ? 360 : 1000, 700); // starts in the other layout
        home.show();
        QVERIFY(productsShown(home));
        CategoryCubit *categories = home.categoryCubit();
        ProductCubit *products = home.productCubit();
        home.resize(width, 700);
        QTRY_COMPARE(home.isTabletLayout(), tablet);
        QCOMPARE(home.currentLayout()->objectName(),
                 tablet ? QStringLiteral("homeViewTablet") : QStringLiteral("homeViewMobile"));
        // The same holders and products whatever the layout.
        QCOMPARE(home.categoryCubit(), categories);
        QCOMPARE(home.productCubit(), products);
        QCOMPARE(home.gridModel()->rowCount(), 1);
        QCOMPARE(home.currentLayout()->categoryList()->chipCount(), 2);
    }

    // Typing alone does not search; Enter does. Chips choose a category;
    // the search then runs over that category.
    void searchAndChipsThroughTheControls() {
        StoreFixture store;
        cacheMenu({product(11, 5, 1), product(12, 6, 1), product(21, 7, 2)},
                  {category(1, "Grills"), category(2, "Drinks")});
        TestHome home(*m_cart);
        home.resize(360, 700);
        home.show();
        QVERIFY(productsShown(home));
        auto *field = home.findChild<QLineEdit *>(QStringLiteral("searchField"));
        QVERIFY(field);
        QTest::keyClicks(field, QStringLiteral("Dish 1"));
        QCOMPARE(home.productCubit()->searchController(), QStringLiteral("Dish 1"));
        QVERIFY(home.productCubit()->is<ProductStates::GetProductsSuccess>());
        QCOMPARE(home.gridModel()->rowCount(), 3);
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(home.productCubit()->is<ProductStates::Search>());
        QCOMPARE(home.gridModel()->rowCount(), 2);

        auto *drinks = home.findChild<CategoryItem *>(QStringLiteral("categoryChip_2"));
        QVERIFY(drinks);
        QTest::mouseClick(drinks, Qt::LeftButton);
        QCOMPARE(home.selectedCategory(), 2);
        QVERIFY(drinks->isSelected());
        QVERIFY(!home.findChild<CategoryItem *>(QStringLiteral("categoryChip_0"))->isSelected());
        QCOMPARE(home.gridModel()->rowCount(), 1); // the chip replaces the search result
        QTest::keyClick(field, Qt::Key_Return);    // "Dish 1" within Drinks
        QCOMPARE(home.gridModel()->rowCount(), 0);
        field->clear();
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(home.gridModel()->rowCount(), 1);
        QTest::mouseClick(home.findChild<CategoryItem *>(QStringLiteral("categoryChip_0")), Qt::LeftButton);
        QCOMPARE(home.gridModel()->rowCount(), 3);
    }

    // Offline with empty caches: the strip and the grid each show the error
    // view with the no-connection failure.
    void offlineErrorViews() {
        StoreFixture store;
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::none});
        TestHome home(*m_cart);
        home.resize(360, 800);
        home.show();
        for (const char *name : {"categoryError", "productError"}) {
            auto *error = home.findChild<StateErrorWidget *>(QLatin1String(name));
            QVERIFY(error);
            QTRY_VERIFY(error->isVisible());
            QCOMPARE(error->failure().code, -6);
            QCOMPARE(error->failure().message, QStringLiteral("Please check your internet connection"));
        }
        QVERIFY(!home.findChild<ProductGridView *>(QStringLiteral("productGrid"))->isVisible());
        QCOMPARE(apiRequests(*m_sandbox), QStringList());
    }

    // Tapping a card opens the dish's details screen.
    void tappingACardOpensTheDish() {
        StoreFixture store;
        cacheMenu({product(1, 10), product(2, 12)});
        MyApp app(Language::English);
        HomeView *home = openHome(app);
        QVERIFY(home);
        auto *grid = home->findChild<ProductGridView *>(QStringLiteral("productGrid"));
        QWidget *cards = grid->viewport();
        QTest::mouseClick(cards, Qt::LeftButton, {}, cards->mapFrom(grid, grid->visualRect(1).center()));
        QTRY_COMPARE(app.navigator().currentRouteName(), QStringLiteral("/productDetailsView"));
        auto *details = qobject_cast<ProductDetails *>(app.navigator().currentPage());
        QVERIFY(details);
        QVERIFY(details->product().productId == Number(2));
        QVERIFY(home->handleBack()); // the home screen refuses to be left
        QTRY_VERIFY(app.findChild<QDialog *>(QStringLiteral("closeAppAlertDialog")));
    }

    // Each card is one accessible entry, named by the dish and its price;
    // the arrows move between the cards and Enter or Space opens the current
    // one as a tap does.
    void cardsByKeyboardAndAccessibility_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void cardsByKeyboardAndAccessibility() {
        QFETCH(int, key);
        StoreFixture store;
        cacheMenu({product(1, 10), product(2, 12), product(3, 7)});
        MyApp app(Language::English);
        HomeView *home = openHome(app);
        QVERIFY(home);
        auto *grid = home->findChild<ProductGridView *>(QStringLiteral("productGrid"));

        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(grid);
        QVERIFY(list);
        QCOMPARE(list->childCount(), 3);
        for (int row = 0; row < 3; ++row) {
            const QString name = list->child(row)->text(QAccessible::Name);
            QVERIFY2(name.startsWith(QStringLiteral("Dish %1 ").arg(row + 1)), qPrintable(name));
            QCOMPARE(name, home->gridModel()->data(home->gridModel()->index(row), Qt::AccessibleTextRole).toString());
        }

        grid->setCurrentIndex(home->gridModel()->index(0));
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(grid->currentIndex().row(), 1);
        QTest::keyClick(grid, Qt::Key_Left);
        QCOMPARE(grid->currentIndex().row(), 0);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->currentIndex().row(), 2);
        QVERIFY(app.navigator().currentPage() == home); // moving opens nothing
        QTest::keyClick(grid, Qt::Key(key));
        QTRY_COMPARE(app.navigator().currentRouteName(), QStringLiteral("/productDetailsView"));
        auto *details = qobject_cast<ProductDetails *>(app.navigator().currentPage());
        QVERIFY(details);
        QVERIFY(details->product().productId == Number(3));
    }

    // Fault: a card was a list item whose only accessible action, Toggle,
    // opened nothing (Enter did). Through the accessible interface alone, a
    // card's action opens its dish, and nothing is left selected.
    void cardOpensThroughItsAccessibleAction() {
        StoreFixture store;
        cacheMenu({product(1, 10), product(2, 12), product(3, 7)});
        MyApp app(Language::English);
        HomeView *home = openHome(app);
        QVERIFY(home);
        auto *grid = home->findChild<ProductGridView *>(QStringLiteral("productGrid"));
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(grid);
        QAccessibleInterface *card = list->child(1);
        QVERIFY(card && card->actionInterface());
        const QStringList actions = card->actionInterface()->actionNames();
        QVERIFY2(!actions.isEmpty(), "a card offers no action");
        card->actionInterface()->doAction(actions.first());
        QTRY_COMPARE(app.navigator().currentRouteName(), QStringLiteral("/productDetailsView"));
        auto *details = qobject_cast<ProductDetails *>(app.navigator().currentPage());
        QVERIFY(details);
        QVERIFY(details->product().productId == Number(2));
        QVERIFY(grid->selectionModel()->selectedIndexes().isEmpty());
        // A tap or a key never selects: cards show no selection.
        app.navigator().pop();
        QTRY_VERIFY(app.navigator().currentPage() == home);
        grid->setCurrentIndex(home->gridModel()->index(0));
        QTest::keyClick(grid, Qt::Key_Right);
        QVERIFY(grid->selectionModel()->selectedIndexes().isEmpty());
        QVERIFY(app.navigator().currentPage() == home);
    }

    // With 200 dishes only the pictures of the cards on screen are asked
    // for; scrolling to the end asks for those there.
    void picturesOnlyForCardsOnScreen() {
        StoreFixture store;
        QTemporaryDir cache;
        NetworkImageLoader loader(cache.path());
        ProcessWide<NetworkImageLoader>::Override loaderInPlace(&loader);
        QList<Json> products;
        for (int i = 0; i < 200; ++i) {
            const QUrl url = m_sandbox->url(QStringLiteral("images/p%1.png").arg(101 + (i % 6)));
            products << product(1000 + i, 10, 1, url.toString() + QStringLiteral("?n=%1").arg(i));
        }
        cacheMenu(products);
        TestHome home(*m_cart);
        home.resize(360, 800);
        home.show();
        auto *grid = home.findChild<ProductGridView *>(QStringLiteral("productGrid"));
        QTRY_VERIFY(grid->paintedCards() > 0);
        auto onScreen = [&] {
            QSet<int> rows;
            const QRect visible = grid->visibleRegion().boundingRect();
            for (int row = 0; row < home.gridModel()->rowCount(); ++row)
                if (grid->visualRect(row).intersects(visible))
                    rows.insert(row);
            return rows;
        };
        auto asked = [&] {
            QSet<int> rows;
            for (int row = 0; row < home.gridModel()->rowCount(); ++row)
                if (loader.peek(home.gridModel()->imageUrlAt(row)).status != NetworkImageLoader::Status::None)
                    rows.insert(row);
            return rows;
        };
        const QSet<int> first = onScreen();
        QVERIFY(!first.isEmpty());
        QTRY_COMPARE(asked(), first);
        for (int row : first)
            QTRY_COMPARE(loader.peek(home.gridModel()->imageUrlAt(row)).status, NetworkImageLoader::Status::Ready);

        auto *scroll = home.findChild<QScrollArea *>(QStringLiteral("homeScroll"));
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QTRY_VERIFY(onScreen().contains(199));
        const QSet<int> last = onScreen();
        QTRY_COMPARE(asked(), first + last);
    }
};

QTEST_MAIN(TestHomeView)
#include "test_home_view.moc"
