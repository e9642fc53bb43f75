// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "app/app_routes.h"
#include "app/configure_dependencies.h"
#include "core/router/ui/app_routers.h"
#include "core/service/connectivity.h"
#include "core/utils/app_locale.h"
#include "support/invoice_fixture.h"

namespace tolvi::test {

// The sandbox with the demo cashier signed in, and the registry and the
// route table filled as the program fills them, in English.
inline bool startWholeApplication(SandboxProcess &sandbox, SandboxProduct *product, QString *why) {
    if (!startInvoiceBackend(sandbox, product, why))
        return false;
    di().reset();
    configureDependencies(di());
    configureRoutes(di());
    AppLocale::instance().setLanguage(Language::English);
    return true;
}

// Undoes startWholeApplication's process-wide settings.
inline void stopWholeApplication() {
    Connectivity::instance().setOverride(std::nullopt);
    di().reset();
    AppRouters::clear();
}

} // namespace tolvi::test
