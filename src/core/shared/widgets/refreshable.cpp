// SPDX-License-Identifier: Apache-2.0
#include "core/shared/widgets/refreshable.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace tolvi {

void refreshAllWidgets() {
    // Collect first: a refresh may create or delete widgets.
    QList<QPointer<QWidget>> widgets;
    const auto all = QApplication::allWidgets();
    widgets.reserve(all.size());
    for (QWidget *w : all)
        if (dynamic_cast<Refreshable *>(w))
            widgets << w;
    for (const QPointer<QWidget> &w : widgets)
        if (w)
            dynamic_cast<Refreshable *>(w.data())->refresh();
}

} // namespace tolvi
