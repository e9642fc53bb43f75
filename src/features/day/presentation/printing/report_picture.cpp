// SPDX-License-Identifier: Apache-2.0
#include "features/day/presentation/printing/report_picture.h"

#include "core/printing/roll_pdf.h"
#include "core/printing/thermal/escpos.h"
#include "core/utils/app_locale.h"
#include "features/day/presentation/widgets/day_chart.h"
#include "features/invoice_details/presentation/printing/print_receipt.h"
#include "features/invoice_details/presentation/printing/thermal_receipt.h"
#include "generated/s.h"

#include <QPainter>
#include <QPdfWriter>

namespace tolvi {

namespace {

// Turns a shift report into one raster image, which is what both the PDF and the printer receive.
// The figures are first flattened into label and value rows, and the image height is worked out
// from the number of rows. Heading, rows and day chart are then drawn from top to bottom.
// saveReportPdf and printReport both start from that finished picture, so a change of layout shows
// in both.
struct Row {
    QString label;
    QString value;
    bool strong = false;
};

QString moment(const QDateTime &at) {
    return at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString tallyText(const ShiftReport::Tally &t) {
    return QStringLiteral("%1 (%2)").arg(Money::text(t.sum)).arg(t.count);
}

// The report's rows in groups; an empty row draws a divider.
std::vector<Row> rowsOf(const ShiftReport &r, const S &s) {
    std::vector<Row> rows;
    rows.push_back({s.dayShiftNumber(), QString::number(r.shiftId)});
    rows.push_back({s.dayCashier(), r.cashier});
    rows.push_back({s.dayOpened(), moment(r.openedAt)});
    // closedAt serves both kinds of report: it is labelled as the closing time on a Z report and
    // as the time of printing otherwise.
    rows.push_back({r.isZ() ? s.dayClosed() : s.dayPrinted(), moment(r.closedAt)});
    rows.push_back({});
    rows.push_back({s.daySalesCount(), QString::number(r.sales)});
    rows.push_back({s.dayCash(), tallyText(r.cash)});
    rows.push_back({s.dayCard(), tallyText(r.card)});
    rows.push_back({s.dayTotalBeforeDiscount(), Money::text(r.beforeDiscount)});
    rows.push_back({s.dayDiscounts(), Money::text(r.discounts)});
    rows.push_back({s.dayTotalAfterDiscount(), Money::text(r.afterDiscount)});
    rows.push_back({s.dayVat(), Money::text(r.vat)});
    rows.push_back({s.dayGrandTotal(), Money::text(r.grandTotal), true});
    rows.push_back({});
    rows.push_back({s.dayFloat(), Money::text(r.openingFloat)});
    rows.push_back({s.dayExpectedCash(), Money::text(r.expectedCash), true});
    if (r.countedCash) {
        rows.push_back({s.dayCounted(), Money::text(*r.countedCash)});
        // difference() must hold a value whenever countedCash does, since it is read without a
        // test. Its sign picks the label: below zero is a shortage, above zero an overage, and
        // exactly zero the neutral wording.
        const Halalas d = *r.difference();
        const QString which = d < 0 ? s.dayShortage() : d > 0 ? s.dayOverage() : s.dayDifference();
        rows.push_back({which, Money::text(d), true});
    }
    rows.push_back({});
    rows.push_back({s.dayWaitingOffline(), tallyText(r.waitingOffline)});
    rows.push_back({s.dayWaitingPending(), tallyText(r.waitingPending)});
    rows.push_back({s.dayInFlight(), tallyText(r.inFlight)});
    return rows;
}

} // namespace

QImage reportPicture(const ShiftReport &report, int widthDots, const S &texts, bool rightToLeft) {
    const int width = std::max(200, widthDots);
    // 576 dots give letters of 24 pixels, 384 dots give 19.
    const int pixel = width >= 500 ? 24 : 19;
    QFont font;
    font.setPixelSize(pixel);
    const QFontMetrics metrics(font);
    const int line = metrics.height() + 6;
    const std::vector<Row> rows = rowsOf(report, texts);
    const int chartHeight = width * 3 / 4;
    // Two lines for the heading, one per row, the chart, and two spare lines. The chart starts
    // half a line below the rows, so one and a half lines stay white under it.
    const int height = line * 2 + int(rows.size()) * line + chartHeight + line * 2;
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it must be filled before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(Qt::black);
    QFont title = font;
    title.setPixelSize(pixel + 8);
    title.setBold(true);
    painter.setFont(title);
    const QString heading = report.isZ() ? texts.dayZReportNumber().arg(report.zNumber) : texts.dayXReport();
    painter.drawText(QRect(0, 0, width, line * 2), Qt::AlignCenter, heading);
    const int margin = 8;
    // Literal sides: the painter may follow the program's direction too.
    const Qt::Alignment start = (rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    const Qt::Alignment end = (rightToLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute;
    int y = line * 2;
    for (const Row &row : rows) {
        // Only the label is tested, so a row with a value but no label would also become a
        // divider.
        if (row.label.isEmpty()) {
            painter.setPen(QPen(Qt::black, 2, Qt::DashLine));
            painter.drawLine(margin, y + line / 2, width - margin, y + line / 2);
            painter.setPen(Qt::black);
        } else {
            QFont f = font;
            f.setBold(row.strong);
            painter.setFont(f);
            // Label and value share one cell at opposite edges. Each row is thus exactly one line
            // high, as the image height assumes.
            const QRect cell(margin, y, width - 2 * margin, line);
            painter.drawText(cell, start | Qt::AlignVCenter, row.label);
            painter.drawText(cell, end | Qt::AlignVCenter, row.value);
        }
        y += line;
    }
    painter.setFont(font);
    DayChart::paint(painter, QRectF(margin, y + line / 2, width - 2 * margin, chartHeight), report, texts, rightToLeft,
                    pixel - 3, true);
    // Ends the painting before the image is handed out, so that no active painter still holds it.
    painter.end();
    return image;
}

QImage reportPicture(const ShiftReport &report, int widthDots) {
    return reportPicture(report, widthDots, currentS(), AppLocale::current() == Language::Arabic);
}

bool saveReportPdf(const ShiftReport &report, const QString &path) {
    const QImage picture = reportPicture(report, escpos::dots80mm);
    const RollPdf::Layout layout = RollPdf::layout(picture.size(), 8.0);
    QPdfWriter writer(path);
    writer.setPageSize(layout.pageSize);
    writer.setPageMargins(QMarginsF());
    writer.setResolution(72);
    writer.setTitle(report.isZ() ? currentS().dayZReportNumber().arg(report.zNumber) : currentS().dayXReport());
    QPainter painter;
    // begin() fails when the writer cannot open the file.
    if (!painter.begin(&writer))
        return false;
    RollPdf::paint(painter, picture, layout);
    return painter.end();
}

// The report is taken by value: the coroutine may still be running after the caller's own report
// is gone.
QCoro::Task<PrintResult> printReport(ShiftReport report, QWidget *parent) {
    const std::optional<ThermalTarget> thermal = thermalReceiptPrinter();
    const QImage picture = reportPicture(report, thermal ? thermal->widthDots : escpos::dots80mm);
    co_return co_await printReceipt(picture, 8.0, parent);
}

} // namespace tolvi
