// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/widgets/refreshable.h"
#include "core/utils/tr.h"

#include <QColor>
#include <QWidget>

class QToolButton;

namespace tolvi {

class TextLabel;

// The bar at the top of the More menu and its screens: the back button at
// the start and the title beside it, on the given background.
class ItemsAppBar : public QWidget, public Refreshable {
    Q_OBJECT
public:
    ItemsAppBar(Tr title, QColor background, QColor foreground, QWidget *parent = nullptr);
    QToolButton *backButton() const { return m_back; }
    TextLabel *title() const { return m_title; }
    void refresh() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    QColor m_foreground;
    QToolButton *m_back;
    TextLabel *m_title;
};

} // namespace tolvi
