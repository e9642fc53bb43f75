// SPDX-License-Identifier: Apache-2.0
// The system settings, language, categories and add-a-dish screens in the
// application window; category pictures from tolvi-sandbox.

#include "app/app_routes.h"
#include "app/configure_dependencies.h"
#include "app/my_app.h"
#include "core/helpers/app_vars.h"
#include "core/helpers/cache_helper.h"
#include "core/router/route_names.h"
#include "core/router/ui/app_routers.h"
#include "core/router/ui/navigator.h"
#include "core/service/connectivity.h"
#include "core/shared/models/category_model.h"
#include "core/shared/models/product_model.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/shared/widgets/notification_host.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_config.h"
#include "features/main/home/presentation/widgets/product_grid_model.h"
#include "features/main/home/presentation/widgets/product_grid_view.h"
#include "features/more_items/presentation/manager/add_a_dish_cubit.h"
#include "features/more_items/presentation/pages/add_a_dish_view.h"
#include "features/more_items/presentation/pages/categories_view.h"
#include "features/more_items/presentation/pages/language_view.h"
#include "features/more_items/presentation/pages/setting_screen.h"
#include "features/more_items/presentation/widgets/categoriy_list_item.h"
#include "features/more_items/presentation/widgets/switch_item.h"
#include "support/sandbox_process.h"
#include "support/test_support.h"

#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

// Answers the files of `answers` in turn; none (cancelled) when empty.
class ScriptedPicker final : public ImagePickerService {
public:
    // Holds one answer and gives it again on each call. The turn-taking happens in the factory of
    // pictures(), which builds a picker with the next answer each time it is called.
    explicit ScriptedPicker(std::optional<QString> answer) : m_answer(std::move(answer)) {}
    // Completes without suspending, so no dialog opens. An empty optional stands for a cancelled
    // choice.
    QCoro::Task<std::optional<QString>> pickImage() override { co_return m_answer; }

private:
    std::optional<QString> m_answer;
};

} // namespace

// One sandbox serves every case, and each window lives only as long as its case. The language and
// the two switches are process-wide, so init() puts them back before each case. Qt Test runs the
// slots in the order they are declared, which is what keeps the case that fills the registry at
// the end.
class TestMoreScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<SandboxProcess> m_sandbox;

    // Puts the page under test on a bare Page instead of the real home screen, and does not call
    // start(). The window gets its size before the route is pushed, so the page is made at the
    // width being tested.
    std::unique_ptr<MyApp> appWith(const QString &route, QSize size = QSize(360, 800)) {
        auto app = std::make_unique<MyApp>(AppLocale::current());
        app->resize(size);
        app->navigator().setHome(std::make_unique<Page>());
        app->show();
        app->navigator().pushNamed(route);
        return app;
    }

