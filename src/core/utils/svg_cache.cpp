// SPDX-License-Identifier: Apache-2.0
#include "core/utils/svg_cache.h"

#include "core/utils/asset_files.h"
#include "core/utils/logger.h"

#include <QFile>
#include <QHash>

namespace tolvi {

namespace {
// Built at first use, so it does not depend on the order in which static objects are set up. It
// has no lock of its own.
QHash<QString, QByteArray> &cache() {
    static QHash<QString, QByteArray> c;
    return c;
}
} // namespace

namespace SvgCache {

void preloadSVGs(const QStringList &assets) {
    for (const QString &asset : assets) {
        if (cache().contains(asset))
            continue;
        QFile file(assetFile(asset));
        if (!file.open(QIODevice::ReadOnly)) {
            Log::warning(QStringLiteral("picture cache: cannot load ") + asset);
            // Nothing is stored for an asset that cannot be opened, so the next request tries the
            // file again and logs again.
            continue;
        }
        cache().insert(asset, file.readAll());
    }
}

bool contains(const QString &asset) {
    return cache().contains(asset);
}

QByteArray bytes(const QString &asset) {
    // Loads on demand, so no preload is needed first. An asset that cannot be opened gives an
    // empty array; contains() tells that case from an empty file.
    preloadSVGs({asset});
    return cache().value(asset);
}

} // namespace SvgCache

void svgPreloader() {
    SvgCache::preloadSVGs({AppImages::wifiSvg});
}

} // namespace tolvi
