// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QPixmap>
#include <QPixmapCache>
#include <QString>

namespace tolvi {

// A picture drawn once under `key` and kept in Qt's pixmap cache (on the
// interface thread): screens show the same icons, signs and logos at the
// same sizes again and again, and drawing or smoothing them each time is
// most of what building those controls costs. A null picture is not kept.
template <class Draw> QPixmap drawnOnce(const QString &key, Draw draw) {
    QPixmap shown;
    if (QPixmapCache::find(key, &shown))
        return shown;
    shown = draw();
    if (!shown.isNull())
        QPixmapCache::insert(key, shown);
    return shown;
}

} // namespace tolvi
