// SPDX-License-Identifier: Apache-2.0
#include "core/printing/roll_pdf.h"

#include <QDateTime>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace tolvi::RollPdf {

Layout layout(QSize pictureSize, double marginPoints) {
    const double margin = std::max(0.0, marginPoints);
    // The writer keeps page sizes in whole points: lay the picture out on
    // the page as it will really be, so that it stays centred.
    const double pageWidth = QPageSize(QSizeF(rollWidthPoints, 100), QPageSize::Point, QString(), QPageSize::ExactMatch)
                                 .sizePoints()
                                 .width();
    const double contentWidth = std::max(1.0, pageWidth - 2 * margin);
    double pictureHeight = 0;
    if (pictureSize.width() > 0 && pictureSize.height() > 0)
        pictureHeight = contentWidth * pictureSize.height() / pictureSize.width();
    const double pageHeight = std::max(1.0, pictureHeight + 2 * margin);
    Layout out;
    out.pageSize = QPageSize(QSizeF(rollWidthPoints, pageHeight), QPageSize::Point, QStringLiteral("Receipt roll"),
                             QPageSize::ExactMatch);
    out.pictureRect = QRectF(margin, margin, pictureHeight > 0 ? contentWidth : 0, pictureHeight);
    return out;
}

void paint(QPainter &painter, const QImage &picture, const Layout &layout) {
    if (picture.isNull() || layout.pictureRect.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(layout.pictureRect, picture);
    painter.restore();
}

namespace {

// The picture's samples as the PDF image stores them: one grey byte per
// pixel when the picture has no colour, else three (RGB); a picture with
// transparency is laid on the white page first.
QByteArray samplesOf(const QImage &picture, bool *grey) {
    QImage image = picture;
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }
    *grey = image.format() == QImage::Format_Grayscale8 || image.allGray();
    image = image.convertToFormat(*grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    const qsizetype rowBytes = qsizetype(image.width()) * (*grey ? 1 : 3);
    QByteArray samples(rowBytes * image.height(), Qt::Uninitialized);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(samples.data() + y * rowBytes, image.constScanLine(y), size_t(rowBytes));
    return samples;
}

// A PDF text string: UTF-16 with its byte-order mark, in hex.
QByteArray pdfText(const QString &text) {
    QByteArray utf16("FEFF");
    for (QChar c : text)
        utf16 += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return '<' + utf16 + '>';
}

QByteArray pdfNumber(double value) {
    return QByteArray::number(value, 'f', 4);
}

} // namespace

QByteArray build(const QImage &picture, double marginPoints, const QString &title) {
    if (picture.isNull())
        return {};
    // Written directly rather than through QPdfWriter: the writer stores
    // every picture as RGB and compresses it at zlib's default level, which
    // takes most of the time for a long receipt. A receipt is grey, and its
    // long white runs compress well at the fastest level.
    const Layout l = layout(picture.size(), marginPoints);
    const QSize page = l.pageSize.sizePoints(); // whole points, as a PDF page is
    bool grey = true;
    // qCompress puts the length in front of the zlib stream: drop it.
    const QByteArray image = qCompress(samplesOf(picture, &grey), 1).mid(4);
    const QRectF &r = l.pictureRect;
    const QByteArray content = "q " + pdfNumber(r.width()) + " 0 0 " + pdfNumber(r.height()) + ' ' +
                               pdfNumber(r.left()) + ' ' + pdfNumber(page.height() - r.top() - r.height()) +
                               " cm /Im0 Do Q\n";

    QByteArray pdf("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    QList<qsizetype> offsets;
    auto object = [&](const QByteArray &dictionary, const QByteArray &stream = QByteArray()) {
        offsets << pdf.size();
        pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + dictionary;
        if (!stream.isNull()) {
            pdf += "\nstream\n";
            pdf += stream;
            pdf += "\nendstream";
        }
        pdf += "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(page.width()) + ' ' +
           QByteArray::number(page.height()) + "] /Resources << /XObject << /Im0 5 0 R >> >> /Contents 4 0 R >>");
    object("<< /Length " + QByteArray::number(content.size()) + " >>", content);
    object("<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(picture.width()) + " /Height " +
               QByteArray::number(picture.height()) + " /ColorSpace " + (grey ? "/DeviceGray" : "/DeviceRGB") +
               " /BitsPerComponent 8 /Filter /FlateDecode /Length " + QByteArray::number(image.size()) + " >>",
           image);
    object("<< /Title " + pdfText(title) + " /Creator " + pdfText(QStringLiteral("tolvi")) + " /CreationDate (D:" +
           QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z) >>");
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R /Info 6 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace tolvi::RollPdf
