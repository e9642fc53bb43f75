// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/helpers/store/local_store.h"
#include "core/helpers/store/secure_store.h"
#include "core/utils/process_wide.h"
#include "support/await_task.h"

#include <QTemporaryDir>
#include <QUuid>

#include <memory>
#include <optional>

namespace tolvi::test {

// A fresh preferences store and the OS credential store under a service
// name of this fixture's own, in place as the process's stores while it lives.
class KeyringStores {
public:
    KeyringStores()
        : m_prefs(std::make_unique<LocalStore>(m_dir.filePath(QStringLiteral("prefs.sqlite")))),
          m_secure(QStringLiteral("tolvi-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
          m_prefsInPlace(m_prefs.get()), m_secureInPlace(&m_secure) {}
    std::optional<QString> read(const QString &key) { return awaitTask(m_secure.read(key)); }
    void write(const QString &key, const QString &value) { QCoro::waitFor(m_secure.write(key, value)); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<LocalStore> m_prefs;
    KeychainSecureStore m_secure;
    ProcessWide<LocalStore>::Override m_prefsInPlace;
    ProcessWide<SecureStore>::Override m_secureInPlace;
};

} // namespace tolvi::test
