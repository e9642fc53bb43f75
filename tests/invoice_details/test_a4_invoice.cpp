// SPDX-License-Identifier: Apache-2.0
// The A4 invoice: the document of a real backend invoice fetched through
// the sandbox checked with qpdf, pdfinfo and pdftotext in both languages, its
// QR read back with zbarimg; the records that cannot make a page; the layout
// cases of the table (logo forms, quantity total, grand total, a long
// invoice still on one page).

#include "features/invoice_details/domain/a4_invoice.h"
#include "features/invoice_details/invoice_details_module.h"
#include "features/invoice_details/presentation/manager/invoice_details_cubit.h"
#include "support/await_task.h"
#include "support/invoice_fixture.h"
#include "support/missing_tool.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolvi;
using namespace tolvi::test;

namespace {

struct Tools {
    bool present() const {
        for (const char *tool : {"qpdf", "pdfinfo", "pdftotext", "pdftoppm", "pdfimages", "zbarimg"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                return false;
        return true;
    }
};

struct Run {
    int code = -1;
    QByteArray out;
};

Run run(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput()};
}

// pdftotext's text with Arabic presentation forms folded back and the
// direction marks it adds dropped, so that it compares with the logical
// text.
QString textOf(const QString &pdf) {
    QString text =
        QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).out)
            .normalized(QString::NormalizationForm_KC);
    for (QChar mark : {QChar(0x202A), QChar(0x202B), QChar(0x202C), QChar(0x200E), QChar(0x200F)})
        text.remove(mark);
    return text;
}

// A name of a Latin and an Arabic part ("Mixed Grill - مشاوي مشكلة"): on a
// page of Arabic labels pdftotext reads such a line right to left and puts
// the parts the other way round, so each part is looked for.
bool containsParts(const QString &text, const QString &name) {
    for (const QString &part : name.split(QStringLiteral(" - ")))
        if (!text.contains(part.trimmed()))
            return false;
    return true;
}

QString save(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

QString pngBase64(QColor colour) {
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "PNG");
    return QString::fromLatin1(png.toBase64());
}

OrderDetailsVmEntity line(const QString &name, Number quantity, Number price, double subTotal) {
    OrderDetailsVmEntity l;
    l.productName = name;
    l.quantity = quantity;
    l.productPrice = price;
    l.subTotalProduct = subTotal;
    return l;
}

// A complete backend-like record without a logo.
InvoiceDetailsEntity record() {
    InvoiceDetailsEntity d;
    d.companyName = QStringLiteral("Tolvi Grill");
    d.companyAdress = QStringLiteral("King Fahd Road, Riyadh");
    d.companyPhone = QStringLiteral("0112345678");
    d.companyTaxNymber = QStringLiteral("300000000000003");
    d.orderNumber = QStringLiteral("INV-42");
    d.orderDate = DateTime::parse(QStringLiteral("2024-05-01T13:45:10"));
    d.orderDetailsVm = std::vector<OrderDetailsVmEntity>{line(QStringLiteral("Tea"), Number(1), Number(40), 40.0),
                                                         line(QStringLiteral("Shawarma"), Number(2), Number(30), 60.0)};
    d.subTotal = 100.0;
    d.dicountAmount = Number(0);
    d.totalTax = 15.0;
    d.totalNet = 100.0;
    PaymentListEntity cash;
    cash.paymentMethodName = QStringLiteral("Cash");
    cash.invoiceId = Number(42);
    cash.pointOfSaleIdId = Number(1);
    d.paymentList = std::vector<PaymentListEntity>{cash};
    d.urlOfInvoice = QStringLiteral("http://127.0.0.1/invoice/0123456789abcdef0123456789abcdef");
    return d;
}

QByteArray pdfOf(const InvoiceDetailsEntity &d, Language language) {
    auto prepared = A4Invoice::prepare(d, language);
    if (!std::holds_alternative<A4Invoice::Page>(prepared))
        return {};
    return A4Invoice::pdf(std::get<A4Invoice::Page>(prepared));
}

} // namespace

