// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/ui/page.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>

#include <memory>

class QScrollArea;

namespace tolvi {

class CartCubit;
class CategoryCubit;
class CategoryList;
class HomeHeader;
class HomeView;
class LayoutChooser;
class MenuCubit;
class MenuFreshnessBar;
class ProductCubit;
class ProductGridModel;
class ProductGridView;
class StateErrorWidget;

// The product grid of the home screen with its states: placeholder cards
// while loading, the cards of the shown products, the error view.
class ProductGridArea : public QWidget {
    Q_OBJECT
public:
    ProductGridArea(HomeView &home, QWidget *parent = nullptr);
    ProductGridView *grid() const { return m_grid; }
    StateErrorWidget *errorView() const { return m_error; }

private:
    void render();
    HomeView &m_home;
    ProductGridView *m_grid;
    StateErrorWidget *m_error;
};

// What both home layouts share: one scrolling column of the header, the
// category strip and the product grid.
class HomeLayout : public QWidget {
    Q_OBJECT
public:
    HomeLayout(HomeView &home, bool tablet, QWidget *parent = nullptr);
    bool isTablet() const { return m_tablet; }
    QScrollArea *scrollArea() const { return m_scroll; }
    HomeHeader *header() const { return m_header; }
    MenuFreshnessBar *freshnessBar() const { return m_freshness; }
    CategoryList *categoryList() const { return m_categories; }
    ProductGridArea *gridArea() const { return m_gridArea; }

private:
    bool m_tablet;
    QScrollArea *m_scroll;
    HomeHeader *m_header;
    MenuFreshnessBar *m_freshness;
    CategoryList *m_categories;
    ProductGridArea *m_gridArea;
};

// Phone layout: 16-pixel side margins on a light grey page.
class HomeViewMobile : public HomeLayout {
    Q_OBJECT
public:
    explicit HomeViewMobile(HomeView &home, QWidget *parent = nullptr) : HomeLayout(home, false, parent) {}
};

// Tablet layout: 16-pixel margins on all sides.
class HomeViewTablet : public HomeLayout {
    Q_OBJECT
public:
    explicit HomeViewTablet(HomeView &home, QWidget *parent = nullptr) : HomeLayout(home, true, parent) {}
};

// The home screen, first tab of the main navigation: the menu by category,
// searchable, as a grid of product cards. It owns the screen's CategoryCubit
// and ProductCubit (both start loading at once) and keeps them, the grid's
// products and the selected category when the layout changes with the width
// (more than 600 pixels: the tablet layout). The back action asks whether
// to leave the application instead of leaving.
//
// Under the header it says when the menu was loaded, with the cashier's
// "Refresh menu" button (the run's MenuCubit). The first home screen of a
// run asks that holder to refresh an old menu in the background; when a
// fresh menu is in place, every home screen loads its categories and
// products again, keeping the selected category while it still exists.
class HomeView : public Page {
    Q_OBJECT
public:
    // The screen's own holders, the run's menu holder and the cart of the
    // run (dishes in it are outlined).
    HomeView(std::unique_ptr<CategoryCubit> categories, std::unique_ptr<ProductCubit> products, MenuCubit &menu,
             CartCubit &cart, QWidget *parent = nullptr);
    ~HomeView() override;

    CategoryCubit *categoryCubit() const { return m_categoryCubit.get(); }
    ProductCubit *productCubit() const { return m_productCubit.get(); }
    MenuCubit *menuCubit() const { return &m_menu; }
    ProductGridModel *gridModel() const { return m_model; }
    HomeLayout *currentLayout() const;
    bool isTabletLayout() const;

    // The selected chip: 0 for "All", n for the n-th category.
    int selectedCategory() const { return m_selected; }
    // Selects the chip and loads its products.
    void selectCategory(int position);
    // Opens the details screen of the product at a grid row.
    void openProduct(int row);

    bool handleBack() override;
    void refresh() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onProducts();
    void onCart();
    void onMenu();
    QCoro::Task<> reloadMenu();

    std::unique_ptr<CategoryCubit> m_categoryCubit;
    std::unique_ptr<ProductCubit> m_productCubit;
    MenuCubit &m_menu;
    CartCubit &m_cart;
    QDateTime m_menuShownFrom; // the refresh whose menu this screen has loaded
    ProductGridModel *m_model;
    LayoutChooser *m_forms;
    int m_selected = 0;
};

} // namespace tolvi
