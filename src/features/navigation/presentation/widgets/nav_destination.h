// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/widgets/refreshable.h"
#include "core/utils/icons.h"
#include "core/utils/tr.h"

#include <QAbstractButton>

namespace tolvi {

// One destination of the rail or the bottom bar: an icon and its label.
class NavDestination : public QAbstractButton, public Refreshable {
    Q_OBJECT
public:
    enum class Style { Rail, BottomBar };
    NavDestination(AppIcon icon, Tr label, Style style, QWidget *parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;
    void refresh() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppIcon m_icon;
    Tr m_label;
    Style m_style;
    bool m_selected = false;
};

} // namespace tolvi
