// SPDX-License-Identifier: Apache-2.0
// The HTTP client through real HTTP: statuses, the 401/403 stage, the three
// time-outs, and how executeAndHandleError classifies each outcome.

#include "app/sign_out.h"
#include "core/helpers/execute_and_handle_error.h"
#include "core/service/connectivity.h"
#include "core/service/http_factory.h"
#include "core/service/session_expiry.h"
#include "core/utils/app_locale.h"
#include "http_test_server.h"
#include "support/await_task.h"
#include "support/fake_navigator.h"
#include "support/test_support.h"

#include <QCoroTask>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

// The offline test uses this vector as a column type, and Qt Test stores column values in a
// QVariant.
Q_DECLARE_METATYPE(std::vector<tolvi::ConnectivityResult>)

namespace {

// The long default suits tests that expect an answer; those that wait for a time-out pass a short
// one.
AppConfig configFor(const QUrl &base, int timeoutMs = 20000) {
    AppConfig config = AppConfig::current();
    config.backendBaseUrl = base;
    config.httpTimeoutMs = timeoutMs;
    return config;
}

// The client's outcome for one request: the response, or the error thrown.
struct Outcome {
    // After fetchOnce() returns, exactly one of the two members is set, so tests check error
    // before they dereference it.
    std::optional<HttpResponseData> response;
    std::optional<TransportError> error;
};

// Shows the client's bare result, before any classification. Only TransportError is caught;
// another exception would escape and fail the test.
Outcome fetchOnce(HttpClient &client, HttpRequest request) {
    Outcome outcome;
    try {
        outcome.response = awaitTask(client.fetch(std::move(request)));
    } catch (const TransportError &e) {
        // Copied, so that the error with its request and response outlives the catch block.
        outcome.error = e;
    }
    return outcome;
}

// The same request seen through the wrapper the program uses, which turns the error into a
// Failure. The lambda holds its own copy of the request, while the client is only referenced and
// must outlive the call.
Result<HttpResponseData> classified(HttpClient &client, HttpRequest request) {
    return awaitTask(executeAndHandleError([&client, request] { return client.fetch(request); }));
}

HttpRequest get(const QString &path) {
    HttpRequest r;
    r.path = path;
    return r;
}

} // namespace

