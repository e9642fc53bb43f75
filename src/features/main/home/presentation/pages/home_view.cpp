// SPDX-License-Identifier: Apache-2.0
#include "features/main/home/presentation/pages/home_view.h"

#include "core/router/context_extensions.h"
#include "core/router/route_names.h"
#include "core/shared/arguments/product_details_args.h"
#include "core/shared/models/category_model.h"
#include "core/shared/widgets/close_app_alert_dialog.h"
#include "core/shared/widgets/layout_chooser.h"
#include "core/shared/widgets/plain_scroll_area.h"
#include "core/shared/widgets/state_error_widget.h"
#include "core/utils/app_colors.h"
#include "core/utils/app_config.h"
#include "core/utils/async.h"
#include "features/main/home/presentation/manager/category_cubit.h"
#include "features/main/home/presentation/manager/menu_cubit.h"
#include "features/main/home/presentation/widgets/category_list.h"
#include "features/main/home/presentation/widgets/home_header.h"
#include "features/main/home/presentation/widgets/menu_freshness_bar.h"
#include "features/main/home/presentation/widgets/product_grid_model.h"
#include "features/main/home/presentation/widgets/product_grid_view.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/product/presentation/manager/product_cubit.h"

#include <QScrollArea>
#include <QScroller>
#include <QVBoxLayout>

