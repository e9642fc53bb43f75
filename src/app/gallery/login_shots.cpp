// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/login_shots.h"

#include "app/gallery/gallery.h"
#include "app/main_view.h"
#include "app/my_app.h"
#include "core/dependency_injection/registry.h"
#include "core/router/ui/navigator.h"
#include "core/shared/widgets/custom_form_field.h"
#include "core/utils/dimensions.h"
#include "features/auth/login/presentation/manager/login_cubit.h"
#include "features/auth/login/presentation/pages/login_view.h"
#include "features/auth/login/presentation/widgets/login_layout.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace tolvi {

namespace {
// The root with the login screen as its page, laid out at the gallery's size.
GalleryScene loginScene(std::function<void(LoginLayout &)> fill) {
    auto app = std::make_unique<MyApp>(AppLocale::current());
    auto page = std::make_unique<LoginView>([] { return di().create<LoginCubit>(); });
    LoginView *view = page.get();
    app->navigator().setHome(std::move(page));
    // The layout is chosen from the width: lay the window out now.
    app->resize(Dimensions::instance().screenSize().toSize());
    app->show();
    if (fill && view->currentLayout())
        fill(*view->currentLayout());
    return {std::move(app), nullptr};
}
} // namespace

void registerLoginGalleryShots() {
    // The first page before the remembered sign-in has been read: held
    // inside a plain page, MainView never appears, so it keeps the splash.
    Gallery::add({QStringLiteral("login-splash"), [] {
                      auto app = std::make_unique<MyApp>(AppLocale::current());
                      auto page = std::make_unique<Page>();
                      auto *layout = new QVBoxLayout(page.get());
                      layout->setContentsMargins(0, 0, 0, 0);
                      layout->addWidget(new MainView);
                      app->navigator().setHome(std::move(page));
                      return GalleryScene{std::move(app), nullptr};
                  }});
    Gallery::add({QStringLiteral("login"), [] { return loginScene(nullptr); }});
    Gallery::add({QStringLiteral("login-field-errors"), [] {
                      return loginScene([](LoginLayout &layout) {
                          layout.emailField()->lineEdit()->setText(QStringLiteral("cashier@tolvi"));
                          layout.passwordField()->lineEdit()->setText(QStringLiteral("x"));
                          layout.passwordField()->lineEdit()->clear();
                      });
                  }});
}

} // namespace tolvi