// Most tests here set up a canned answer, look at the bare error through fetchOnce() and then at
// the Failure the wrapper makes of it, either by classified() or by ErrorHandler.
class TestHttpClient : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        // The wrapper refuses to run its action when offline, so a connection is pretended for
        // each row whatever the machine has.
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::ethernet});
        // Messages are compared in English, and one test below leaves the language set to Arabic.
        AppLocale::instance().setLanguage(Language::English);
    }
    void cleanup() { Connectivity::instance().setOverride(std::nullopt); }

    void statusOutsideSuccessIsBadResponse_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("500 message") << 500 << QByteArray("application/json") << QByteArray(R"({"message": "x"})")
                                     << "x";
        QTest::newRow("400 only Message")
            << 400 << QByteArray("application/json") << QByteArray(R"({"Message": "The request is invalid."})")
            << "The request is invalid.";
        // "Message" stands first in the body, yet "message" wins: the choice goes by name, not by
        // position.
        QTest::newRow("message before Message")
            << 409 << QByteArray("application/json") << QByteArray(R"({"Message": "second", "message": "first"})")
            << "first";
        QTest::newRow("404 html page") << 404 << QByteArray("text/html")
                                       << QByteArray("<html><body><h1>Not Found</h1></body></html>") << "";
        QTest::newRow("500 neither field")
            << 500 << QByteArray("application/json") << QByteArray(R"({"error": "x"})") << "";
        // Both names are present but neither holds text, so the message stays empty; the object
        // and the number are not converted.
        QTest::newRow("message not text")
            << 502 << QByteArray("application/json") << QByteArray(R"({"message": {"text": "x"}, "Message": 7})") << "";
        QTest::newRow("array body") << 503 << QByteArray("application/json") << QByteArray(R"(["message"])") << "";
        // A redirect is not followed: the 3xx itself is the answer.
        QTest::newRow("301 with Location")
            << 301 << QByteArray("application/json") << QByteArray(R"({"Message": "moved"})") << "moved";
    }
    void statusOutsideSuccessIsBadResponse() {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        HttpTestServer server;
        // Filled by position, in the order status, reason, content type, body.
        CannedResponse canned{status, "Some Reason", contentType, body};
        // Integer division picks the 3xx row: 301 / 100 is 3. The Location points back at this
        // server, so a client that followed it would show up as a second recorded request.
        if (status / 100 == 3)
            canned.headers.append({"Location", server.url(QStringLiteral("/moved")).toEncoded()});
        server.respondWith(canned);
        auto client = HttpFactory::buildClient(configFor(server.url()));

        const Outcome outcome = fetchOnce(*client, get(QStringLiteral("api/x")));
        // Exactly one request means that the client neither repeated it nor followed a redirect.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().path(), QByteArray("/api/x"));
        QVERIFY(outcome.error);
        QCOMPARE(outcome.error->kind(), TransportErrorKind::badResponse);
        QVERIFY(outcome.error->response());
        QCOMPARE(outcome.error->response()->statusCode, status);
        QCOMPARE(outcome.error->response()->statusMessage, QStringLiteral("Some Reason"));
        QCOMPARE(outcome.error->response()->rawBody, body);
        // The error carries the full address, with the relative path already joined to the base.
        QCOMPARE(outcome.error->request().url, server.url(QStringLiteral("/api/x")));
        // With exceptions switched off, a body that is not JSON gives a discarded value instead of
        // throwing. That decides whether the response is expected to hold JSON or text.
        const Json parsed = Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
        if (!parsed.is_discarded())
            QCOMPARE(*outcome.error->response()->json(), parsed);
        else
            QCOMPARE(*outcome.error->response()->text(), QString::fromUtf8(body));

        // Sends the request a second time, now through the wrapper. For a bad response the failure
        // code is the HTTP status itself.
        const Result<HttpResponseData> result = classified(*client, get(QStringLiteral("api/x")));
        QVERIFY(result.isLeft());
        QCOMPARE(result.leftValue(), (Failure{status, message}));
    }

    void successStatusesPass_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("200 json") << 200 << QByteArray(R"({"a": 1})");
        QTest::newRow("204 no content") << 204 << QByteArray();
        // The highest status that still counts as success. The body is not JSON although the
        // content type says so, and the client lets it pass; decoding is left to the caller.
        QTest::newRow("299 text") << 299 << QByteArray("plain words");
    }
    void successStatusesPass() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        HttpTestServer server;
        server.respondWith(CannedResponse{status, "Fine", "application/json", body});
        auto client = HttpFactory::buildClient(configFor(server.url()));
        const Result<HttpResponseData> result = classified(*client, get(QStringLiteral("x")));
        // leftValue() is read only when there is a failure, because the message expression must
        // also be valid for a success.
        QVERIFY2(result.isRight(), qPrintable(result.isLeft() ? result.leftValue().toText() : QString()));
        QCOMPARE(result.rightValue().statusCode, status);
        QCOMPARE(result.rightValue().rawBody, body);
    }

    // 401 and 403 are reported as an expired sign-in, which the program
    // answers by emptying the preferences and replacing the page with the
    // login screen; they reach the caller as an error of kind unknown.
    void unauthorizedSignsOut_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("pageShown");
        QTest::newRow("401") << 401 << true;
        QTest::newRow("403") << 403 << true;
        QTest::newRow("401 before any page") << 401 << false;
    }
    // Follows one rejected request through the whole chain: the client reports to SessionExpiry,
    // whose signal triggers the sign-out, and the error still reaches the caller.
    void unauthorizedSignsOut() {
        QFETCH(int, status);
        QFETCH(bool, pageShown);
        StoreFixture store;
        // A preference and a cached list are stored first, so that finding them gone afterwards
        // proves something.
        CacheHelper::changeAppLang(QStringLiteral("ar"));
        CacheHelper::appendJson(CacheKeys::cachedCategoryListKey, Json{{"CategoryID", 1}}, QStringLiteral("c: "));
        FakeNavigator navigator(pageShown);
        SessionExpiry expiry;
        // Puts the local object in the process-wide place for this test. It is declared after
        // expiry and therefore destroyed before it, so the replacement never outlives its target.
        ProcessWide<SessionExpiry>::Override expiryInPlace(&expiry);
        // Must be connected before the request is sent, otherwise the report would find nobody
        // listening.
        signOutWhenSessionExpires(expiry);
        QSignalSpy reports(&expiry, &SessionExpiry::expired);
        HttpTestServer server;
        server.respondWith(CannedResponse{status, "Denied", "application/json", R"({"Message": "token expired"})"});
        auto client = HttpFactory::buildClient(configFor(server.url()));

        const Outcome outcome = fetchOnce(*client, get(QStringLiteral("api/y")));
        QVERIFY(outcome.error);
        QCOMPARE(outcome.error->kind(), TransportErrorKind::unknown);
        QCOMPARE(outcome.error->response()->statusCode, status);
        // The server's status and message are kept in the error itself, even though its kind no
        // longer says that it was a bad response.
        QCOMPARE(outcome.error->error(), std::optional<Failure>(Failure{status, QStringLiteral("token expired")}));
        QVERIFY(!CacheHelper::getData(CacheKeys::prefsLangKey.str()));
        QCOMPARE(CacheHelper::readJsonList(CacheKeys::cachedCategoryListKey).size(), size_t(0));
        // Without a shown page there is nothing to replace, so no navigation is expected, while
        // the store is emptied all the same.
        QCOMPARE(navigator.replacements(), pageShown ? QStringList{QStringLiteral("/loginView")} : QStringList{});
        // Counted before the second request below, so it covers exactly one rejected answer.
        QCOMPARE(reports.size(), 1);

        const Result<HttpResponseData> result = classified(*client, get(QStringLiteral("api/y")));
        // Being of kind unknown, the error ends as the default failure: the caller sees -7, not
        // 401 or 403, and not the server's text.
        QCOMPARE(result.leftValue(), (Failure{-7, QStringLiteral("some thing went wrong, try again later")}));
    }

    // Without a usable store the stage still navigates and rejects.
    void unauthorizedWithoutStoreDoesNotCrash() {
        // There is no StoreFixture in this test, which is what makes emptying the preferences
        // fail.
        FakeNavigator navigator;
        SessionExpiry expiry;
        ProcessWide<SessionExpiry>::Override expiryInPlace(&expiry);
        signOutWhenSessionExpires(expiry);
        LogCapture log;
        HttpTestServer server;
        server.respondWith(CannedResponse{401, "Unauthorized", "application/json", "{}"});
        auto client = HttpFactory::buildClient(configFor(server.url()));
        const Outcome outcome = fetchOnce(*client, get(QStringLiteral("z")));
        QVERIFY(outcome.error);
        QCOMPARE(outcome.error->kind(), TransportErrorKind::unknown);
        QCOMPARE(navigator.replacements(), QStringList{QStringLiteral("/loginView")});
        // The failed clean-up is only logged; it stops neither the navigation nor the error for
        // the caller.
        QVERIFY(log.contains(QStringLiteral("could not empty the preferences")));
    }

    // Each phase has its own time-out: the kind tells which one ran out.
    void timeoutsAreToldApart_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("code");
        QTest::newRow("server accepts, never answers") << "silent" << int(TransportErrorKind::receiveTimeout) << -3;
        QTest::newRow("connection never completes") << "backlog" << int(TransportErrorKind::connectionTimeout) << -1;
        // The connection itself succeeds here, so the time runs out in the sending phase.
        QTest::newRow("server never reads the body") << "unread" << int(TransportErrorKind::sendTimeout) << -4;
        QTest::newRow("form sent, never answered") << "silentPost" << int(TransportErrorKind::receiveTimeout) << -3;
    }
    // Each scenario stalls a different phase, with the same limit for all, so the kind reported
    // can only come from the phase that was reached.
    void timeoutsAreToldApart() {
        QFETCH(QString, scenario);
        QFETCH(int, kind);
        QFETCH(int, code);
        HttpTestServer server;
        server.respondWith(CannedResponse{.silent = true});
        SilentListener listener;
        HttpRequest request = get(QStringLiteral("api/slow"));
        QUrl base = server.url();
        if (scenario == QLatin1String("backlog")) {
            // The backlog must be full before the client tries to connect; otherwise the kernel
            // would complete the connection and a later phase would time out.
            listener.fillBacklog();
            base = listener.url();
        } else if (scenario == QLatin1String("silentPost")) {
            request.method = "POST";
            // Small enough to be sent at once, so the sending phase ends and the wait is for the
            // answer. This tells the row apart from "unread".
            request.body = "username=a&password=b&grant_type=password";
        } else if (scenario == QLatin1String("unread")) {
            // The backlog is left open here: the kernel completes the connection although nobody
            // will ever read from it.
            base = listener.url();
            request.method = "POST";
            // 67108864 bytes, meant to exceed what the socket buffers on both sides take in, so
            // that sending comes to a halt.
            request.body = QByteArray(64 * 1024 * 1024, 'x');
        }
        // One second for each phase keeps the rows short, as each of them has to wait for its
        // limit.
        auto client = HttpFactory::buildClient(configFor(base, 1000));

        const Outcome outcome = fetchOnce(*client, request);
        QVERIFY(outcome.error);
        QCOMPARE(int(outcome.error->kind()), kind);
        // A time-out never carries a response, whichever phase it struck.
        QVERIFY(!outcome.error->response());
        // The three codes -1, -3 and -4 share one message, so only the code tells the user's side
        // which phase failed.
        QCOMPARE(ErrorHandler::handle(*outcome.error).failure,
                 (Failure{code, QStringLiteral("time out, try again late")}));
    }

    // The message follows the language shown when the failure is made.
    void messageFollowsLanguage() {
        HttpTestServer server;
        server.respondWith(CannedResponse{.silent = true});
        // A shorter limit, because this test has to sit through two time-outs.
        auto client = HttpFactory::buildClient(configFor(server.url(), 300));
        const Result<HttpResponseData> english = classified(*client, get(QStringLiteral("a")));
        AppLocale::instance().setLanguage(Language::Arabic);
        const Result<HttpResponseData> arabic = classified(*client, get(QStringLiteral("a")));
        // The first failure was made before the switch and keeps its English text: the message is
        // fixed when the failure is created, not when it is shown.
        QCOMPARE(english.leftValue(), (Failure{-3, QStringLiteral("time out, try again late")}));
        QCOMPARE(arabic.leftValue(), (Failure{-3, QStringLiteral(u"انتهت المهلة , حاول مرة أخرى لاحقًا")}));
    }

    void refusedConnectionIsDefaultFailure() {
        quint16 port;
        {
            // Opened only to obtain a port number. The server is destroyed at the closing brace,
            // so nothing listens there when the client connects.
            HttpTestServer closed;
            port = closed.port();
        }
        auto client = HttpFactory::buildClient(configFor(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port))));
        const Outcome outcome = fetchOnce(*client, get(QStringLiteral("x")));
        QVERIFY(outcome.error);
        // A refusal is reported at once as an error of its own kind, distinct from a connection
        // that never completes.
        QCOMPARE(outcome.error->kind(), TransportErrorKind::connectionError);
        QCOMPARE(ErrorHandler::handle(*outcome.error).failure.code, -7);
    }

    // Offline: the action is not run and nothing is sent.
    void offlineSendsNothing_data() {
        QTest::addColumn<std::vector<ConnectivityResult>>("kinds");
        QTest::newRow("only VPN") << std::vector{ConnectivityResult::vpn};
        QTest::newRow("none") << std::vector{ConnectivityResult::none};
    }
    void offlineSendsNothing() {
        QFETCH(std::vector<ConnectivityResult>, kinds);
        // Replaces the Ethernet set in init() before the call, since connectivity is checked ahead
        // of the action.
        Connectivity::instance().setOverride(kinds);
        HttpTestServer server;
        auto client = HttpFactory::buildClient(configFor(server.url()));
        LogCapture log;
        bool ran = false;
        const auto result = awaitTask(executeAndHandleError([&] {
            // Set before the request is made, so it would reveal the action having started even if
            // nothing reached the server.
            ran = true;
            return client->fetch(get(QStringLiteral("x")));
        }));
        QCOMPARE(result.leftValue(), (Failure{-6, QStringLiteral("Please check your internet connection")}));
        QVERIFY(!ran);
        QVERIFY(server.requests().isEmpty());
        // Being offline is logged as fatal too, with its own text, next to the separate code -6.
        QVERIFY(log.contains(QStringLiteral("FATAL executeAndHandleError: no network connection")));
    }

    // A thrown Failure is classified (as the default failure); anything else
    // is not the wrapper's business and passes through.
    void otherErrorsOfTheAction() {
        // The co_return after the throw is never reached, but it makes the lambda a coroutine. The
        // exception is then stored in the task and surfaces when it is awaited, not when the
        // lambda is called.
        const auto fromFailure = awaitTask(executeAndHandleError([]() -> QCoro::Task<int> {
            throw FailureException(Failure{12, QStringLiteral("inner")});
            co_return 0;
        }));
        // The code 12 and the text of the inner failure are not passed on; the caller gets the
        // default code.
        QCOMPARE(fromFailure.leftValue().code, -7);
        // A logic_error keeps its type on the way out, so a programming mistake is not turned into
        // a message for the user.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, awaitTask(executeAndHandleError([]() -> QCoro::Task<int> {
                                     throw std::logic_error("bug");
                                     co_return 0;
                                 })));
    }
};

// The client and the time-outs need an event loop, which the QCoreApplication made here provides;
// no window system is required.
QTEST_GUILESS_MAIN(TestHttpClient)
#include "test_http_client.moc"
