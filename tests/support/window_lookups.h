// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "app/my_app.h"
#include "core/shared/widgets/notification_host.h"
#include "features/auth/login/presentation/pages/login_view.h"
#include "features/auth/login/presentation/widgets/login_layout.h"

#include <QString>

namespace tolvi::test {

// Finding things on show in the program's window.

// The visible login layout of the window, if any.
inline LoginLayout *shownLogin(MyApp &app) {
    for (LoginView *view : app.findChildren<LoginView *>())
        if (view->isVisible() && view->currentLayout() && view->currentLayout()->isVisible())
            return view->currentLayout();
    return nullptr;
}

// The toast of the window with this title, or null.
inline Toast *toastTitled(MyApp &app, const QString &title) {
    for (Toast *toast : app.notifications().toasts())
        if (toast->title() == title)
            return toast;
    return nullptr;
}

} // namespace tolvi::test
