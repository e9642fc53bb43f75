// SPDX-License-Identifier: Apache-2.0
// tolvi-sandbox's REST interface, exercised over real HTTP: sign-in, tokens,
// the demo menu, invoices per point of sale, account removal, base path, stop.

#include "fetch.h"
#include "support/sandbox_process.h"

#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

using namespace tolvi;
using namespace tolvi::test;

namespace {

// Runs tolvi-sandbox as a separate process and checks its answers to real HTTP requests. Requests
// go through one QNetworkAccessManager, and finish() turns a reply into a plain Fetched value, so
// tests read as a straight sequence of calls. Many tests share a sandbox started before the first
// of them and fetch their own token when they need one; those that need untouched data, other
// options, a restart or a removed account start their own. Sign-in values are percent-encoded
// before QUrlQuery gets them, because it keeps a literal "+", which a form decoder reads as a
// space.
QByteArray form(const QString &user, const QString &password, const QString &grant = QStringLiteral("password")) {
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("username"), QString::fromLatin1(QUrl::toPercentEncoding(user)));
    q.addQueryItem(QStringLiteral("password"), QString::fromLatin1(QUrl::toPercentEncoding(password)));
    q.addQueryItem(QStringLiteral("grant_type"), grant);
    return q.query(QUrl::FullyEncoded).toUtf8();
}

// One line of Chicken Shawarma (201) with the Medium size (1022, +3) and extra cheese (1041, +3).
Json shawarmaInvoice() {
    // The two option prices are not added to the line again: the line counts as 3 × 20 = 60, not 3
    // × 26. The payment of 70 is deliberately more than the total due, so the tests can tell the
    // amount handed over from the amount owed. The refusal rows change single fields of this
    // invoice by index, so the order of lines and options matters.
    return Json::parse(R"({"DicountPrecentage": 5, "EmployeeID": 7, "OfflineNO": "4", "CustomerID": 0, "PointOfSale": 1,
      "Comment": "Invoice offline No. 4",
      "ListInvoiceDetailsVM": [
        {"ProductID": 201, "ProductName": "Chicken Shawarma - شاورما دجاج", "Quantity": 3, "Price": 20, "TaxID": 1,
         "ProductSpecifications": [{"ProductId": 201, "name": "Medium - وسط", "price": 3, "SpecificationDetailId": 1022},
                                   {"ProductId": 201, "name": "Extra Cheese - جبن إضافي", "price": 3, "SpecificationDetailId": 1041}]},
        {"ProductID": 805, "ProductName": "Mineral Water - مياه معدنية", "Quantity": 1, "Price": 2, "TaxID": 1,
         "ProductSpecifications": []}],
      "ListPayment": [{"PaymentMethodId": 2, "PaymentMethodName": "Credit", "CustomerId": null, "PointOfSaleIdId": 1,
                       "PaymentAmount": 70.0}],
      "NoPointLoyalty": 0, "InvoiceDate": "2025-12-15T12:30:45.123"})");
}

