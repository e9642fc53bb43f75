// SPDX-License-Identifier: Apache-2.0
// The OS credential store through qtkeychain (a real Secret Service: the test
// run is wrapped by scripts/with-keyring.sh).

#include "core/helpers/store/secure_store.h"
#include "support/missing_tool.h"

#include <QCoroTask>
#include <QUuid>
#include <QtTest>

using namespace tolvi;

// Writes, reads and overwrites one entry in the desktop's credential store, waiting for each
// coroutine in turn because every step builds on what the one before left there.
class TestKeychainStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTripAndMissingEntry() {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            TOLVI_SKIP_MISSING(QStringLiteral("no session bus: run through scripts/with-keyring.sh"));
        // A fresh UUID in the name keeps runs apart, so the first read cannot find an entry left
        // by an earlier one.
        KeychainSecureStore store(QStringLiteral("tolvi-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        QCOMPARE(QCoro::waitFor(store.read("tokenKey")), std::optional<QString>());
        QCoro::waitFor(store.write("tokenKey", QString::fromUtf8("tök€n with spaces")));
        QCOMPARE(QCoro::waitFor(store.read("tokenKey")),
                 std::optional<QString>(QString::fromUtf8("tök€n with spaces")));
        // Writing an empty value is not a removal: the read gives an empty string, not nullopt.
        QCoro::waitFor(store.write("tokenKey", ""));
        QCOMPARE(QCoro::waitFor(store.read("tokenKey")), std::optional<QString>(QString()));
    }
};

QTEST_GUILESS_MAIN(TestKeychainStore)
#include "test_keychain_store.moc"
