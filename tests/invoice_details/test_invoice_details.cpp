// SPDX-License-Identifier: Apache-2.0
// Invoice details: the records as the backend sends them, the request
// through real HTTP against the sandbox with its failures, and the records
// rebuilt from the offline and pending queues, by their entries' keys, with
// the QR the terminal made for the sale.

#include "core/shared/arguments/invoice_details_args.h"
#include "features/invoice_details/data/models/invoice_details_model.h"
#include "features/invoice_details/domain/e_invoice_qr.h"
#include "features/invoice_details/invoice_details_module.h"
#include "features/invoice_details/presentation/manager/invoice_details_cubit.h"
#include "generated/s.h"
#include "support/await_task.h"
#include "support/invoice_fixture.h"
#include "support/test_support.h"

#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

// Every state the holder announces, in order.
struct StateLog {
    // The connection has no context object and the lambda keeps the address of this log, so a log
    // must not be copied or moved, and no change may be signalled once it is gone. The initial
    // state is not logged, because it was set before the connection; that is why the tests count
    // two states for a request.
    explicit StateLog(InvoiceDetailsCubit &cubit) {
        QObject::connect(&cubit, &StateHolderBase::changed, [this, &cubit] { texts << cubit.stateText(); });
    }
    QStringList texts;
};

// The id is a backend invoice id or a queue entry's key, depending on the source number passed to
// getInvoiceDetails() with it.
InvoiceDetailsEntity requestFor(qint64 id) {
    InvoiceDetailsEntity request;
    request.id = Number(id);
    return request;
}

// The default decoding skips invalid characters, so this does not check the Base64 form itself;
// the tests here look only at the bytes inside.
QByteArray tlvOf(const QString &content) {
    return QByteArray::fromBase64(content.toLatin1());
}

// The values of the TLV fields of an e-invoice QR content, in order.
QList<QByteArray> tlvFields(const QString &content) {
    const QByteArray bytes = tlvOf(content);
    QList<QByteArray> out;
    // i stands on a tag byte. The condition makes sure that the length byte after it exists too,
    // so a lone trailing byte ends the walk.
    for (int i = 0; i + 1 < bytes.size();) {
        // char can be signed, and a length of 128 or more would then turn negative: FF would read
        // as -1 instead of 255.
        const int length = quint8(bytes[i + 1]);
        out << bytes.mid(i + 2, length);
        // Moves past both header bytes and the value to the next tag: after 01 03 "ABC" at
        // position 0, the next field starts at 5.
        i += 2 + length;
    }
    return out;
}

// The keys are spelled as the decoder expects them, so "TotaBeforeDiscountAndTax" or
// "DicountAmount" must not be corrected here alone. The values are chosen to differ in kind: whole
// numbers for real fields, an object and a number for the "any" fields, one time without a zone
// and one with "Z", a null, and a key the record does not have.
const char *kDetailsJson =
    R"({"Id":7,"OrderNumber":"INV-7","TotalTax":15,"TotaBeforeDiscountAndTax":100,"DicountAmount":2,)"
    R"("DicountPrecentage":2.5,"CustomeId":{"a":[1,"x"]},"CustomerName":5,"CompanyAdress":"Street 1",)"
    R"("CompanyTaxNymber":"300000000000003","Invoice_State":1,"OrderDate":"2024-05-01T13:45:10",)"
    R"("BarcodeData":{"Seller":"ABC","VatNo":"1","dTime":"2024-05-01T13:45:10Z","Total":115,"Tax":15},)"
    R"("OrderDetailsVM":[{"ProductName":"Tea","Quantity":2,"ProductPrice":5,"SubTotalProduct":10,)"
    R"("ProductTaxName":null,"Specifications":[{"Id":1,"Name":"Big","Price":1.5}]}],)"
    R"("paymentList":[{"PaymentMethodName":"Cash","PaymentAmount":115,"InvoiceId":7}],)"
    R"("urlOfInvoice":"http://x/invoice/k","unknownKey":true})";

} // namespace

