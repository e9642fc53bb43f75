// SPDX-License-Identifier: Apache-2.0
#include "core/shared/widgets/text_label.h"

#include <QFontMetrics>
#include <QTextLayout>

namespace tolvi {

void applyTextStyle(QWidget *widget, const TextStyle &style) {
    widget->setFont(style.font);
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, style.color);
    p.setColor(QPalette::Text, style.color);
    p.setColor(QPalette::ButtonText, style.color);
    widget->setPalette(p);
}

TextLabel::TextLabel(Tr text, StyleFn style, QWidget *parent)
    : QLabel(parent), m_text(std::move(text)), m_style(std::move(style)) {
    setTextFormat(Qt::PlainText);
    refresh();
}

void TextLabel::setTr(Tr text) {
    m_text = std::move(text);
    refresh();
}

void TextLabel::setStyleFn(StyleFn style) {
    m_style = std::move(style);
    refresh();
}

void TextLabel::setMaxLines(int lines) {
    m_maxLines = lines;
    setWordWrap(lines != 1);
    refresh();
}

void TextLabel::refresh() {
    if (m_style)
        applyTextStyle(this, m_style());
    applyElide();
    setAccessibleName(m_text());
}

void TextLabel::resizeEvent(QResizeEvent *event) {
    QLabel::resizeEvent(event);
    if (m_maxLines > 0)
        applyElide();
}

void TextLabel::applyElide() {
    const QString full = m_text();
    if (m_maxLines <= 0 || width() <= 0) {
        setText(full);
        return;
    }
    // Lay the text out line by line and cut it after m_maxLines lines.
    const QFontMetrics fm(font());
    QTextLayout layout(full, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    QString shown;
    int lines = 0;
    qreal height = 0; // of the lines shown, fallback fonts included
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width());
        ++lines;
        height += line.height();
        const QString piece = full.mid(line.textStart(), line.textLength());
        if (lines == m_maxLines) {
            const QString rest = full.mid(line.textStart());
            shown += fm.elidedText(rest.simplified(), Qt::ElideRight, width());
            break;
        }
        shown += piece;
    }
    layout.endLayout();
    setText(shown);
    // A line that falls back to a taller font (Arabic within a Latin
    // style) is taller than the style's own line spacing: room for the
    // lines as laid out, so the last one is never cut through.
    if (m_maxLines > 0)
        setMaximumHeight(std::max(fm.lineSpacing() * m_maxLines, int(std::ceil(height))) + 2);
}

} // namespace tolvi
