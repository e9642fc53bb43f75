// SPDX-License-Identifier: Apache-2.0
// Invoice records: JSON in both directions (one table of round trips), the
// 16-field equality with its hash, and clean failures on wrongly typed input.

#include "core/shared/json/json.h"
#include "features/main/invoices/data/models/invoice_model.h"

#include <QtTest>

using namespace tolvi;

namespace {

// Decodes the text, then encodes the record and returns the compact dump. Callers compare that
// string exactly, so key order, null or absent, and 0 or 0.0 all count.
QString roundTrip(const QString &input) {
    return dumpJson(InvoiceModel::fromJson(parseJson(input)).toJson());
}

// Stops after decoding, for the tests that need the record itself. A DecodeError passes through to
// the caller, which wronglyTypedInput relies on.
InvoiceModel decode(const QString &text) {
    return InvoiceModel::fromJson(parseJson(text));
}

// An invoice as checkout builds it: one line of 12.5 x 2 with options A, B,
// paid in cash, with the running number 7.
InvoiceModel checkoutInvoice() {
    // Fields not set here stay empty, customer among them, and an empty field at this level has no
    // key in kCheckoutJson. Any value changed here has to change there too.
    InvoiceModel invoice;
    // Number(0.0) and Number(0) are different inputs: this one is written as 0.0, customerId below
    // as 0. Keep the literal's kind when editing, or the exact comparison with kCheckoutJson
    // fails.
    invoice.dicountPrecentage = Number(0.0);
    invoice.employeeId = Number(3);
    invoice.offlineNo = QStringLiteral("7");
    invoice.customerId = Number(0);
    invoice.pointOfSale = Number(1);
    invoice.comment = QStringLiteral("Invoice offline No. 7");
    ListInvoiceDetailsVmEntity line;
    line.productId = Number(11);
    line.productName = QStringLiteral("Shawarma - شاورما");
    line.quantity = Number(2);
    line.price = Number(12.5);
    line.taxId = Number(1);
    line.productSpecifications = std::vector<InvoiceProductSpecsEntity>{
        {Number(11), QStringLiteral("A"), Number(2), Number(101)},
        {Number(11), QStringLiteral("B"), Number(0.5), Number(102)},
    };
    invoice.listInvoiceDetailsVm = std::vector<ListInvoiceDetailsVmEntity>{line};
    // The third member, the payment's customer, is nullopt. A payment writes all its keys, so this
    // comes out as "CustomerId":null instead of being left out.
    invoice.listPayment =
        std::vector<ListPaymentEntity>{{Number(1), QStringLiteral("Cash"), std::nullopt, Number(1), Number(28.75)}};
    invoice.noPointLoyalty = Number(0);
    // No zone in the text, so this is a local time. It is written back without "Z", with its three
    // millisecond digits.
    invoice.invoiceDate = DateTime::parse(QStringLiteral("2024-05-01T13:45:10.123"));
    // Set although toJson() leaves it out: checkoutInvoiceWritesTheTable needs a field that is
    // lost on the way through JSON.
    invoice.totalPay = Number(28.75);
    // The figures agree with each other: 12.5 x 2 = 25.0, and 25.0 + 3.75 tax = 28.75, the amount
    // of the cash payment.
    invoice.totalAfterDiscount = Number(25.0);
    invoice.discount = Number(0.0);
    invoice.totalIncludeTax = Number(28.75);
    invoice.totalTax = Number(3.75);
    return invoice;
}

// Adjacent raw literals join into one line without spaces, in the order toJson() writes its keys.
// The product name holds Arabic letters, so readers convert it with QString::fromUtf8.
const char *kCheckoutJson =
    R"({"DicountPrecentage":0.0,"EmployeeID":3,"OfflineNO":"7","CustomerID":0,"PointOfSale":1,)"
    R"("Comment":"Invoice offline No. 7","ListInvoiceDetailsVM":[{"ProductID":11,"ProductName":"Shawarma - شاورما",)"
    R"("Quantity":2,"Price":12.5,"TaxID":1,"ProductSpecifications":[{"ProductId":11,"name":"A","price":2,)"
    R"("SpecificationDetailId":101},{"ProductId":11,"name":"B","price":0.5,"SpecificationDetailId":102}]}],)"
    R"("ListPayment":[{"PaymentMethodId":1,"PaymentMethodName":"Cash","CustomerId":null,"PointOfSaleIdId":1,)"
    R"("PaymentAmount":28.75}],"NoPointLoyalty":0,"InvoiceDate":"2024-05-01T13:45:10.123",)"
    R"("totalAfterDiscount":25.0,"Discount":0.0,"totalIncludeTax":28.75,"totalTax":3.75})";

} // namespace

