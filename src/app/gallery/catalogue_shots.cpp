// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/catalogue_shots.h"

#include "app/gallery/gallery.h"
#include "app/my_app.h"
#include "core/dependency_injection/registry.h"
#include "core/helpers/cache_helper.h"
#include "core/resources/api/data_source.h"
#include "core/router/route_names.h"
#include "core/router/ui/app_routers.h"
#include "core/router/ui/navigator.h"
#include "core/service/connectivity.h"
#include "core/shared/arguments/nav_bar_args.h"
#include "core/shared/models/category_model.h"
#include "core/shared/models/product_model.h"
#include "core/utils/async.h"
#include "features/main/home/domain/use_cases/get_all_categories_use_case.h"
#include "features/main/home/domain/use_cases/get_menu_age_use_case.h"
#include "features/main/home/domain/use_cases/refresh_menu_use_case.h"
#include "features/main/home/presentation/manager/category_cubit.h"
#include "features/main/home/presentation/manager/menu_cubit.h"
#include "features/main/home/presentation/pages/home_view.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/product/domain/use_cases/get_products_by_category_use_case.h"
#include "features/product/presentation/manager/product_cubit.h"
#include "features/product/presentation/pages/product_details.h"
#include "features/product/presentation/widgets/specs_list.h"

#include <QCoroTimer>
#include <QDir>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>

