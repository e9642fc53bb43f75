// SPDX-License-Identifier: Apache-2.0
// Runs inside a network namespace that holds only the loopback interface
// (see in_empty_network.sh): the terminal has no network adapter, yet the
// backend on 127.0.0.1 is reachable. Every backend call must answer
// noInternetConnection at once and send nothing.

#include "core/helpers/execute_and_handle_error.h"
#include "core/service/api_client.h"
#include "core/service/http_factory.h"
#include "support/await_task.h"
#include "support/sandbox_process.h"

#include <QNetworkInterface>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

class TestOfflineNamespace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces()) {
            if (!iface.flags().testFlag(QNetworkInterface::IsLoopBack))
                QFAIL(qPrintable(QStringLiteral("not an empty network namespace: %1 is present").arg(iface.name())));
        }
    }

    void noAdapterMeansNoRequest() {
        SandboxProcess sandbox;
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        // The backend itself is reachable over loopback.
        const QString token = sandbox.signIn();
        QVERIFY(!token.isEmpty());
        QVERIFY(sandbox.clearJournal());

        AppConfig config = AppConfig::current();
        config.backendBaseUrl = sandbox.baseUrl();
        ApiClient api(HttpFactory::buildClient(config), sandbox.baseUrl());
        QCOMPARE(Connectivity::instance().checkConnectivity(), std::vector{ConnectivityResult::none});

        const Failure offline{-6, QStringLiteral("Please check your internet connection")};
        LoginModel form;
        form.username = SandboxProcess::demoEmail();
        form.password = SandboxProcess::demoPassword();
        form.grantType = QStringLiteral("password");
        QCOMPARE(awaitTask(executeAndHandleError([&] { return api.login(form); })).leftValue(), offline);
        QCOMPARE(
            awaitTask(executeAndHandleError([&] { return api.getPosData(SandboxProcess::demoEmail()); })).leftValue(),
            offline);
        QCOMPARE(awaitTask(executeAndHandleError([&] { return api.deleteAccount("Bearer " + token, 7); })).leftValue(),
                 offline);
        QCOMPARE(sandbox.journal(), Json::array());
    }
};

QTEST_GUILESS_MAIN(TestOfflineNamespace)
#include "test_offline_namespace.moc"
