// SPDX-License-Identifier: Apache-2.0
// The ESC/POS raster encoding: a captured picture becomes a 1-bit picture
// exactly as wide as the roll prints (384 dots at 58 mm, 576 at 80 mm), sent
// as GS v 0 commands in bands, with the exact bytes for a small known picture.

#include "core/printing/thermal/escpos.h"

#include <QPainter>
#include <QtTest>

using namespace tolvi;

namespace {

struct Band {
    int bytesPerRow;
    int rows;
};

// Reads a stream of GS v 0 commands back; false on anything else.
bool readBands(const QByteArray &stream, QList<Band> *bands, QByteArray *bits) {
    qsizetype i = 0;
    while (i < stream.size()) {
        if (stream.size() - i < 8 || stream.mid(i, 4) != QByteArray("\x1d\x76\x30\x00", 4))
            return false;
        const auto u = [&](int k) { return int(uchar(stream[i + k])); };
        const Band band{u(4) | (u(5) << 8), u(6) | (u(7) << 8)};
        const qsizetype size = qsizetype(band.bytesPerRow) * band.rows;
        if (stream.size() - i - 8 < size)
            return false;
        bits->append(stream.mid(i + 8, size));
        bands->append(band);
        i += 8 + size;
    }
    return true;
}

} // namespace