// Qt Test runs each private slot as a test, except those ending in _data: these fill the table for
// the slot of the same name, which then runs once per row.
class TestInvoiceRecords : public QObject {
    Q_OBJECT

private slots:
    void roundTrips_data() {
        // Column names and types must match the QFETCH calls in roundTrips(), which look them up
        // by name at run time.
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected"); // the JSON written back

        QTest::newRow("checkout invoice") << QString::fromUtf8(kCheckoutJson) << QString::fromUtf8(kCheckoutJson);
        QTest::newRow("no values") << "{}"
                                   << "{}";
        // Dropped on writing are msg, invoiceId, InvoiceId, InvoiceSerial, TotalPay and
        // TotalRemaining. The input lists its keys roughly backwards to show that the output order
        // does not follow it. Two things are added: "ProductSpecifications":null on the line, and
        // .000 on the date.
        QTest::newRow("backend element, every key: read-only keys dropped, written keys in table order")
            << R"({"msg":"saved","invoiceId":9,"InvoiceId":41,"InvoiceSerial":"S-41","TotalPay":115,"TotalRemaining":0.5,)"
               R"("totalTax":15.0,"totalIncludeTax":115.0,"Discount":0,"totalAfterDiscount":100,)"
               R"("InvoiceDate":"2024-05-01T10:45:10Z","NoPointLoyalty":0,)"
               R"("customer":{"Customer_Id":5,"Customer_Name":"Sara","Customer_Phone":"0500","balance":1.5,"IdentificationNumber":"1010"},)"
               R"("ListPayment":[{"PaymentMethodId":2,"PaymentMethodName":"Credit","CustomerId":5,"PointOfSaleIdId":1,"PaymentAmount":115.0}],)"
               R"("ListInvoiceDetailsVM":[{"ProductID":1,"ProductName":"x","Quantity":1,"Price":100,"TaxID":1}],)"
               R"("Comment":"c","PointOfSale":1,"CustomerID":5,"OfflineNO":"3","EmployeeID":3,"DicountPrecentage":0})"
            << R"({"DicountPrecentage":0,"EmployeeID":3,"OfflineNO":"3","CustomerID":5,"PointOfSale":1,"Comment":"c",)"
               R"("ListInvoiceDetailsVM":[{"ProductID":1,"ProductName":"x","Quantity":1,"Price":100,"TaxID":1,"ProductSpecifications":null}],)"
               R"("ListPayment":[{"PaymentMethodId":2,"PaymentMethodName":"Credit","CustomerId":5,"PointOfSaleIdId":1,"PaymentAmount":115.0}],)"
               R"("customer":{"Customer_Id":5,"Customer_Name":"Sara","Customer_Phone":"0500","balance":1.5,"IdentificationNumber":"1010"},)"
               R"("NoPointLoyalty":0,"InvoiceDate":"2024-05-01T10:45:10.000Z","totalAfterDiscount":100,"Discount":0,)"
               R"("totalIncludeTax":115.0,"totalTax":15.0})";
        // 23 stays an integer and 23.5 a real. An exponent makes a real as well, so 1e2 comes back
        // as 100.0.
        QTest::newRow("numbers keep their kind")
            << R"({"DicountPrecentage":23,"Discount":23.5,"totalTax":1e2,"totalIncludeTax":0.1})"
            << R"({"DicountPrecentage":23,"Discount":23.5,"totalIncludeTax":0.1,"totalTax":100.0})";
        // 13:45:10.5 at +03:00 is 10:45:10.5 in UTC. The offset itself is not kept, and the
        // fraction is padded to .500.
        QTest::newRow("date with an offset becomes UTC") << R"({"InvoiceDate":"2024-05-01T13:45:10.5+03:00"})"
                                                         << R"({"InvoiceDate":"2024-05-01T10:45:10.500Z"})";
        QTest::newRow("date without a zone stays local") << R"({"InvoiceDate":"2024-05-01T13:45:10"})"
                                                         << R"({"InvoiceDate":"2024-05-01T13:45:10.000"})";
        // Six fraction digits are written only when the last three are not all zero: .123456 stays
        // whole, while .120000 in the next row shrinks to .120.
        QTest::newRow("date with microseconds") << R"({"InvoiceDate":"2024-05-01T13:45:10.123456Z"})"
                                                << R"({"InvoiceDate":"2024-05-01T13:45:10.123456Z"})";
        QTest::newRow("microseconds that are whole milliseconds") << R"({"InvoiceDate":"2024-05-01T13:45:10.120000"})"
                                                                  << R"({"InvoiceDate":"2024-05-01T13:45:10.120"})";
        QTest::newRow("absent lists stay absent") << R"({"OfflineNO":"1"})"
                                                  << R"({"OfflineNO":"1"})";
        // At the top level null reads as absent, and absent fields are not written, hence the bare
        // {}.
        QTest::newRow("null lists and customer stay absent")
            << R"({"ListInvoiceDetailsVM":null,"ListPayment":null,"customer":null})"
            << "{}";
        // An empty list is a value of its own, unlike null: [] is written back as [] at the top
        // level and inside a line.
        QTest::newRow("empty lists stay empty")
            << R"({"ListInvoiceDetailsVM":[{"ProductSpecifications":[]}],"ListPayment":[]})"
            << R"({"ListInvoiceDetailsVM":[{"ProductID":null,"ProductName":null,"Quantity":null,"Price":null,"TaxID":null,"ProductSpecifications":[]}],"ListPayment":[]})";
        // Lines, payments and the customer follow another rule than the invoice around them: a
        // missing field is written as null, not left out.
        QTest::newRow("children write every key")
            << R"({"customer":{},"ListPayment":[{}]})"
            << R"({"ListPayment":[{"PaymentMethodId":null,"PaymentMethodName":null,"CustomerId":null,"PointOfSaleIdId":null,"PaymentAmount":null}],"customer":{"Customer_Id":null,"Customer_Name":null,"Customer_Phone":null,"balance":null,"IdentificationNumber":null}})";
        // An object under msg raises no error, whereas the read-only TotalPay is still checked for
        // its type in wronglyTypedInput.
        QTest::newRow("unknown keys ignored") << R"({"Foo":1,"msg":{"odd":true},"OfflineNO":"2"})"
                                              << R"({"OfflineNO":"2"})";
    }
    void roundTrips() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(roundTrip(input), expected);
        // Writing what was written changes nothing more.
        QCOMPARE(roundTrip(expected), expected);
    }

    void checkoutInvoiceWritesTheTable() {
        const InvoiceModel invoice = checkoutInvoice();
        QCOMPARE(dumpJson(invoice.toJson()), QString::fromUtf8(kCheckoutJson));
        // "TotalPay" is not written: the decoded copy differs from the record
        // it came from, while two decoded copies are equal.
        const InvoiceModel copy1 = decode(dumpJson(invoice.toJson()));
        const InvoiceModel copy2 = decode(dumpJson(invoice.toJson()));
        // Equality counts totalPay, and an absent value differs from 28.75.
        QVERIFY(!(copy1 == invoice));
        QVERIFY(copy1 == copy2);
        QCOMPARE(qHash(copy1), qHash(copy2));
        InvoiceModel withoutTotalPay = invoice;
        // Clearing this one field makes the records equal, which shows that nothing else that
        // equality compares was lost in the JSON.
        withoutTotalPay.totalPay.reset();
        QVERIFY(copy1 == withoutTotalPay);
        // A local time has no "Z" and reads back as the same local time.
        QVERIFY(!copy1.invoiceDate->isUtc());
        QVERIFY(copy1.invoiceDate == invoice.invoiceDate);
    }

    void wronglyTypedInput_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("key"); // named in the error
        // Quoted digits are not converted: "3" is refused where a number belongs.
        QTest::newRow("text for a number") << R"({"EmployeeID":"3"})"
                                           << "EmployeeID";
        QTest::newRow("number for a text") << R"({"OfflineNO":7})"
                                           << "OfflineNO";
        QTest::newRow("object for the lines") << R"({"ListInvoiceDetailsVM":{}})"
                                              << "ListInvoiceDetailsVM";
        QTest::newRow("text for the payments") << R"({"ListPayment":"cash"})"
                                               << "ListPayment";
        QTest::newRow("list for the customer") << R"({"customer":[]})"
                                               << "customer";
        // For nested input the error has to name the inner key at fault, not just the list that
        // holds it.
        QTest::newRow("options not a list") << R"({"ListInvoiceDetailsVM":[{"ProductSpecifications":3}]})"
                                            << "ProductSpecifications";
        // A list element has no key of its own, so the error names the list.
        QTest::newRow("line not an object") << R"({"ListInvoiceDetailsVM":[5]})"
                                            << "ListInvoiceDetailsVM";
        QTest::newRow("text price of an option")
            << R"({"ListInvoiceDetailsVM":[{"ProductSpecifications":[{"price":"1"}]}]})"
            << "price";
        QTest::newRow("customer balance a text") << R"({"customer":{"balance":"x"}})"
                                                 << "balance";
        QTest::newRow("date not ISO 8601") << R"({"InvoiceDate":"01/05/2024"})"
                                           << "InvoiceDate";
        QTest::newRow("date a number") << R"({"InvoiceDate":20240501})"
                                       << "InvoiceDate";
        // With no key at all to blame, the error names the record type.
        QTest::newRow("not an object") << "[1]"
                                       << "InvoiceModel";
        QTest::newRow("read-only key wrongly typed") << R"({"TotalPay":"115"})"
                                                     << "TotalPay";
    }
    void wronglyTypedInput() {
        QFETCH(QString, input);
        QFETCH(QString, key);
        // QFAIL records the failure and returns, so input that decodes cannot pass. Only
        // DecodeError is caught; another exception type does not satisfy the row.
        try {
            decode(input);
            QFAIL("decoded without error");
        } catch (const DecodeError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(key), e.what());
        }
    }

    void equality_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("equal");
        // Equality goes by value, although 2 and 2.0 are written differently. The hash must
        // therefore ignore the kind of number too.
        QTest::newRow("integer and real of the same value")
            << R"({"ListInvoiceDetailsVM":[{"Quantity":2}],"Discount":10})"
            << R"({"ListInvoiceDetailsVM":[{"Quantity":2.0}],"Discount":10.0})" << true;
        // Equal records may still write different JSON, since these totals are written but not
        // compared. Keys differ by case: invoiceId is ignored here, InvoiceId decides in a row
        // below.
        QTest::newRow("totals and lower-case invoiceId take no part")
            << R"({"totalTax":1,"totalIncludeTax":2,"totalAfterDiscount":3,"invoiceId":4})"
            << R"({"totalTax":9,"invoiceId":5})" << true;
        QTest::newRow("msg takes no part") << R"({"msg":"a"})"
                                           << R"({})" << true;
        QTest::newRow("InvoiceId counts") << R"({"InvoiceId":1})"
                                          << R"({"InvoiceId":2})" << false;
        QTest::newRow("absent is not zero") << R"({"TotalRemaining":0})"
                                            << R"({})" << false;
        QTest::newRow("TotalPay counts") << R"({"TotalPay":1})"
                                         << R"({"TotalPay":1.5})" << false;
        // 13:00 at +03:00 is 10:00 UTC, and both sides hold UTC once decoded.
        QTest::newRow("same instant, UTC and offset") << R"({"InvoiceDate":"2024-05-01T10:00:00Z"})"
                                                      << R"({"InvoiceDate":"2024-05-01T13:00:00+03:00"})" << true;
        // Expected on every machine, even one whose local zone is UTC: being local or UTC is part
        // of the comparison, not just the instant.
        QTest::newRow("UTC and local are different") << R"({"InvoiceDate":"2024-05-01T10:00:00Z"})"
                                                     << R"({"InvoiceDate":"2024-05-01T10:00:00"})" << false;
        QTest::newRow("line order counts") << R"({"ListPayment":[{"PaymentAmount":1},{"PaymentAmount":2}]})"
                                           << R"({"ListPayment":[{"PaymentAmount":2},{"PaymentAmount":1}]})" << false;
        QTest::newRow("absent and empty list differ") << R"({"ListPayment":[]})"
                                                      << R"({})" << false;
        QTest::newRow("option name counts")
            << R"({"ListInvoiceDetailsVM":[{"ProductSpecifications":[{"name":"A"}]}]})"
            << R"({"ListInvoiceDetailsVM":[{"ProductSpecifications":[{"name":"B"}]}]})" << false;
        QTest::newRow("customer phone counts") << R"({"customer":{"Customer_Phone":"1"}})"
                                               << R"({"customer":{"Customer_Phone":"2"}})" << false;
        QTest::newRow("comment is exact") << R"({"Comment":"a"})"
                                          << R"({"Comment":"a "})" << false;
    }
    void equality() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, equal);
        const InvoiceModel x = decode(a);
        const InvoiceModel y = decode(b);
        QCOMPARE(x == y, equal);
        // Checked in both directions, so that a comparison depending on which side is asked would
        // show up.
        QCOMPARE(y == x, equal);
        // Equal records must hash alike under the same seed, here 7. Unequal ones may collide, so
        // nothing is checked for them.
        if (equal)
            QCOMPARE(qHash(x, 7), qHash(y, 7));
    }

    void modelIsHandedOnAsItsEntity() {
        const InvoiceModel model = checkoutInvoice();
        // Binding a reference copies nothing: the entity is the base part of the model. Building
        // an InvoiceModel from it must give back everything that toJson() writes.
        const InvoiceEntity &entity = model;
        QCOMPARE(dumpJson(InvoiceModel(entity).toJson()), QString::fromUtf8(kCheckoutJson));
        QVERIFY(entity.toText().startsWith(QStringLiteral("InvoiceEntity(dicountPrecentage: 0.0")));
    }
};

// Runs without a GUI application. The .moc include has to follow the class, because Q_OBJECT is
// used in a .cpp file and its generated code needs the full definition.
QTEST_GUILESS_MAIN(TestInvoiceRecords)
#include "test_invoice_records.moc"
