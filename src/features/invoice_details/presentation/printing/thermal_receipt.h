// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/printing/thermal/thermal_printer.h"
#include "core/printing/ui/print_service.h"

#include <QCoroTask>
#include <QImage>

#include <optional>

class QWidget;

namespace tolvi {

class PrintHelper;

// The thermal printer receipts go to: the printer of the printer settings
// when "Thermal printing" is chosen and a printer is set, as wide as the
// chosen page size (384 dots at 58 mm, 576 at "82 mm"); none otherwise, and
// the print service prints.
std::optional<ThermalTarget> thermalReceiptPrinter(const PrintHelper &choices);
// The same for the process-wide printer settings (none when there are none).
std::optional<ThermalTarget> thermalReceiptPrinter();

// Whether the receipt of a sale prints by itself once it is captured.
bool printsReceiptsAutomatically();

// A captured receipt screen cut where its kitchen ticket starts, so that the
// ticket comes out on a page of its own after the receipt's cut. `screen` is
// the screen that captured the picture (its capture area and ticket give the
// place); without a ticket the receipt is the whole picture.
struct ReceiptPages {
    QImage receipt;
    std::optional<QImage> kitchen;
};
ReceiptPages splitAtKitchenTicket(const QImage &picture, const QWidget *screen);

// What the cashier reads when the thermal printer failed, in the display
// language, naming the printer's address.
QString thermalFailureText(const ThermalOutcome &outcome, const ThermalTarget &target);

// Prints a captured receipt on the thermal printer; the outcome in the print
// service's terms (a failure carries the message for the cashier).
QCoro::Task<PrintResult> printOnThermalPrinter(QImage picture, const QWidget *screen, ThermalTarget target);

} // namespace tolvi