// Lists the names in iteration order. The comparison in posDetailsHaveTheRecordsKeysInOrder()
// depends on Json keeping the order of the document, as the expected names are not alphabetical.
QList<QByteArray> keys(const Json &object) {
    QList<QByteArray> list;
    for (auto it = object.begin(); it != object.end(); ++it)
        list << QByteArray::fromStdString(it.key());
    return list;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase() first and
// cleanupTestCase() last. A slot whose name ends in _data fills the table for the slot of the same
// name, which then runs once per row and reads its columns with QFETCH.
class TestSandboxApi : public QObject {
    Q_OBJECT

private:
    QNetworkAccessManager m_nam;
    std::unique_ptr<SandboxProcess> m_shared; // for tests that leave the demo data as it was

    // Blocks until the reply has finished or finish() stops waiting, and finish() deletes the
    // reply. With the default empty token no Authorization header is sent, which is what the
    // sign-in request needs.
    Fetched post(SandboxProcess &sandbox, const QString &endpoint, const QByteArray &body, const QByteArray &type,
                 const QString &token = {}) {
        QNetworkRequest request = apiRequest(sandbox.url(endpoint), token);
        request.setHeader(QNetworkRequest::ContentTypeHeader, type);
        return finish(m_nam.post(request, body));
    }
    // Same path as post(), without a body. Leaving out the token is how a test asks for something
    // as an anonymous client.
    Fetched get(SandboxProcess &sandbox, const QString &endpoint, const QString &token = {}) {
        return finish(m_nam.get(apiRequest(sandbox.url(endpoint), token)));
    }

private slots:
    // If this check fails, Qt Test skips the test functions, so they can use m_shared without
    // testing it for null.
    void initTestCase() {
        m_shared = std::make_unique<SandboxProcess>();
        QVERIFY2(m_shared->isRunning(), qPrintable(m_shared->errorString()));
    }
    void cleanupTestCase() { m_shared.reset(); }

    void freshFolderServesTheDemoMenu() {
        SandboxProcess sandbox;
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        // The port comes from the URL under test, so this checks only the shape: http, the
        // loopback address, a port and a bare "/" as path.
        QCOMPARE(sandbox.baseUrl().toString(), QStringLiteral("http://127.0.0.1:%1/").arg(sandbox.baseUrl().port()));
        const QString token = sandbox.signIn();
        QVERIFY(!token.isEmpty());

        const Fetched categories = get(sandbox, QStringLiteral("api/Category/GetAllCategories"), token);
        QCOMPARE(categories.status, 200);
        QVERIFY(categories.json().size() >= 6);
        // A Latin letter first, then somewhere " - " followed directly by a character from the
        // Arabic block, as in "Mineral Water - مياه معدنية".
        static const QRegularExpression bilingual(QStringLiteral("^[A-Za-z].* - [\\x{0600}-\\x{06FF}]"));
        for (const Json &c : categories.json())
            QVERIFY(bilingual.match(toQString(c["CategoryName"].get<std::string>())).hasMatch());

        // categoryId=0 asks across all categories. The large page size puts the products in one
        // list, which serves below as the reference order for the paging check.
        const Fetched all =
            get(sandbox, QStringLiteral("api/Product/GetAllProductsByCategory?categoryId=0&Page=1&ItemsPerPage=150"),
                token);
        QCOMPARE(all.status, 200);
        const Json products = all.json();
        QVERIFY(products.size() >= 40);
        // Each flag records that a kind of product or option was seen at least once. Together they
        // keep the demo menu varied enough for a client to meet each of these cases.
        bool single = false, multiple = false, required = false, optional = false, priced = false, free = false;
        bool integerPrice = false, realPrice = false;
        for (const Json &p : products) {
            QVERIFY(bilingual.match(toQString(p["ProductName"].get<std::string>())).hasMatch());
            // The JSON number type counts here, not the value: a price written 30 is an integer
            // and 21.75 is a real, and a client has to read both.
            integerPrice |= p["SalePrice"].is_number_integer();
            realPrice |= p["SalePrice"].is_number_float();
            // The conditional picks which flag to set, so one group marks one of single or
            // multiple and one of required or optional. A NumberCanAdded of 1 counts as single,
            // any other value as multiple.
            for (const Json &group : p["Specifications"]) {
                (group["NumberCanAdded"] == 1 ? single : multiple) = true;
                (group["Required"].get<bool>() ? required : optional) = true;
                for (const Json &option : group["SpecificationDetails"])
                    (option["Price"].get<double>() > 0 ? priced : free) = true;
            }
        }
        // Checked once after the loop, since no single product has to show all the kinds.
        QVERIFY(single && multiple && required && optional && priced && free && integerPrice && realPrice);

        // Pictures come from the sandbox itself.
        const QUrl picture(toQString(products[0]["FilePath"].get<std::string>()));
        // The authority is host and port together, so a picture link to another server, or to
        // another port on this machine, fails.
        QCOMPARE(picture.authority(), sandbox.baseUrl().authority());
        // A plain request without the token: pictures have to load for a client that sends no
        // Authorization header.
        const Fetched image = finish(m_nam.get(QNetworkRequest(picture)));
        QCOMPARE(image.status, 200);
        // These are the first four bytes of the PNG signature. The hex escape ends after 89
        // because "P" is not a hex digit.
        QVERIFY(image.body.startsWith("\x89PNG"));

        // Paging walks the same order; a category holds only its products.
        const Fetched page2 = get(
            sandbox, QStringLiteral("api/Product/GetAllProductsByCategory?categoryId=0&Page=2&ItemsPerPage=5"), token);
        QCOMPARE(page2.json().size(), size_t(5));
        // With five items per page, page 2 starts after (2 - 1) × 5 = 5 products, which is index 5
        // of the full list.
        QCOMPARE(str(page2.json()[0]["ProductID"]), str(products[5]["ProductID"]));
        const Fetched drinks =
            get(sandbox, QStringLiteral("api/Product/GetAllProductsByCategory?categoryId=8&Page=1&ItemsPerPage=150"),
                token);
        // Without this check an empty answer would pass, because the loop below would have nothing
        // to compare.
        QVERIFY(!drinks.json().empty());
        for (const Json &p : drinks.json())
            QCOMPARE(p["CategoryID"].get<int>(), 8);
    }

    // The back office changes a price: the next product lists carry it,
    // whole prices as integers, others as reals; an unknown dish or a wrong
    // body changes nothing.
    void priceChangeReachesTheProductList_data() {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("shown");
        QTest::newRow("real") << 21.75 << "21.75";
        // str() gives the number as JSON text, so a whole price sent back as a real would read
        // "30.0" and fail. The zero row checks the same for "0".
        QTest::newRow("whole") << 30.0 << "30";
        QTest::newRow("free") << 0.0 << "0";
    }
    // Changes the second product and compares its neighbours on both sides with their earlier
    // prices, so a change that hits the wrong product or the whole list is noticed. The new price
    // stays in the shared sandbox afterwards; the invoice tests do not depend on it, as they send
    // their own prices.
    void priceChangeReachesTheProductList() {
        QFETCH(double, price);
        QFETCH(QString, shown);
        const QString token = m_shared->signIn();
        const QString list =
            QStringLiteral("api/Product/GetAllProductsByCategory?categoryId=0&Page=1&ItemsPerPage=150");
        const Json before = get(*m_shared, list, token).json();
        // The test reads indexes 0, 1 and 2, so it needs at least three products.
        QVERIFY(before.size() > 2);
        const qint64 id = before[1]["ProductID"].get<qint64>();
        QVERIFY(m_shared->setPrice(id, price));
        const Json after = get(*m_shared, list, token).json();
        QCOMPARE(str(after[1]["SalePrice"]), shown);
        QCOMPARE(str(after[0]["SalePrice"]), str(before[0]["SalePrice"]));
        QCOMPARE(str(after[2]["SalePrice"]), str(before[2]["SalePrice"]));

        // The three refusals differ in their cause: a product that does not exist gives 404, while
        // a negative price and a missing ProductID give 400.
        QCOMPARE(
            m_shared->request("POST", QStringLiteral("/__admin/price"), R"({"ProductID":999999,"SalePrice":1})").status,
            404);
        QCOMPARE(
            m_shared->request("POST", QStringLiteral("/__admin/price"), R"({"ProductID":1,"SalePrice":-1})").status,
            400);
        QCOMPARE(m_shared->request("POST", QStringLiteral("/__admin/price"), R"({"SalePrice":1})").status, 400);
        // Read again after the refused requests, to show that the price set above is still in
        // place.
        QCOMPARE(str(get(*m_shared, list, token).json()[1]["SalePrice"]), shown);
    }

    void signIn_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        const QByteArray formType = "application/x-www-form-urlencoded; charset=utf-8";
        QTest::newRow("demo cashier") << form(SandboxProcess::demoEmail(), SandboxProcess::demoPassword()) << formType
                                      << 200 << QString();
        // Sign-in ignores the case of the address, and the answer still has to give userName as
        // demoEmail() spells it, not as it was typed.
        QTest::newRow("upper-case e-mail")
            << form(SandboxProcess::demoEmail().toUpper(), SandboxProcess::demoPassword()) << formType << 200
            << QString();
        QTest::newRow("wrong password") << form(SandboxProcess::demoEmail(), QStringLiteral("wrong")) << formType << 400
                                        << "invalid_grant";
        // Expects the same error as a wrong password, and signIn() compares the description as
        // well, so the answer does not reveal whether the account exists.
        QTest::newRow("unknown user") << form(QStringLiteral("nobody@tolvi.demo"), SandboxProcess::demoPassword())
                                      << formType << 400 << "invalid_grant";
        QTest::newRow("other grant") << form(SandboxProcess::demoEmail(), SandboxProcess::demoPassword(),
                                             QStringLiteral("client_credentials"))
                                     << formType << 400 << "unsupported_grant_type";
        // The names and the grant are the right ones, but the body is not form-encoded. The
        // expected error is invalid_request rather than invalid_grant, so the format is judged
        // before the credentials.
        QTest::newRow("JSON body") << QByteArray(R"({"username":"x","password":"y","grant_type":"password"})")
                                   << QByteArray("application/json") << 400 << "invalid_request";
    }

    void signIn() {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(int, status);
        QFETCH(QString, error);
        SandboxProcess &sandbox = *m_shared;
        const Fetched reply = post(sandbox, QStringLiteral("Token"), body, contentType);
        QCOMPARE(reply.status, status);
        const Json json = reply.json();
        // A refusal carries error fields instead of a token, so the checks below do not apply to
        // it and the row ends here.
        if (status != 200) {
            QCOMPARE(toQString(json["error"].get<std::string>()), error);
            if (error == QLatin1String("invalid_grant"))
                QCOMPARE(str(json["error_description"]), QStringLiteral("The user name or password is incorrect."));
            return;
        }
        QCOMPARE(str(json["token_type"]), QStringLiteral("bearer"));
        QCOMPARE(str(json["userName"]), SandboxProcess::demoEmail());
        QVERIFY(json["expires_in"].get<int>() > 0);
        // The fixed-length HTTP date, for example "Mon, 15 Dec 2025 12:30:45 GMT". The day needs
        // two digits, so "5 Dec" would fail where "05 Dec" passes. Whether the weekday fits the
        // date is not checked.
        static const QRegularExpression httpDate(
            QStringLiteral("^(Mon|Tue|Wed|Thu|Fri|Sat|Sun), \\d\\d (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                           "\\d{4} \\d\\d:\\d\\d:\\d\\d GMT$"));
        QVERIFY(httpDate.match(toQString(json[".issued"].get<std::string>())).hasMatch());
        QVERIFY(httpDate.match(toQString(json[".expires"].get<std::string>())).hasMatch());
        // The token has to work on a protected route; its presence in the answer alone would not
        // show that.
        QCOMPARE(get(sandbox, QStringLiteral("api/Category/GetAllCategories"),
                     toQString(json["access_token"].get<std::string>()))
                     .status,
                 200);
    }

    void refusesRequestsWithoutAValidToken_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no header") << "none";
        QTest::newRow("unknown token") << "unknown";
        QTest::newRow("Bearer twice") << "twice";
        QTest::newRow("expired token") << "expired";
    }

    // Asks for a list that the demo cashier may otherwise read, so a 401 can only come from the
    // token. In the "Bearer twice" row the token itself is valid and only the header around it is
    // wrong. For "none" no branch applies and the request goes out without the header.
    void refusesRequestsWithoutAValidToken() {
        QFETCH(QString, kind);
        SandboxProcess &sandbox = *m_shared;
        const QString token = sandbox.signIn();
        QNetworkRequest request(sandbox.url(QStringLiteral("api/POSInvoice/GetAllSalesInvoices?POSId=1")));
        if (kind == QLatin1String("unknown"))
            request.setRawHeader("Authorization", "Bearer not-a-token");
        else if (kind == QLatin1String("twice"))
            request.setRawHeader("Authorization", "Bearer Bearer " + token.toUtf8());
        else if (kind == QLatin1String("expired")) {
            request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
            // Expiring comes after the sign-in, so the token was good when it was issued. Later
            // tests on the shared sandbox that need a token sign in for a new one and are not
            // affected.
            QVERIFY(sandbox.expireTokens());
        }
        const Fetched reply = finish(m_nam.get(request));
        QCOMPARE(reply.status, 401);
        QVERIFY(reply.json()["Message"].is_string());
    }

    // This route answers without a token, so a client can look up the point of sale by user name
    // alone. An unknown user gives 404.
    void posDetailsHaveTheRecordsKeysInOrder() {
        SandboxProcess &sandbox = *m_shared;
        const Fetched reply =
            get(sandbox, QStringLiteral("api/POSInvoice/GetPOSDetails?userName=") + SandboxProcess::demoEmail());
        QCOMPARE(reply.status, 200);
        const Json pos = reply.json();
        // The parentheses around the list keep its commas from splitting the arguments of the
        // QCOMPARE macro.
        QCOMPARE(keys(pos), (QList<QByteArray>{"PointOfSaleId", "PointOfSaleName", "companyName", "TaxNumber",
                                               "Companylogo", "EmployeeName", "EmployeeId", "Description", "Note",
                                               "Address", "Phone", "salesPeremtion"}));
        QCOMPARE(keys(pos["salesPeremtion"]), (QList<QByteArray>{"DiscountTotal", "DiscountForItem", "ChangePrice",
                                                                 "QTYArb", "QTYEng", "ItemEng", "ItemArb"}));
        // The tax number has to be a JSON string of exactly 15 digits; reading a number as
        // std::string would throw.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{15}$"))
                    .match(toQString(pos["TaxNumber"].get<std::string>()))
                    .hasMatch());
        QCOMPARE(finish(m_nam.get(QNetworkRequest(QUrl(toQString(pos["Companylogo"].get<std::string>()))))).status,
                 200);
        QCOMPARE(get(sandbox, QStringLiteral("api/POSInvoice/GetPOSDetails?userName=nobody@tolvi.demo")).status, 404);
    }

    // Follows one invoice from its creation through the list, the details and the printable page,
    // then looks at it from another account.
    void invoiceIsStoredWithTheSandboxTotals() {
        SandboxProcess &sandbox = *m_shared;
        const QString token = sandbox.signIn();
        const Fetched created = post(sandbox, QStringLiteral("api/POSInvoice/AddNewInvoice"),
                                     QByteArray::fromStdString(shawarmaInvoice().dump()), "application/json", token);
        QCOMPARE(created.status, 200);
        const Json invoice = created.json();
        // 3 × 20 + 2 = 62; 5 % off = 3.10; 58.90 + 15 % VAT 8.84 = 67.74; paid 70 → 67.74 paid, nothing due.
        QCOMPARE(invoice["Discount"].get<double>(), 3.1);
        // QCOMPARE compares doubles with a small relative tolerance, so values such as 58.9 need
        // not match to the last bit.
        QCOMPARE(invoice["totalAfterDiscount"].get<double>(), 58.9);
        // 58.90 × 0.15 is 8.835, so the tax is expected rounded to two decimals.
        QCOMPARE(invoice["totalTax"].get<double>(), 8.84);
        QCOMPARE(invoice["totalIncludeTax"].get<double>(), 67.74);
        QCOMPARE(invoice["TotalPay"].get<double>() + invoice["TotalRemaining"].get<double>(), 67.74);
        QVERIFY(invoice["msg"].is_string());
        QVERIFY(invoice["InvoiceSerial"].is_string());
        // Compared as JSON text, so the order of lines and keys and the form of the numbers have
        // to come back as they were sent.
        QCOMPARE(str(invoice["ListInvoiceDetailsVM"]), str(shawarmaInvoice()["ListInvoiceDetailsVM"]));
        const int id = invoice["InvoiceId"].get<int>();

        const Fetched list = get(sandbox, QStringLiteral("api/POSInvoice/GetAllSalesInvoices?POSId=1"), token);
        // Index 0 holds even when the shared sandbox already has other invoices.
        QCOMPARE(list.json()[0]["InvoiceId"].get<int>(), id); // newest first

        const Fetched details =
            get(sandbox, QStringLiteral("api/POSInvoice/GetInvoiceById?invoiceId=%1").arg(id), token);
        QCOMPARE(details.status, 200);
        const Json d = details.json();
        QCOMPARE(str(d["OrderNumber"]), str(invoice["InvoiceSerial"]));
        QCOMPARE(d["BarcodeData"]["Total"].get<double>(), 67.74);
        QCOMPARE(d["BarcodeData"]["Tax"].get<double>(), 8.84);
        // The time comes back as sent, with its milliseconds and without a shift to another time
        // zone.
        QCOMPARE(str(d["BarcodeData"]["dTime"]), QStringLiteral("2025-12-15T12:30:45.123"));
        QCOMPARE(d["OrderDetailsVM"][0]["SubTotalProduct"].get<double>(), 60.0);
        // The second option of the first line. The field sent as SpecificationDetailId is called
        // Id here.
        QCOMPARE(d["OrderDetailsVM"][0]["Specifications"][1]["Id"].get<int>(), 1041);
        // The stored payment keeps the 70 handed over, although only 67.74 was due.
        QCOMPARE(d["paymentList"][0]["PaymentAmount"].get<double>(), 70.0);
        const QString logo = toQString(d["CompanyLogo"].get<std::string>());
        QVERIFY(logo.startsWith(QLatin1String("data:image/png;base64,")));
        // Takes the text after the first comma, the end of the data URL's prefix, and decodes it
        // to check that it really is a PNG.
        QVERIFY(QByteArray::fromBase64(logo.section(QLatin1Char(','), 1).toLatin1()).startsWith("\x89PNG"));
        const Fetched page = finish(m_nam.get(QNetworkRequest(QUrl(toQString(d["urlOfInvoice"].get<std::string>())))));
        QCOMPARE(page.status, 200);
        QVERIFY(page.body.contains(d["OrderNumber"].get<std::string>().c_str()));

        // The other point of sale neither lists nor opens it.
        const QString driveToken = sandbox.signIn(QStringLiteral("drive@tolvi.demo"), SandboxProcess::demoPassword());
        // An empty token would give 401 below and hide the 404 and 403 that this part is about.
        QVERIFY(!driveToken.isEmpty());
        QCOMPARE(str(get(sandbox, QStringLiteral("api/POSInvoice/GetAllSalesInvoices?POSId=2"), driveToken).json()),
                 QStringLiteral("[]"));
        // An invoice of another point of sale looks as if it did not exist, while asking for that
        // point of sale's list is refused openly with 403.
        QCOMPARE(get(sandbox, QStringLiteral("api/POSInvoice/GetInvoiceById?invoiceId=%1").arg(id), driveToken).status,
                 404);
        QCOMPARE(get(sandbox, QStringLiteral("api/POSInvoice/GetAllSalesInvoices?POSId=1"), driveToken).status, 403);
    }

    void refusesInvalidInvoices_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<int>("status");
        // Builds a fresh valid invoice, lets the row change it and returns it as text. Each row
        // made this way differs from an accepted invoice in one place, so the refusal can be
        // traced to that change.
        auto with = [](auto change) {
            Json invoice = shawarmaInvoice();
            change(invoice);
            return QByteArray::fromStdString(invoice.dump());
        };
        const QByteArray json = "application/json";
        QTest::newRow("not JSON") << QByteArray("{\"ListInvoiceDetailsVM\": [") << json << 400;
        QTest::newRow("no lines") << with([](Json &i) { i["ListInvoiceDetailsVM"] = Json::array(); }) << json << 400;
        QTest::newRow("unknown product") << with([](Json &i) { i["ListInvoiceDetailsVM"][1]["ProductID"] = 99999; })
                                         << json << 400;
        QTest::newRow("quantity 0") << with([](Json &i) { i["ListInvoiceDetailsVM"][0]["Quantity"] = 0; }) << json
                                    << 400;
        // Text that holds a number is not converted.
        QTest::newRow("price as text") << with([](Json &i) { i["ListInvoiceDetailsVM"][0]["Price"] = "20"; }) << json
                                       << 400;
        // Replaces option 1022, which the dish does have, with an id that does not belong to it.
        QTest::newRow("option of another dish") << with([](Json &i) {
            i["ListInvoiceDetailsVM"][0]["ProductSpecifications"][0]["SpecificationDetailId"] = 1081;
        }) << json << 400;
        // The same cashier may give the 5 % of the unchanged invoice, so it is the size of the
        // discount that is refused.
        QTest::newRow("discount above permission")
            << with([](Json &i) { i["DicountPrecentage"] = 10.5; }) << json << 400;
        QTest::newRow("other point of sale") << with([](Json &i) { i["PointOfSale"] = 2; }) << json << 400;
        QTest::newRow("bad date") << with([](Json &i) { i["InvoiceDate"] = "15/12/2025"; }) << json << 400;
        // The reverse of sign-in: this route takes JSON and answers a form with 415, while Token
        // takes a form and answers JSON with 400.
        QTest::newRow("form-encoded") << QByteArray("ProductID=201") << QByteArray("application/x-www-form-urlencoded")
                                      << 415;
    }

    void refusesInvalidInvoices() {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(int, status);
        SandboxProcess &sandbox = *m_shared;
        const QString token = sandbox.signIn();
        const QString list = QStringLiteral("api/POSInvoice/GetAllSalesInvoices?POSId=1");
        // Counted afresh for each row, because the shared sandbox may already hold invoices from
        // earlier tests.
        const size_t before = get(sandbox, list, token).json().size();
        const Fetched reply = post(sandbox, QStringLiteral("api/POSInvoice/AddNewInvoice"), body, contentType, token);
        QCOMPARE(reply.status, status);
        QVERIFY(reply.json()["Message"].is_string());
        QCOMPARE(get(sandbox, list, token).json().size(), before); // nothing stored
    }

    // Needs its own sandbox, as removing the demo account would break every later sign-in. An
    // employee can remove only their own account: id 8 is refused with 403 and id 7, the demo
    // cashier, goes through. After that the old token stops working at once, and a failed signIn()
    // shows as an empty string.
    void removedAccountCanNoLongerSignIn() {
        SandboxProcess sandbox;
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        const QString token = sandbox.signIn();
        QCOMPARE(get(sandbox, QStringLiteral("/api/POSInvoice/RmoveAccount?EmpId=8"), token).status, 403);
        const Fetched removed = get(sandbox, QStringLiteral("/api/POSInvoice/RmoveAccount?EmpId=7"), token);
        QCOMPARE(removed.status, 200);
        QVERIFY(removed.json()["msg"].is_string());
        QCOMPARE(get(sandbox, QStringLiteral("api/Category/GetAllCategories"), token).status, 401);
        QVERIFY(sandbox.signIn().isEmpty());
    }

    // The option is given as "pos" without slashes and has to become "/pos/" in the base URL.
    void servesUnderABasePath() {
        SandboxProcess sandbox({QStringLiteral("--base-path"), QStringLiteral("pos")});
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        QCOMPARE(sandbox.baseUrl().path(), QStringLiteral("/pos/"));
        const QString token = sandbox.signIn();
        QVERIFY(!token.isEmpty());
        // request() gets the path from the server root, so this one lies outside the base path.
        // The request after it carries no token: 401 shows that its route was found, where a miss
        // would give 404.
        QCOMPARE(sandbox.request("POST", QStringLiteral("/Token")).status, 404);
        // A doubled "/" at the join, as operation paths with a leading "/" give, lands on the route.
        QCOMPARE(sandbox.request("GET", QStringLiteral("/pos//api/POSInvoice/RmoveAccount?EmpId=1")).status, 401);
        // Picture links have to contain the base path too, or they would lead to a 404.
        const Json category = get(sandbox, QStringLiteral("api/Category/GetAllCategories"), token).json()[0];
        QVERIFY(
            QString::fromStdString(category["FilePath"].get<std::string>()).startsWith(sandbox.baseUrl().toString()));
    }

    // The token from before the stop has to work after the restart, so tokens outlive the process
    // along with the data. The second restart passes --expire-tokens, and the same token is then
    // refused.
    void stopsCleanlyAndKeepsItsData() {
        SandboxProcess sandbox;
        QVERIFY2(sandbox.isRunning(), qPrintable(sandbox.errorString()));
        const QString token = sandbox.signIn();
        QVERIFY(sandbox.stop()); // SIGTERM, exit status 0
        QVERIFY2(sandbox.restart(), qPrintable(sandbox.errorString()));
        QCOMPARE(get(sandbox, QStringLiteral("api/Category/GetAllCategories"), token).status, 200);
        QVERIFY2(sandbox.restart({QStringLiteral("--expire-tokens")}), qPrintable(sandbox.errorString()));
        QCOMPARE(get(sandbox, QStringLiteral("api/Category/GetAllCategories"), token).status, 401);
    }
};

// Starts a QCoreApplication without a GUI, enough for the event loop that network replies need.
// The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSandboxApi)
#include "test_sandbox_api.moc"
