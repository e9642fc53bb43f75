// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

#include <qrcodegen.hpp>

namespace tolvi::test {

// A receipt-like picture: white, `size` pixels, with the QR of `text` (level
// L, 4 pixels a module) near its top and a few black bars below it.
inline QImage qrPicture(const QString &text, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QByteArray utf8 = text.toUtf8();
    const auto qr = qrcodegen::QrCode::encodeSegments(qrcodegen::QrSegment::makeSegments(utf8.constData()),
                                                      qrcodegen::QrCode::Ecc::LOW, 1, 40, -1, false);
    const int module = 4;
    const int side = qr.getSize() * module;
    const int left = (size.width() - side) / 2;
    const int top = 4 * module;
    QPainter p(&image);
    for (int y = 0; y < qr.getSize(); ++y)
        for (int x = 0; x < qr.getSize(); ++x)
            if (qr.getModule(x, y))
                p.fillRect(left + x * module, top + y * module, module, module, Qt::black);
    for (int bar = top + side + 8 * module; bar + 6 < size.height(); bar += 20)
        p.fillRect(10, bar, size.width() - 20, 6, Qt::black);
    return image;
}

} // namespace tolvi::test
