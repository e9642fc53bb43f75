// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/widgets/refreshable.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;

namespace tolvi {

class MenuCubit;

// The line under the home header that says how fresh the menu is: when the
// menu shown was loaded (or that it is being refreshed, or that a refresh
// failed and the menu shown is kept), and the cashier's "Refresh menu"
// button, disabled while a refresh runs. Drawn from the run's MenuCubit.
class MenuFreshnessBar : public QWidget, public Refreshable {
    Q_OBJECT
public:
    explicit MenuFreshnessBar(MenuCubit *menu, QWidget *parent = nullptr);
    QLabel *statusLabel() const { return m_status; }
    QToolButton *refreshButton() const { return m_refresh; }
    // The status line for the holder's current state, in the current
    // language.
    QString statusText() const;
    void refresh() override;

private:
    void render();

    QPointer<MenuCubit> m_menu;
    QLabel *m_status;
    QToolButton *m_refresh;
};

} // namespace tolvi
