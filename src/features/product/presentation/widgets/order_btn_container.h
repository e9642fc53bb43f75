// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/widgets/refreshable.h"

#include <QFrame>

#include <functional>

class QLabel;
class QToolButton;

namespace tolvi {

class CustomBtn;

// The bar at the bottom of the product details screen: the quantity stepper
// (minus, quantity, plus; never below 1) at the start and "Continue" at the
// end, half the screen wide on a phone, a third on a tablet.
class OrderBtnContainer : public QFrame, public Refreshable {
    Q_OBJECT
public:
    OrderBtnContainer(bool tablet, std::function<void()> onContinue, QWidget *parent = nullptr);

    int quantity() const { return m_quantity; }
    void setQuantity(int quantity);
    CustomBtn *continueButton() const { return m_continue; }
    void refresh() override;

Q_SIGNALS:
    void quantityChanged(int quantity);

private:
    bool m_tablet;
    int m_quantity = 1;
    QToolButton *m_minus;
    QLabel *m_count;
    QToolButton *m_plus;
    CustomBtn *m_continue;
};

} // namespace tolvi
