// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "app/app_routes.h"
#include "app/configure_dependencies.h"
#include "app/sign_out.h"
#include "core/dependency_injection/registry.h"
#include "core/helpers/app_vars.h"
#include "core/service/connectivity.h"
#include "core/service/session_expiry.h"
#include "core/utils/app_config.h"
#include "core/utils/app_locale.h"
#include "support/keyring_stores.h"

#include <QCoreApplication>
#include <QUrl>

#include <optional>

namespace tolvi::test {

// The whole program over a backend, for one test case: the configuration
// pointed at `backend`, a fresh preferences store and the system's credential
// store (a service name of its own), the registry and the route table filled
// as the program fills them, an expired sign-in answered as the program
// answers it (signing out), the connection reading online, nobody signed
// in, a language of its own (English until changed). When it ends, the pages
// deleted later are gone, the configuration and the language in place before
// are back, the connection reading is the platform's again and nobody is
// signed in.
class ProgramWorld {
public:
    explicit ProgramWorld(const QUrl &backend)
        : m_config(withBackend(backend)), m_configInPlace(&m_config), m_localeInPlace(&m_locale),
          m_expiryInPlace(&m_expiry) {
        signOutWhenSessionExpires(m_expiry);
        m_stores.emplace();
        di().reset();
        configureDependencies();
        configureRoutes();
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::ethernet});
        signOut();
    }
    ~ProgramWorld() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Connectivity::instance().setOverride(std::nullopt);
        signOut();
    }
    ProgramWorld(const ProgramWorld &) = delete;
    ProgramWorld &operator=(const ProgramWorld &) = delete;

    KeyringStores &stores() { return *m_stores; }
    // Takes the stores away (the ones in place before come back), for a test
    // that puts broken ones in their place.
    void dropStores() { m_stores.reset(); }

private:
    static AppConfig withBackend(const QUrl &backend) {
        AppConfig config = AppConfig::current();
        config.backendBaseUrl = backend;
        return config;
    }
    static void signOut() {
        AppVars::token.clear();
        AppVars::posData.reset();
    }

    AppConfig m_config;
    ProcessWide<AppConfig>::Override m_configInPlace;
    AppLocale m_locale;
    ProcessWide<AppLocale>::Override m_localeInPlace;
    SessionExpiry m_expiry;
    ProcessWide<SessionExpiry>::Override m_expiryInPlace;
    std::optional<KeyringStores> m_stores;
};

} // namespace tolvi::test
