// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/day/domain/shift_report.h"

#include <QWidget>

class QPainter;

namespace tolvi {

class S;

// The day in a picture: a bar chart of the sales by hour (the hours from
// the first to the last with a sale, at least eight) and, below it, one bar
// split by payment method with its legend. Drawn with QPainter, so that the
// screen, the printed report and the PDF draw the same; right to left in
// Arabic (the hours run from the right).
namespace DayChart {
// Draws into `area` with `texts`, letters `pixelSize` high; `forPaper`: in
// black and white for a thermal printer (card sales hatched).
void paint(QPainter &painter, const QRectF &area, const ShiftReport &report, const S &texts, bool rightToLeft,
           int pixelSize, bool forPaper = false);
} // namespace DayChart

// The chart as a control of the report screen.
class DayChartView : public QWidget {
    Q_OBJECT
public:
    explicit DayChartView(QWidget *parent = nullptr);
    void setReport(const ShiftReport &report);
    const ShiftReport &report() const { return m_report; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShiftReport m_report;
};

} // namespace tolvi
