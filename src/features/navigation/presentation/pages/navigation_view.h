// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/ui/page.h"
#include "core/shared/arguments/nav_bar_args.h"

#include <QPointer>

#include <memory>

class QStackedWidget;

namespace tolvi {

class CartButton;
class CartCubit;
class LayoutChooser;
class NavDestination;

// The main screen after sign-in: two tabs (Home, Invoices) kept alive in an
// indexed stack, a navigation rail from a width of 600 and a bottom bar
// below it, and the docked cart button with the number of cart lines.
class NavigationView : public Page {
    Q_OBJECT
public:
    // The pages of the two tabs, built by whoever opens the view; a missing
    // page leaves its tab empty.
    struct Tabs {
        std::unique_ptr<QWidget> home;
        std::unique_ptr<QWidget> invoices;
    };

    NavigationView(NavBarArgs args, CartCubit &cart, Tabs tabs, QWidget *parent = nullptr);

    int selectedIndex() const;
    void onItemTapped(int index);
    bool isWide() const;
    CartButton *cartButton() const { return m_cart; }
    QWidget *tabPage(int index) const;

    bool handleBack() override;
    void refresh() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onCartPressed();
    void updateLayout();
    void updateCart();
    void placeCartButton();

    CartCubit &m_cartCubit;
    LayoutChooser *m_forms;
    QStackedWidget *m_tabs;
    QWidget *m_rail;
    QWidget *m_bottomBar;
    NavDestination *m_railHome;
    NavDestination *m_railInvoices;
    NavDestination *m_barHome;
    NavDestination *m_barInvoices;
    CartButton *m_cart;
};

} // namespace tolvi
