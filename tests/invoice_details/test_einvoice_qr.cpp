// SPDX-License-Identifier: Apache-2.0
// E-invoice QR content: the TLV bytes of both builders checked byte by byte
// against hand-written vectors, the amount texts, the Base64 form, and the
// cut of a value that does not fit its one-byte length.

#include "core/helpers/app_vars.h"
#include "features/invoice_details/domain/e_invoice_qr.h"
#include "features/invoice_details/domain/number_texts.h"
#include "features/invoice_details/domain/offline_invoice_operations.h"
#include "support/offline_sale.h"

#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

// Turns pairs of hex digits into raw bytes, so a TLV header reads as tag and length: "0317" is tag
// 3 with a value of 0x17 = 23 bytes. The result is a QByteArray, so text added to it with + is
// appended as its bytes.
QByteArray hex(const char *h) {
    return QByteArray::fromHex(h);
}

// Decodes strictly: a character outside the Base64 alphabet makes the whole decoding fail, where
// the default mode would skip it. The marker text returned then cannot equal a vector, so the
// comparison fails and shows the cause.
QByteArray decoded(const QString &content) {
    const auto result = QByteArray::fromBase64Encoding(content.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return result ? *result : QByteArray("<not base64>");
}

} // namespace

// The vector tests fill a record, hand it to a builder, decode the Base64 it returns and compare
// the bytes with a vector written by hand. A vector is five fields in fixed order, tags 1 to 5:
// seller, tax number, time, total, tax. Each field is a tag byte, a length byte and the value as
// text. The one state shared between tests is the global AppVars::posData, which the terminal
// vectors set or clear for themselves.
class TestEInvoiceQr : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows sit on both sides of the two points where the notation changes: fixed notation from
    // 1e-6 up to just below 1e21, exponent notation outside that range. In fixed notation a whole
    // value keeps ".0".
    void plainNumbers_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("integral") << 115.0 << "115.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        // Only the text comparison can tell this row from "zero", because -0.0 and 0.0 compare
        // equal as doubles.
        QTest::newRow("negative zero") << -0.0 << "-0.0";
        QTest::newRow("half") << 25.5 << "25.5";
        // The sum is not the double nearest to 0.3, so the text needs 17 significant digits; "0.3"
        // would read back as a different double.
        QTest::newRow("0.1 + 0.2") << (0.1 + 0.2) << "0.30000000000000004";
        QTest::newRow("negative") << -2.25 << "-2.25";
        QTest::newRow("just below 1e21") << 123456789012345680000.0 << "123456789012345680000.0";
        // From here the exponent form applies, with an explicit plus sign and without the ".0"
        // that whole values have in fixed notation.
        QTest::newRow("1e21") << 1e21 << "1e+21";
        QTest::newRow("1.5e22") << 1.5e22 << "1.5e+22";
        QTest::newRow("1e-6 stays fixed") << 1e-6 << "0.000001";
        QTest::newRow("below 1e-6") << 1e-7 << "1e-7";
        QTest::newRow("2.5e-8") << 2.5e-8 << "2.5e-8";
        QTest::newRow("negative 1e21") << -1e21 << "-1e+21";
    }
    void plainNumbers() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(NumberTexts::plain(value), text);
        // The text reads back as the same double.
        QCOMPARE(text.toDouble(), value);
    }

    // The backend builder, field by field.
    void backendVectors_data() {
        // Optional columns keep an absent value apart from an empty or zero one: absent is written
        // as "null", while a tax of 0 is written as "0.0".
        QTest::addColumn<std::optional<QString>>("seller");
        QTest::addColumn<std::optional<QString>>("vatNo");
        QTest::addColumn<QString>("dTime"); // ISO 8601, empty for none
        QTest::addColumn<std::optional<double>>("total");
        QTest::addColumn<std::optional<double>>("tax");
        QTest::addColumn<QByteArray>("tlv");

        const QByteArray digits = "300000000000003";
        // The expected form of a time without a zone: a space in place of the "T", three fraction
        // digits although the input has none, and no "Z". That makes 23 characters, the 0x17 in
        // the header of tag 3.
        const QByteArray stamp = "2024-05-01 13:45:10.000";
        // The last three fields, shared by the rows that differ only in the seller: 23 bytes of
        // time, 5 bytes of "115.0" and 4 bytes of "15.0".
        const QByteArray tail = hex("0317") + stamp + hex("0405") + "115.0" + hex("0504") + "15.0";
        QTest::newRow("ABC, fifteen digits, 115 and 15")
            << std::optional<QString>("ABC") << std::optional<QString>(digits) << "2024-05-01T13:45:10"
            << std::optional<double>(115) << std::optional<double>(15)
            << hex("0103") + "ABC" + hex("020F") + digits + tail;
        // The length counts UTF-8 bytes, not letters: 5 letters of 2 bytes each give 10, written
        // as 0A.
        QTest::newRow("Arabic seller of 5 letters")
            << std::optional<QString>(QStringLiteral("البيت")) << std::optional<QString>(digits)
            << "2024-05-01T13:45:10" << std::optional<double>(115) << std::optional<double>(15)
            << hex("010A") + QStringLiteral("البيت").toUtf8() + hex("020F") + digits + tail;
        // An absent value does not drop its field. The four letters "null" are written with length
        // 4, so a reader still finds five tags.
        QTest::newRow("absent tax") << std::optional<QString>("ABC") << std::optional<QString>(digits)
                                    << "2024-05-01T13:45:10" << std::optional<double>(115) << std::optional<double>()
                                    << hex("0103") + "ABC" + hex("020F") + digits + hex("0317") + stamp + hex("0405") +
                                           "115.0" + hex("0504") + "null";
        QTest::newRow("all absent") << std::optional<QString>() << std::optional<QString>() << ""
                                    << std::optional<double>() << std::optional<double>()
                                    << hex("0104") + "null" + hex("0204") + "null" + hex("0304") + "null" +
                                           hex("0404") + "null" + hex("0504") + "null";
        // The +03:00 offset is converted to UTC, 10:45 to 07:45, and marked with "Z". Microseconds
        // that are not zero give six fraction digits, so the stamp has 27 characters, 1B. The
        // total text has 19 characters, 13 in hex.
        QTest::newRow("UTC time with microseconds, odd amounts")
            << std::optional<QString>("A") << std::optional<QString>("1") << "2024-05-01T10:45:10.000123+03:00"
            << std::optional<double>(0.1 + 0.2) << std::optional<double>(1e21)
            << hex("010141") + hex("020131") + hex("031B") + "2024-05-01 07:45:10.000123Z" + hex("0413") +
                   "0.30000000000000004" + hex("0505") + "1e+21";
        // 300 ASCII letters: cut to 255 bytes.
        QTest::newRow("long ASCII seller")
            << std::optional<QString>(QString(300, QLatin1Char('x'))) << std::optional<QString>("1") << ""
            << std::optional<double>(1) << std::optional<double>(0)
            << hex("01FF") + QByteArray(255, 'x') + hex("020131") + hex("0304") + "null" + hex("0403") + "1.0" +
                   hex("0503") + "0.0";
        // 200 Arabic letters (400 bytes): cut to 127 letters, 254 bytes,
        // never half a letter.
        QTest::newRow("long Arabic seller")
            << std::optional<QString>(QString(200, QChar(0x0628))) << std::optional<QString>("1") << ""
            << std::optional<double>(1) << std::optional<double>(0)
            << hex("01FE") + QString(127, QChar(0x0628)).toUtf8() + hex("020131") + hex("0304") + "null" + hex("0403") +
                   "1.0" + hex("0503") + "0.0";
    }
    void backendVectors() {
        QFETCH(std::optional<QString>, seller);
        QFETCH(std::optional<QString>, vatNo);
        QFETCH(QString, dTime);
        QFETCH(std::optional<double>, total);
        QFETCH(std::optional<double>, tax);
        QFETCH(QByteArray, tlv);

        BarcodeDataEntity data;
        data.seller = seller;
        data.vatNo = vatNo;
        // An empty text leaves dTime unset, which is the case the "null" rows need; it is not
        // passed to the parser.
        if (!dTime.isEmpty())
            data.dTime = DateTime::parse(dTime);
        data.total = total;
        data.tax = tax;
        const QString content = EInvoiceQr::fromBarcodeData(data);

        // Comparing spaced hex instead of raw bytes lets a failure show which tag, length or
        // letter differs.
        QCOMPARE(decoded(content).toHex(' '), tlv.toHex(' '));
        // Standard Base64: a multiple of 4, padded, no URL-safe letters, no
        // line breaks; the same text as the standard encoder gives.
        QCOMPARE(content.size() % 4, 0);
        QCOMPARE(content, QString::fromLatin1(tlv.toBase64()));
        QVERIFY(!content.contains(QLatin1Char('-')) && !content.contains(QLatin1Char('_')));
        QVERIFY(!content.contains(QLatin1Char('\n')));
    }

    // Five headers take 10 bytes, and the values "ABC", "12", "null", "1.0" and "0.0" take 3 + 2 +
    // 4 + 3 + 3 = 15, so 25 in all. 25 leaves a remainder of 1 when divided by 3, hence two
    // padding characters; a third digit in the tax number makes 26, remainder 2, hence one.
    void paddingEndings() {
        // 25 bytes of TLV: the Base64 text ends in two padding characters;
        // 26 bytes: in one.
        BarcodeDataEntity data{QStringLiteral("ABC"), QStringLiteral("12"), std::nullopt, 1.0, 0.0};
        QString content = EInvoiceQr::fromBarcodeData(data);
        QCOMPARE(decoded(content).size(), 25);
        QVERIFY(content.endsWith(QStringLiteral("==")));
        data.vatNo = QStringLiteral("123");
        content = EInvoiceQr::fromBarcodeData(data);
        QCOMPARE(decoded(content).size(), 26);
        QVERIFY(content.endsWith(QLatin1Char('=')) && !content.endsWith(QStringLiteral("==")));
    }

    // The terminal builder: the point of sale's name and tax number, the
    // time stamp given, the receipt's totals.
    void terminalVectors_data() {
        QTest::addColumn<bool>("withPos");
        QTest::addColumn<QList<double>>("prices");
        QTest::addColumn<QList<int>>("quantities");
        QTest::addColumn<double>("discount");
        QTest::addColumn<QByteArray>("tlv");

        // The terminal's time stamp keeps the "T" and has no fraction: 19 characters, 13 in hex,
        // against the 23 of the backend form.
        const QByteArray head =
            hex("0103") + "ABC" + hex("020F") + "300000000000003" + hex("0313") + "2024-05-03T14:05:09";
        // An empty sale has totals of zero, not absent ones, so the fields hold "0.0" and not
        // "null".
        QTest::newRow("no products") << true << QList<double>{} << QList<int>{} << 0.0
                                     << head + hex("0403") + "0.0" + hex("0503") + "0.0";
        // 2 x 10 + 5.5 = 25.5; -10 % = 22.95; VAT 3.4425; 26.3925.
        QTest::newRow("edge sale") << true << QList<double>{10.0, 5.5} << QList<int>{2, 1} << 10.0
                                   << head + hex("0407") + "26.3925" + hex("0506") + "3.4425";
        QTest::newRow("100 per cent") << true << QList<double>{10.0} << QList<int>{1} << 100.0
                                      << head + hex("0403") + "0.0" + hex("0503") + "0.0";
        QTest::newRow("115 and 15") << true << QList<double>{100.0} << QList<int>{1} << 0.0
                                    << head + hex("0405") + "115.0" + hex("0504") + "15.0";
        // Only the first two fields depend on the point-of-sale record; time and totals come from
        // the sale and stay as they are.
        QTest::newRow("no point-of-sale details")
            << false << QList<double>{100.0} << QList<int>{1} << 0.0
            << hex("0104") + "null" + hex("0204") + "null" + hex("0313") + "2024-05-03T14:05:09" + hex("0405") +
                   "115.0" + hex("0504") + "15.0";
    }
    void terminalVectors() {
        QFETCH(bool, withPos);
        QFETCH(QList<double>, prices);
        QFETCH(QList<int>, quantities);
        QFETCH(double, discount);
        QFETCH(QByteArray, tlv);

        // Both branches write the global, so a row does not depend on what an earlier one left
        // there, even one that failed before the reset at the end.
        if (withPos) {
            PosData pos;
            pos.companyName = QStringLiteral("ABC");
            pos.taxNumber = QStringLiteral("300000000000003");
            AppVars::posData = pos;
        } else {
            AppVars::posData.reset();
        }
        OfflineInvoiceEntity invoice;
        // Prices and quantities are paired by index, so a row must give both lists the same
        // length.
        for (qsizetype i = 0; i < prices.size(); ++i)
            invoice.products.push_back(offlineLine(QStringLiteral("Dish"), prices[i], quantities[i]));
        invoice.discountPercentage = discount;
        invoice.date = QStringLiteral("05-03-2024");
        // The quarter second must not appear in the QR content, and neither may the day text set
        // above, since the moment of sale takes precedence.
        invoice.saleTime = DateTime::parse(QStringLiteral("2024-05-03T14:05:09.250"));

        QCOMPARE(decoded(OfflineInvoiceOperations::qrCodeContent(invoice)).toHex(' '), tlv.toHex(' '));
        AppVars::posData.reset();
    }

    void terminalTimeStamp() {
        OfflineInvoiceEntity invoice;
        invoice.date = QStringLiteral("05-03-2024");
        // A record without the moment of sale keeps its day text.
        QCOMPARE(OfflineInvoiceOperations::qrTimeStamp(invoice), QStringLiteral("05-03-2024"));
        invoice.saleTime = DateTime::parse(QStringLiteral("2024-12-31T23:59:59.999"));
        // The fraction is cut off, not rounded: rounding 59.999 seconds up would move the sale
        // into the next year.
        QCOMPARE(OfflineInvoiceOperations::qrTimeStamp(invoice), QStringLiteral("2024-12-31T23:59:59"));
        // The builder writes the time stamp it is given unchanged.
        const QByteArray tlv = decoded(OfflineInvoiceOperations::getQrCodeContent(QStringLiteral("03-05-2024"), {}, 0));
        // Tag 3 with length 0A, the ten characters of the day text.
        QVERIFY(tlv.contains(hex("030A") + "03-05-2024"));
    }
};

// Runs with a QCoreApplication only. A test added here that makes a widget or pixmap would need
// QTEST_MAIN.
QTEST_GUILESS_MAIN(TestEInvoiceQr)
#include "test_einvoice_qr.moc"
