// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/widgets/refreshable.h"
#include "core/utils/tr.h"

#include <QWidget>

class QHBoxLayout;
class QToolButton;

namespace tolvi {

class TextLabel;

// The white bar at the top of a pushed page: the back button at the start,
// the centred title, and the page's actions at the end.
class PageAppBar : public QWidget, public Refreshable {
    Q_OBJECT
public:
    PageAppBar(Tr title, QWidget *parent = nullptr);
    QToolButton *backButton() const { return m_back; }
    TextLabel *title() const { return m_title; }
    // Puts an action at the end of the bar.
    void addAction(QWidget *action);
    void refresh() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    QToolButton *m_back;
    TextLabel *m_title;
    QHBoxLayout *m_actions;
};

} // namespace tolvi
