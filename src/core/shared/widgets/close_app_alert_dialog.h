// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QDialog>

#include <functional>

namespace tolvi {

// Asks "Are you sure you want to exit?" with a red "Yes" and a dark "No".
// "No" closes the dialog; "Yes" closes the application's window.
class CloseAppAlertDialog : public QDialog {
    Q_OBJECT
public:
    explicit CloseAppAlertDialog(QWidget *parent = nullptr);
    // What "Yes" does; by default it closes the top-level window.
    static void setExitAction(std::function<void()> action);
};

} // namespace tolvi
