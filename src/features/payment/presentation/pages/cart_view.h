// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/ui/page.h"

#include <QList>

class QToolButton;
class QVBoxLayout;

namespace tolvi {

class CartCubit;
class CartItem;
class CustomBtn;
class PageAppBar;

// The cart screen: one card per cart line in cart order, "CheckOut" to the
// payment screen, and the bin in the app bar that empties the cart and
// shows the home tab. It keeps no state of its own: every redraw reads the
// cart again.
class CartView : public Page {
    Q_OBJECT
public:
    explicit CartView(CartCubit &cart, QWidget *parent = nullptr);

    QList<CartItem *> items() const { return m_items; }
    QToolButton *binButton() const { return m_bin; }
    CustomBtn *checkOutButton() const { return m_checkOut; }

    // The bin: clearCart, then the main navigation at the home tab in place
    // of this screen.
    void clearCart();
    // "CheckOut": the payment screen on top.
    void checkOut();

    void refresh() override;
    void didAppear() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();

    CartCubit &m_cart;
    PageAppBar *m_appBar;
    QToolButton *m_bin;
    QVBoxLayout *m_lines;
    QList<CartItem *> m_items;
    CustomBtn *m_checkOut;
};

} // namespace tolvi
