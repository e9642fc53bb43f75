// SPDX-License-Identifier: Apache-2.0
#include "features/day/presentation/widgets/day_chart.h"

#include "generated/s.h"

#include <QPainter>

#include <algorithm>

namespace tolvi {

namespace {

// Paints a day's sales as a bar chart by hour with a split bar by payment method beneath it.
// DayChart::paint keeps no state: what it draws follows from its arguments, and positions are
// stacked downwards in units of the font's line height. DayChartView holds a copy of the report
// and calls the same function from paintEvent with its own font size and direction, so a new
// report appears through setReport and the repaint it asks for.
const QColor kCash(0x2e, 0x7d, 0x32);
const QColor kCard(0x15, 0x65, 0xc0);
const QColor kAxis(0x75, 0x75, 0x75);

} // namespace

void DayChart::paint(QPainter &painter, const QRectF &area, const ShiftReport &report, const S &texts, bool rightToLeft,
                     int pixelSize, bool forPaper) {
    // Paired with restore() at the end, so that the font, pen, brush and hints set here do not
    // leak into the caller's later drawing.
    painter.save();
    // On paper: cash solid black, card hatched, every line black.
    const QBrush cashBrush = forPaper ? QBrush(Qt::black) : QBrush(kCash);
    const QBrush cardBrush = forPaper ? QBrush(Qt::black, Qt::BDiagPattern) : QBrush(kCard);
    const QBrush barBrush = forPaper ? QBrush(Qt::black) : QBrush(kCard.lighter(120));
    const QColor axis = forPaper ? QColor(Qt::black) : kAxis;
    painter.setRenderHint(QPainter::Antialiasing, true);
    QFont font = painter.font();
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const qreal line = metrics.height();
    // The sides are meant literally: the painter of a right-to-left widget
    // would mirror them again.
    const Qt::Alignment start = (rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    const bool startsLeft = !rightToLeft;

    // Sales by hour.
    int first = 24, last = -1;
    // first and last start outside the day (24 and -1) and close in on the hours with a sale. If
    // last is still -1 afterwards, there was none.
    for (int h = 0; h < 24; ++h)
        if (report.byHour[size_t(h)].count > 0) {
            first = std::min(first, h);
            last = std::max(last, h);
        }
    // A day without sales shows the hours 8 to 15, which is already the minimum of eight.
    if (last < 0) {
        first = 8;
        last = 15;
    }
    // Widens a short span at its end, and at its start once 23 is reached. A single sale at 10
    // gives 10 to 17; sales at 21 and 22 give 16 to 23.
    while (last - first + 1 < 8) {
        if (last < 23)
            ++last;
        else
            --first;
    }
    // Starts at 1 and not 0, because every bar's height is divided by it.
    Halalas highest = 1;
    for (int h = first; h <= last; ++h)
        highest = std::max(highest, report.byHour[size_t(h)].sum);

    painter.setPen(Qt::black);
    QRectF title(area.left(), area.top(), area.width(), line);
    painter.drawText(title, start | Qt::AlignVCenter, texts.daySalesByHour());
    // Under the bars come 1.4 lines to the next title, 1.1 to the split bar, 0.8 for that bar, 0.2
    // of gap and 1 of legend: 4.5 in all. With the 0.3 above the bars this makes 4.8, taken off
    // below as 3.2 and 1.6. Change these numbers together.
    const qreal legendHeight = line * 3.2;
    const QRectF bars(area.left(), title.bottom() + line * 0.3, area.width(),
                      std::max<qreal>(line * 3, area.height() - title.height() - legendHeight - line * 1.6));
    const int n = last - first + 1;
    const qreal slot = bars.width() / n;
    painter.setPen(QPen(axis, std::max(1.0, pixelSize / 12.0)));
    painter.drawLine(QPointF(bars.left(), bars.bottom()), QPointF(bars.right(), bars.bottom()));
    for (int k = 0; k < n; ++k) {
        const int hour = first + k;
        // Right to left, the earliest hour takes the last slot: with eight hours, k = 0 goes to
        // place 7.
        const int place = rightToLeft ? n - 1 - k : k;
        const Halalas sum = report.byHour[size_t(hour)].sum;
        const qreal height = bars.height() * qreal(sum) / qreal(highest);
        // The bar fills 70% of its slot, with 15% free on either side, and grows upwards from the
        // axis.
        const QRectF bar(bars.left() + place * slot + slot * 0.15, bars.bottom() - height, slot * 0.7, height);
        if (sum > 0)
            painter.fillRect(bar, barBrush);
        // Every hour when there is room, else every other one.
        if (n <= 12 || k % 2 == 0) {
            painter.setPen(axis);
            // Three slots wide and centred on the bar, to leave room for a label wider than its
            // own slot.
            painter.drawText(QRectF(bars.left() + place * slot - slot, bars.bottom() + 2, slot * 3, line),
                             Qt::AlignHCenter | Qt::AlignTop, QString::number(hour));
        }
    }

    // By payment method: one bar split in proportion, and its legend.
    const qreal top = bars.bottom() + line * 1.4;
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), top, area.width(), line), start | Qt::AlignVCenter, texts.dayByMethod());
    const QRectF split(area.left(), top + line * 1.1, area.width(), line * 0.8);
    const Halalas all = report.cash.sum + report.card.sum;
    // Cash of 3000 and card of 1000 give cash three quarters of the width. Card takes whatever
    // remains, so the two parts always meet.
    const qreal cashWidth = all > 0 ? split.width() * qreal(report.cash.sum) / qreal(all) : 0;
    const QRectF cashPart = rightToLeft ? QRectF(split.right() - cashWidth, split.top(), cashWidth, split.height())
                                        : QRectF(split.left(), split.top(), cashWidth, split.height());
    const QRectF cardPart =
        rightToLeft ? QRectF(split.left(), split.top(), split.width() - cashWidth, split.height())
                    : QRectF(split.left() + cashWidth, split.top(), split.width() - cashWidth, split.height());
    if (all > 0) {
        painter.fillRect(cashPart, cashBrush);
        painter.fillRect(cardPart, cardBrush);
    }
    painter.setPen(axis);
    // Without this, a brush left on the painter would fill the outline over the two parts.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(split);
    const qreal legendTop = split.bottom() + line * 0.2;
    const auto legend = [&](const QBrush &color, const QString &label, const ShiftReport::Tally &tally,
                            Qt::Alignment side) {
        const QString text = QStringLiteral("%1  %2 (%3)").arg(label, Money::text(tally.sum)).arg(tally.count);
        const qreal box = line * 0.6;
        const qreal width = metrics.horizontalAdvance(text) + box + line * 0.3;
        // The entry is pushed against the asked edge of the area, its width being text, box and
        // gap together.
        const qreal left = side == Qt::AlignLeft ? area.left() : area.right() - width;
        const Qt::Alignment textSide = (rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
        const bool boxFirst = !rightToLeft;
        const qreal boxLeft = boxFirst ? left : left + width - box;
        const QRectF swatch(boxLeft, legendTop + (line - box) / 2, box, box);
        painter.fillRect(swatch, color);
        painter.setPen(axis);
        painter.drawRect(swatch);
        painter.setPen(Qt::black);
        const QRectF textRect(boxFirst ? left + box + line * 0.3 : left, legendTop, width - box - line * 0.3, line);
        painter.drawText(textRect, Qt::AlignVCenter | textSide, text);
    };
    // Cash stands at the side where reading starts and card at the other, in the same order as the
    // parts of the split bar.
    legend(cashBrush, texts.dayCash(), report.cash, startsLeft ? Qt::AlignLeft : Qt::AlignRight);
    legend(cardBrush, texts.dayCard(), report.card, startsLeft ? Qt::AlignRight : Qt::AlignLeft);
    painter.restore();
}

DayChartView::DayChartView(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dayChart"));
    setMinimumHeight(180);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(currentS().daySalesByHour());
}

void DayChartView::setReport(const ShiftReport &report) {
    m_report = report;
    // The chart is only pixels to a screen reader, so the sums are also given as text, renewed
    // with every report.
    setAccessibleDescription(QStringLiteral("%1: %2, %3: %4")
                                 .arg(currentS().dayCash(), Money::text(report.cash.sum), currentS().dayCard(),
                                      Money::text(report.card.sum)));
    update();
}

QSize DayChartView::sizeHint() const {
    return {360, 240};
}

void DayChartView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // pixelSize() is -1 for a font set in points; 13 is used then, and a smaller font is raised to
    // 11.
    DayChart::paint(painter, QRectF(rect()).adjusted(8, 8, -8, -8), m_report, currentS(),
                    layoutDirection() == Qt::RightToLeft,
                    std::max(11, font().pixelSize() > 0 ? font().pixelSize() : 13));
}

} // namespace tolvi
