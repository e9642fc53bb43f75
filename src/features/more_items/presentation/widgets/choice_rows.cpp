// SPDX-License-Identifier: Apache-2.0
#include "features/more_items/presentation/widgets/choice_rows.h"

#include "core/helpers/app_vars.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"
#include "core/utils/custom_text_style.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvi {

namespace {

// Two checkable rows show one boolean that lives with the caller. A click reaches the handler in
// ChoicePair, which passes the row's value to the callback if it differs from the current one.
// Then refresh() reads the value again and sets both marks. Checkable buttons toggle themselves on
// a click, so that last step is what keeps one row marked and the other not.
TextStyle rowStyle() {
    return AppVars::isMobile ? CustomTextStyle::kTextStyleF14() : CustomTextStyle::kTextStyleF16();
}

constexpr int markSize = 20;
constexpr int markGap = 16;

} // namespace

RadioRow::RadioRow(Tr text, QWidget *parent) : QAbstractButton(parent), m_text(std::move(text)) {
    setCheckable(true);
    // The pair sets both marks itself. With Qt's own exclusivity on, unchecking the marked row
    // from code would be ignored.
    setAutoExclusive(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    refresh();
}

QSize RadioRow::sizeHint() const {
    const QFontMetrics metrics(font());
    // The 8 covers the 4 pixels before the mark and 4 after the text: a text 100 wide gives 20 +
    // 16 + 100 + 8 = 144 and is drawn from 40 to 140.
    return {markSize + markGap + metrics.horizontalAdvance(text()) + 8, std::max(44, metrics.height() + 12)};
}

void RadioRow::refresh() {
    const TextStyle style = rowStyle();
    setFont(style.font);
    setText(m_text());
    setAccessibleName(text());
    // The size hint depends on the font and text just set, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void RadioRow::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void RadioRow::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF mark(rtl ? width() - 4 - markSize : 4, (height() - markSize) / 2.0, markSize, markSize);
    const QColor ring = isChecked() ? AppColors::accent : AppColors::tertiaryDarkGrey;
    p.setPen(QPen(ring, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(mark.adjusted(1, 1, -1, -1));
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::accent);
        p.drawEllipse(mark.adjusted(5, 5, -5, -5));
    }
    if (hasFocus()) {
        p.setPen(QPen(AppColors::text, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
    const TextStyle style = rowStyle();
    p.setPen(style.color.isValid() ? style.color : AppColors::text);
    p.setFont(font());
    const int textStart = 4 + markSize + markGap;
    // In a row 300 wide, right to left, the mark spans 276 to 296 and the text ends at 260, which
    // keeps the same gap of 16.
    const QRect textRect =
        rtl ? QRect(0, 0, width() - textStart, height()) : QRect(textStart, 0, width() - textStart, height());
    // The side is already chosen by hand. Without AlignAbsolute Qt would swap left and right once
    // more in a right-to-left layout.
    p.drawText(textRect, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute, text());
}

ChoicePair::ChoicePair(Tr first, bool firstValue, Tr second, std::function<bool()> value,
                       std::function<void(bool)> onChosen, QWidget *parent)
    : QWidget(parent), m_firstValue(firstValue), m_value(std::move(value)), m_onChosen(std::move(onChosen)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_first = new RadioRow(std::move(first), this);
    m_second = new RadioRow(std::move(second), this);
    column->addWidget(m_first);
    column->addWidget(m_second);
    for (RadioRow *row : {m_first, m_second}) {
        const bool rowValue = row == m_first ? m_firstValue : !m_firstValue;
        connect(row, &QAbstractButton::clicked, this, [this, rowValue] {
            if (m_onChosen && (!m_value || m_value() != rowValue))
                m_onChosen(rowValue);
            // Runs even when nothing was reported: clicking the marked row has just unchecked it,
            // and this marks it again.
            refresh();
        });
    }
    refresh();
}

void ChoicePair::refresh() {
    // Without a getter the first row stays marked, whatever is clicked.
    const bool v = m_value ? m_value() : m_firstValue;
    m_first->setChecked(v == m_firstValue);
    m_second->setChecked(v != m_firstValue);
}

} // namespace tolvi
