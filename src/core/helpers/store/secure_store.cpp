// SPDX-License-Identifier: Apache-2.0
#include "core/helpers/store/secure_store.h"

#include <QCoroSignal>
#include <qt6keychain/keychain.h>

namespace tolvi {

namespace {
// Stores, reads and removes text secrets by key through coroutines, in the system credential store
// or in an in-memory map. Each keychain method starts a job, suspends until it finishes, then
// turns its error code into a result or a SecureStoreError. The in-memory methods finish without
// suspending and throw the same error type while `failing` is set.
QString describe(QKeychain::Error error, const QString &text) {
    switch (error) {
    case QKeychain::NoBackendAvailable: return QStringLiteral("no credential store is available on this system");
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser: return QStringLiteral("access to the credential store was denied");
    case QKeychain::OtherError:
        return QStringLiteral("the credential store failed (is a Secret Service running and unlocked?): ") + text;
    default: return QStringLiteral("the credential store failed: ") + text;
    }
}
} // namespace

KeychainSecureStore::KeychainSecureStore(QString service) : m_service(std::move(service)) {}

// `key` is taken by value so that the coroutine owns a copy, still needed for the error message
// after the suspension.
QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key) {
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    // The job deletes itself once finished, so its error and data must be read right after the
    // await, with no further suspension in between.
    job->setAutoDelete(true);
    job->setKey(key);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    // A missing entry is also an error code, so it must be tested before the general check, or an
    // absent key would throw.
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throw SecureStoreError(
            (QStringLiteral("reading ") + key + QStringLiteral(": ") + describe(job->error(), job->errorString()))
                .toStdString());
    co_return job->textData();
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value) {
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(value);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    if (job->error() != QKeychain::NoError)
        throw SecureStoreError(
            (QStringLiteral("writing ") + key + QStringLiteral(": ") + describe(job->error(), job->errorString()))
                .toStdString());
}

QCoro::Task<> KeychainSecureStore::remove(QString key) {
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setAutoDelete(true);
    job->setKey(key);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    // Removing an absent key counts as success, so a removal can be repeated.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw SecureStoreError(
            (QStringLiteral("removing ") + key + QStringLiteral(": ") + describe(job->error(), job->errorString()))
                .toStdString());
}

QCoro::Task<std::optional<QString>> MemorySecureStore::read(QString key) {
    // Tested before the map is touched, here and in the methods below, so a failing write or
    // remove leaves `values` unchanged.
    if (failing)
        throw SecureStoreError("reading " + key.toStdString() + ": the credential store failed");
    auto it = values.constFind(key);
    if (it == values.constEnd())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<> MemorySecureStore::write(QString key, QString value) {
    if (failing)
        throw SecureStoreError("writing " + key.toStdString() + ": the credential store failed");
    // Replaces the value already held under the key.
    values.insert(key, value);
    co_return;
}

QCoro::Task<> MemorySecureStore::remove(QString key) {
    if (failing)
        throw SecureStoreError("removing " + key.toStdString() + ": the credential store failed");
    values.remove(key);
    co_return;
}

} // namespace tolvi
