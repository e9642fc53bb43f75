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
#include "core/utils/process_wide.h"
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
    AppConfig unconfigured = AppConfig::current();
    unconfigured.backendBaseUrl = QUrl();
    auto app = std::make_unique<MyApp>(AppLocale::current());
    LoginView *view = nullptr;
    {
        ProcessWide<AppConfig>::Override unconfiguredInPlace(&unconfigured);
        auto page = std::make_unique<LoginView>([] { return di().create<LoginCubit>(); });
        view = page.get();
        app->navigator().setHome(std::move(page));
        app->resize(Dimensions::instance().screenSize().toSize());
        app->show();
    }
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
