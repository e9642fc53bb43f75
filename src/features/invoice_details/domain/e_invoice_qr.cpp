// SPDX-License-Identifier: Apache-2.0
#include "features/invoice_details/domain/e_invoice_qr.h"

#include "features/invoice_details/domain/number_texts.h"

namespace tolvi::EInvoiceQr {

namespace {

// The UTF-8 form of a value, cut to at most 255 bytes without splitting a
// character: a cut never falls on a continuation byte (10xxxxxx).
QByteArray fittedUtf8(const QString &value) {
    QByteArray bytes = value.toUtf8();
    if (bytes.size() <= maxValueBytes)
        return bytes;
    // Counting starts at the first byte that would be dropped: 200 two-byte letters make 400
    // bytes, byte 255 is a continuation byte, so the cut moves back to 254 and 127 whole letters
    // stay.
    qsizetype end = maxValueBytes;
    while (end > 0 && (uchar(bytes[end]) & 0xC0) == 0x80)
        --end;
    bytes.truncate(end);
    return bytes;
}

std::optional<QString> amount(const std::optional<double> &value) {
    if (!value)
        return std::nullopt;
    return NumberTexts::plain(*value);
}

} // namespace

QByteArray field(int tag, const std::optional<QString> &value) {
    const QByteArray bytes = fittedUtf8(value.value_or(QStringLiteral("null")));
    QByteArray out;
    out.reserve(bytes.size() + 2);
    out.append(char(tag));
    // The size fits one unsigned byte because fittedUtf8 has already cut the value; it counts
    // bytes, not characters.
    out.append(char(uchar(bytes.size())));
    out.append(bytes);
    return out;
}

QString content(const std::array<std::optional<QString>, 5> &values) {
    QByteArray tlv;
    // Tags follow position, index 0 becoming tag 1, so callers must keep the order of `values`.
    for (int i = 0; i < 5; ++i)
        tlv.append(field(i + 1, values[size_t(i)]));
    return QString::fromLatin1(tlv.toBase64());
}

QString backendTimeStamp(const DateTime &time) {
    QString text = time.toIso8601();
    // The search gives -1 when there is no T, and the text then stays as it is.
    const qsizetype t = text.indexOf(QLatin1Char('T'));
    if (t >= 0)
        text[t] = QLatin1Char(' ');
    return text;
}

QString fromBarcodeData(const BarcodeDataEntity &barcodeData) {
    // Absent parts stay empty optionals here, and field later writes them as the text null, so
    // five fields come out whatever is missing.
    return content({barcodeData.seller, barcodeData.vatNo,
                    barcodeData.dTime ? std::optional<QString>(backendTimeStamp(*barcodeData.dTime)) : std::nullopt,
                    amount(barcodeData.total), amount(barcodeData.tax)});
}

} // namespace tolvi::EInvoiceQr
