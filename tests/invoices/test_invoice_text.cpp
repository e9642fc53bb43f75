// SPDX-License-Identifier: Apache-2.0
// Invoices read straight from their JSON text (the queues' reader) against
// the JSON-tree reader: the same record, number kinds and read-only keys
// included, or the same DecodeError, for a table of texts and for thousands
// of mutations of them; the texts marked compact are exactly what the writer
// writes; the queue's log lines are those of the tree reader, in order.

#include "core/shared/json/json.h"
#include "features/main/invoices/data/datasources/invoice_queue_cache.h"
#include "features/main/invoices/data/models/invoice_model.h"
#include "support/test_support.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

// A missing number becomes a lone dash, which no number's text can equal, so absent and zero stay
// apart in the compared strings.
QString numberText(const std::optional<Number> &n) {
    return n ? n->toText() : QStringLiteral("-");
}

// Every field of the record, with the kind of each number (23 and 23.0
// differ here) and the keys the writer leaves out.
QString fullForm(const InvoiceModel &m) {
    // The dump covers what the writer emits; the rest is appended by hand so that a difference in
    // a field the writer drops still shows. The "s" or "n" flag separates a missing serial from a
    // serial whose text really is "-", since value_or gives the same dash for both.
    return dumpJson(m.toJson()) + QLatin1Char('|') + numberText(m.lowerCaseInvoiceId) + QLatin1Char('|') +
           numberText(m.invoiceId) + QLatin1Char('|') + m.invoiceSerial.value_or(QStringLiteral("-")) +
           QLatin1Char('|') + (m.invoiceSerial ? QStringLiteral("s") : QStringLiteral("n")) + QLatin1Char('|') +
           numberText(m.totalPay) + QLatin1Char('|') + numberText(m.totalRemaining);
}

// One side is filled per read. A successful record is never empty, because fullForm puts
// separators in it, and equality covers the error text too, so two readers that both fail with
// different messages count as disagreeing.
struct Outcome {
    QString record; // the full form, or empty on failure
    QString error;  // the DecodeError's text
    bool operator==(const Outcome &) const = default;
};

// Parsing and decoding sit in the same try, so a DecodeError from either step becomes an outcome.
// Any other exception type passes through and fails the test.
Outcome treeRead(const QString &text) {
    try {
        return {fullForm(InvoiceModel::fromJson(parseJson(text))), {}};
    } catch (const DecodeError &e) {
        return {{}, QString::fromUtf8(e.what())};
    }
}

// Callers look at the compact flag only after a successful decode, so its value after an error
// does not matter.
Outcome textRead(const QString &text, bool *compact) {
    try {
        return {fullForm(InvoiceModel::fromJsonText(text, compact)), {}};
    } catch (const DecodeError &e) {
        return {{}, QString::fromUtf8(e.what())};
    }
}

// The row built from this expects the compact flag, so spacing, escapes and number forms such as
// 0.0 against 0 must stay exactly as the writer makes them. It holds raw Arabic in UTF-8 and has
// to be converted with fromUtf8.
const char *kCheckout =
    "{\"DicountPrecentage\":0.0,\"EmployeeID\":3,\"OfflineNO\":\"7\",\"CustomerID\":0,\"PointOfSale\":1,"
    "\"Comment\":\"Invoice offline No. 7\",\"ListInvoiceDetailsVM\":[{\"ProductID\":11,\"ProductName\":\"Shawarma - "
    "شاورما\","
    "\"Quantity\":2,\"Price\":12.5,\"TaxID\":1,\"ProductSpecifications\":[{\"ProductId\":11,\"name\":\"A\",\"price\":2,"
    "\"SpecificationDetailId\":101},{\"ProductId\":11,\"name\":\"B\",\"price\":0.5,\"SpecificationDetailId\":102}]}],"
    "\"ListPayment\":[{\"PaymentMethodId\":1,\"PaymentMethodName\":\"Cash\",\"CustomerId\":null,\"PointOfSaleIdId\":1,"
    "\"PaymentAmount\":28.75}],\"NoPointLoyalty\":0,\"InvoiceDate\":\"2024-05-01T13:45:10.123\","
    "\"totalAfterDiscount\":25.0,\"Discount\":0.0,\"totalIncludeTax\":28.75,\"totalTax\":3.75}";

