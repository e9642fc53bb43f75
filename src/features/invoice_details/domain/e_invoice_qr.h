// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/date_time.h"
#include "features/invoice_details/domain/entities/invoice_details_entity.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace tolvi::EInvoiceQr {

// The Saudi simplified-tax-invoice QR content: five TLV fields (tag byte,
// length byte, the value's UTF-8 bytes) for tags 1 to 5 (seller name, seller
// VAT number, time stamp, total including VAT, VAT total), the whole encoded
// in standard Base64 with padding and no line breaks.

// Longest value a field can carry: its length takes one byte.
inline constexpr int maxValueBytes = 255;

// One field. An absent value is written as the text null. A value longer
// than 255 bytes of UTF-8 is cut at the last character boundary that fits,
// so the length byte always tells the bytes that follow.
QByteArray field(int tag, const std::optional<QString> &value);

// The Base64 text of tags 1 to 5 carrying `values` in order.
QString content(const std::array<std::optional<QString>, 5> &values);

// A backend invoice's time stamp as its QR carries it: 2024-05-01
// 13:45:10.000 (six fractional digits when the microseconds are not zero), a
// final Z for a UTC time.
QString backendTimeStamp(const DateTime &time);

// The content of a backend invoice, from its "BarcodeData": "Seller",
// "VatNo", "dTime", "Total" and "Tax" (amounts in their plain number form,
// NumberTexts::plain).
QString fromBarcodeData(const BarcodeDataEntity &barcodeData);

} // namespace tolvi::EInvoiceQr
