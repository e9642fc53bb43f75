// SPDX-License-Identifier: Apache-2.0
#include "features/payment/presentation/pages/cart_view.h"

#include "core/router/context_extensions.h"
#include "core/router/route_names.h"
#include "core/shared/arguments/nav_bar_args.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/shared/widgets/key_activation.h"
#include "core/shared/widgets/plain_scroll_area.h"
#include "core/utils/app_colors.h"
#include "core/utils/icons.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/payment/presentation/widgets/cart_item.h"
#include "features/payment/presentation/widgets/page_app_bar.h"
#include "generated/s.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvi {

CartView::CartView(CartCubit &cart, QWidget *parent) : Page(parent), m_cart(cart) {
    setObjectName(QStringLiteral("cartView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_appBar = new PageAppBar(&S::cart, this);
    m_bin = new QToolButton(m_appBar);
    m_bin->setObjectName(QStringLiteral("cartBinButton"));
    m_bin->setAutoRaise(true);
    m_bin->setFocusPolicy(Qt::StrongFocus);
    activateOnEnter(m_bin);
    m_bin->setIconSize(QSize(24, 24));
    connect(m_bin, &QToolButton::clicked, this, &CartView::clearCart);
    m_appBar->addAction(m_bin);
    column->addWidget(m_appBar);

    auto *scroll = plainScrollArea(this, QStringLiteral("cartScroll"));
    auto *content = new QWidget;
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(8, 8, 8, 8);
    body->setSpacing(0);
    m_lines = new QVBoxLayout;
    m_lines->setContentsMargins(0, 0, 0, 0);
    m_lines->setSpacing(8);
    body->addLayout(m_lines);
    m_checkOut = new CustomBtn(
        &S::cartCheckOut, [this] { checkOut(); }, content);
    m_checkOut->setObjectName(QStringLiteral("cartCheckOut"));
    body->addWidget(m_checkOut, 0, Qt::AlignHCenter);
    body->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    connect(&m_cart, &StateHolderBase::changed, this, &CartView::rebuild);
    rebuild();
    refresh();
}

void CartView::rebuild() {
    const int lines = int(m_cart.cartList().size());
    // Cards are reused by position; only a change in the number of lines adds
    // or removes cards.
    while (m_items.size() > lines)
        delete m_items.takeLast();
    for (int i = int(m_items.size()); i < lines; ++i) {
        auto *item = new CartItem(m_cart, i);
        m_lines->addWidget(item);
        m_items.append(item);
    }
    for (CartItem *item : std::as_const(m_items))
        item->refresh();
    // Keyboard order: the lines top to bottom, then "CheckOut".
    QWidget *previous = m_bin;
    for (CartItem *item : std::as_const(m_items)) {
        setTabOrder(previous, item->minusButton());
        setTabOrder(item->minusButton(), item->plusButton());
        previous = item->plusButton();
    }
    setTabOrder(previous, m_checkOut->button());
}

void CartView::clearCart() {
    m_cart.clearCart();
    ContextExtensions::pushReplacementNamed(Routes::bottomNavBar, NavBarArgs(0));
}

void CartView::checkOut() {
    ContextExtensions::pushNamed(Routes::paymentView);
}

void CartView::refresh() {
    m_bin->setIcon(appIcon(AppIcon::Bin, AppColors::errorRed, 24));
    m_bin->setAccessibleName(currentS().cartClear());
    m_bin->setStyleSheet(QStringLiteral("QToolButton { border: 2px solid transparent; border-radius: 6px; }"
                                        "QToolButton:focus { border-color: #262930; }"));
    for (CartItem *item : std::as_const(m_items))
        item->refresh();
}

void CartView::resizeEvent(QResizeEvent *event) {
    Page::resizeEvent(event);
    // "CheckOut" is 90 % of the screen wide.
    m_checkOut->setFixedWidth(std::max(120, int(width() * 0.9)));
}

void CartView::didAppear() {
    refresh();
    // The keyboard starts on "CheckOut": most sales go straight to payment.
    m_checkOut->button()->setFocus(Qt::OtherFocusReason);
}

} // namespace tolvi