// invoiceId and InvoiceId differ in case alone and carry 5 and 12, so a reader that mixes them up
// yields a different record.
const char *kBackend = "{\"msg\":\"ok\",\"invoiceId\":5,\"InvoiceId\":12,\"InvoiceSerial\":\"INV-12\",\"InvoiceDate\":"
                       "\"2024-05-01T10:00:00Z\","
                       "\"TotalPay\":100.5,\"TotalRemaining\":0,\"customer\":{\"Customer_Id\":4,\"Customer_Name\":"
                       "\"Sara\",\"Customer_Phone\":null,"
                       "\"balance\":1.5,\"IdentificationNumber\":\"300\"},\"ListInvoiceDetailsVM\":[{\"ProductID\":1}],"
                       "\"ListPayment\":[]}";

} // namespace

// The tree reader serves as the reference throughout. The table pins chosen texts with fixed
// expectations, the mutation test carries the same comparison to texts nobody listed, and the last
// test checks what reading a stored queue logs.
class TestInvoiceText : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before sameAsTheTreeReader and then calls that once per row. Values must
    // be streamed in column order with matching types. The decodes column keeps a row from passing
    // merely because both readers went wrong alike; for rows that do not decode, compact is
    // ignored.
    void sameAsTheTreeReader_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<bool>("compact"); // for texts that decode

        const QString checkout = QString::fromUtf8(kCheckout);
        QTest::newRow("checkout invoice as written") << checkout << true << true;
        QTest::newRow("backend element, every key") << QString::fromUtf8(kBackend) << true << true;
        QTest::newRow("empty object") << QStringLiteral("{}") << true << true;
        QTest::newRow("spaces and line breaks")
            << QStringLiteral(" {\n\t\"EmployeeID\" : 3 ,\r\n \"ListPayment\" : [ { } , {\"PaymentAmount\": 1} ] } ")
            << true << false;
        // A null is accepted for lists, texts and the customer, unlike a null inside the list of
        // lines, which a later row refuses. The last key begins with the whole name of a known
        // key, so matching by prefix would be caught.
        QTest::newRow("nulls everywhere")
            << QStringLiteral(
                   "{\"EmployeeID\":null,\"OfflineNO\":null,\"ListInvoiceDetailsVM\":null,\"ListPayment\":null,"
                   "\"customer\":null,\"InvoiceDate\":null,\"ListInvoiceDetailsVM2\":null}")
            << true << true;
        QTest::newRow("line without options and with none")
            << QStringLiteral("{\"ListInvoiceDetailsVM\":[{\"ProductSpecifications\":[]},{},"
                              "{\"ProductSpecifications\":null}]}")
            << true << true;
        QTest::newRow("msg of any shape")
            << QStringLiteral("{\"msg\":{\"a\":[1,2.5,true,false,null,{\"b\":\"c\"}],\"d\":-1e5},\"EmployeeID\":1}")
            << true << false; // 1e5 is written 100000.0
        // The tree keeps one value per key, so writing it back gives a shorter text. The flag must
        // therefore be false even when the repeated key is one the record has no use for.
        QTest::newRow("unknown key twice") << QStringLiteral("{\"x\":1,\"EmployeeID\":1,\"x\":2}") << true << false;
        QTest::newRow("unknown key twice, nested") << QStringLiteral("{\"msg\":{\"a\":1,\"a\":1}}") << true << false;
        // Repeats count within one object, not across siblings, so this text is still compact.
        QTest::newRow("same key in sibling objects")
            << QStringLiteral("{\"msg\":[{\"a\":1},{\"a\":1}],\"ListPayment\":[{\"x\":1},{\"x\":1}]}") << true << true;
        // The first value is a text, which alone would be refused for EmployeeID. The row decodes
        // because the later 4 replaces it, so a reader must not raise the error before it knows
        // that no later value follows.
        QTest::newRow("known key twice, last counts")
            << QStringLiteral("{\"EmployeeID\":\"3\",\"EmployeeID\":4}") << true << false;
        QTest::newRow("known key twice in a line")
            << QStringLiteral("{\"ListInvoiceDetailsVM\":[{\"Price\":1,\"Price\":2.5}]}") << true << false;

        // Numbers: their kind and their written form.
        QTest::newRow("integer and real kinds")
            << QStringLiteral("{\"EmployeeID\":23,\"CustomerID\":23.5,\"PointOfSale\":115.0,\"TotalPay\":-7}") << true
            << true;
        // An integer cannot hold a negative zero, so the sign is lost when written back. The real
        // in the next row keeps it.
        QTest::newRow("minus zero integer") << QStringLiteral("{\"EmployeeID\":-0}") << true << false;
        QTest::newRow("minus zero real") << QStringLiteral("{\"EmployeeID\":-0.0}") << true << true;
        // The writer would give 100.0 for the first and 1.5e-07 for the second, so neither is in
        // written form.
        QTest::newRow("exponents") << QStringLiteral("{\"EmployeeID\":1E+2,\"CustomerID\":1.5e-7}") << true << false;
        QTest::newRow("exponent as written")
            << QStringLiteral("{\"EmployeeID\":1e+16,\"CustomerID\":1.5e-07}") << true << true;
        QTest::newRow("trailing zeros") << QStringLiteral("{\"EmployeeID\":0.10}") << true << false;
        QTest::newRow("largest integers")
            << QStringLiteral("{\"EmployeeID\":9223372036854775807,\"CustomerID\":-9223372036854775808}") << true
            << true;
        // This is 2^63, one past the largest signed value, and is refused although it fits
        // unsigned 64 bits. The next row, 2^64, fits neither and does decode, but is not written
        // back with the same digits. Refusal thus does not extend to every larger integer.
        QTest::newRow("integer beyond 64 bits")
            << QStringLiteral("{\"EmployeeID\":9223372036854775808}") << false << false;
        QTest::newRow("integer beyond unsigned 64 bits")
            << QStringLiteral("{\"EmployeeID\":18446744073709551616}") << true << false;
        QTest::newRow("real overflow") << QStringLiteral("{\"EmployeeID\":1e400}") << false << false;
        // Too small for a double, this rounds to zero and is accepted, while the overflow above is
        // an error.
        QTest::newRow("real underflow") << QStringLiteral("{\"EmployeeID\":1e-400}") << true << false;
        QTest::newRow("smallest subnormal") << QStringLiteral("{\"EmployeeID\":5e-324}") << true << true;
        // These digits name the double nearest to 0.1, which the writer gives in a shorter form.
        QTest::newRow("long real") << QStringLiteral("{\"EmployeeID\":0.1000000000000000055511151231257827021181583}")
                                   << true << false;
        QTest::newRow("leading zero") << QStringLiteral("{\"EmployeeID\":01}") << false << false;
        QTest::newRow("plus sign") << QStringLiteral("{\"EmployeeID\":+1}") << false << false;
        QTest::newRow("bare point") << QStringLiteral("{\"EmployeeID\":1.}") << false << false;

        // Texts.
        QTest::newRow("escapes as written")
            << QStringLiteral("{\"Comment\":\"a\\\"b\\\\c\\n\\t\\r\\b\\f\\u0001\\u001f end\"}") << true << true;
        // Each escape is valid but differs from the writer's choice: the slash, é and A are
        // written raw, hex digits are lower case, and a line feed is written as \n.
        QTest::newRow("escapes not as written")
            << QStringLiteral("{\"Comment\":\"\\/ \\u00e9 \\u001F \\u000a \\u0041\"}") << true << false;
        QTest::newRow("escaped surrogate pair") << QStringLiteral("{\"Comment\":\"\\ud83d\\ude00\"}") << true << false;
        QTest::newRow("raw surrogate pair and Arabic")
            << QStringLiteral("{\"Comment\":\"\U0001F600 شاورما\"}") << true << true;
        QTest::newRow("escaped lone high surrogate") << QStringLiteral("{\"Comment\":\"\\ud83d x\"}") << false << false;
        QTest::newRow("escaped lone low surrogate") << QStringLiteral("{\"Comment\":\"\\ude00\"}") << false << false;
        // Handling the text as a zero-terminated string would cut it to "a".
        QTest::newRow("escaped NUL") << QStringLiteral("{\"Comment\":\"a\\u0000b\"}") << true << true;
        QTest::newRow("raw control character") << QStringLiteral("{\"Comment\":\"a\nb\"}") << false << false;
        QTest::newRow("unknown escape") << QStringLiteral("{\"Comment\":\"\\x\"}") << false << false;
        QTest::newRow("short unicode escape") << QStringLiteral("{\"Comment\":\"\\u12\"}") << false << false;
        QTest::newRow("escaped key") << QStringLiteral("{\"Employee\\u0049D\":5}") << true << false;
        QTest::newRow("unterminated text") << QStringLiteral("{\"Comment\":\"abc") << false << false;

        // Dates.
        QTest::newRow("date with offset and microseconds")
            << QStringLiteral("{\"InvoiceDate\":\"2024-05-01T13:45:10.123456+03:00\"}") << true << true;
        QTest::newRow("date without zone")
            << QStringLiteral("{\"InvoiceDate\":\"2024-05-01T13:45:10\"}") << true << true;
        QTest::newRow("not a date") << QStringLiteral("{\"InvoiceDate\":\"2024-13-01\"}") << false << false;
        QTest::newRow("date as a number") << QStringLiteral("{\"InvoiceDate\":20240501}") << false << false;

        // Wrong kinds, each under its key.
        QTest::newRow("text for a number") << QStringLiteral("{\"EmployeeID\":\"3\"}") << false << false;
        QTest::newRow("number for a text") << QStringLiteral("{\"OfflineNO\":5}") << false << false;
        QTest::newRow("flag for a number") << QStringLiteral("{\"EmployeeID\":true}") << false << false;
        QTest::newRow("object for a list") << QStringLiteral("{\"ListPayment\":{}}") << false << false;
        QTest::newRow("list for the customer") << QStringLiteral("{\"customer\":[]}") << false << false;
        QTest::newRow("number in the options")
            << QStringLiteral("{\"ListInvoiceDetailsVM\":[{\"ProductSpecifications\":[1]}]}") << false << false;
        QTest::newRow("null line") << QStringLiteral("{\"ListInvoiceDetailsVM\":[null]}") << false << false;
        QTest::newRow("wrong kind deep inside")
            << QStringLiteral("{\"ListInvoiceDetailsVM\":[{},{\"ProductSpecifications\":[{\"price\":\"2\"}]}]}")
            << false << false;
        QTest::newRow("customer field of the wrong kind")
            << QStringLiteral("{\"customer\":{\"balance\":\"x\"}}") << false << false;

        // Not an invoice object at all.
        QTest::newRow("empty text") << QString() << false << false;
        QTest::newRow("not JSON") << QStringLiteral("not json") << false << false;
        QTest::newRow("an array") << QStringLiteral("[]") << false << false;
        QTest::newRow("a number") << QStringLiteral("5") << false << false;
        QTest::newRow("cut short") << checkout.left(checkout.size() / 2) << false << false;
        QTest::newRow("something after the object") << checkout + QStringLiteral(" x") << false << false;
        QTest::newRow("trailing comma") << QStringLiteral("{\"EmployeeID\":1,}") << false << false;
        QTest::newRow("trailing comma in a list") << QStringLiteral("{\"ListPayment\":[{},]}") << false << false;
        QTest::newRow("byte order mark") << QStringLiteral("\uFEFF{\"EmployeeID\":1}") << true << false;
        // The flag is expected to be false although the brackets contain no spaces. That is
        // allowed, because a false flag makes no claim that the writer would change the text; only
        // a true one is checked against the writer.
        QTest::newRow("deep nesting") << QStringLiteral("{\"msg\":") + QString(200, QLatin1Char('[')) +
                                             QString(200, QLatin1Char(']')) + QStringLiteral("}")
                                      << true << false;
    }
    void sameAsTheTreeReader() {
        QFETCH(QString, text);
        QFETCH(bool, decodes);
        QFETCH(bool, compact);
        const Outcome tree = treeRead(text);
        // Starting from the opposite of the expected value makes a reader that never sets the flag
        // fail on every row that decodes.
        bool isCompact = !compact;
        const Outcome direct = textRead(text, &isCompact);
        // Errors are compared first so that a failure shows the message. Once they are equal,
        // checking tree.error against decodes covers both readers.
        QCOMPARE(direct.error, tree.error);
        QCOMPARE(direct.record, tree.record);
        QCOMPARE(tree.error.isEmpty(), decodes);
        if (decodes) {
            QCOMPARE(isCompact, compact);
            if (isCompact)
                QCOMPARE(dumpJson(parseJson(text)), text);
        }
    }

    // Random edits of valid texts: each one reads as the tree reader reads
    // it, and a text called compact is what the writer makes of it.
    void mutationsReadAsTheTreeReader() {
        const QStringList seeds{
            QString::fromUtf8(kCheckout), QString::fromUtf8(kBackend),
            QStringLiteral(
                "{\"Comment\":\"a\\\"b\\\\c\\n\\u0001 \\ud83d\\ude00\",\"msg\":[1,-2.5e3,true,null,{\"k\":\"v\"}]}")};
        // The characters are mostly JSON syntax, digits and letters of literals and escapes, so
        // edits often land near valid JSON. The emoji takes two UTF-16 units and mid takes one, so
        // lone surrogates get inserted too.
        const QString alphabet = QStringLiteral("{}[]\",:\\ 0123456789.eE+-ntfurlsaxZT\u00e9\U0001F600");
        // The fixed seed repeats the same texts on every run. Changing it, the seeds, the alphabet
        // or the order of the draws changes all the texts and the two counts checked at the end.
        QRandomGenerator random(20261216);
        int decoded = 0, compactSeen = 0;
        for (int round = 0; round < 6000; ++round) {
            QString text = seeds.at(round % seeds.size());
            const int edits = 1 + int(random.bounded(3));
            for (int e = 0; e < edits; ++e) {
                // The position may be one past the last character, so an insert can append; a
                // remove there takes nothing.
                const qsizetype at = random.bounded(int(text.size()) + 1);
                const QString piece = alphabet.mid(random.bounded(int(alphabet.size())), 1);
                switch (random.bounded(3)) {
                case 0: text.insert(at, piece); break;
                case 1: text.remove(at, 1); break;
                default: text.replace(at, 1, piece); break;
                }
            }
            const Outcome tree = treeRead(text);
            bool isCompact = false;
            const Outcome direct = textRead(text, &isCompact);
            // Mutated texts have no row name, so the text and both outcomes are printed before
            // failing.
            if (!(direct == tree)) {
                qWarning().noquote() << "text:" << text << "\ntree:" << tree.record << tree.error
                                     << "\ndirect:" << direct.record << direct.error;
                QFAIL("the direct reader and the tree reader disagree");
            }
            if (tree.error.isEmpty()) {
                ++decoded;
                if (isCompact) {
                    ++compactSeen;
                    QCOMPARE(dumpJson(parseJson(text)), text);
                }
            }
        }
        // The edits must leave enough texts that decode for the comparison
        // to mean something on both sides.
        QVERIFY(decoded > 500);
        QVERIFY(compactSeen > 100);
    }

    // The queue's log: for each entry "Raw JSON String: " + the entry, then
    // "Decoded JSON: " + the decoded object written compactly, or the error
    // line of an entry that does not decode, in stored order newest first.
    void queueLogLinesInOrder() {
        StoreFixture store;
        InvoiceQueueCache queues(store.prefs());
        const QString key = CacheKeys::cachedInvoiceListKey.str();
        const QString written = QStringLiteral("{\"EmployeeID\":3,\"OfflineNO\":\"1\"}");
        // Not compact for several reasons: spaces, 1E1 and a repeated x. Its logged form must
        // therefore differ from the stored text.
        const QString spaced = QStringLiteral(" { \"OfflineNO\" : \"2\", \"Discount\": 1E1, \"x\":1, \"x\":2 } ");
        // A number where OfflineNO needs a text, so this entry parses as JSON but does not decode.
        const QString broken = QStringLiteral("{\"OfflineNO\":2}");
        qint64 brokenKey = 0;
        // Each append overwrites brokenKey, so it ends as the key of the last entry. The broken
        // entry must stay last in this list, which also makes it the newest and the first one
        // logged.
        for (const QString &entry : {written, spaced, broken})
            brokenKey = store.prefs().append(key, entry);
        // Capture starts once the entries are stored and before the read under test.
        LogCapture log;
        const auto queue = queues.read(InvoiceQueue::offline).invoices;
        // The broken entry is left out while the other two are still returned.
        QCOMPARE(queue.size(), size_t(2));
        QStringList lines;
        for (const QString &line : log.lines())
            if (line.contains(QStringLiteral("JSON")) || line.contains(QStringLiteral("does not decode")))
                lines << line;
        // Three entries give two lines each. Checking the count first also keeps the indexing
        // below in range, since QCOMPARE leaves the test on a mismatch.
        QCOMPARE(lines.size(), 6);
        QVERIFY(lines[0].endsWith(QStringLiteral("Raw JSON String: ") + broken));
        QVERIFY(lines[1].contains(QStringLiteral("entry %1 does not decode").arg(brokenKey)));
        QVERIFY(lines[2].endsWith(QStringLiteral("Raw JSON String: ") + spaced));
        // The unknown key x appears with its last value and 1E1 as 10.0, so the line shows the
        // whole decoded JSON object and not just the fields of the record.
        QVERIFY(lines[3].endsWith(QStringLiteral("Decoded JSON: {\"OfflineNO\":\"2\",\"Discount\":10.0,\"x\":2}")));
        QVERIFY(lines[4].endsWith(QStringLiteral("Raw JSON String: ") + written));
        QVERIFY(lines[5].endsWith(QStringLiteral("Decoded JSON: ") + written));
    }
};

// No display is needed to run this. The moc include below is required because the Q_OBJECT class
// is defined in this source file.
QTEST_GUILESS_MAIN(TestInvoiceText)
#include "test_invoice_text.moc"
