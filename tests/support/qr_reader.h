// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace tolvi::test {

// What zbarimg reads on a picture; empty when it finds no code.
inline QString readQr(const QImage &image) {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("picture.png"));
    image.save(png);
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("zbarimg")),
            {QStringLiteral("--nodbus"), QStringLiteral("--raw"), QStringLiteral("-q"), png});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace tolvi::test
