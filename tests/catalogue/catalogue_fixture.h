// SPDX-License-Identifier: Apache-2.0
#pragma once

// Shared set-up of the catalogue tests: one sandbox per test program, the
// program's registry wired to it, a fresh store per test.

#include "core/dependency_injection/backend_module.h"
#include "core/helpers/app_vars.h"
#include "core/service/connectivity.h"
#include "core/utils/app_config.h"
#include "features/main/home/home_module.h"
#include "features/product/product_module.h"
#include "support/sandbox_process.h"
#include "support/test_support.h"

#include <QStringList>

#include <memory>

namespace tolvi::test {

// Starts the sandbox, points the configuration at it, signs in the demo
// cashier and fills the process registry (di()) as the program does.
inline bool startCatalogueBackend(std::unique_ptr<SandboxProcess> &sandbox, QString *why) {
    sandbox = std::make_unique<SandboxProcess>();
    if (!sandbox->isRunning()) {
        *why = sandbox->errorString();
        return false;
    }
    pointProgramAt(sandbox->baseUrl());
    Connectivity::instance().setOverride(std::vector{ConnectivityResult::ethernet});
    AppVars::token = sandbox->signIn();
    if (AppVars::token.isEmpty()) {
        *why = QStringLiteral("the demo cashier cannot sign in");
        return false;
    }
    di().reset();
    registerBackendAccess(di());
    registerProduct(di());
    registerHome(di());
    return true;
}

// The requests of the journal below "api/", as "METHOD route?rawQuery".
inline QStringList apiRequests(SandboxProcess &sandbox) {
    QStringList out;
    const Json journal = sandbox.journal();
    if (!journal.is_array())
        return {QStringLiteral("<journal unreadable>")};
    for (const Json &entry : journal) {
        const QString route = QString::fromStdString(entry.value("route", std::string()));
        if (!route.startsWith(QLatin1String("api/")))
            continue;
        QString line = QString::fromStdString(entry.value("method", std::string())) + QLatin1Char(' ') + route;
        const std::string raw = entry.value("rawQuery", std::string());
        if (!raw.empty())
            line += QLatin1Char('?') + QString::fromStdString(raw);
        out << line;
    }
    return out;
}

} // namespace tolvi::test
