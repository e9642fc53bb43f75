// SPDX-License-Identifier: Apache-2.0
#include "features/invoice_details/presentation/printing/print_receipt.h"

#include "core/printing/roll_pdf.h"
#include "features/invoice_details/presentation/printing/thermal_receipt.h"

#include <QWidget>

#include <stdexcept>

namespace tolvi {

PrintDocument receiptDocument(const QImage &picture, double marginPoints) {
    const RollPdf::Layout layout = RollPdf::layout(picture.size(), marginPoints);
    PrintDocument document;
    document.jobName = QStringLiteral("Document");
    document.pageSize = layout.pageSize;
    document.pageCount = 1;
    document.drawPage = [picture, layout](QPainter &painter, int) { RollPdf::paint(painter, picture, layout); };
    return document;
}

QCoro::Task<PrintResult> printReceipt(QImage picture, double marginPoints, QWidget *parent) {
    if (picture.isNull())
        throw std::invalid_argument("the captured receipt is not a picture");
    // "Thermal printing" with a thermal printer set: straight to that
    // printer, the kitchen ticket after its own cut. Otherwise (A4 printing,
    // or no thermal printer) the print service prints.
    if (const std::optional<ThermalTarget> thermal = thermalReceiptPrinter())
        co_return co_await printOnThermalPrinter(std::move(picture), parent, *thermal);
    // The dialog belongs to the window, not to the screen: a screen left
    // while its dialog is open does not take the dialog with it.
    QWidget *owner = parent ? parent->window() : nullptr;
    co_return co_await PrintService::current().print(receiptDocument(picture, marginPoints), owner);
}

} // namespace tolvi
