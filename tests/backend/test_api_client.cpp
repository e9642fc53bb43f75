// SPDX-License-Identifier: Apache-2.0
// The eight REST operations as the backend receives them (the sandbox's
// journal and, byte for byte, a recording server), and how their answers
// decode.

#include "core/dependency_injection/backend_module.h"
#include "core/helpers/app_vars.h"
#include "core/helpers/execute_and_handle_error.h"
#include "core/service/api_client.h"
#include "core/service/http_factory.h"
#include "http_test_server.h"
#include "support/await_task.h"
#include "support/sandbox_process.h"
#include "support/test_support.h"

#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

// Starts from a copy of the current configuration, so a test client differs from the program's own
// only in base address and time-out. The time-out is in milliseconds; 20000 keeps a slow answer
// from failing tests that are about content.
std::shared_ptr<HttpClient> clientFor(const QUrl &base) {
    AppConfig config = AppConfig::current();
    config.backendBaseUrl = base;
    config.httpTimeoutMs = 20000;
    return HttpFactory::buildClient(config);
}

// Expected as the content type even of GET requests without a body, and also as the accept header
// of all eight operations, the JSON one included.
const QByteArray kForm = "application/x-www-form-urlencoded; charset=utf-8";

// Fills just the three fields that travel in the form. The answer fields stay unset, so whatever a
// test finds in them came from the server.
LoginModel loginForm(const QString &user, const QString &password) {
    LoginModel form;
    form.username = user;
    form.password = password;
    form.grantType = QStringLiteral("password");
    return form;
}

// The header values of a journal entry whose name matches (any case).
QStringList journalHeader(const Json &entry, const char *name) {
    // A list rather than one value, so that comparing it with a single-element list fails both
    // when the header is missing and when it was sent twice.
    QStringList values;
    // Header names are matched without regard to case, which lets callers ask for "cache-control"
    // or "Content-Type" however the journal spells them.
    for (const auto &[key, value] : entry["headers"].items()) {
        if (QString::fromStdString(key).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            values << QString::fromStdString(value.get<std::string>());
    }
    return values;
}

} // namespace

