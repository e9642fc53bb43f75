// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/first_run_shots.h"

#include "app/gallery/gallery.h"
#include "app/my_app.h"
#include "core/dependency_injection/registry.h"
#include "core/router/ui/navigator.h"
#include "core/shared/widgets/custom_btn.h"
#include "core/shared/widgets/custom_form_field.h"
#include "core/utils/app_config.h"
#include "core/utils/dimensions.h"
#include "features/auth/login/presentation/manager/login_cubit.h"
#include "features/auth/login/presentation/pages/login_view.h"
#include "features/auth/login/presentation/widgets/backend_address_panel.h"

#include <QLineEdit>
#include <QPushButton>

namespace tolvi {

namespace {

// The login screen built while no backend address is configured (the
// gallery's own address is put back once the screen stands).
GalleryScene firstRunScene(const QString &typed) {
    const AppConfig configured = AppConfig::current();
    AppConfig unconfigured = configured;
    unconfigured.backendBaseUrl = QUrl();
    AppConfig::setCurrent(unconfigured);
    auto app = std::make_unique<MyApp>(AppLocale::current());
    auto page = std::make_unique<LoginView>([] { return di().create<LoginCubit>(); });
    LoginView *view = page.get();
    app->navigator().setHome(std::move(page));
    app->resize(Dimensions::instance().screenSize().toSize());
    app->show();
    AppConfig::setCurrent(configured);
    if (BackendAddressPanel *panel = view->backendPanel(); panel && !typed.isEmpty()) {
        panel->addressField()->setText(typed);
        // Nothing listens on the discard port: the check fails at once.
        panel->saveButton()->button()->click();
    }
    return {std::move(app), nullptr};
}

} // namespace

void registerFirstRunGalleryShots() {
    Gallery::add({QStringLiteral("first-run"), [] { return firstRunScene({}); }});
    Gallery::add(
        {QStringLiteral("first-run-no-answer"), [] { return firstRunScene(QStringLiteral("127.0.0.1:9")); }, 1500});
}

} // namespace tolvi
