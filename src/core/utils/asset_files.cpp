// SPDX-License-Identifier: Apache-2.0
#include "core/utils/asset_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tolvi {

namespace {

// Turns asset names into file paths under one data root, which is chosen on the first call and
// kept until the program ends.
QString findRoot() {
    // applicationDirPath() needs the application object; without one the source tree is taken, and
    // assetRoot() keeps that answer.
    if (QCoreApplication::instance()) {
        const QString installed =
            QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tolvi"));
        if (QFileInfo(installed + QStringLiteral("/assets")).isDir())
            return installed;
    }
    return QStringLiteral(TOLVI_SOURCE_ROOT);
}

} // namespace

QString assetRoot() {
    // Found once: the program does not move while it runs.
    static const QString root = findRoot();
    return root;
}

QString assetFile(const QString &asset) {
    QString relative = asset;
    // Two characters go, so ":/assets/a.svg" becomes "assets/a.svg".
    if (relative.startsWith(QStringLiteral(":/")))
        relative.remove(0, 2);
    return assetRoot() + QLatin1Char('/') + relative;
}

} // namespace tolvi
