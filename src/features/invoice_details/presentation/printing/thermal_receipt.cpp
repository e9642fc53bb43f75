// SPDX-License-Identifier: Apache-2.0
#include "features/invoice_details/presentation/printing/thermal_receipt.h"

#include "core/helpers/print_helper.h"
#include "core/utils/process_wide.h"
#include "generated/s.h"

#include <QPointer>
#include <QWidget>

namespace tolvi {

// Chooses the thermal printer from the printer settings, cuts a captured receipt at its kitchen
// ticket and reports the printer's outcome in the print service's terms. printReceipt() first asks
// thermalReceiptPrinter() for a target; with one, printOnThermalPrinter() splits the picture,
// sends both parts in one job and words a failure for the cashier. The settings are read from the
// process-wide PrintHelper, while the target travels by value through the coroutine. The split
// reads the screen's live widgets, so it comes before the wait for the printer.
std::optional<ThermalTarget> thermalReceiptPrinter(const PrintHelper &choices) {
    const ThermalPrinterTarget &printer = choices.thermalPrinter();
    if (!choices.isThermalPrint() || !printer.isUsable())
        return std::nullopt;
    ThermalTarget target;
    target.widthDots = choices.rasterWidthDots();
    // Each transport fills the one address field from its own setting, trimmed. None gives no
    // target, so printReceipt() falls back to the print service.
    switch (printer.transport) {
    case ThermalTransport::None: return std::nullopt;
    case ThermalTransport::Network:
        target.transport = ThermalTarget::Transport::Network;
        target.address = printer.networkAddress.trimmed();
        break;
    case ThermalTransport::DeviceFile:
        target.transport = ThermalTarget::Transport::DeviceFile;
        target.address = printer.devicePath.trimmed();
        break;
    case ThermalTransport::Bluetooth:
        target.transport = ThermalTarget::Transport::Bluetooth;
        target.address = printer.bluetoothAddress.trimmed();
        break;
    }
    return target;
}

std::optional<ThermalTarget> thermalReceiptPrinter() {
    if (const PrintHelper *choices = ProcessWide<PrintHelper>::get())
        return thermalReceiptPrinter(*choices);
    return std::nullopt;
}

bool printsReceiptsAutomatically() {
    const PrintHelper *choices = ProcessWide<PrintHelper>::get();
    return choices && choices->isPrintAutomatically();
}

ReceiptPages splitAtKitchenTicket(const QImage &picture, const QWidget *screen) {
    // Every early return below hands back this default: the whole picture as the receipt and no
    // kitchen page.
    ReceiptPages pages{picture, std::nullopt};
    if (!screen || picture.isNull())
        return pages;
    // The capture area the picture was taken of: the one shown, as wide as
    // the picture (a screen drawn again may still hold an older one).
    const QWidget *area = nullptr;
    for (const QWidget *candidate : screen->findChildren<const QWidget *>(QStringLiteral("receiptCaptureArea"))) {
        if (!candidate->isVisible())
            continue;
        // The first visible area is kept as a fallback, and a later one replaces it only when its
        // width equals the picture's.
        if (!area || candidate->width() == picture.width())
            area = candidate;
    }
    // A height of zero would also break the division that gives the scale.
    if (!area || area->height() <= 0)
        return pages;
    // The kitchen ticket of a sale made here, or of a backend invoice.
    const QWidget *ticket = area->findChild<const QWidget *>(QStringLiteral("kitchenInvoiceWidget"));
    if (!ticket)
        ticket = area->findChild<const QWidget *>(QStringLiteral("kitchenOnlineInvoiceWidget"));
    // Visibility is asked relative to the area, since a ticket hidden inside it is not in the
    // picture either.
    if (!ticket || !ticket->isVisibleTo(area))
        return pages;
    // The picture is the capture area at one pixel per unit; scale in case
    // it was taken at another size.
    const double scale = double(picture.height()) / double(area->height());
    // An area 1000 high captured as 2000 rows gives scale 2, so a ticket at y 600 is cut at row
    // 1200.
    const int top = qRound(ticket->mapTo(area, QPoint(0, 0)).y() * scale);
    // A cut at either edge would leave one page empty, so the picture stays whole.
    if (top <= 0 || top >= picture.height())
        return pages;
    pages.receipt = picture.copy(0, 0, picture.width(), top);
    pages.kitchen = picture.copy(0, top, picture.width(), picture.height() - top);
    return pages;
}

QString thermalFailureText(const ThermalOutcome &outcome, const ThermalTarget &target) {
    const S &s = currentS();
    const QString printer = target.address.trimmed();
    switch (outcome.status) {
    case ThermalOutcome::Status::Printed: return {};
    case ThermalOutcome::Status::NotConfigured: return s.thermalNotConfigured();
    case ThermalOutcome::Status::Unreachable: return s.thermalUnreachable().arg(printer);
    case ThermalOutcome::Status::NoAnswer: return s.thermalNoAnswer().arg(printer);
    case ThermalOutcome::Status::NoPaper: return s.thermalNoPaper().arg(printer);
    case ThermalOutcome::Status::Dropped: return s.thermalDropped().arg(printer);
    case ThermalOutcome::Status::Stalled: return s.thermalStalled().arg(printer);
    }
    // Reached only for a status without a case above; the printer's own message is then shown.
    return outcome.message;
}

QCoro::Task<PrintResult> printOnThermalPrinter(QImage picture, const QWidget *screen, ThermalTarget target) {
    // A missing picture becomes a failed result here, whereas printReceipt() throws for it.
    if (picture.isNull()) {
        PrintResult nothing;
        nothing.printer = target.describe();
        nothing.outcome = PrintOutcome::Failed;
        nothing.error = currentS().invoiceDetailsNoPicture();
        co_return nothing;
    }
    ReceiptPages pages = splitAtKitchenTicket(picture, screen);
    ThermalPrinter printer(target);
    // `screen` is not touched after this wait, during which the view may be closed.
    const ThermalOutcome outcome = co_await printer.print(std::move(pages.receipt), std::move(pages.kitchen));
    PrintResult result;
    result.printer = target.describe();
    result.outcome = outcome.ok() ? PrintOutcome::Printed : PrintOutcome::Failed;
    // The printer's own account stays in the log (in English); the cashier
    // reads what happened in the display language.
    if (!outcome.ok())
        result.error = thermalFailureText(outcome, target);
    co_return result;
}

} // namespace tolvi