namespace tolvi {

namespace {

// Use cases that never answer: the screens stay in their loading states.
class PendingCategories final : public GetAllCategoriesUseCase {
public:
    // The base class gets null in place of its repository. That works because call() is overridden
    // below and does not reach for it.
    PendingCategories() : GetAllCategoriesUseCase(nullptr) {}
    QCoro::Task<Result<std::vector<CategoryEntity>>> call() override {
        // The coroutine is suspended for an hour, much longer than a shot is meant to take, so
        // whoever awaits it stays in its loading state. After that it would answer with an empty
        // list, not a failure.
        co_await QCoro::sleepFor(std::chrono::hours(1));
        co_return Result<std::vector<CategoryEntity>>::right({});
    }
};
class PendingProducts final : public GetProductsByCategoryUseCase {
public:
    PendingProducts() : GetProductsByCategoryUseCase(nullptr) {}
    QCoro::Task<Result<std::vector<ProductEntity>>> call(CategoryModel) override {
        co_await QCoro::sleepFor(std::chrono::hours(1));
        co_return Result<std::vector<ProductEntity>>::right({});
    }
};

// The menu's freshness as the shots show it: loaded two hours before, and
// a refresh that never ends or that fails for want of a network.
QDateTime demoMenuLoadedAt() {
    // Counted back from the present, 7200 seconds, so the age on the shots stays at two hours
    // whatever day they are drawn. A fixed date would make the pictures change with time.
    return QDateTime::currentDateTimeUtc().addSecs(-2 * 3600);
}
// Works out the time anew at each call, independently of what fillDemoMenu stored in the cache, so
// the menu holder is told two hours even if the cache is empty.
class DemoMenuAge final : public GetMenuAgeUseCase {
public:
    DemoMenuAge() : GetMenuAgeUseCase(nullptr) {}
    MenuAge call() override { return MenuAge{true, demoMenuLoadedAt()}; }
};
// Keeps a refresh under way for the whole shot, by the same hour of waiting as the pending use
// cases above.
class PendingMenuRefresh final : public RefreshMenuUseCase {
public:
    PendingMenuRefresh() : RefreshMenuUseCase(nullptr) {}
    QCoro::Task<Result<QDateTime>> call() override {
        co_await QCoro::sleepFor(std::chrono::hours(1));
        co_return Result<QDateTime>::right(QDateTime::currentDateTimeUtc());
    }
};
// Fails without suspending: there is no co_await before the answer, so the failure is there as
// soon as the call is made, and no real network is tried.
class OfflineMenuRefresh final : public RefreshMenuUseCase {
public:
    OfflineMenuRefresh() : RefreshMenuUseCase(nullptr) {}
    QCoro::Task<Result<QDateTime>> call() override {
        co_return Result<QDateTime>::left(DataSourceExtension::getFailure(DataSource::noInternetConnection));
    }
};

// One row of the demo menu. `category` must be one of the ids in kCategories, `name` is UTF-8, and
// an invalid `plate` colour means that the dish has no picture.
struct DemoDish {
    int id;
    int category;
    const char *name;
    double price;
    QColor plate;
};

// The first row must stay dish 101, since demoDishWithOptions borrows its picture by index. The
// last row has an invalid colour on purpose, so the menu also holds a dish without a picture, and
// the prices mix whole and fractional amounts.
const DemoDish kDishes[] = {
    {101, 1, "Mixed Grill - مشاوي مشكلة", 65, QColor(0xB5, 0x5A, 0x2E)},
    {102, 1, "Shish Tawook - شيش طاووق", 38.5, QColor(0xD9, 0x8C, 0x3F)},
    {103, 1, "Lamb Kebab - كباب لحم", 42, QColor(0x8E, 0x3B, 0x22)},
    {105, 1, "Grilled Half Chicken with Garlic Sauce and Fries - نصف دجاج مشوي", 29.75, QColor(0xE0, 0xA1, 0x4B)},
    {201, 2, "Chicken Shawarma - شاورما دجاج", 14, QColor(0xC9, 0x9A, 0x5B)},
    {203, 2, "Falafel Wrap - لفائف فلافل", 9, QColor(0x7A, 0x8B, 0x3A)},
    {301, 3, "Hummus - حمص", 12, QColor(0xE8, 0xCF, 0x9A)},
    {401, 3, "Fattoush - فتوش", 15, QColor(0x5C, 0x9E, 0x48)},
    {601, 4, "Kunafa - كنافة", 22, QColor(0xF0, 0x9A, 0x2A)},
    {703, 4, "Karak Tea - شاي كرك", 6, QColor(0xA8, 0x6B, 0x3C)},
    {805, 4, "Mineral Water - مياه معدنية", 2, QColor(0x6F, 0xB6, 0xE0)},
    {999, 4, "Chef's Surprise - مفاجأة الشيف", 7, QColor()},
};

// Each pair is the category's id as digits, then its name in UTF-8. The ids are the numbers that
// the rows of kDishes refer to.
const char *const kCategories[][2] = {{"1", "Grills - مشويات"},
                                      {"2", "Sandwiches - سندويشات"},
                                      {"3", "Appetizers - مقبلات"},
                                      {"4", "Desserts & Drinks - حلويات ومشروبات"}};

// A plate of food drawn in the dish's colours, saved as a picture file.
QString demoPicture(const DemoDish &dish) {
    // Static, so the folder outlives each call and is removed when the program ends. The products
    // hold only the address of the file, so the pictures must still be there when a screen loads
    // them.
    static QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("dish%1.png").arg(dish.id));
    // A dish is drawn once per run; later shots that fill the menu again reuse the file, which is
    // found by the dish's id.
    if (QFile::exists(path))
        return path;
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(QColor(0x3B, 0x2A, 0x20));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF4, 0xF1, 0xEA));
    p.drawEllipse(QPointF(160, 125), 120, 95);
    // The centre of the gradient lies 10 pixels left and 7 above the centre of the food, so the
    // light seems to fall from the upper left. It runs from a lighter shade of the dish's colour
    // to a darker one.
    QRadialGradient food(QPointF(150, 115), 80);
    food.setColorAt(0, dish.plate.lighter(130));
    food.setColorAt(1, dish.plate.darker(120));
    p.setBrush(food);
    p.drawEllipse(QPointF(160, 122), 80, 62);
    p.setBrush(QColor(0x4C, 0x8C, 0x3A));
    // Five green garnishes in a zigzag: x is 120, 140, 160, 180, 200 and y is 100, 130, 100, 130,
    // 100.
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(120 + i * 20, 100 + (i % 2) * 30), 7, 4);
    // Painting has to end before the image is saved, so that the painter has let go of it and all
    // drawing is in the pixels.
    p.end();
    image.save(path);
    return path;
}

// Starts by clearing the cache that the shots share, so nothing from an earlier shot mixes with
// the demo menu and calling it repeatedly does not pile up entries. The load time comes after the
// clearing, which could otherwise wipe it.
void fillDemoMenu() {
    CacheHelper::clearData();
    for (const auto &c : kCategories) {
        CategoryModel category;
        category.categoryId = Number(QString::fromLatin1(c[0]).toLongLong());
        category.categoryName = QString::fromUtf8(c[1]);
        CacheHelper::cachedCategories(category);
    }
    for (const DemoDish &dish : kDishes) {
        ProductModel product;
        product.productId = Number(dish.id);
        product.productName = QString::fromUtf8(dish.name);
        // Whole prices are stored as integers and the others as doubles: 65 becomes the integer
        // 65, while 38.5 stays a double. Number thus keeps the two kinds apart, as JSON text would
        // write them.
        if (dish.price == std::floor(dish.price))
            product.salePrice = Number(qint64(dish.price));
        else
            product.salePrice = Number(dish.price);
        product.categoryId = Number(dish.category);
        // Dish 999 fails this test and keeps its picture path unset.
        if (dish.plate.isValid())
            product.filePath = QUrl::fromLocalFile(demoPicture(dish)).toString();
        CacheHelper::cacheProducts(product);
    }
    CacheHelper::setMenuLoadedAt(demoMenuLoadedAt());
}

