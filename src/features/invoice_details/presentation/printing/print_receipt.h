// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/printing/ui/print_service.h"

#include <QCoroTask>
#include <QImage>

class QWidget;

namespace tolvi {

// The roll document of a captured receipt: one page 80 mm wide as long as
// the picture, `marginPoints` on every side, named "Document".
PrintDocument receiptDocument(const QImage &picture, double marginPoints);

// Prints a captured receipt on the receipt roll through the print service,
// its dialog over `parent`'s window. Throws std::invalid_argument when there
// is no picture.
QCoro::Task<PrintResult> printReceipt(QImage picture, double marginPoints, QWidget *parent);

} // namespace tolvi
