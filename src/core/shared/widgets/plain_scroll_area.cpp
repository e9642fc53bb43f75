// SPDX-License-Identifier: Apache-2.0
#include "core/shared/widgets/plain_scroll_area.h"

namespace tolvi {

// Sets up an empty scroll area, owned by parent if there is one; the caller still has to put the
// content in with setWidget.
QScrollArea *plainScrollArea(QWidget *parent, const QString &objectName) {
    auto *area = new QScrollArea(parent);
    area->setObjectName(objectName);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

} // namespace tolvi