// The session test talks to the sandbox process and reads its journal afterwards; the tests about
// exact bytes and odd answers use HttpTestServer, where the answer can be chosen. The last two
// tests send no request.
class TestApiClient : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before each test function and again before each data row, so neither a
    // token nor a connectivity override carries over from one row to the next.
    void init() {
        // Pretends there is Wi-Fi. The calls wrapped in executeAndHandleError would otherwise
        // depend on the network of the machine running the tests.
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::wifi});
        AppVars::token.clear();
    }
    // Also runs after a failed row. The override sits in a process-wide instance, so it has to be
    // taken back by hand.
    void cleanup() { Connectivity::instance().setOverride(std::nullopt); }

    // A whole session against the sandbox, at the root and below a base path.
    void operationsAsTheBackendReceivesThem_data() {
        QTest::addColumn<QString>("basePath");
        QTest::newRow("root") << "/";
        QTest::newRow("base with a path") << "/pos/";
    }
    // The calls form a chain: login yields the token, the point-of-sale data yields the ids for
    // the invoice and for the removal, and the category yields the product. The account is removed
    // last because the calls before it use that account.
    void operationsAsTheBackendReceivesThem() {
        QFETCH(QString, basePath);
        // The option is passed only for a real base path; the root row starts the sandbox without
        // arguments.
        SandboxProcess sandbox(basePath == QLatin1String("/") ? QStringList{}
                                                              : QStringList{QStringLiteral("--base-path"), basePath});
        // QVERIFY2 returns from the function on failure, so the requests below are not attempted
        // without a running sandbox.
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        // The base path keeps its closing slash, which the route check relies on: "/pos/" +
        // "Token" gives "/pos/Token".
        QCOMPARE(sandbox.baseUrl().path(), basePath);
        ApiClient api(clientFor(sandbox.baseUrl()), sandbox.baseUrl());
        const QString email = SandboxProcess::demoEmail();

        const LoginModel login = awaitTask(api.login(loginForm(email, SandboxProcess::demoPassword())));
        // The pointer-like check comes first, since reading an empty optional is undefined. It
        // also covers the dereference that stores the token below.
        QVERIFY(login.accessToken && !login.accessToken->isEmpty());
        QVERIFY(login.expires && login.expires->endsWith(QLatin1String("GMT")));
        QVERIFY(!login.username && !login.password); // the response never fills the form fields
        // Has to happen before bearerToken() is read, which builds its text from this token. The
        // result is kept in a local and handed to each call that needs it.
        AppVars::token = *login.accessToken;
        const QString bearer = AppVars::bearerToken();

        // Takes no bearer argument. The journal check expects no Authorization header here
        // although a token is already stored.
        const PosData pos = awaitTask(api.getPosData(email));
        // The ids are dereferenced in later requests, so their presence is settled here.
        QVERIFY(pos.pointOfSaleId && pos.employeeId && pos.salesPeremtion);
        const auto categories = awaitTask(api.getAllCategories(bearer));
        QVERIFY(!categories.empty() && categories.front().categoryId);
        const QString categoryId = categories.front().categoryId->toText();
        // The order of the parameters matters: the journal is expected to show categoryId, Page,
        // ItemsPerPage. A container sorted by key would send ItemsPerPage first, as capitals sort
        // before small letters.
        const auto products = awaitTask(
            api.getCategoryProducts(bearer, {{"categoryId", categoryId}, {"Page", "1"}, {"ItemsPerPage", "150"}}));
        QVERIFY(!products.empty() && products.front().productId);
        const Json invoices = awaitTask(api.getInvoicesJson(bearer, *pos.pointOfSaleId));
        QVERIFY(invoices.is_array());
        // The Arabic comment and the fractional amounts make the later body comparison meaningful:
        // text beyond ASCII and numbers such as 12.08 must reach the backend exactly as dumpJson()
        // writes them.
        const Json invoice = {
            {"PointOfSale", pos.pointOfSaleId->toJson()},
            {"EmployeeID", pos.employeeId->toJson()},
            {"Comment", "طاولة 4"},
            {"ListInvoiceDetailsVM",
             Json::array({{{"ProductID", products.front().productId->toJson()}, {"Quantity", 1}, {"Price", 10.5}}})},
            {"ListPayment", Json::array({{{"PaymentMethodId", 1}, {"PaymentAmount", 12.08}}})},
        };
        const Json created = awaitTask(api.createInvoiceJson(bearer, QStringLiteral("application/json"), invoice));
        QVERIFY2(created.contains("InvoiceId"), created.dump().c_str());
        // Taken from the creation answer, so the details request asks for the invoice just made
        // instead of a fixed number.
        const Number invoiceId = Number::fromJson(created["InvoiceId"]);
        const Json details = awaitTask(api.getInvoiceDetailsJson(bearer, invoiceId));
        QVERIFY(details.is_object());
        const DeleteAccountModel removed = awaitTask(api.deleteAccount(bearer, *pos.employeeId));
        // The answer record carries a message only; EmpId belongs to the request side and stays
        // unset when reading.
        QVERIFY(removed.msg && !removed.EmpId);

        // One row for each call, with the route relative to the base path so that the same table
        // serves both data rows.
        struct Expected {
            const char *method;
            QString route;
            QString rawQuery;
            QString authorization; // empty: no header
            QString contentType;
            QString body;
        };
        // The encoded address appears in the login body and in the query of the second request.
        // Percent-encoded text is plain ASCII, so fromLatin1 loses nothing.
        const QString encodedEmail = QString::fromLatin1(formUrlEncode(email));
        // Row i stands for call i above, so a call added, dropped or moved there needs the same
        // change here. The password reads %2A%2A%2A, three encoded asterisks: the journal shows a
        // mask instead of the real value, and the real encoding is checked in wireDetails.
        const std::vector<Expected> expected = {
            {"POST", "Token", "", "", kForm, "username=" + encodedEmail + "&password=%2A%2A%2A&grant_type=password"},
            {"GET", "api/POSInvoice/GetPOSDetails", "userName=" + encodedEmail, "", kForm, ""},
            {"GET", "api/Category/GetAllCategories", "", bearer, kForm, ""},
            {"GET", "api/Product/GetAllProductsByCategory", "categoryId=" + categoryId + "&Page=1&ItemsPerPage=150",
             bearer, kForm, ""},
            {"GET", "api/POSInvoice/GetAllSalesInvoices", "POSId=" + pos.pointOfSaleId->toText(), bearer, kForm, ""},
            {"POST", "api/POSInvoice/AddNewInvoice", "", bearer, "application/json", dumpJson(invoice)},
            {"GET", "api/POSInvoice/GetInvoiceById", "invoiceId=" + invoiceId.toText(), bearer, kForm, ""},
            {"GET", "api/POSInvoice/RmoveAccount", "EmpId=" + pos.employeeId->toText(), bearer, kForm, ""},
        };
        const Json journal = sandbox.journal();
        // Compared before the loop so that indexing the journal stays in range. It also catches an
        // extra request, such as a repeated one, that the rows would not show.
        QCOMPARE(journal.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const Json &entry = journal[i];
            const Expected &want = expected[i];
            // Counts from 1, so "request 3" in a failure message is the third row of the table.
            const QByteArray where = QByteArray("request ") + QByteArray::number(qulonglong(i + 1));
            QVERIFY2(entry["method"] == want.method, where);
            QCOMPARE(QString::fromStdString(entry["path"]), basePath + want.route);
            // The raw query is compared undecoded, which pins down the escaping and the parameter
            // order as well as the values.
            QCOMPARE(QString::fromStdString(entry["rawQuery"]), want.rawQuery);
            // An empty list differs from a list holding an empty string, so a header sent without
            // a value fails the rows that expect none.
            QCOMPARE(journalHeader(entry, "Authorization"),
                     want.authorization.isEmpty() ? QStringList{} : QStringList{want.authorization});
            // For the invoice this proves replacement: had the default form type been sent beside
            // the JSON type, the list would hold two values.
            QCOMPARE(journalHeader(entry, "Content-Type"), QStringList{want.contentType});
            QCOMPARE(journalHeader(entry, "cache-control"), QStringList{QStringLiteral("no-cache")});
            QCOMPARE(journalHeader(entry, "accept"), QStringList{QString::fromLatin1(kForm)});
            QCOMPARE(QString::fromStdString(entry["body"]), want.body);
        }
        QCOMPARE(bearer, QStringLiteral("Bearer ") + *login.accessToken);
    }

    // Byte for byte: form encoding, the header that replaces the default
    // content type, and the headers and parameters left out.
    void wireDetails() {
        HttpTestServer server;
        ApiClient api(clientFor(server.url()), server.url());
        // A token is stored although some calls below pass none. The missing Authorization headers
        // then show that the client does not add the stored token by itself.
        AppVars::token = QStringLiteral("known-token");

        // Only the body is named; status 200, reason and content type keep their defaults from
        // CannedResponse.
        server.respondWith(CannedResponse{.body = R"({"access_token": "t"})"});
        // Chosen to hold characters that are special in a form: space, plus, at sign, ampersand,
        // equals, percent, slash, question mark and a letter outside ASCII.
        awaitTask(api.login(loginForm(QStringLiteral("a b+c@d.com"), QStringLiteral("p&=ss wörd%/?"))));
        server.respondWith(CannedResponse{.body = "{}"});
        awaitTask(api.getPosData(std::nullopt));
        awaitTask(api.getPosData(QStringLiteral("a+b c@d.e")));
        awaitTask(
            api.createInvoiceJson(AppVars::bearerToken(), QStringLiteral("application/json"), Json{{"Comment", "x"}}));
        awaitTask(api.getInvoiceDetailsJson(std::nullopt, Number(1.5)));

        // A reference to the server's own list, read once all five requests have been answered.
        const QList<RecordedRequest> &seen = server.requests();
        QCOMPARE(seen.size(), 5);
        QCOMPARE(seen[0].target, QByteArray("/Token"));
        // Space becomes "+", so a real plus must become %2B. The letter ö is escaped as its two
        // UTF-8 bytes, %C3%B6, and & and = are escaped so that they cannot split the field.
        QCOMPARE(seen[0].body, QByteArray("username=a+b%2Bc%40d.com&password=p%26%3Dss+w%C3%B6rd%25%2F%3F"
                                          "&grant_type=password"));
        QCOMPARE(seen[0].headerValues("content-type"), QList<QByteArray>{kForm});
        // Without a user the parameter is dropped altogether, including the question mark, instead
        // of being sent empty.
        QCOMPARE(seen[1].target, QByteArray("/api/POSInvoice/GetPOSDetails"));
        QCOMPARE(seen[1].headerValues("Authorization"), QList<QByteArray>{});
        // Query values follow the same rules as the form body: "a+b c" turns into "a%2Bb+c".
        QCOMPARE(seen[2].target, QByteArray("/api/POSInvoice/GetPOSDetails?userName=a%2Bb+c%40d.e"));
        QCOMPARE(seen[2].headerValues("Authorization"), QList<QByteArray>{});
        QCOMPARE(seen[3].headerValues("content-type"), QList<QByteArray>{"application/json"});
        QCOMPARE(seen[3].headerValues("Authorization"), QList<QByteArray>{"Bearer known-token"});
        QCOMPARE(seen[3].body, QByteArray(R"({"Comment":"x"})"));
        // A fractional id is written as it is, neither rounded nor padded.
        QCOMPARE(seen[4].target, QByteArray("/api/POSInvoice/GetInvoiceById?invoiceId=1.5"));
        QCOMPARE(seen[4].headerValues("Authorization"), QList<QByteArray>{});
    }

    // The login answer fills only its eight response fields.
    void loginAnswerDecodes() {
        HttpTestServer server;
        // The body holds both "userName" and "username", which differ only in case. The first
        // belongs to the answer; the second is a form field and must be ignored, as must
        // grant_type. Loyalty is null and has to read as unset.
        server.respondWith(CannedResponse{
            .body = R"({"access_token": "abc", "token_type": "bearer", "expires_in": 86399, "userName": "u@x.y",
                        "RoleName": "Cashier", "Loyalty": null, ".issued": "Mon, 15 Dec 2025 09:30:00 GMT",
                        ".expires": "Tue, 16 Dec 2025 09:30:00 GMT", "username": "ignored", "grant_type": "x"})"});
        // No base address is given for the facade here, so the requests go to the client's own.
        ApiClient api(clientFor(server.url()));
        const LoginModel login = awaitTask(api.login(loginForm(QStringLiteral("u@x.y"), QStringLiteral("pw"))));
        LoginModel want;
        want.accessToken = QStringLiteral("abc");
        want.tokenType = QStringLiteral("bearer");
        want.expiresIn = Number(86399);
        want.userName = QStringLiteral("u@x.y");
        want.roleName = QStringLiteral("Cashier");
        want.issued = QStringLiteral("Mon, 15 Dec 2025 09:30:00 GMT");
        want.expires = QStringLiteral("Tue, 16 Dec 2025 09:30:00 GMT");
        // Compares whole records, so a form field filled by mistake fails the test just as a
        // missing answer field does.
        QCOMPARE(login, want);
        // The text form must not reveal the access token.
        QVERIFY(!login.toText().contains(QLatin1String("abc")));
    }

    // A success answer that does not decode ends in the default failure
    // (logged at fatal level) instead of an error nobody catches.
    void undecodableSuccessIsDefaultFailure_data() {
        // The operation name selects a branch in the test. Names other than the first two fall
        // into the deleteAccount branch, so a new operation needs its own.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("text instead of JSON") << "posData" << QByteArray("<html>ok</html>");
        QTest::newRow("array instead of object") << "posData" << QByteArray("[]");
        // Valid JSON of the right shape, but with text where a number is expected.
        QTest::newRow("field of the wrong kind") << "posData" << QByteArray(R"({"PointOfSaleId": "seven"})");
        QTest::newRow("empty body") << "posData" << QByteArray();
        QTest::newRow("object instead of array") << "categories" << QByteArray(R"({"CategoryID": 1})");
        // The first element is fine, the second is not: one bad element fails the whole list
        // instead of being skipped.
        QTest::newRow("element not an object") << "categories" << QByteArray(R"([{"CategoryID": 1}, 2])");
        QTest::newRow("malformed account answer") << "deleteAccount" << QByteArray(R"({"msg": 5})");
    }
    void undecodableSuccessIsDefaultFailure() {
        QFETCH(QString, operation);
        QFETCH(QByteArray, body);
        HttpTestServer server;
        server.respondWith(CannedResponse{.body = body});
        ApiClient api(clientFor(server.url()));
        // Created before the call so that the log line written during it is captured.
        LogCapture log;
        Failure failure;
        if (operation == QLatin1String("posData")) {
            failure = awaitTask(executeAndHandleError([&] { return api.getPosData(QStringLiteral("u")); })).leftValue();
        } else if (operation == QLatin1String("categories")) {
            failure = awaitTask(executeAndHandleError([&] {
                          return api.getAllCategories(QStringLiteral("Bearer t"));
                      })).leftValue();
        } else {
            failure = awaitTask(executeAndHandleError([&] {
                          return api.deleteAccount(QStringLiteral("Bearer t"), 0);
                      })).leftValue();
        }
        // The extra parentheses keep the preprocessor from splitting the macro argument at the
        // comma inside the braces.
        QCOMPARE(failure, (Failure{-7, QStringLiteral("some thing went wrong, try again later")}));
        // Other causes also end in code -7, so the log line is what proves that decoding was the
        // step that failed.
        QVERIFY2(log.contains(QStringLiteral("FATAL executeAndHandleError: the answer does not decode")),
                 qPrintable(log.all()));
    }

    // The process's client is made during the set-up; ApiClient once, at the
    // first lookup, on that client.
    void registration() {
        // A registry of its own, filled by the same function under test, so the lookups do not
        // depend on earlier registrations.
        Registry registry;
        registerBackendAccess(registry);
        const auto api = registry.get<ApiClient>();
        // The second lookup must give the same object; two shared pointers are equal only when
        // they point to one instance.
        QCOMPARE(registry.get<ApiClient>(), api);
        QCOMPARE(registry.get<HttpClient>(), HttpFactory::getClient());
        // client() is compared by address, since an equal but separate client would not do.
        QCOMPARE(&api->client(), HttpFactory::getClient().get());
        QCOMPARE(api->baseUrl(), AppConfig::current().backendBaseUrl);
    }

    // Addresses are only computed here and no request is sent, so the hosts h and k need not
    // exist.
    void baseAddresses_data() {
        QTest::addColumn<QString>("clientBase");
        QTest::addColumn<QString>("facadeBase");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url");
        QTest::newRow("no facade base") << "http://h:1/pos/"
                                        << ""
                                        << "Token"
                                        << "http://h:1/pos/Token";
        // White space alone counts as no facade base, just like the empty text in the row before.
        QTest::newRow("blank facade base") << "http://h:1/pos/"
                                           << "  "
                                           << "api/a"
                                           << "http://h:1/pos/api/a";
        // An absolute facade base wins completely: host, port and path of the client's base are
        // dropped.
        QTest::newRow("absolute facade base") << "http://h:1/"
                                              << "http://k:2/x/"
                                              << "Token"
                                              << "http://k:2/x/Token";
        QTest::newRow("relative facade base") << "http://h:1/pos/"
                                              << "v2/"
                                              << "Token"
                                              << "http://h:1/pos/v2/Token";
        // Standard URL resolution would take "/api/..." from the host root and lose "/pos/". The
        // expected address keeps it.
        QTest::newRow("leading slash collapses") << "http://h:1/pos/"
                                                 << "http://h:1/pos/"
                                                 << "/api/POSInvoice/RmoveAccount"
                                                 << "http://h:1/pos/api/POSInvoice/RmoveAccount";
    }
    void baseAddresses() {
        QFETCH(QString, clientBase);
        QFETCH(QString, facadeBase);
        QFETCH(QString, path);
        QFETCH(QString, url);
        // Checks the two steps in sequence: first the effective base is chosen, then the path is
        // joined to it.
        const QUrl base = ApiClient::_combineBaseUrls(QUrl(clientBase), QUrl(facadeBase));
        QCOMPARE(joinUrl(base, path), QUrl(url));
    }
};

// Creates a QCoreApplication, which gives the network code an event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestApiClient)
#include "test_api_client.moc"
