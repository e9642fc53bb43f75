// SPDX-License-Identifier: Apache-2.0
// Prints how long the A4 invoice takes, from the invoice details to the
// bytes of the finished PDF (checking the record, decoding its logo, laying
// out and drawing the page), for an invoice of 3 lines with a logo and one of
// 30 lines, in English and in Arabic: median and worst of 50 runs each.
// Run: QT_QPA_PLATFORM=offscreen bench_a4_invoice

#include "features/invoice_details/domain/a4_invoice.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tolvi;

namespace {

QString logo() {
    QImage image(512, 512, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xC8, 0x9B, 0x3C));
    p.drawEllipse(QRectF(16, 16, 480, 480));
    p.end();
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

InvoiceDetailsEntity invoice(int lines) {
    InvoiceDetailsEntity d;
    d.companyName = QStringLiteral("Tolvi Grill - مطعم تولفي");
    d.companyAdress = QStringLiteral("King Fahd Road, Riyadh");
    d.companyPhone = QStringLiteral("0112345678");
    d.companyTaxNymber = QStringLiteral("300000000000003");
    d.companyLogo = logo();
    d.orderNumber = QStringLiteral("INV-000042");
    d.orderDate = DateTime::parse(QStringLiteral("2024-05-01T13:45:10"));
    std::vector<OrderDetailsVmEntity> list;
    double sub = 0;
    for (int i = 0; i < lines; ++i) {
        OrderDetailsVmEntity l;
        l.productName = QStringLiteral("Chicken Shawarma %1 - شاورما دجاج").arg(i + 1);
        l.quantity = Number(1 + i % 3);
        l.productPrice = Number(12.5);
        l.subTotalProduct = 12.5 * (1 + i % 3);
        sub += *l.subTotalProduct;
        list.push_back(l);
    }
    d.orderDetailsVm = list;
    d.subTotal = sub;
    d.dicountAmount = Number(0);
    d.totalTax = sub * 0.15;
    d.totalNet = sub;
    PaymentListEntity cash;
    cash.paymentMethodName = QStringLiteral("Cash");
    cash.invoiceId = Number(42);
    cash.pointOfSaleIdId = Number(1);
    d.paymentList = std::vector<PaymentListEntity>{cash};
    d.urlOfInvoice = QStringLiteral("http://127.0.0.1:5080/invoice/0123456789abcdef0123456789abcdef");
    return d;
}

void measure(const char *name, const InvoiceDetailsEntity &d, Language language) {
    std::vector<double> ms;
    qsizetype bytes = 0;
    for (int run = 0; run < 50; ++run) {
        QElapsedTimer t;
        t.start();
        const auto prepared = A4Invoice::prepare(d, language);
        bytes = A4Invoice::pdf(std::get<A4Invoice::Page>(prepared)).size();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-28s median %7.2f ms   worst %7.2f ms   (%lld bytes, limit 100 ms)\n", name, ms[ms.size() / 2],
                ms.back(), static_cast<long long>(bytes));
}

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    // The first document loads the font; that is a start-up cost, not the
    // cost of an invoice.
    const InvoiceDetailsEntity small = invoice(3);
    const InvoiceDetailsEntity large = invoice(30);
    QElapsedTimer first;
    first.start();
    (void)A4Invoice::pdf(std::get<A4Invoice::Page>(A4Invoice::prepare(small, Language::English)));
    std::printf("first document (font loading) %.2f ms\n", double(first.nsecsElapsed()) / 1e6);
    measure("A4 PDF, 3 lines, English", small, Language::English);
    measure("A4 PDF, 3 lines, Arabic", small, Language::Arabic);
    measure("A4 PDF, 30 lines, English", large, Language::English);
    measure("A4 PDF, 30 lines, Arabic", large, Language::Arabic);
    return 0;
}
