// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QAbstractButton>

namespace tolvi {

// The round accent cart button with the number of cart lines in a small red
// badge at its top end corner (no badge for an empty cart).
class CartButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CartButton(QWidget *parent = nullptr);
    void setCount(int count);
    int count() const { return m_count; }
    QSize sizeHint() const override { return {64, 64}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count = 0;
};

} // namespace tolvi