// The home screen of the demo menu with a menu holder of its own (owned by
// the page), whose refresh was started by the cashier.
GalleryScene homeWithMenuRefresh(std::shared_ptr<RefreshMenuUseCase> refresh) {
    // The cache is filled before the root is made, so the categories and products are there when
    // the page and its holders start reading.
    fillDemoMenu();
    return rootWithPage([refresh](MyApp &app) {
        // HomeView takes the menu holder by reference, so the holder must exist before the page.
        // It has no owner until setParent below gives it to the page, which then deletes it along
        // with its other children.
        auto *menu = new MenuCubit(refresh, std::make_shared<DemoMenuAge>());
        auto page =
            std::make_unique<HomeView>(di().create<CategoryCubit>(), di().create<ProductCubit>(), *menu, app.cart());
        menu->setParent(page.get());
        // Started without waiting for its end, so the page is returned at once. What the shot
        // shows depends on the `refresh` passed in: the pending one leaves the refresh running,
        // the offline one ends it with a failure.
        spawn(menu->refresh());
        return page;
    });
}

// A cart line with the same sale and unit price and a tax of 15 % on one unit, not multiplied by
// the quantity: for 38.5 the tax is 5.775, whether 1 or 2 are ordered.
CartProductEntity demoLine(int id, double price, int quantity) {
    CartProductEntity line;
    line.productId = Number(id);
    line.productName = QStringLiteral("Dish %1").arg(id);
    line.salePrice = Number(price);
    line.unitPrice = Number(price);
    line.unitTax = price * 0.15;
    line.quantity = quantity;
    return line;
}

// The dish is read from JSON through ProductModel, so its groups and options are built by the same
// conversion as any other product model. The order of the groups matters: the error shot picks
// them by index, 0 for the portion size, 1 for the sides and 2 for the extras. Dish 101 in the
// demo menu is a separate object without these groups.
ProductEntity demoDishWithOptions() {
    const char *json = R"({"ProductID": 101, "ProductName": "Mixed Grill - مشاوي مشكلة", "SalePrice": 65,
      "EstametedCostPrice": 31.5, "SalesTaxID": 1,
      "ProductDescription": "Kebab, tawook and lamb cubes on charcoal - كباب وطاووق وتكة لحم على الفحم",
      "Specifications": [
        {"Id": 1, "Name": "Portion Size - حجم الحصة", "Required": true, "NumberCanAdded": 1, "SpecificationDetails": [
          {"Id": 1011, "Name": "Regular - عادي", "Price": 0}, {"Id": 1012, "Name": "Large - كبير", "Price": 8},
          {"Id": 1013, "Name": "Family - عائلي", "Price": 25.5}]},
        {"Id": 5, "Name": "Sides - أطباق جانبية", "Required": true, "NumberCanAdded": 2, "SpecificationDetails": [
          {"Id": 1051, "Name": "Rice - أرز", "Price": 0}, {"Id": 1052, "Name": "Fries - بطاطس", "Price": 3}]},
        {"Id": 7, "Name": "Extras - إضافات", "Required": false, "NumberCanAdded": 3, "SpecificationDetails": [
          {"Id": 1071, "Name": "Garlic Sauce - ثومية", "Price": 2}, {"Id": 1072, "Name": "Pickles - مخلل", "Price": 1.5},
          {"Id": 1073, "Name": "Extra Bread - خبز إضافي", "Price": 1}]}]})";
    ProductModel model = ProductModel::fromJson(parseJson(QByteArray(json)));
    model.filePath = QUrl::fromLocalFile(demoPicture(kDishes[0])).toString();
    return model.toEntity();
}

} // namespace

