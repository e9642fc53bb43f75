// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/widgets/refreshable.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace tolvi {

class CartCubit;
class NetworkImageView;
class TextLabel;

// One cart line as a white rounded card: the dish's picture, its name, the
// unit price with VAT (" / item") and the line total with VAT, and the
// minus and plus buttons of the quantity. Prices come from the dish's own
// sale price; chosen options enter only the payment screen's totals.
class CartItem : public QWidget, public Refreshable {
    Q_OBJECT
public:
    CartItem(CartCubit &cart, int index, QWidget *parent = nullptr);

    int index() const { return m_index; }
    QString unitPriceText() const;
    QString lineTotalText() const;
    QToolButton *minusButton() const { return m_minus; }
    QToolButton *plusButton() const { return m_plus; }
    QLabel *quantityLabel() const { return m_quantity; }

    // Plus: one unit more. Minus: one unit less; at one unit the line goes
    // (and with the last line, the cart screen gives way to the home tab).
    void increase();
    void decrease();

    // Reads the line again.
    void refresh() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CartCubit &m_cart;
    int m_index;
    NetworkImageView *m_picture;
    TextLabel *m_name;
    QLabel *m_unitPrice;
    QLabel *m_unitSign;
    QLabel *m_total;
    QLabel *m_totalSign;
    QToolButton *m_minus;
    QLabel *m_quantity;
    QToolButton *m_plus;
};

} // namespace tolvi