namespace tolvi {

// --- ProductGridArea

ProductGridArea::ProductGridArea(HomeView &home, QWidget *parent) : QWidget(parent), m_home(home) {
    setObjectName(QStringLiteral("productGridArea"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_grid = new ProductGridView(this);
    // The model comes from the view, not from this widget, so a newly built layout has the present
    // rows at once.
    m_grid->setModel(home.gridModel());
    m_error = new StateErrorWidget(Failure{}, this);
    m_error->setObjectName(QStringLiteral("productError"));
    column->addWidget(m_grid);
    column->addWidget(m_error);
    column->addStretch(1);
    connect(m_grid, &ProductGridView::productClicked, this, [this](int row) { m_home.openProduct(row); });
    connect(home.productCubit(), &StateHolderBase::changed, this, &ProductGridArea::render);
    // The product cubit may have finished loading before this layout was built, so its present
    // state is drawn without waiting for a change.
    render();
}

// Shows the grid or the error, never both, as the state is one alternative of the variant. A state
// that is neither loading, a product list nor an error hides both.
void ProductGridArea::render() {
    const auto &state = m_home.productCubit()->state();
    const bool loading = std::holds_alternative<ProductStates::Loading>(state);
    const bool products = std::holds_alternative<ProductStates::GetProductsSuccess>(state) ||
                          std::holds_alternative<ProductStates::Search>(state);
    const auto *error = std::get_if<ProductStates::Error>(&state);
    // Loading shows the grid with 20 placeholders; any other state sets the count back to 0, or
    // they would stay among the products.
    m_grid->setPlaceholderCount(loading ? 20 : 0);
    m_grid->setVisible(loading || products);
    if (error)
        m_error->setFailure(error->failure);
    m_error->setVisible(error != nullptr);
}

// --- HomeLayout

HomeLayout::HomeLayout(HomeView &home, bool tablet, QWidget *parent) : QWidget(parent), m_tablet(tablet) {
    setObjectName(tablet ? QStringLiteral("homeViewTablet") : QStringLiteral("homeViewMobile"));
    // Qt paints a style sheet background on a QWidget subclass only with this attribute set.
    setAttribute(Qt::WA_StyledBackground, true);
    if (!tablet)
        setStyleSheet(QStringLiteral("#homeViewMobile { background: %1; }").arg(AppColors::pageGrey.name()));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = plainScrollArea(this, QStringLiteral("homeScroll"));
    // Lets a finger flick the page; only the touch gesture is grabbed, so a mouse press remains a
    // plain click.
    QScroller::grabGesture(m_scroll->viewport(), QScroller::TouchGesture);
    outer->addWidget(m_scroll);

    // Made without a parent, because setWidget() below hands it to the scroll area, which then
    // owns it.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("homeContent"));
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, tablet ? 16 : 0, 16, 16);
    column->setSpacing(0);
    m_header = new HomeHeader(home.productCubit(), content);
    m_freshness = new MenuFreshnessBar(home.menuCubit(), content);
    // The strip is given a way to read the view's selection and one to change it, so the choice
    // lives in the view and outlasts a switch between layouts. Both lambdas refer to the view,
    // which must outlive the strip.
    m_categories = new CategoryList(
        home.categoryCubit(), [&home] { return home.selectedCategory(); },
        [&home](int position) { home.selectCategory(position); }, content);
    m_gridArea = new ProductGridArea(home, content);
    column->addWidget(m_header);
    column->addSpacing(8);
    column->addWidget(m_freshness);
    column->addSpacing(12);
    column->addWidget(m_categories);
    column->addSpacing(20);
    column->addWidget(m_gridArea, 1);
    m_scroll->setWidget(content);
}

// --- HomeView

HomeView::HomeView(std::unique_ptr<CategoryCubit> categories, std::unique_ptr<ProductCubit> products, MenuCubit &menu,
                   CartCubit &cart, QWidget *parent)
    : Page(parent), m_categoryCubit(std::move(categories)), m_productCubit(std::move(products)), m_menu(menu),
      m_cart(cart), m_model(new ProductGridModel(this)) {
    setObjectName(QStringLiteral("homeView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The grid's list follows the holder first, so the layouts redraw from it.
    connect(m_productCubit.get(), &StateHolderBase::changed, this, &HomeView::onProducts);
    connect(&m_cart, &StateHolderBase::changed, this, &HomeView::onCart);
    // Called once by hand, since a cart filled before this view was made sends no change for it.
    onCart();
    // A refresh finished before this view existed is already in the cache the view is about to
    // load. Without its time noted here, a later signal in that same state would load everything
    // twice.
    if (const auto *refreshed = m_menu.as<MenuStates::Refreshed>())
        m_menuShownFrom = refreshed->loadedAt; // what the cache holds now
    connect(&m_menu, &StateHolderBase::changed, this, &HomeView::onMenu);
    m_forms = new LayoutChooser(this);
    m_forms->setBuilder([this](LayoutChooser::Form form, QWidget *) -> QWidget * {
        if (form == LayoutChooser::Form::Tablet)
            return new HomeViewTablet(*this, this);
        return new HomeViewMobile(*this, this);
    });
    // The view has no width of its own yet, so the parent's decides the first form, or the
    // screen's when there is no parent.
    m_forms->choose(parent ? parent->width() : int(Dimensions::instance().screenSize().width()));

    // The loads start after the connections and the first layout, because a cached answer can be
    // emitted before spawn() is even entered.
    spawn(m_categoryCubit->getAllCategories());
    // Category id 0 asks for the products of all categories, matching position 0 in
    // selectCategory().
    spawn(m_productCubit->getProductsByCategory(CategoryModel(CategoryEntity{.categoryId = Number(0)})));
    // The cache answered at once; an old menu is refreshed behind it (the
    // holder does this once per run).
    spawn(m_menu.refreshIfOld(AppConfig::current().menuMaxAgeSecs()));
}

HomeView::~HomeView() {
    // The screens go before the holders they observe.
    m_forms->clear();
}

HomeLayout *HomeView::currentLayout() const {
    // The cast relies on the builder in the constructor making nothing but the two home layouts.
    // There may be no current layout, so callers check for null.
    return static_cast<HomeLayout *>(m_forms->current());
}

bool HomeView::isTabletLayout() const {
    return currentLayout() && currentLayout()->isTablet();
}

void HomeView::showEvent(QShowEvent *event) {
    Page::showEvent(event);
    onCart(); // lines added since (adding emits nothing)
}

void HomeView::onProducts() {
    const auto &state = m_productCubit->state();
    if (const auto *success = std::get_if<ProductStates::GetProductsSuccess>(&state)) {
        // Only a loaded category is handed back to the cubit as the shown products; a search
        // result goes to the grid alone.
        m_productCubit->setShownProducts(success->products);
        m_model->setProducts(success->products);
        // A first load may just have filled the cache.
        m_menu.noteCachedMenu();
    } else if (const auto *search = std::get_if<ProductStates::Search>(&state)) {
        m_model->setProducts(search->products);
    }
}

// Builds the whole id list anew each time instead of following single lines, so removed lines need
// no handling of their own.
void HomeView::onCart() {
    std::vector<std::optional<Number>> ids;
    for (const CartProductEntity &line : m_cart.cartList())
        ids.push_back(line.productId);
    m_model->setCartProductIds(std::move(ids));
}

// Hears each state change of the shared holder but acts only on a refreshed state with a new load
// time: with 10:00 shown, refreshed at 10:00 is passed over and 10:05 reloads.
void HomeView::onMenu() {
    const auto *refreshed = m_menu.as<MenuStates::Refreshed>();
    if (!refreshed || refreshed->loadedAt == m_menuShownFrom)
        return;
    // Noted before the reload starts, so another signal with the same load time does not start a
    // second one.
    m_menuShownFrom = refreshed->loadedAt;
    spawn(reloadMenu());
}

// Loads categories and products again after a refresh and finds the chosen category by its id,
// since its place may have changed. An id at position 2 before and at index 4 of the new list
// gives position 5; an id that is gone gives 0, all products.
QCoro::Task<> HomeView::reloadMenu() {
    // Read before getAllCategories(), whose loading state replaces the list the id is taken from.
    std::optional<Number> selectedId;
    if (const auto *categories = m_categoryCubit->as<CategoryStates::Success>();
        categories && m_selected > 0 && size_t(m_selected) <= categories->categories.size())
        selectedId = categories->categories[size_t(m_selected) - 1].categoryId;
    // The wait can outlast the view, and everything after it uses members, so the pointer is
    // checked first.
    QPointer<HomeView> self(this);
    QCoro::Task<> loading = m_categoryCubit->getAllCategories();
    co_await std::move(loading);
    if (!self)
        co_return;
    int position = 0;
    if (const auto *categories = m_categoryCubit->as<CategoryStates::Success>(); categories && selectedId) {
        for (size_t i = 0; i < categories->categories.size(); ++i) {
            if (categories->categories[i].categoryId == selectedId) {
                position = int(i) + 1;
                break;
            }
        }
    }
    // Needed even when the position is unchanged, because this call also loads the products the
    // refresh has replaced.
    selectCategory(position);
}

// Position 0 means all products and position n is entry n - 1 of the list. With 3 categories, 1 to
// 3 choose entries 0 to 2, while 4 returns early and leaves both selection and products as they
// were.
void HomeView::selectCategory(int position) {
    const auto *categories = m_categoryCubit->as<CategoryStates::Success>();
    CategoryModel query(CategoryEntity{.categoryId = Number(0)});
    if (position > 0) {
        if (!categories || size_t(position) > categories->categories.size())
            return;
        query = CategoryModel::fromEntity(categories->categories[size_t(position) - 1]);
    }
    // Set before updateSelection(), so the strip finds the new position when it asks the view.
    m_selected = position;
    if (HomeLayout *layout = currentLayout())
        layout->categoryList()->updateSelection();
    spawn(m_productCubit->getProductsByCategory(std::move(query)));
}

void HomeView::openProduct(int row) {
    // Checked against the model as it is now, so productAt() is reached only for a row that
    // exists.
    if (row < 0 || row >= m_model->rowCount())
        return;
    ContextExtensions::pushNamed(Routes::productDetailsView, ProductDetailsArgs::of(m_model->productAt(row)));
}

// Back opens the closing dialog instead of leaving the screen, and true reports the press as
// handled whatever the cashier then answers.
bool HomeView::handleBack() {
    auto *dialog = new CloseAppAlertDialog(window());
    dialog->open();
    return true;
}

void HomeView::refresh() {
    // A view that is hidden or has no width yet keeps the form it has, rather than choosing one
    // from a size that is not shown.
    if (width() > 0 && isVisible())
        m_forms->choose(width());
}

} // namespace tolvi
