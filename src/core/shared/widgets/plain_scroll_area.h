// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QScrollArea>

namespace tolvi {

// A vertical scroll area for page content: no frame, no horizontal bar, the
// content as wide as the area and the page's own background showing
// through.
QScrollArea *plainScrollArea(QWidget *parent, const QString &objectName);

} // namespace tolvi
