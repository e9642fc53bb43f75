// SPDX-License-Identifier: Apache-2.0
#include "features/navigation/presentation/pages/navigation_view.h"

#include "core/router/navigator_handle.h"
#include "core/router/route_names.h"
#include "core/shared/widgets/layout_chooser.h"
#include "core/utils/app_colors.h"
#include "core/utils/notifier.h"
#include "features/navigation/presentation/widgets/cart_button.h"
#include "features/navigation/presentation/widgets/nav_destination.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "generated/s.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tolvi {

namespace {
// The page of a tab, or an empty one.
QWidget *tabOrEmpty(std::unique_ptr<QWidget> page, const QString &emptyName) {
    // Ownership passes to the caller as a raw pointer. Both calls hand it straight to the tab
    // stack, which becomes its parent.
    if (page)
        return page.release();
    auto *w = new QWidget;
    w->setObjectName(emptyName);
    return w;
}
} // namespace

// Builds both sets of destinations, rail and bottom bar, once; later only their visibility
// changes. A tap in either set goes to onItemTapped(), a resize goes through updateLayout(), and a
// cart change goes to updateCart(). The cart button and the layout chooser must exist before the
// first updateLayout(), because placeCartButton() reads both. The cart cubit is held by reference
// and has to outlive the view.
NavigationView::NavigationView(NavBarArgs args, CartCubit &cart, Tabs tabs, QWidget *parent)
    : Page(parent), m_cartCubit(cart) {
    // The view opens on the tab the opener asked for: Home after a sign-in or
    // a sale, Invoices after a sale queued without network.
    setObjectName(QStringLiteral("navigationView"));
    m_tabs = new QStackedWidget(this);
    m_tabs->setObjectName(QStringLiteral("navigationTabs"));
    // The order of insertion fixes the indexes used throughout: Home is 0, also for handleBack(),
    // and Invoices is 1. An empty page still takes its place, so the numbers hold.
    m_tabs->addWidget(tabOrEmpty(std::move(tabs.home), QStringLiteral("homeTab")));
    m_tabs->addWidget(tabOrEmpty(std::move(tabs.invoices), QStringLiteral("invoicesTab")));

    m_rail = new QWidget(this);
    m_rail->setObjectName(QStringLiteral("navigationRail"));
    m_rail->setAttribute(Qt::WA_StyledBackground, true);
    m_rail->setStyleSheet(QStringLiteral("#navigationRail { background: white; border-right: 1px solid %1; }")
                              .arg(AppColors::grey(200).name()));
    auto *railLayout = new QVBoxLayout(m_rail);
    railLayout->setContentsMargins(0, 16, 0, 16);
    m_railHome = new NavDestination(AppIcon::Cutlery, &S::home, NavDestination::Style::Rail, m_rail);
    m_railHome->setObjectName(QStringLiteral("railHome"));
    m_railInvoices = new NavDestination(AppIcon::Receipt, &S::invoices, NavDestination::Style::Rail, m_rail);
    m_railInvoices->setObjectName(QStringLiteral("railInvoices"));
    railLayout->addWidget(m_railHome);
    railLayout->addWidget(m_railInvoices);
    railLayout->addStretch(1);

    m_bottomBar = new QWidget(this);
    m_bottomBar->setObjectName(QStringLiteral("bottomBar"));
    m_bottomBar->setAttribute(Qt::WA_StyledBackground, true);
    m_bottomBar->setStyleSheet(
        QStringLiteral("#bottomBar { background: white; border-top: 1px solid %1; }").arg(AppColors::grey(200).name()));
    auto *barLayout = new QHBoxLayout(m_bottomBar);
    barLayout->setContentsMargins(8, 2, 8, 2);
    m_barHome = new NavDestination(AppIcon::Cutlery, &S::home, NavDestination::Style::BottomBar, m_bottomBar);
    m_barHome->setObjectName(QStringLiteral("barHome"));
    m_barInvoices = new NavDestination(AppIcon::Receipt, &S::invoices, NavDestination::Style::BottomBar, m_bottomBar);
    m_barInvoices->setObjectName(QStringLiteral("barInvoices"));
    barLayout->addWidget(m_barHome, 1);
    barLayout->addSpacing(72); // room for the docked cart button
    barLayout->addWidget(m_barInvoices, 1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_rail);
    row->addWidget(m_tabs, 1);
    column->addLayout(row, 1);
    column->addWidget(m_bottomBar);

    for (auto *d : {m_railHome, m_barHome})
        connect(d, &QAbstractButton::clicked, this, [this] { onItemTapped(0); });
    for (auto *d : {m_railInvoices, m_barInvoices})
        connect(d, &QAbstractButton::clicked, this, [this] { onItemTapped(1); });

    // The button is in no layout because it overlaps the bar and the tabs. placeCartButton() sets
    // its position by hand.
    m_cart = new CartButton(this);
    connect(m_cart, &QAbstractButton::clicked, this, &NavigationView::onCartPressed);
    connect(&m_cartCubit, &StateHolderBase::changed, this, &NavigationView::updateCart);

    // The rail from a width of 600, the bottom bar below it.
    m_forms = new LayoutChooser(this, 599);
    // Connected before updateLayout() first calls choose(), so that a form change from that call
    // already shows one bar and hides the other.
    connect(m_forms, &LayoutChooser::formChanged, this, [this](LayoutChooser::Form form) {
        m_rail->setVisible(form == LayoutChooser::Form::Tablet);
        m_bottomBar->setVisible(form == LayoutChooser::Form::Phone);
    });

    // The cart button is docked on the bottom bar: it follows the bar
    // whenever the layout moves or shows it, not only when the view resizes.
    m_bottomBar->installEventFilter(this);

    // An index out of range falls to the nearest tab: -1 opens Home and 5 opens Invoices.
    onItemTapped(std::clamp(args.index, 0, 1));
    updateLayout();
    updateCart();
    refresh();
}

