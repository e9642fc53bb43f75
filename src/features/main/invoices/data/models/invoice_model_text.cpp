// SPDX-License-Identifier: Apache-2.0
// Reading an invoice straight from its JSON text.
//
// A queue of ten thousand invoices is read whenever the offline or pending
// tab opens; building a JSON tree for each entry and then looking its keys up
// costs several allocations per value. The text reader (text_reader.h) fills
// the record from the text by the invoice's field table; whatever it declines
// (a value of the wrong kind, a duplicate key, a number beyond 64 bits, a
// date that does not read, text that is not JSON) goes to the tree path,
// which then gives the same record or the same DecodeError as before.

#include "features/main/invoices/data/models/invoice_model.h"

#include "core/shared/json/json.h"
#include "core/shared/json/text_reader.h"

namespace tolvi {

InvoiceModel InvoiceModel::fromJsonText(QStringView text, bool *compact) {
    if (std::optional<InvoiceModel> invoice = readTextRecord<InvoiceModel>(text, compact))
        return std::move(*invoice);
    if (compact)
        *compact = false;
    return fromJson(parseJson(text.toUtf8()));
}

} // namespace tolvi
