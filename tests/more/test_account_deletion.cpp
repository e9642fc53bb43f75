// SPDX-License-Identifier: Apache-2.0
// Account removal through real HTTP against tolvi-sandbox: the request the
// holder sends, its states and their text forms, failures and no network.

#include "core/dependency_injection/backend_module.h"
#include "core/helpers/app_vars.h"
#include "core/service/connectivity.h"
#include "core/utils/app_config.h"
#include "features/main/more/more_module.h"
#include "features/main/more/presentation/manager/account_cubit.h"
#include "support/await_task.h"
#include "support/journal_queries.h"
#include "support/sandbox_process.h"
#include "support/test_support.h"

#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

// Runs AccountCubit against a sandbox server of its own for each test and data row. init starts
// the server, signs in and registers the backend access and the account feature; the tests then
// create a cubit from di(), pass it to run, and compare the collected states with the requests in
// the server's journal. The token, the connectivity override and the di() registrations are shared
// by the whole process, so cleanup has to undo them.
class TestAccountDeletion : public QObject {
    Q_OBJECT

    std::unique_ptr<SandboxProcess> m_sandbox;

    // The holder's states, oldest first, as text.
    QStringList run(AccountCubit &cubit, DeleteAccountModel model) {
        QStringList states;
        // The lambda writes to the local list by reference and the cubit outlives this call, so
        // the connection must be cut before returning. Otherwise a second run on the same cubit
        // would write to a list that is gone.
        const QMetaObject::Connection c =
            connect(&cubit, &StateHolderBase::changed, this, [&] { states << cubit.stateText(); });
        QCoro::waitFor(cubit.deleteAccount(std::move(model)));
        disconnect(c);
        return states;
    }

private Q_SLOTS:
    void init() {
        // A fresh sandbox each time: a removed account stays removed.
        m_sandbox = std::make_unique<SandboxProcess>();
        QVERIFY2(m_sandbox->isRunning(), qPrintable(m_sandbox->errorString()));
        // The program must know the server's address before anything is registered or sent, as the
        // sandbox's base URL is known only once it has started.
        pointProgramAt(m_sandbox->baseUrl());
        // Fixes the network state, so the result does not depend on the machine running the tests.
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::ethernet});
        AppVars::token = m_sandbox->signIn();
        QVERIFY(!AppVars::token.isEmpty());
        // Drops earlier registrations first, so each test starts from newly registered ones.
        di().reset();
        registerBackendAccess(di());
        registerMore(di());
    }
    // Qt Test calls this after a failed test too, so the empty network list set by noNetwork does
    // not reach the next test.
    void cleanup() {
        Connectivity::instance().setOverride(std::nullopt);
        AppVars::token.clear();
        di().reset();
        m_sandbox.reset();
    }

    // The request carries "EmpId" (0 without an id) and the bearer token; the
    // answer or failure becomes the holder's last state.
    void deletion_data() {
        QTest::addColumn<QVariant>("empId");   // invalid: no employee id
        QTest::addColumn<QByteArray>("fault"); // JSON rule, empty for none
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("finalState");
        QTest::newRow("own account") << QVariant(7) << QByteArray() << "EmpId=7"
                                     << "AccountStates.deleteSuccess(deletedAccount: DeleteAccountModel(EmpId: null, "
                                        "msg: The account has been removed.))";
        // The reply comes from the rule, so this row checks just what is sent without an id, and
        // that msg is taken from the reply body.
        QTest::newRow("no employee id")
            << QVariant()
            << QByteArray(R"({"action":"malformed","status":200,"body":{"msg":"ok"},"path":"RmoveAccount"})")
            << "EmpId=0"
            << "AccountStates.deleteSuccess(deletedAccount: DeleteAccountModel(EmpId: null, msg: ok))";
        // An empty object with status 200 still counts as success; the absent msg shows as null.
        QTest::newRow("answer without msg")
            << QVariant(7) << QByteArray(R"({"action":"malformed","status":200,"body":{},"path":"RmoveAccount"})")
            << "EmpId=7"
            << "AccountStates.deleteSuccess(deletedAccount: DeleteAccountModel(EmpId: null, msg: null))";
        QTest::newRow("error status")
            << QVariant(7)
            << QByteArray(
                   R"({"action":"status","status":500,"body":{"message":"down for maintenance"},"path":"RmoveAccount"})")
            << "EmpId=7"
            << "AccountStates.error(failure: Failure(code: 500, message: down for maintenance))";
    }
    void deletion() {
        QFETCH(QVariant, empId);
        QFETCH(QByteArray, fault);
        QFETCH(QString, query);
        QFETCH(QString, finalState);
        if (!fault.isEmpty())
            QVERIFY(m_sandbox->addFault(Json::parse(fault.toStdString())));
        // Removes the sign-in made by init, so the journal holds only what the cubit causes.
        QVERIFY(m_sandbox->clearJournal());
        auto cubit = di().create<AccountCubit>();
        QCOMPARE(cubit->stateText(), QStringLiteral("AccountStates.initial()"));
        DeleteAccountModel model;
        // For the invalid variant EmpId stays unset, which is the case that must go out as
        // EmpId=0.
        if (empId.isValid())
            model.EmpId = Number(empId.toInt());
        const QStringList states = run(*cubit, model);
        // Exactly two changes: loading and the outcome. The initial state was checked above and is
        // not collected, because run connects later.
        QCOMPARE(states.size(), 2);
        QCOMPARE(states.first(), QStringLiteral("AccountStates.loading()"));
        // Only the beginning is compared, so further text after the expected part is accepted.
        QVERIFY2(states.last().startsWith(finalState), qPrintable(states.last()));
        // Comparing with a list of one entry checks the query and also that the removal was
        // requested once.
        QCOMPARE(routeQueries(m_sandbox->journal(), "api/POSInvoice/RmoveAccount"), QStringList{query});
        const Json entry = m_sandbox->journal().back();
        QCOMPARE(QString::fromStdString(entry["headers"].value("Authorization", std::string())),
                 AppVars::bearerToken());
    }

    // The account is gone: the cashier can no longer sign in.
    void removedAccountCannotSignIn() {
        auto cubit = di().create<AccountCubit>();
        DeleteAccountModel model;
        model.EmpId = Number(7);
        run(*cubit, model);
        QVERIFY(cubit->is<AccountStates::DeleteSuccess>());
        // The same sign-in gave a token in init, so an empty result here comes from the removal.
        QVERIFY(m_sandbox->signIn().isEmpty());
    }

    // No network: straight from loading to the -6 failure, nothing sent.
    void noNetwork() {
        // An empty list stands for no connection of any kind.
        Connectivity::instance().setOverride(std::vector<ConnectivityResult>{});
        QVERIFY(m_sandbox->clearJournal());
        auto cubit = di().create<AccountCubit>();
        DeleteAccountModel model;
        model.EmpId = Number(7);
        const QStringList states = run(*cubit, model);
        QCOMPARE(states.size(), 2);
        QCOMPARE(states.first(), QStringLiteral("AccountStates.loading()"));
        const auto *error = cubit->as<AccountStates::Error>();
        QVERIFY(error);
        QCOMPARE(error->failure.code, -6);
        // The whole journal is checked, not one route, so no request of any sort may have left.
        QCOMPARE(m_sandbox->journal().size(), size_t(0));
    }

    // A second call starts again at loading.
    void secondCallStartsAgain() {
        // With count 1 the rule is used up by the first call; the second reaches the sandbox's
        // normal answer and succeeds.
        QVERIFY(m_sandbox->addFault({{"action", "status"}, {"status", 503}, {"path", "RmoveAccount"}, {"count", 1}}));
        auto cubit = di().create<AccountCubit>();
        DeleteAccountModel model;
        model.EmpId = Number(7);
        run(*cubit, model);
        QVERIFY(cubit->is<AccountStates::Error>());
        // The same cubit is used again while it still holds the error, so this shows that an old
        // failure does not block or colour a new attempt.
        const QStringList states = run(*cubit, model);
        QCOMPARE(states.first(), QStringLiteral("AccountStates.loading()"));
        QVERIFY(cubit->is<AccountStates::DeleteSuccess>());
    }
};

QTEST_GUILESS_MAIN(TestAccountDeletion)
#include "test_account_deletion.moc"