private Q_SLOTS:
    // A failed check here keeps Qt Test from running any case. The sandbox has to be up before its
    // address can be handed to the program, and it stays up until the test object goes.
    void initTestCase() {
        m_sandbox = std::make_unique<SandboxProcess>();
        QVERIFY2(m_sandbox->isRunning(), qPrintable(m_sandbox->errorString()));
        pointProgramAt(m_sandbox->baseUrl());
        configureRoutes();
    }
    // Runs once the case has returned and its window is gone. Waiting here keeps a request of one
    // case from running on into the next, where language and switches have been reset.
    void cleanup() { QVERIFY(waitForRequestsToEnd()); }
    // settings() ends with showOnlyImage true. Without this reset the single click in
    // imageOnlyChangesTheHomeGridAtOnce() would not start from "off".
    void init() {
        AppLocale::instance().setLanguage(Language::English);
        AppVars::showOnlyImage = false;
        AppVars::slicesSales = false;
    }

    // Image-only is stored at once (a restart reads it back); the two
    // in-memory switches are not stored; "Save" without a change confirms.
    void settings() {
        // Declared before the window and so destroyed after it: the store is still there while the
        // pages are torn down.
        StoreFixture store;
        auto app = appWith(Routes::settingView);
        auto *screen = qobject_cast<SettingScreen *>(app->navigator().currentPage());
        QVERIFY(screen);
        QCOMPARE(screen->slicesSales()->description()->text(),
                 QStringLiteral("When activating, the sale is made at a different price according to the slice of "
                                "each customer, and this procedure is only done when there is the Internet"));
        // Nothing has been toggled yet, so this covers the confirmation for unchanged settings.
        // The toast is waited for because it need not be there when the click returns.
        QTest::mouseClick(screen->saveButton()->button(), Qt::LeftButton);
        QTRY_VERIFY(!app->notifications().toasts().isEmpty());
        QCOMPARE(app->notifications().toasts().last()->title(), QStringLiteral("Saved"));
        QCOMPARE(app->notifications().toasts().last()->message(), QStringLiteral("New settings saved"));

        // "Save" is not pressed after these two clicks, so whatever the store holds below was
        // written by the toggle itself.
        QTest::mouseClick(screen->showImageOnly()->toggle(), Qt::LeftButton);
        QTest::mouseClick(screen->slicesSales()->toggle(), Qt::LeftButton);
        QVERIFY(AppVars::showOnlyImage);
        QVERIFY(AppVars::slicesSales);
        QVERIFY(screen->showImageOnly()->toggle()->isChecked());
        // A restart: the flags start from the store.
        AppVars::showOnlyImage = false;
        // Both flags were true a moment ago. Clearing them first lets the checks after
        // setSettings() tell a value read from the store from one merely left in memory:
        // image-only comes back true, the slices switch stays false.
        AppVars::slicesSales = false;
        AppVars::setSettings();
        QVERIFY(AppVars::showOnlyImage);
        QVERIFY(!AppVars::slicesSales);
        // An empty optional means the key is absent. The flag check above would also pass if a
        // stored value were simply not read back, so the store is asked directly.
        QVERIFY(!CacheHelper::getData(QStringLiteral("slicesSales")));
    }

    // Choosing Arabic redraws the language screen itself right to left with
    // "العربية" marked, and stores "ar".
    void arabicSwitch() {
        StoreFixture store;
        auto app = appWith(Routes::languageView);
        auto *view = qobject_cast<LanguageView *>(app->navigator().currentPage());
        // English is marked because init() selected it before the page was made.
        QVERIFY(view && view->englishRow()->isChecked());
        QTest::mouseClick(view->arabicRow(), Qt::LeftButton);
        QCOMPARE(AppLocale::current(), Language::Arabic);
        QVERIFY(view->arabicRow()->isChecked());
        QCOMPARE(view->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(CacheHelper::getAppLang(), QStringLiteral("ar"));
        // The route is unchanged and the same view object is still in use, so the page was redrawn
        // in place and not replaced by a new one.
        QCOMPARE(app->navigator().currentRouteName(), Routes::languageView);
        QTest::mouseClick(view->englishRow(), Qt::LeftButton);
        QCOMPARE(view->layoutDirection(), Qt::LeftToRight);
    }

    // Cancelling changes nothing; a second picture replaces the first.
    void pictures() {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("first.png"));
        const QString second = dir.filePath(QStringLiteral("second.png"));
        QImage(40, 30, QImage::Format_RGB32).save(first);
        QImage(30, 40, QImage::Format_RGB32).save(second);
        // The picks run through this list from the front: 3 entries, then 2 after the cancelled
        // pick, 1 after the first picture, 0 after the second. It is declared before the view
        // because the factory keeps a reference to it.
        QList<std::optional<QString>> answers{std::nullopt, first, second};
        auto cubit = std::make_unique<AddADishCubit>([&answers] {
            // takeFirst() must not be called on an empty list, so an extra call of the factory
            // gets a cancelled answer.
            return std::make_unique<ScriptedPicker>(answers.isEmpty() ? std::nullopt : answers.takeFirst());
        });
        AddADishView view(std::move(cubit));
        view.resize(360, 800);
        view.show();
        QTest::mouseClick(view.pictureBox(), Qt::LeftButton);
        // A cancelled pick leaves nothing on screen to wait for. The list shrinking from 3 to 2 is
        // the sign that the click reached the picker; only then does it mean something that state
        // and box are unchanged.
        QTRY_VERIFY(answers.size() == 2);
        QVERIFY(view.cubit().is<AddADishStates::Initial>());
        QVERIFY(!view.pictureBox()->showsPicture());
        QTest::mouseClick(view.pictureBox(), Qt::LeftButton);
        QTRY_COMPARE(view.pictureBox()->pictureFile(), first);
        QTest::mouseClick(view.pictureBox(), Qt::LeftButton);
        QTRY_COMPARE(view.pictureBox()->pictureFile(), second);
        QVERIFY(view.pictureBox()->showsPicture());
        // The state names only the second file, so the pictures replace each other and do not pile
        // up.
        QCOMPARE(view.cubit().stateText(), QStringLiteral("AddADishStates.pickedImage(image: File: '") + second + "')");
    }

    // The rows sit on both sides of the limit: 600 is the last width with the mobile form, 601 the
    // first with the tablet form.
    void formsByWidth_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("form");
        QTest::newRow("add-a-dish 600") << Routes::addADishView << 600 << "addADishViewMobile";
        QTest::newRow("add-a-dish 601") << Routes::addADishView << 601 << "addADishViewTablet";
        QTest::newRow("categories 600") << Routes::categoriesView << 600 << "categoriesViewMobile";
        QTest::newRow("categories 601") << Routes::categoriesView << 601 << "categoriesViewTablet";
    }
    void formsByWidth() {
        QFETCH(QString, route);
        QFETCH(int, width);
        QFETCH(QString, form);
        auto app = appWith(route, QSize(width, 800));
        // currentPage() is asked again on each try, and its object name tells which form was
        // chosen.
        QTRY_COMPARE(app->navigator().currentPage()->objectName(), form);
    }

    // Pictures from the sandbox; one that cannot be loaded shows the red
    // mark and still the name. Tapping an entry opens the form.
    void categoryPictures() {
        auto app = appWith(Routes::categoriesView);
        auto *view = qobject_cast<CategoriesView *>(app->navigator().currentPage());
        QVERIFY(view);
        QCOMPARE(view->items().size(), 8);
        // Each entry gets its own waiting time, since the pictures load independently of one
        // another.
        for (CategoriyListItem *item : view->items())
            QTRY_COMPARE(item->picture()->status(), NetworkImageLoader::Status::Ready);
        // A copy of the current settings, so everything but the picture address stays as it was.
        // It is declared outside the block because the override only points to it.
        AppConfig missing = AppConfig::current();
        missing.samplePicturesUrl = m_sandbox->url(QStringLiteral("images/missing/"));
        {
            // The override ends with the block, while the failure is awaited after it. This relies
            // on the page taking the picture address while pushNamed() builds it.
            ProcessWide<AppConfig>::Override missingInPlace(&missing);
            app->navigator().pushNamed(Routes::categoriesView);
        }
        // This second categories page lies on top of the first, so currentPage() gives the one
        // built with the missing address.
        auto *broken = qobject_cast<CategoriesView *>(app->navigator().currentPage());
        CategoriyListItem *first = broken->items().first();
        QTRY_COMPARE(first->picture()->status(), NetworkImageLoader::Status::Failed);
        QCOMPARE(first->name(), QStringLiteral("Noodles"));
        QTest::mouseClick(first, Qt::LeftButton);
        QCOMPARE(app->navigator().currentRouteName(), Routes::addADishView);
    }

    // Switching image-only changes the menu grid as soon as the cashier is
    // back on it: the cards then show only their pictures. (Last: it fills
    // the registry, which the other cases here do not use.) The menu is all
    // cached, categories included: a home screen that asked the backend
    // without a session would get a 401, which signs out and deletes the
    // screen under the test.
    void imageOnlyChangesTheHomeGridAtOnce() {
        StoreFixture store;
        configureDependencies();
        configureRoutes();
        // Stays in force until the end of the case sets it back to an empty override.
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::ethernet});
        CacheHelper::cachedCategories(
            CategoryModel(CategoryEntity{.categoryId = Number(1), .categoryName = QStringLiteral("Dishes")}));
        // Four dishes at 10, 20, 30 and 40, all in category 1 cached above. The wait for a
        // rowCount() of 4 below depends on this number.
        for (int id : {1, 2, 3, 4}) {
            ProductModel dish;
            dish.productId = Number(id);
            dish.productName = QStringLiteral("Dish %1").arg(id);
            dish.salePrice = Number(qint64(10 * id));
            dish.categoryId = Number(1);
            CacheHelper::cacheProducts(dish);
        }
        auto app = std::make_unique<MyApp>(AppLocale::current());
        app->resize(360, 800);
        // The home screen is built directly from its route and set as home, without start() and so
        // without a remembered sign-in. Its route name is then "/", which the last check relies
        // on.
        app->navigator().setHome(AppRouters::routeGenerator(Routes::homeView, {}));
        app->show();
        // Held weakly: should the home screen go after all, the case fails
        // saying so instead of reading a deleted grid.
        QPointer<ProductGridView> grid = app->findChild<ProductGridView *>(QStringLiteral("productGrid"));
        QVERIFY(grid);
        // A vanished grid ends the wait at once instead of being dereferenced. The wait then
        // counts as passed, so the QVERIFY2 after it is what reports the loss. The later waits
        // work the same way.
        QTRY_VERIFY2(!grid || (grid->model() && grid->model()->rowCount() == 4), "the home screen went away");
        QVERIFY2(grid, "the home screen went away");
        QTRY_VERIFY(!grid || grid->isVisible());
        QVERIFY2(grid, "the home screen went away");
        // The reference picture, taken while the cards still show names and before the settings
        // page covers the grid.
        const QImage withNames = grid->viewport()->grab().toImage();

        app->navigator().pushNamed(Routes::settingView);
        QPointer<SettingScreen> screen = qobject_cast<SettingScreen *>(app->navigator().currentPage());
        QVERIFY(screen);
        QTest::mouseClick(screen->showImageOnly()->toggle(), Qt::LeftButton);
        QVERIFY(AppVars::showOnlyImage);
        // Only the settings page is removed. The grid must be the same object as before, so the
        // change reaches it without the home screen being rebuilt.
        app->navigator().pop();
        QTRY_VERIFY(!grid || grid->isVisible());
        QVERIFY2(grid, "the home screen went away");
        // Grabs afresh on each try until the picture differs, as the repaint may come after the
        // page is shown.
        QTRY_VERIFY(!grid || grid->viewport()->grab().toImage() != withNames);
        QVERIFY2(grid, "the home screen went away");
        QCOMPARE(app->navigator().currentRouteName(), QStringLiteral("/")); // still the home screen, not the login
        Connectivity::instance().setOverride(std::nullopt);
    }
};

// With Qt Widgets in use this macro creates a QApplication, which the windows here need.
QTEST_MAIN(TestMoreScreens)
#include "test_more_screens.moc"