// One sandbox process serves the whole run, while the store is new for each test and the sandbox's
// data is reset before it. A test takes a cubit from di(), calls getInvoiceDetails() with an id
// and a source number, and reads the state left behind. Source 0 asks the backend, -2 reads the
// offline queue and -1 the pending queue; for the queues the id is the key that append() returned.
class TestInvoiceDetails : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxProcess> m_sandbox;
    // Filled by startInvoiceBackend(); the sales in these tests are built from it, and the details
    // are compared with its id, name and tax.
    SandboxProduct m_product;
    std::unique_ptr<StoreFixture> m_store;
    // Grows with each posted sale and is not set back between tests, so no two sales posted in a
    // run share a number. After postSale() it holds the number of the sale just posted.
    int m_number = 500;

    // A sale the sandbox stores; answers its backend id.
    qint64 postSale(double price) { return postToSandbox(*m_sandbox, saleFor(m_product, ++m_number, price)); }

private Q_SLOTS:
    void initTestCase() {
        m_sandbox = std::make_unique<SandboxProcess>(QStringList{QStringLiteral("--quiet")});
        QString why;
        QVERIFY2(startInvoiceBackend(*m_sandbox, &m_product, &why), qPrintable(why));
        // Done once for the run, after the backend has started. The tests'
        // create<InvoiceDetailsCubit>() calls depend on this registration.
        registerInvoiceDetails(di());
    }
    // The connectivity object is one for the process, so the override set by init() is taken back
    // at the end.
    void cleanupTestCase() { Connectivity::instance().setOverride(std::nullopt); }
    // Gives each test, and each row of a data-driven test, its own store and a reset sandbox. The
    // new store must exist before the sale road is wired to its preferences. Connectivity is set
    // to online again here because the "offline" row leaves it at none.
    void init() {
        m_store = std::make_unique<StoreFixture>();
        wireSaleRoad(m_store->prefs());
        QVERIFY(m_sandbox->reset());
        QVERIFY(m_sandbox->clearJournal());
        Connectivity::instance().setOverride(std::vector{ConnectivityResult::ethernet});
    }
    // Runs after a failed test too. Without it, the assignment in init() would construct the new
    // fixture while the old one still existed, and destroy the old one only afterwards.
    void cleanup() { m_store.reset(); }

    // --- records

    void decodesWireKeys() {
        const Json json = parseJson(QString::fromUtf8(kDetailsJson));
        const InvoiceDetailsModel m = InvoiceDetailsModel::fromJson(json);
        QCOMPARE(m.orderNumber, std::optional<QString>("INV-7"));
        // Reals are converted; other numbers keep their kind.
        QCOMPARE(m.totalTax, std::optional<double>(15.0));
        // 100 came without a fraction and must stay an integer here, while TotalTax, sent as 15,
        // becomes the real 15.0.
        QVERIFY(m.totaBeforeDiscountAndTax && m.totaBeforeDiscountAndTax->isInteger());
        QCOMPARE(m.dicountAmount, std::optional<Number>(2));
        QCOMPARE(m.companyAdress, std::optional<QString>("Street 1"));
        QCOMPARE(m.companyTaxNymber, std::optional<QString>("300000000000003"));
        QCOMPARE(m.invoiceState, std::optional<Number>(1));
        // "any" values are kept as they come.
        QCOMPARE(m.customeId->toText(), QStringLiteral("{\"a\":[1,\"x\"]}"));
        QCOMPARE(m.customerName->toText(), QStringLiteral("5"));
        // The order date has no zone and must not be taken for UTC; dTime below ends in "Z" and
        // must be.
        QVERIFY(m.orderDate && !m.orderDate->isUtc());
        QVERIFY(m.barcodeData && m.barcodeData->dTime->isUtc());
        QCOMPARE(m.barcodeData->total, std::optional<double>(115.0));
        QCOMPARE(m.orderDetailsVm->size(), size_t(1));
        const OrderDetailsVmEntity &line = m.orderDetailsVm->front();
        QCOMPARE(line.subTotalProduct, std::optional<double>(10.0));
        QCOMPARE(line.specifications->front().name, std::optional<QString>("Big"));
        // A null on the wire ends up as an absent value, not as an empty text.
        QVERIFY(!line.productTaxName);
        QCOMPARE(m.paymentList->front().paymentAmount, std::optional<double>(115.0));
        QCOMPARE(m.urlOfInvoice, std::optional<QString>("http://x/invoice/k"));
        // The discount percentage is checked, not kept: the record reads the
        // same without it.
        Json without = json;
        without.erase("DicountPrecentage");
        QCOMPARE(InvoiceDetailsModel::fromJson(without), m);
    }

    void rejectsWrongKinds_data() {
        QTest::addColumn<QString>("json");
        // The percentage is not kept in the record, yet a value of the wrong kind still makes the
        // decoding fail.
        QTest::newRow("percentage as text") << "{\"DicountPrecentage\":\"2.5\"}";
        QTest::newRow("date not ISO 8601") << "{\"OrderDate\":\"yesterday\"}";
        QTest::newRow("real as text") << "{\"TotalTax\":\"15\"}";
        QTest::newRow("lines not a list") << "{\"OrderDetailsVM\":{}}";
        // The wrong value sits two lists deep, in an option of a line; it must reject the whole
        // record and not just drop that option.
        QTest::newRow("option price as text") << "{\"OrderDetailsVM\":[{\"Specifications\":[{\"Price\":\"1\"}]}]}";
        QTest::newRow("barcode data not an object") << "{\"BarcodeData\":[]}";
        QTest::newRow("not an object") << "[1]";
    }
    void rejectsWrongKinds() {
        QFETCH(QString, json);
        // Parsing happens inside the checked expression, so a row's JSON must be well formed;
        // otherwise an error from the parser could be taken for one from the model.
        QVERIFY_THROWS_EXCEPTION(DecodeError, InvoiceDetailsModel::fromJson(parseJson(json)));
    }

    // --- the backend

    void backendDetails() {
        const qint64 id = postSale(20.0);
        QVERIFY(id > 0);
        // Drops what posting the sale left in the journal, so that the single entry counted below
        // is the details request.
        QVERIFY(m_sandbox->clearJournal());
        auto cubit = di().create<InvoiceDetailsCubit>();
        StateLog states(*cubit);
        // Source 0 is the backend. The checks below rely on the request having finished when
        // runTask() returns.
        runTask(cubit->getInvoiceDetails(requestFor(id), 0));

        QCOMPARE(states.texts.size(), 2);
        QCOMPARE(states.texts[0], QStringLiteral("InvoiceDetailsStates.loading()"));
        QVERIFY(states.texts[1].startsWith(QStringLiteral("InvoiceDetailsStates.success(invoiceDetails: "
                                                          "InvoiceDetailsEntity(Id: ")));
        // as<>() gives a null pointer when the cubit is in another state, so the pointer is
        // checked before it is used.
        const auto *success = cubit->as<InvoiceDetailsStates::Success>();
        QVERIFY(success);
        const InvoiceDetailsEntity &d = success->invoiceDetails;
        QCOMPARE(d.id, std::optional<Number>(id));
        QVERIFY(d.orderNumber && !d.orderNumber->isEmpty());
        QVERIFY(d.urlOfInvoice && d.urlOfInvoice->startsWith(QStringLiteral("http")));
        QCOMPARE(d.orderDetailsVm->size(), size_t(1));
        QCOMPARE(d.orderDetailsVm->front().productName, std::optional<QString>(m_product.name));
        // toText() gives JSON text, so the quotes show that the number came back as a string:
        // after the first sale of a run, "501" in quotes.
        QCOMPARE(d.offlineNo->toText(), QStringLiteral("\"%1\"").arg(m_number));

        // The request: the id as "invoiceId", the bearer token.
        const Json journal = m_sandbox->journal();
        QCOMPARE(journal.size(), size_t(1));
        QCOMPARE(journal[0]["route"], Json("api/POSInvoice/GetInvoiceById"));
        QCOMPARE(journal[0]["method"], Json("GET"));
        // Query values are recorded as text, so the id is compared as a string and not as a
        // number.
        QCOMPARE(journal[0]["query"]["invoiceId"], Json(std::to_string(id)));

        // Its QR content carries the backend's barcode data.
        QVERIFY(d.barcodeData);
        const QByteArray tlv = tlvOf(cubit->getQrCodeContent(*d.barcodeData));
        const QByteArray seller = d.barcodeData->seller->toUtf8();
        // The content must start with tag 1, the length of the seller in UTF-8 bytes, and the
        // seller. The length is put into one char, so this comparison works only for a seller of
        // up to 255 bytes.
        QCOMPARE(tlv.left(2 + seller.size()), QByteArray("\x01") + char(seller.size()) + seller);
        QVERIFY(tlv.contains(EInvoiceQr::backendTimeStamp(*d.barcodeData->dTime).toUtf8()));
    }

    void backendFailures_data() {
        QTest::addColumn<QString>("fault"); // JSON rule, empty for none
        QTest::addColumn<bool>("online");
        // The sale cannot be posted while the rows are built, because init() resets the sandbox
        // before each row runs. -1 therefore asks the test to post one itself.
        QTest::addColumn<qint64>("id"); // -1: a stored sale
        QTest::addColumn<int>("code");
        const auto rule = [](Json j) { return dumpJson(j); };
        // The rule names the path, so it applies to the details request alone. The HTTP status
        // becomes the failure's code.
        QTest::newRow("server error") << rule({{"action", "status"}, {"status", 500}, {"path", "GetInvoiceById"}})
                                      << true << qint64(-1) << 500;
        // An answer that is not JSON and valid JSON with a wrong value, as in the next row, both
        // end in code -7: the screen does not tell them apart by code.
        QTest::newRow("answer not JSON") << rule({{"action", "malformed"}, {"path", "GetInvoiceById"}}) << true
                                         << qint64(-1) << -7;
        QTest::newRow("answer of the wrong shape") << rule({{"action", "status"},
                                                            {"status", 200},
                                                            {"body", {{"OrderDate", "not a date"}}},
                                                            {"path", "GetInvoiceById"}})
                                                   << true << qint64(-1) << -7;
        // No fault is needed here: the sandbox itself answers 404 for an id it does not hold.
        QTest::newRow("unknown invoice") << "" << true << qint64(99999999) << 404;
        QTest::newRow("offline") << "" << false << qint64(-1) << -6;
    }
    void backendFailures() {
        QFETCH(QString, fault);
        QFETCH(bool, online);
        QFETCH(qint64, id);
        QFETCH(int, code);
        // The sale is stored while the connection is up and no fault is set, so that only the
        // details request meets the failure. Adding the fault or going offline must stay below
        // this.
        if (id < 0)
            id = postSale(10.0);
        if (!fault.isEmpty())
            QVERIFY(m_sandbox->addFault(parseJson(fault)));
        if (!online)
            Connectivity::instance().setOverride(std::vector{ConnectivityResult::none});
        auto cubit = di().create<InvoiceDetailsCubit>();
        StateLog states(*cubit);
        runTask(cubit->getInvoiceDetails(requestFor(id), 0));
        const auto *error = cubit->as<InvoiceDetailsStates::Error>();
        QVERIFY2(error, qPrintable(cubit->stateText()));
        QCOMPARE(error->failure.code, code);
        QVERIFY(!error->failure.message.isEmpty());
        // Exactly two changes: a failure is announced once, after loading, and is not followed by
        // another state.
        QCOMPARE(states.texts.size(), 2);
    }

    // --- the queues

    void rebuiltFromQueues() {
        // Two sales with different amounts go into the offline queue, and the second also into the
        // pending queue, so a lookup that takes the wrong entry or the wrong queue shows up in the
        // values. The totals are set by hand and do not match price plus tax, which shows below
        // where each figure is taken from.
        InvoiceModel older = saleFor(m_product, 1, 10.0);
        older.discount = Number(1);
        older.totalIncludeTax = Number(10);
        older.totalTax = Number(1);
        InvoiceModel newer = saleFor(m_product, 2, 20.0);
        // Without a date the record has to fall back to the moment of the request.
        newer.invoiceDate.reset();
        newer.discount = Number(2);
        newer.totalIncludeTax = Number(20);
        newer.totalTax = Number(3);
        (*newer.listInvoiceDetailsVm)[0].productSpecifications =
            std::vector<InvoiceProductSpecsEntity>{{Number(1), QStringLiteral("Big"), Number(2), Number(9)}};
        // An absent payment list is expected to come out as an empty list, not as an absent one.
        newer.listPayment = std::nullopt;
        const QueueEntryKey olderKey = queues().append(InvoiceQueue::offline, older);
        const QueueEntryKey newerKey = queues().append(InvoiceQueue::offline, newer);
        const QueueEntryKey pendingKey = queues().append(InvoiceQueue::pending, newer);

        // The capture has to exist before the request, whose messages are checked further down.
        LogCapture log;
        // Lower bound for the date the record gets in place of the missing one; the upper bound is
        // read after the request.
        const DateTime before = DateTime::now();
        auto cubit = di().create<InvoiceDetailsCubit>();

        // The newest entry, by its key; it has no date, so it shows the
        // moment of the request.
        runTask(cubit->getInvoiceDetails(requestFor(newerKey), -2));
        const auto *s = cubit->as<InvoiceDetailsStates::Success>();
        QVERIFY2(s, qPrintable(cubit->stateText()));
        // The whole record is compared, so a field not set here is expected to be absent, and one
        // that the rebuilding fills by mistake fails the test.
        InvoiceDetailsEntity expected;
        expected.totalTax = 3.0;
        expected.totalAfterDiscountAndTax = Number(20.0);
        expected.totalDiscountAmount = Number(2.0);
        OrderDetailsVmEntity line;
        line.productId = m_product.id;
        line.productName = m_product.name;
        line.taxId = m_product.taxId;
        line.productPrice = Number(20.0);
        line.quantity = Number(1);
        // Of the queued option {1, "Big", 2, 9} only the name and the 2 are carried over; the
        // leading 1 becomes absent and the 9 is dropped.
        line.specifications = std::vector<SpecificationsEntity>{{std::nullopt, QStringLiteral("Big"), Number(2)}};
        expected.orderDetailsVm = std::vector<OrderDetailsVmEntity>{line};
        expected.paymentList = std::vector<PaymentListEntity>{};
        QVERIFY(s->invoiceDetails.orderDate);
        QVERIFY(s->invoiceDetails.orderDate->microsecondsSinceEpoch() >= before.microsecondsSinceEpoch());
        QVERIFY(s->invoiceDetails.orderDate->microsecondsSinceEpoch() <= DateTime::now().microsecondsSinceEpoch());
        // The exact moment cannot be known in advance. It was checked to lie between the two clock
        // readings, so it is copied to let the comparison cover the other fields.
        expected.orderDate = s->invoiceDetails.orderDate;
        QCOMPARE(s->invoiceDetails, expected);
        // Writes out pending messages first, so that the capture is searched only when it is
        // complete.
        Log::flush();
        QVERIFY(log.contains(QStringLiteral("message : = -2")));
        QVERIFY(log.contains(QStringLiteral(" one = {")));

        // The older one, with its date, payments as reals.
        runTask(cubit->getInvoiceDetails(requestFor(olderKey), -2));
        // The pointer has to be fetched again after each request: the earlier one pointed into a
        // state that has been replaced.
        s = cubit->as<InvoiceDetailsStates::Success>();
        QVERIFY(s);
        QCOMPARE(s->invoiceDetails.orderDate, older.invoiceDate);
        QCOMPARE(s->invoiceDetails.totalDiscountAmount, std::optional<Number>(1.0));
        QCOMPARE(s->invoiceDetails.paymentList->size(), size_t(1));
        // The payment is the price with 15 % added, 10 x 1.15 = 11.5, not the total of 10 set on
        // the sale above.
        QCOMPARE(s->invoiceDetails.paymentList->front().paymentAmount, std::optional<double>(10.0 * 1.15));
        QVERIFY(!s->invoiceDetails.paymentList->front().invoiceId);
        QVERIFY(!s->invoiceDetails.totaBeforeDiscountAndTax); // the queue form holds no "TotalPay"
        QVERIFY(!s->invoiceDetails.barcodeData && !s->invoiceDetails.companyLogo);
        // Its receipt's QR is the one the terminal made for the sale: the
        // company of the point of sale, the sale's own moment, its totals.
        const QList<QByteArray> fields = tlvFields(cubit->queuedQrContent());
        QCOMPARE(fields.size(), 5);
        // The name and tax number are read from the global point-of-sale record, which must be set
        // by now, because the queued sale does not supply them.
        QCOMPARE(QString::fromUtf8(fields[0]), *AppVars::posData->companyName);
        QCOMPARE(QString::fromUtf8(fields[1]), *AppVars::posData->taxNumber);
        // The sale's moment is written in local time and whole seconds, without a zone.
        QCOMPARE(QString::fromUtf8(fields[2]),
                 older.invoiceDate->toLocal().toQDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        // The amounts follow from the price: 10 plus 15 % is 11.5, of which 1.5 is tax. The totals
        // of 10 and 1 and the discount of 1 set on the queued sale do not enter the QR.
        QCOMPARE(fields[3], QByteArray("11.5"));
        QCOMPARE(fields[4], QByteArray("1.5"));

        // The same invoice from the pending queue carries no discount.
        runTask(cubit->getInvoiceDetails(requestFor(pendingKey), -1));
        s = cubit->as<InvoiceDetailsStates::Success>();
        QVERIFY(s);
        // The queued sale does hold a discount of 2, which the offline queue showed as 2.0; read
        // with source -1 it must be absent, while the lines stay the same.
        QVERIFY(!s->invoiceDetails.totalDiscountAmount);
        QCOMPARE(s->invoiceDetails.orderDetailsVm, expected.orderDetailsVm);
        // No backend request was made for any of them.
        QVERIFY(m_sandbox->journal().empty());
    }

    // An entry that left its queue (sent by a run since its row was shown),
    // or a key never given: the screen is told, instead of loading for ever.
    void entryNoLongerQueued_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<qint64>("key"); // used when not `removed`
        QTest::newRow("offline, sent meanwhile") << -2 << true << qint64(0);
        // The pending queue is empty while the offline queue holds one sale. Even if that sale's
        // key were also 1, it must not be found, because a key counts only within its own queue.
        QTest::newRow("pending, empty queue") << -1 << false << qint64(1);
        QTest::newRow("offline, never given") << -2 << false << qint64(999);
        QTest::newRow("offline, negative") << -2 << false << qint64(-1);
    }
    void entryNoLongerQueued() {
        QFETCH(int, source);
        QFETCH(bool, removed);
        QFETCH(qint64, key);
        // Keeps the offline queue from being empty, so a lookup that falls back to the first or
        // last entry would show this sale instead of failing.
        const QueueEntryKey kept = queues().append(InvoiceQueue::offline, saleFor(m_product, 3));
        if (removed) {
            // Replaces the row's placeholder with a key that was really given, then removes the
            // entry, as when a sale is sent while its row is still on screen.
            key = queues().append(InvoiceQueue::offline, saleFor(m_product, 4));
            QVERIFY(queues().remove(InvoiceQueue::offline, key));
        }
        // Checked for the offline queue only, where an equal key would find the kept sale and make
        // the expected error impossible.
        if (source == InvoiceDetailsArgs::offlineQueue)
            QVERIFY(key != kept); // the offline queue holds another sale
        auto cubit = di().create<InvoiceDetailsCubit>();
        StateLog states(*cubit);
        runTask(cubit->getInvoiceDetails(requestFor(key), source));
        const auto *error = cubit->as<InvoiceDetailsStates::Error>();
        QVERIFY2(error, qPrintable(cubit->stateText()));
        QCOMPARE(error->failure.code, -5);
        // The text is taken from the current language's strings, so the test does not depend on
        // which language is set.
        QCOMPARE(error->failure.message, currentS().invoiceDetailsNotInQueue());
        // Loading must be followed by the error; staying at one state would leave the screen
        // waiting.
        QCOMPARE(states.texts.size(), 2);
    }
};

QTEST_MAIN(TestInvoiceDetails)
#include "test_invoice_details.moc"
