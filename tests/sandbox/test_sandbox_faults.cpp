// SPDX-License-Identifier: Apache-2.0
// tolvi-sandbox's fault injection and request journal, observed from a
// QNetworkAccessManager client as the application would see them.

#include "fetch.h"
#include "support/journal_queries.h"
#include "support/sandbox_process.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {
// Adds fault rules to a running tolvi-sandbox and checks both what the client receives and what
// the sandbox writes in its journal. One sandbox and one token serve nearly all tests; rules,
// journal and cached connections are cleared before each of them, so a test can read the first
// journal entry for a route as its own. Tests about finished answers use get(), which waits, and
// tests about requests left open use startGet(). The command-line tests start separate processes,
// because options are read at the start.
const QString kCategories = QStringLiteral("api/Category/GetAllCategories");
// Other tests rely on these values: the truncation test expects three products, and the journal
// test compares the query parameter by parameter.
const QString kProducts = QStringLiteral("api/Product/GetAllProductsByCategory?categoryId=0&Page=1&ItemsPerPage=3");

} // namespace

class TestSandboxFaults : public QObject {
    Q_OBJECT

private:
    QNetworkAccessManager m_nam;
    std::unique_ptr<SandboxProcess> m_sandbox;
    // Signed in once and kept across tests, as init() does not renew it. A test that expires the
    // tokens has to store a new one here.
    QString m_token;

    // Returns at once with a reply that may still be open, and the caller has to delete it. Tests
    // that look at a request while it is waiting need this, since get() would block on it.
    QNetworkReply *startGet(const QString &endpoint) {
        return m_nam.get(apiRequest(m_sandbox->url(endpoint), m_token));
    }
    Fetched get(const QString &endpoint) { return finish(startGet(endpoint)); }

private slots:
    void initTestCase() {
        m_sandbox = std::make_unique<SandboxProcess>();
        QVERIFY2(m_sandbox->isRunning(), qPrintable(m_sandbox->errorString()));
        m_token = m_sandbox->signIn();
        QVERIFY(!m_token.isEmpty());
    }
    // Runs before every test function and every data row. Dropping the cached connections keeps a
    // request from going out on one that an earlier fault has broken or held.
    void init() {
        QVERIFY(m_sandbox->reset());
        QVERIFY(m_sandbox->clearJournal());
        m_nam.clearConnectionCache();
    }
    void cleanupTestCase() { m_sandbox.reset(); }

    void answerFaults_data() {
        QTest::addColumn<QByteArray>("rule");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        // Whether the body can be read as JSON, which neither the status nor the content type
        // tells.
        QTest::addColumn<bool>("decodes");
        QTest::newRow("error status with JSON")
            << QByteArray(R"({"action":"status","status":503,"body":{"Message":"down"}})") << 503
            << QByteArray("application/json; charset=utf-8") << true;
        QTest::newRow("error status with HTML") << QByteArray(R"({"action":"html","status":404})") << 404
                                                << QByteArray("text/html; charset=utf-8") << false;
        // Status and content type both look right here, so a client notices the fault only when it
        // parses the body.
        QTest::newRow("200 that is not JSON")
            << QByteArray(R"({"action":"malformed"})") << 200 << QByteArray("application/json; charset=utf-8") << false;
    }