// Gives null for an index without a tab, as QStackedWidget::widget() does.
QWidget *NavigationView::tabPage(int index) const {
    return m_tabs->widget(index);
}

int NavigationView::selectedIndex() const {
    return m_tabs->currentIndex();
}

void NavigationView::onItemTapped(int index) {
    m_tabs->setCurrentIndex(index);
    // Both sets are marked, including the hidden one, so the selection is right when a resize
    // swaps them.
    m_railHome->setSelected(index == 0);
    m_barHome->setSelected(index == 0);
    m_railInvoices->setSelected(index == 1);
    m_barInvoices->setSelected(index == 1);
}

// Answers from the chooser's last choice, not from the present width, so choose() has to run first
// after a resize.
bool NavigationView::isWide() const {
    return m_forms->isTablet();
}

void NavigationView::updateLayout() {
    m_forms->choose(width());
    // Comes after choose(), because the position depends on the form just chosen.
    placeCartButton();
}

void NavigationView::placeCartButton() {
    const QSize s = m_cart->size();
    int y;
    // The bar also counts as not visible until the window is shown, and its Show event then places
    // the button again. With a height of 800 and a button of 64, this branch gives 800 - 64 - 16 =
    // 720. With the bar's top at 744, the other gives 744 - 32 = 712, so the button is centred on
    // the bar's edge.
    if (isWide() || !m_bottomBar->isVisible())
        y = height() - s.height() - 16;
    else
        y = m_bottomBar->geometry().top() - s.height() / 2;
    // In a view too low for the button, y stops at 0 so that its top stays in sight.
    m_cart->move((width() - s.width()) / 2, std::max(0, y));
    // Raised above its siblings, or the tabs or the bar could cover it.
    m_cart->raise();
}

bool NavigationView::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_bottomBar) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide: placeCartButton(); break;
        default: break;
        }
    }
    // The filter only observes the bar: it does not consume the event itself but leaves the answer
    // to the base class.
    return Page::eventFilter(watched, event);
}

void NavigationView::resizeEvent(QResizeEvent *event) {
    Page::resizeEvent(event);
    updateLayout();
}

void NavigationView::updateCart() {
    // Counts the entries of the cart list. With three, the spoken name ends in " (3)"; with none,
    // it is the bare word.
    const int lines = int(m_cartCubit.cartList().size());
    m_cart->setCount(lines);
    m_cart->setAccessibleName(currentS().cart() + (lines > 0 ? QStringLiteral(" (%1)").arg(lines) : QString()));
}

void NavigationView::onCartPressed() {
    if (!m_cartCubit.cartList().empty()) {
        if (auto *nav = NavigatorHandle::current())
            nav->pushNamed(Routes::cartView);
        // A filled cart returns here even without a current navigator, so the hint below appears
        // only for an empty cart.
        return;
    }
    defaultSnackBar(currentS().selectProductsFirst(), currentS().noItemsInCart());
}

bool NavigationView::handleBack() {
    // Nothing lies behind the main navigation: the home page asks whether to
    // leave (whichever tab is shown), and the page itself never closes.
    if (auto *home = qobject_cast<Page *>(m_tabs->widget(0)))
        home->handleBack();
    // The home page's own answer is dropped. The result is also true when tab 0 is not a Page, as
    // with the empty placeholder, where the cast gives null.
    return true;
}

void NavigationView::refresh() {
    // The button's accessible name is translated text, so it is built again here along with the
    // count.
    updateCart();
    updateLayout();
}

} // namespace tolvi