// Each entry pairs a shot's name with a function that builds its scene when called, so registering
// draws nothing. The home shots share one cache, and each sets it up first, by clearing or filling
// it, so they do not depend on the order in which they are drawn. The product details shots bring
// their own dish and leave the cache alone.
void registerCatalogueGalleryShots() {
    Gallery::add({QStringLiteral("home-loading"), [] {
                      CacheHelper::clearData();
                      auto categories = std::make_unique<CategoryCubit>(std::make_shared<PendingCategories>());
                      auto products = std::make_unique<ProductCubit>(std::make_shared<PendingProducts>());
                      // The two holders are captured by reference and moved into the page, so
                      // rootWithPage has to call this builder before it returns, and only once: a
                      // second call would find empty pointers.
                      return rootWithPage([&](MyApp &app) {
                          return std::make_unique<HomeView>(std::move(categories), std::move(products),
                                                            *di().get<MenuCubit>(), app.cart());
                      });
                  }});
    Gallery::add({QStringLiteral("home-loaded"),
                  [] {
                      fillDemoMenu();
                      return rootWithRoute(Routes::homeView);
                  },
                  900});
    Gallery::add({QStringLiteral("home-menu-refreshing"),
                  [] { return homeWithMenuRefresh(std::make_shared<PendingMenuRefresh>()); }, 900});
    Gallery::add({QStringLiteral("home-menu-refresh-failed"),
                  [] { return homeWithMenuRefresh(std::make_shared<OfflineMenuRefresh>()); }, 900});
    Gallery::add({QStringLiteral("home-error"), [] {
                      // With the cache empty there is no stored menu to fall back on, so the
                      // missing connection leads to the error.
                      CacheHelper::clearData();
                      // Set before the root is made, so that loading the home page finds no
                      // network. The override belongs to the shared instance and is lifted right
                      // after, because it would otherwise reach the shots that follow.
                      Connectivity::instance().setOverride(std::vector{ConnectivityResult::none});
                      GalleryScene scene = rootWithRoute(Routes::homeView);
                      Connectivity::instance().setOverride(std::nullopt);
                      return scene;
                  }});
    Gallery::add({QStringLiteral("home-navigation-cart"),
                  [] {
                      fillDemoMenu();
                      // The root is first made without a page, so the cart can be filled before
                      // the navigation is built on top of it.
                      GalleryScene scene = rootWith(nullptr);
                      // The cast is unchecked: it relies on rootWith making a MyApp as the root of
                      // the scene.
                      auto *app = static_cast<MyApp *>(scene.root.get());
                      // Dish 102 is added twice, 2 and then 1, with another dish in between, so
                      // the cart also gets a product it has seen before. In all that is 4 units
                      // worth 3 x 38.5 + 12 = 127.5 before tax.
                      app->cart().addProductsToCart(demoLine(102, 38.5, 2));
                      app->cart().addProductsToCart(demoLine(301, 12, 1));
                      app->cart().addProductsToCart(demoLine(102, 38.5, 1));
                      app->navigator().setHome(AppRouters::routeGenerator(Routes::bottomNavBar, NavBarArgs(0)));
                      return scene;
                  },
                  900});
    Gallery::add({QStringLiteral("product-details"),
                  [] {
                      return rootWithPage([](MyApp &app) {
                          return std::make_unique<ProductDetails>(demoDishWithOptions(), di().create<ProductCubit>(),
                                                                  app.cart());
                      });
                  },
                  600});
    Gallery::add({QStringLiteral("product-details-error"),
                  [] {
                      // Borrowed, not owned: the builder fills it in while rootWithPage runs, and
                      // the page then belongs to the scene. It may be used only as long as the
                      // scene lives.
                      ProductDetails *details = nullptr;
                      GalleryScene scene = rootWithPage([&details](MyApp &app) {
                          auto page = std::make_unique<ProductDetails>(demoDishWithOptions(),
                                                                       di().create<ProductCubit>(), app.cart());
                          // Taken before the return, since the unique_ptr hands the page over
                          // there and is empty afterwards.
                          details = page.get();
                          return page;
                      });
                      // Extras chosen, the required groups left open: Continue shows the errors.
                      const auto &groups = details->cubit()->groups();
                      // Group 2 is the optional Extras, and its first option is the garlic sauce
                      // at 2.
                      details->cubit()->setChecked((*groups[2].specificationDetails)[0], true);
                      // Group 1 is Sides, and its second option is the fries at 3. Portion Size,
                      // group 0, is required and gets no choice at all.
                      details->cubit()->setChecked((*groups[1].specificationDetails)[1], true);
                      // Pressed only after the choices, so the check runs on the half-filled form
                      // and the scene is returned with its result.
                      details->pressContinue();
                      return scene;
                  },
                  600});
}

} // namespace tolvi
