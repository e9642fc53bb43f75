// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/printing/ui/print_service.h"
#include "features/day/domain/shift_report.h"

#include <QCoroTask>
#include <QImage>

class QWidget;

namespace tolvi {

class S;

// An X or Z report as a roll page: its figures, then the day in a picture,
// `widthDots` wide (384 at 58 mm, 576 at 80 mm), in the language of
// `texts`, right to left when told. Black on white, for a thermal printer.
QImage reportPicture(const ShiftReport &report, int widthDots, const S &texts, bool rightToLeft);
// The same in the language shown now.
QImage reportPicture(const ShiftReport &report, int widthDots);

// Writes the report as a PDF (an 80 mm roll page); false when the file
// cannot be written.
bool saveReportPdf(const ShiftReport &report, const QString &path);

// Prints the report as receipts print: on the thermal printer when one is
// chosen (at its width), else through the print service.
QCoro::Task<PrintResult> printReport(ShiftReport report, QWidget *parent);

} // namespace tolvi