    void answerFaults() {
        QFETCH(QByteArray, rule);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, decodes);
        Json fault = parseJson(rule);
        // The rule names just a part of the path, which is enough to match
        // api/Category/GetAllCategories.
        fault["path"] = "GetAllCategories";
        QVERIFY(m_sandbox->addFault(fault));
        const Fetched reply = get(kCategories);
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.contentType, contentType);
        // json() returns null when the body cannot be parsed, so a value other than null means
        // that it decoded.
        QCOMPARE(!reply.json().is_null(), decodes);
        // Scoped to its path: the products still load.
        QCOMPARE(get(kProducts).status, 200);
        const Json journal = m_sandbox->journal();
        QCOMPARE(str(entriesFor(journal, "api/Category/GetAllCategories")[0]["outcome"]), str(fault["action"]));
    }

    void droppedConnectionGivesNoAnswer() {
        // No "count": QNetworkAccessManager resends a request once when the connection closes unanswered.
        QVERIFY(m_sandbox->addFault({{"action", "drop"}, {"path", "GetAllCategories"}}));
        const Fetched reply = get(kCategories);
        // No HTTP answer arrived, so the status attribute is missing and converts to 0.
        QCOMPARE(reply.status, 0);
        QCOMPARE(reply.error, QNetworkReply::RemoteHostClosedError);
        QCOMPARE(str(entriesFor(m_sandbox->journal(), "api/Category/GetAllCategories")[0]["outcome"]),
                 QStringLiteral("drop"));
    }

    // The answer starts and breaks off halfway through its body: the client
    // gets an error, never a list cut short; the request was handled.
    void truncatedAnswerBreaksOff() {
        QVERIFY(m_sandbox->addFault({{"action", "truncate"}, {"path", "GetAllProductsByCategory"}}));
        const Fetched reply = get(kProducts);
        // On failure the message shows the start of the body that was accepted.
        QVERIFY2(reply.error != QNetworkReply::NoError, qPrintable(QString::fromUtf8(reply.body.left(200))));
        QVERIFY(reply.json().is_null());
        const Json entries = entriesFor(m_sandbox->journal(), "api/Product/GetAllProductsByCategory");
        QCOMPARE(str(entries[0]["outcome"]), QStringLiteral("truncate"));
        // The journal has the status the sandbox sent, 200, although the client ends with an
        // error.
        QCOMPARE(str(entries[0]["status"]), QStringLiteral("200"));
        // The next request is answered whole.
        QVERIFY(m_sandbox->reset());
        m_nam.clearConnectionCache();
        QCOMPARE(get(kProducts).json().size(), size_t(3));
    }

    // "query" narrows a rule to requests whose query holds the text: one
    // page of a list fails, the others load.
    void ruleForOnePage_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<int>>("statuses"); // pages 1, 2, 3
        // The trailing "&" matters: the endpoint ends in "ItemsPerPage=3", so a rule for "Page=3"
        // without it would match all three pages.
        QTest::newRow("second page") << "Page=2&" << QList<int>{200, 503, 200};
        QTest::newRow("no page matches") << "Page=9&" << QList<int>{200, 200, 200};
        QTest::newRow("every page (empty query)") << "" << QList<int>{503, 503, 503};
    }
    void ruleForOnePage() {
        QFETCH(QString, query);
        QFETCH(QList<int>, statuses);
        QVERIFY(m_sandbox->addFault(
            {{"action", "status"}, {"status", 503}, {"path", "GetAllProductsByCategory"}, {"query", toStd(query)}}));
        for (int page = 1; page <= 3; ++page) {
            const QString endpoint =
                QStringLiteral("api/Product/GetAllProductsByCategory?categoryId=0&Page=%1&ItemsPerPage=3").arg(page);
            QCOMPARE(get(endpoint).status, statuses[page - 1]);
        }
        // The path still limits the rule, even when the query text is empty and matches every
        // page.
        QCOMPARE(get(kCategories).status, 200);
    }

    void heldRequestStaysOpenUntilReset() {
        QVERIFY(m_sandbox->addFault({{"action", "hang"}, {"path", "GetAllCategories"}}));
        // Not get(), which would wait up to 20 seconds for an answer that is being held.
        std::unique_ptr<QNetworkReply> reply(startGet(kCategories));
        // Polls until the sandbox has noted the request. Only then does an unfinished reply mean
        // that the sandbox is holding it, and not that it is still on its way.
        QTRY_COMPARE(entriesFor(m_sandbox->journal(), "api/Category/GetAllCategories").size(), size_t(1));
        QVERIFY(!reply->isFinished());
        // Reset closes the held connection; the client is no longer left waiting
        // (QNetworkAccessManager sends the request once more, now answered).
        QVERIFY(m_sandbox->reset());
        QTRY_VERIFY(reply->isFinished());
        // Entry 0 is the held request; the one sent again comes after it.
        QCOMPARE(str(entriesFor(m_sandbox->journal(), "api/Category/GetAllCategories")[0]["outcome"]),
                 QStringLiteral("hang"));
    }

    void latencyHoldsTheAnswerBack() {
        // A minute is far longer than the polling below takes, so the answer cannot arrive during
        // the test.
        QVERIFY(m_sandbox->addFault({{"action", "none"}, {"delay_ms", 60000}, {"path", "GetAllCategories"}}));
        std::unique_ptr<QNetworkReply> reply(startGet(kCategories));
        QTRY_COMPARE(entriesFor(m_sandbox->journal(), "api/Category/GetAllCategories").size(), size_t(1));
        // Received and handled, but the answer waits for the delay.
        QCOMPARE(str(entriesFor(m_sandbox->journal(), "api/Category/GetAllCategories")[0]["outcome"]),
                 QStringLiteral("pending"));
        QVERIFY(!reply->isFinished());
        reply->abort();
    }

    // The client gives up before the delayed answer is due: the request was
    // handled, and the journal says its answer never left.
    void answerDelayedPastAGoneClient() {
        // 300 ms leaves time to abort before the answer is due, yet is short enough for the
        // outcome to appear while the last check is polling.
        QVERIFY(m_sandbox->addFault({{"action", "none"}, {"delay_ms", 300}, {"path", "GetAllCategories"}}));
        std::unique_ptr<QNetworkReply> reply(startGet(kCategories));
        QTRY_COMPARE(entriesFor(m_sandbox->journal(), "api/Category/GetAllCategories").size(), size_t(1));
        reply->abort();
        QTRY_COMPARE(str(entriesFor(m_sandbox->journal(), "api/Category/GetAllCategories")[0]["outcome"]),
                     QStringLiteral("client gone"));
    }

    // Without a path the rule covers both routes, and they draw on the same count of 2, so the
    // third request gets through. Without a "status" the answer is 500.
    void failsTheNextRequests() {
        QVERIFY(m_sandbox->addFault({{"action", "status"}, {"count", 2}}));
        QCOMPARE(get(kCategories).status, 500);
        QCOMPARE(get(kProducts).status, 500);
        QCOMPARE(get(kCategories).status, 200);
    }

    void seededFractionRepeats() {
        const Json rule{{"action", "status"}, {"status", 503}, {"rate", 0.5}, {"seed", 7}};
        QList<int> first;
        QList<int> second;
        QVERIFY(m_sandbox->addFault(rule));
        for (int i = 0; i < 12; ++i)
            first << get(kCategories).status;
        // Removing the rule and adding it again starts its random sequence over, so the second run
        // has to give the same pattern.
        QVERIFY(m_sandbox->reset());
        QVERIFY(m_sandbox->addFault(rule));
        for (int i = 0; i < 12; ++i)
            second << get(kCategories).status;
        QCOMPARE(second, first);
        // Twelve equal answers would also repeat, so the pattern has to contain both results.
        QVERIFY(first.contains(200) && first.contains(503));
    }

    void expiredTokensAnswer401() {
        QVERIFY(m_sandbox->expireTokens());
        const Fetched reply = get(kCategories);
        QCOMPARE(reply.status, 401);
        QVERIFY(reply.json()["Message"].is_string());
        // Later tests use the same member, so the new token has to be stored and not just tried.
        m_token = m_sandbox->signIn();
        QCOMPARE(get(kCategories).status, 200);
    }

    void journalRecordsApiRequests() {
        QNetworkRequest signIn(m_sandbox->url(QStringLiteral("Token")));
        signIn.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded; charset=utf-8");
        const QByteArray form = "username=" + QUrl::toPercentEncoding(SandboxProcess::demoEmail()) +
                                "&password=" + QUrl::toPercentEncoding(SandboxProcess::demoPassword()) +
                                "&grant_type=password";
        QCOMPARE(finish(m_nam.post(signIn, form)).status, 200);
        QCOMPARE(get(kProducts).status, 200);
        // This rule is added before the journal is read, so a journaled admin call would make the
        // count 3 instead of 2.
        QVERIFY(m_sandbox->addFault({{"action", "status"}, {"count", 1}})); // admin calls are not journaled

        const Json journal = m_sandbox->journal();
        QCOMPARE(journal.size(), size_t(2));
        const Json &token = journal[0];
        QCOMPARE(str(token["method"]), QStringLiteral("POST"));
        QCOMPARE(str(token["route"]), QStringLiteral("Token"));
        // The password is replaced by "***", which is %2A%2A%2A in percent-encoding; the other
        // fields stay as they were sent.
        QCOMPARE(str(token["body"]), QStringLiteral("username=") +
                                         QUrl::toPercentEncoding(SandboxProcess::demoEmail()) +
                                         QStringLiteral("&password=%2A%2A%2A&grant_type=password"));
        QCOMPARE(str(token["headers"]["Content-Type"]),
                 QStringLiteral("application/x-www-form-urlencoded; charset=utf-8"));
        const Json &products = journal[1];
        QCOMPARE(str(products["method"]), QStringLiteral("GET"));
        QCOMPARE(str(products["path"]), QStringLiteral("/api/Product/GetAllProductsByCategory"));
        // The query is stored as an object whose values are all strings, in the order of the URL.
        QCOMPARE(str(products["query"]), QStringLiteral(R"({"categoryId":"0","Page":"1","ItemsPerPage":"3"})"));
        QCOMPARE(str(products["headers"]["Authorization"]), QStringLiteral("Bearer ") + m_token);
        QCOMPARE(str(products["status"]), QStringLiteral("200"));

        QVERIFY(m_sandbox->clearJournal());
        QCOMPARE(str(m_sandbox->journal()), QStringLiteral("[]"));
    }

    void faultsFromTheCommandLine() {
        SandboxProcess sandbox({QStringLiteral("--fault"),
                                QStringLiteral(R"({"action":"status","status":503,"path":"Token","count":1})"),
                                QStringLiteral("--latency"), QStringLiteral("1")});
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        QVERIFY(sandbox.signIn().isEmpty()); // the first sign-in meets the 503
        QVERIFY(!sandbox.signIn().isEmpty());
        // One rule is listed by now, and it carries the 1 ms given with --latency.
        const Json rules = sandbox.request("GET", QStringLiteral("/__admin/faults")).json();
        QCOMPARE(rules.size(), size_t(1));
        QCOMPARE(str(rules[0]["delay_ms"]), QStringLiteral("1"));
    }

    void wrongCommandLineStopsTheStart_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // 999 is the largest value below the limit of 1000.
        QTest::newRow("too few password iterations")
            << QStringList{QStringLiteral("--password-iterations"), QStringLiteral("999")}
            << QStringLiteral("--password-iterations needs a number of at least 1000");
        QTest::newRow("password iterations not a number")
            << QStringList{QStringLiteral("--password-iterations"), QStringLiteral("many")}
            << QStringLiteral("--password-iterations needs a number of at least 1000");
        QTest::newRow("negative latency") << QStringList{QStringLiteral("--latency"), QStringLiteral("-5")}
                                          << QStringLiteral("--latency needs a number of milliseconds");
        QTest::newRow("port out of range") << QStringList{QStringLiteral("--port"), QStringLiteral("70000")}
                                           << QStringLiteral("--port needs a number from 0 to 65535");
    }

    // Nothing is seeded or served: the program names the wrong option and
    // ends with status 2.
    void wrongCommandLineStopsTheStart() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir data;
        QProcess process;
        // The program path comes from the environment. If it is not set, nothing starts and the
        // wait below fails.
        process.start(qEnvironmentVariable("TOLVI_SANDBOX"),
                      QStringList{QStringLiteral("--data"), data.path()} + arguments);
        // A sandbox that accepted the option would keep running, so reaching the time limit is a
        // failure too.
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(process.readAllStandardOutput().isEmpty());
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()).trimmed(),
                 QStringLiteral("tolvi-sandbox: ") + message);
        // The folder was empty at the start, so anything in it would mean that data was written
        // before the options were checked.
        QVERIFY(QDir(data.path()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSandboxFaults)
#include "test_sandbox_faults.moc"
