// SPDX-License-Identifier: Apache-2.0
#include "core/router/ui/page.h"

#include <QPainter>
#include <QStyleOption>

namespace tolvi {

// Fills a page with white through its palette and has the style draw the widget primitive in
// paintEvent, so a style sheet background shows on this QWidget subclass too.
Page::Page(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground, true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void Page::paintEvent(QPaintEvent *event) {
    QStyleOption opt;
    opt.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &painter, this);
    QWidget::paintEvent(event);
}

} // namespace tolvi
