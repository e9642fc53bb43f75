// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/widgets/refreshable.h"
#include "core/utils/tr.h"
#include "features/more_items/presentation/widgets/more_icons.h"

#include <QAbstractButton>

#include <functional>

namespace tolvi {

// One entry of the More menu: a rounded light grey box holding the icon in
// the primary colour, the label and a forward arrow at the far end.
// Tapping anywhere on the box (or Enter / Space when it has the focus) runs
// the action.
class MoreListItem : public QAbstractButton, public Refreshable {
    Q_OBJECT
public:
    MoreListItem(MoreIcon icon, Tr label, std::function<void()> onTap, QWidget *parent = nullptr);
    QString label() const { return m_label(); }
    void refresh() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    MoreIcon m_icon;
    Tr m_label;
    std::function<void()> m_onTap;
};

} // namespace tolvi
