// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QCoroTask>
#include <QHash>
#include <QString>

#include <optional>
#include <stdexcept>

namespace tolvi {

// The credential store could not be read or written (no Secret Service, a
// locked keyring, ...). The message never holds the value.
class SecureStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Texts kept encrypted by the platform, by key. Values are never logged.
class SecureStore {
public:
    virtual ~SecureStore() = default;
    // The value, or none when the key has no entry. Throws SecureStoreError.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    // Deletes the entry of `key`; a key without an entry is no error.
    virtual QCoro::Task<> remove(QString key) = 0;
};

// The operating system's credential store (Secret Service, Keychain, Windows
// Credential Manager) through qtkeychain, under one service name.
class KeychainSecureStore final : public SecureStore {
public:
    explicit KeychainSecureStore(QString service = QStringLiteral("tolvi"));
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    QString m_service;
};

// In memory, for unit tests and the screen gallery.
class MemorySecureStore final : public SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;
    QHash<QString, QString> values;
    bool failing = false; // every call throws, like a missing Secret Service
};

} // namespace tolvi
