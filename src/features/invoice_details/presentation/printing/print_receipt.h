#pragma once

#include "core/printing/ui/print_service.h"

#include <QByteArray>
#include <QCoroTask>
#include <QImage>

class QWidget;

namespace tolvi {

// The roll document of a captured receipt: one page 80 mm wide as long as
// the picture, `marginPoints` on every side, named "Document".
PrintDocument receiptDocument(const QImage &picture, double marginPoints);

// Prints a captured receipt (PNG bytes) on the receipt roll through the
// print service, its dialog over `parent`'s window. Throws
// std::invalid_argument when the bytes are not a picture.
QCoro::Task<PrintResult> printReceipt(QByteArray png, double marginPoints, QWidget *parent);

} // namespace tolvi