class TestEscPosRaster : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The roll width decides the raster width whatever the picture's width;
    // white side margins are cut off so the drawing fills the roll, and the
    // proportions stay.
    void widthAndProportions_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("inkFrom"); // the drawing's columns
        QTest::addColumn<int>("inkTo");
        QTest::addColumn<int>("dots");
        QTest::newRow("phone receipt, 58 mm") << QSize(340, 900) << 0 << 339 << escpos::dots58mm;
        QTest::newRow("phone receipt, 80 mm") << QSize(340, 900) << 0 << 339 << escpos::dots80mm;
        QTest::newRow("tablet receipt, 80 mm") << QSize(280, 700) << 0 << 279 << escpos::dots80mm;
        QTest::newRow("wider than the roll, 58 mm") << QSize(800, 300) << 0 << 799 << escpos::dots58mm;
        QTest::newRow("white margins, 80 mm") << QSize(400, 500) << 100 << 299 << escpos::dots80mm;
        QTest::newRow("white margins, 58 mm") << QSize(400, 500) << 100 << 299 << escpos::dots58mm;
    }
    void widthAndProportions() {
        QFETCH(QSize, picture);
        QFETCH(int, inkFrom);
        QFETCH(int, inkTo);
        QFETCH(int, dots);
        QImage image(picture, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.fillRect(QRect(QPoint(inkFrom, 10), QPoint(inkTo, 20)), Qt::black); // a bar across the drawing
        p.fillRect(QRect(inkFrom, picture.height() - 5, 4, 5), Qt::black);    // a mark at the bottom
        p.end();

        const escpos::Raster r = escpos::rasterize(image, dots);
        QCOMPARE(r.widthDots, dots);
        QCOMPARE(r.bits.size(), qsizetype(r.bytesPerRow()) * r.height);
        // The drawing spans the roll but for a narrow margin.
        int first = -1, last = -1;
        for (int x = 0; x < r.widthDots; ++x)
            if (r.dot(x, r.height * 15 / picture.height())) {
                if (first < 0)
                    first = x;
                last = x;
            }
        QVERIFY2(first >= 0 && first <= dots / 20, qPrintable(QString::number(first)));
        QVERIFY2(last >= dots - 1 - dots / 20, qPrintable(QString::number(last)));
        // The proportions of the drawn part are kept (within a dot).
        const double drawnWidth = last - first + 1;
        const double expectedHeight = double(picture.height()) * drawnWidth / double(inkTo - inkFrom + 1);
        QVERIFY2(qAbs(r.height - expectedHeight) <= 2.0 + r.height * 0.01,
                 qPrintable(QStringLiteral("%1 rows, expected about %2").arg(r.height).arg(expectedHeight)));
        // The bottom mark is still on the last rows.
        bool markAtBottom = false;
        for (int x = 0; x < r.widthDots / 4; ++x)
            markAtBottom = markAtBottom || r.dot(x, r.height - 2);
        QVERIFY(markAtBottom);
    }

    // Every band starts with GS v 0 and its own width and row count; the bands
    // hold the whole picture in order.
    void bands_data() {
        QTest::addColumn<int>("dots");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("bandRows");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("one row") << 384 << 1 << 256 << QList<int>{1};
        QTest::newRow("exactly one band") << 576 << 256 << 256 << QList<int>{256};
        QTest::newRow("one row over") << 576 << 257 << 256 << QList<int>{256, 1};
        QTest::newRow("24-row bands") << 384 << 50 << 24 << QList<int>{24, 24, 2};
        QTest::newRow("tall") << 576 << 1000 << 256 << QList<int>{256, 256, 256, 232};
    }
    void bands() {
        QFETCH(int, dots);
        QFETCH(int, height);
        QFETCH(int, bandRows);
        QFETCH(QList<int>, rows);
        // Diagonal stripes, so that a band out of place shows.
        QImage image(dots, height, QImage::Format_Grayscale8);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < dots; ++x)
                image.scanLine(y)[x] = ((x + y) / 3) % 2 ? 0 : 255;
        const escpos::Raster r = escpos::pack(image);
        QList<Band> bands;
        QByteArray bits;
        QVERIFY(readBands(escpos::rasterCommands(r, bandRows), &bands, &bits));
        QList<int> got;
        for (const Band &b : bands) {
            QCOMPARE(b.bytesPerRow, dots / 8);
            got << b.rows;
        }
        QCOMPARE(got, rows);
        QCOMPARE(bits, r.bits);
    }

    // A 10 x 2 picture: the bytes on the wire, leftmost dot in the highest bit,
    // the last byte of a row padded with white.
    void knownBytes() {
        QImage image(10, 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setPixel(0, 0, qRgb(0, 0, 0));
        image.setPixel(9, 0, qRgb(40, 40, 40));
        for (int x = 1; x <= 8; ++x)
            image.setPixel(x, 1, qRgb(0, 0, 0));
        image.setPixel(5, 1, qRgb(200, 200, 200)); // light grey stays white
        const QByteArray expected("\x1d\x76\x30\x00\x02\x00\x02\x00"
                                  "\x80\x40"
                                  "\x7b\x80",
                                  12);
        QCOMPARE(escpos::rasterCommands(escpos::pack(image)), expected);

        // Transparent parts are white paper, not black.
        QImage clear(16, 1, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        clear.setPixel(3, 0, qRgba(0, 0, 0, 255));
        QCOMPARE(escpos::pack(clear).bits, QByteArray("\x10\x00", 2));
    }

    // A job: initialise, the receipt, feed, cut, then the kitchen ticket with
    // its own feed and cut.
    void jobLayout() {
        QImage receipt(200, 300, QImage::Format_RGB32);
        receipt.fill(Qt::black);
        QImage kitchen(200, 100, QImage::Format_RGB32);
        kitchen.fill(Qt::black);
        const QByteArray feedCut = escpos::feedLines(escpos::feedLinesBeforeCut) + escpos::cut();
        QCOMPARE(feedCut, QByteArray("\x1b\x64\x04\x1d\x56\x01", 6));

        const QByteArray alone = escpos::receiptJob(receipt, std::nullopt, 384);
        QVERIFY(alone.startsWith(QByteArray("\x1b\x40", 2)));
        QVERIFY(alone.endsWith(feedCut));
        QCOMPARE(alone.count(feedCut), 1);

        const QByteArray both = escpos::receiptJob(receipt, kitchen, 576);
        QCOMPARE(both.count(feedCut), 2);
        const qsizetype firstCut = both.indexOf(feedCut);
        QList<Band> bands;
        QByteArray bits;
        QVERIFY(readBands(both.mid(2, firstCut - 2), &bands, &bits));
        QCOMPARE(bits.size(), qsizetype(576 / 8) * (300 * 576 / 200));
        bands.clear();
        bits.clear();
        QVERIFY(
            readBands(both.mid(firstCut + feedCut.size(), both.size() - firstCut - 2 * feedCut.size()), &bands, &bits));
        QCOMPARE(bits.size(), qsizetype(576 / 8) * (100 * 576 / 200));
    }

    void statusAnswers_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<bool>("isStatus");
        QTest::addColumn<bool>("paperOut");
        QTest::newRow("paper present") << 0x12 << true << false;
        QTest::newRow("near end only") << 0x1e << true << false;
        QTest::newRow("roll end") << 0x72 << true << true;
        QTest::newRow("roll end and near end") << 0x7e << true << true;
        QTest::newRow("not a status answer") << 0x00 << false << false;
    }
    void statusAnswers() {
        QFETCH(int, byte);
        QFETCH(bool, isStatus);
        QFETCH(bool, paperOut);
        QCOMPARE(escpos::isStatusByte(quint8(byte)), isStatus);
        if (isStatus)
            QCOMPARE(escpos::paperOut(quint8(byte)), paperOut);
        QCOMPARE(escpos::statusRequest(), QByteArray("\x10\x04\x04", 3));
    }
};

QTEST_GUILESS_MAIN(TestEscPosRaster)
#include "test_escpos_raster.moc"