class TestA4Invoice : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxProcess> m_sandbox;
    SandboxProduct m_product;
    std::unique_ptr<StoreFixture> m_store;
    QTemporaryDir m_dir;

    // A sale the sandbox stores (two lines, a chosen option), fetched back as
    // the details screen gets it.
    InvoiceDetailsEntity backendInvoice() {
        InvoiceModel sale = saleFor(m_product, 900, 12.5);
        ListInvoiceDetailsVmEntity second = (*sale.listInvoiceDetailsVm)[0];
        second.quantity = Number(2);
        sale.listInvoiceDetailsVm->push_back(second);
        const qint64 id = postToSandbox(*m_sandbox, sale);
        if (id < 0)
            return {};
        InvoiceDetailsEntity request;
        request.id = Number(id);
        auto cubit = di().create<InvoiceDetailsCubit>();
        awaitTask([&]() -> QCoro::Task<int> {
            co_await cubit->getInvoiceDetails(request, 0);
            co_return 0;
        }());
        const auto *s = cubit->as<InvoiceDetailsStates::Success>();
        return s ? s->invoiceDetails : InvoiceDetailsEntity{};
    }

private Q_SLOTS:
    void initTestCase() {
        if (!Tools().present())
            TOLVI_SKIP_MISSING(QStringLiteral("qpdf, poppler-utils or zbar-tools missing"));
        m_sandbox = std::make_unique<SandboxProcess>(QStringList{QStringLiteral("--quiet")});
        QString why;
        QVERIFY2(startInvoiceBackend(*m_sandbox, &m_product, &why), qPrintable(why));
        registerInvoiceDetails(di());
        m_store = std::make_unique<StoreFixture>();
        wireSaleRoad(m_store->prefs());
    }
    void cleanupTestCase() { AppLocale::instance().setLanguage(Language::English); }

    // A backend invoice through real HTTP, as the cashier prints it.
    void backendInvoiceDocument_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("tableLabels");
        QTest::addColumn<QString>("currency");
        QTest::newRow("English") << int(Language::English)
                                 << QStringList{"QTY",      "DESCRIPTION", "RATE", "SUBTOTAL",   "Quantity",
                                                "Subtotal", "Discount",    "VAT",  "GRAND TOTAL"}
                                 << "SAR";
        QTest::newRow("Arabic") << int(Language::Arabic)
                                << QStringList{"الكمية", "الوصف",   "السعر",         "الإجمالي الفرعي",
                                               "الخصم",  "الضريبة", "الإجمالي الكلي"}
                                << "ريال سعودي";
    }
    void backendInvoiceDocument() {
        QFETCH(int, language);
        QFETCH(QStringList, tableLabels);
        QFETCH(QString, currency);
        const InvoiceDetailsEntity d = backendInvoice();
        QVERIFY(d.id && d.urlOfInvoice && d.companyLogo);
        AppLocale::instance().setLanguage(Language(language));
        auto cubit = di().create<InvoiceDetailsCubit>();
        const QByteArray bytes = cubit->createA4PDF(d);
        QVERIFY(bytes.startsWith("%PDF-"));
        const QString pdf = save(m_dir, QStringLiteral("backend-%1.pdf").arg(language), bytes);

        QCOMPARE(run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).code, 0);
        const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}).out);
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.28)? x 841\\.89|Page "
                                                                 "size:\\s+595 x 842"))),
                 qPrintable(info));
        // The logo is the only picture (the QR is drawn as shapes).
        const QString images = QString::fromUtf8(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).out);
        QVERIFY2(images.count(QStringLiteral("\n")) >= 3, qPrintable(images));

        const QString text = textOf(pdf);
        // The header labels stay English in both languages.
        for (const char *label :
             {"Phone:", "VAT No:", "Invoice No", "Payment Method", "Transaction ID:", "Vendor ID:", "THANK YOU"})
            QVERIFY2(text.contains(QString::fromUtf8(label)), label);
        QVERIFY2(containsParts(text, *d.companyName), qPrintable(text));
        QVERIFY(text.contains(*d.orderNumber));
        // The table and the totals in the interface language, Arabic read
        // back in logical order.
        for (const QString &label : tableLabels)
            QVERIFY2(text.contains(label), qPrintable(label + QStringLiteral(" in\n") + text));
        if (language == int(Language::Arabic))
            QVERIFY(!text.contains(QStringLiteral("GRAND TOTAL")));
        QVERIFY(text.contains(currency));
        QVERIFY(containsParts(text, m_product.name));
        // 1 + 2 units; 12.50 a unit; 37.50 before VAT.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\b3\\s*\\n"))), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("12.50")));
        QVERIFY(text.contains(QStringLiteral("37.50")));
        QVERIFY(text.contains(QStringLiteral("Cash")));

        // The QR on the printed page reads back as the invoice's address.
        const QString stem = m_dir.filePath(QStringLiteral("page-%1").arg(language));
        QCOMPARE(run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                                  QStringLiteral("-singlefile"), pdf, stem})
                     .code,
                 0);
        const Run qr = run(QStringLiteral("zbarimg"), {QStringLiteral("--nodbus"), QStringLiteral("--raw"),
                                                       QStringLiteral("-q"), stem + QStringLiteral(".png")});
        QCOMPARE(QString::fromUtf8(qr.out).trimmed(), *d.urlOfInvoice);
    }

    // Records that cannot make a page say why; none of them gives bytes.
    void recordsWithoutPage_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("problem");
        using P = A4Invoice::Problem;
        QTest::newRow("no subtotal") << 0 << int(P::MissingValues);
        QTest::newRow("no discount") << 1 << int(P::MissingValues);
        QTest::newRow("no net") << 2 << int(P::MissingValues);
        QTest::newRow("no lines") << 3 << int(P::MissingValues);
        QTest::newRow("line without its subtotal") << 4 << int(P::MissingValues);
        QTest::newRow("rebuilt from the offline queue") << 5 << int(P::MissingValues);
        QTest::newRow("logo not Base64") << 6 << int(P::BadLogo);
        QTest::newRow("logo not a picture") << 7 << int(P::BadLogo);
    }
    void recordsWithoutPage() {
        QFETCH(int, fault);
        QFETCH(int, problem);
        InvoiceDetailsEntity d = record();
        switch (fault) {
        case 0: d.subTotal.reset(); break;
        case 1: d.dicountAmount.reset(); break;
        case 2: d.totalNet.reset(); break;
        case 3: d.orderDetailsVm = std::vector<OrderDetailsVmEntity>{}; break;
        case 4: (*d.orderDetailsVm)[1].subTotalProduct.reset(); break;
        case 5: d = InvoiceDetailsCubit::fromQueuedInvoice(saleFor(m_product, 5), true, DateTime::now()); break;
        case 6: d.companyLogo = QStringLiteral("data:image/png;base64,not*base64!"); break;
        case 7: d.companyLogo = QString::fromLatin1(QByteArray("plain words").toBase64()); break;
        }
        const auto prepared = A4Invoice::prepare(d, Language::English);
        QVERIFY(std::holds_alternative<A4Invoice::Problem>(prepared));
        QCOMPARE(int(std::get<A4Invoice::Problem>(prepared)), problem);
        QVERIFY(di().create<InvoiceDetailsCubit>()->createA4PDF(d).isEmpty());
    }

    // The layout cases: the logo forms, the first text without a logo, the
    // totals, and a long invoice that still fits its one page.
    void layoutCases_data() {
        QTest::addColumn<QString>("logo");
        QTest::addColumn<int>("lines"); // 0: the record's two
        QTest::addColumn<int>("images");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no logo: the company name first")
            << "" << 0 << 0 << QStringList{"^\\s*Tolvi Grill", "Quantity\\s+3\\n", "GRAND TOTAL\\s+SAR115\\.00"};
        QTest::newRow("logo as a data address")
            << "data:image/png;base64," + pngBase64(Qt::red) << 0 << 1 << QStringList{"Tolvi Grill"};
        QTest::newRow("logo as bare Base64") << pngBase64(Qt::blue) << 0 << 1 << QStringList{"Tolvi Grill"};
        QTest::newRow("80 lines on one page")
            << "" << 80 << 0 << QStringList{"Dish 80", "Quantity\\s+80\\n", "GRAND TOTAL", "THANK YOU"};
    }
    void layoutCases() {
        QFETCH(QString, logo);
        QFETCH(int, lines);
        QFETCH(int, images);
        QFETCH(QStringList, expected);
        AppLocale::instance().setLanguage(Language::English);
        InvoiceDetailsEntity d = record();
        if (!logo.isEmpty())
            d.companyLogo = logo;
        if (lines > 0) {
            std::vector<OrderDetailsVmEntity> many;
            for (int i = 1; i <= lines; ++i)
                many.push_back(line(QStringLiteral("Dish %1").arg(i), Number(1), Number(1.25), 1.25));
            d.orderDetailsVm = many;
        }
        const QString pdf = save(m_dir, QStringLiteral("case.pdf"), pdfOf(d, Language::English));
        QCOMPARE(run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).code, 0);
        QVERIFY(QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}).out)
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
        const QStringList listed =
            QString::fromUtf8(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).out)
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Two heading lines, then one line per picture and one per mask.
        QCOMPARE(listed.size() > 2, images > 0);
        const QString text = textOf(pdf);
        for (const QString &pattern : expected)
            QVERIFY2(text.contains(QRegularExpression(pattern)), qPrintable(pattern + QStringLiteral(" in\n") + text));
    }
};

QTEST_MAIN(TestA4Invoice)
#include "test_a4_invoice.moc"
