// Invoices from JSON: the backend's invoice list and its answer to a posted
// invoice, and the entries of the offline and pending queues.

#include "fuzz_support.h"

#include "features/main/invoices/data/models/invoice_model.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    tolvi::fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace tolvi;
    const QByteArray body = fuzz::bytes(data, size);
    fuzz::decodeEveryWay<InvoiceModel>(body);
    // The invoice list is read element by element, each element straight into
    // the record (no shape check of its own first).
    const HttpResponseData answer = fuzz::answerWithBody(body);
    if (const Json *json = answer.json(); json && json->is_array()) {
        for (size_t i = 0; i < json->size(); ++i) {
            try {
                const InvoiceModel invoice = InvoiceModel::fromJson((*json)[i]);
                // What a queue entry decodes back to.
                fuzz::writeBack(InvoiceModel::fromJson(invoice.toJson()));
            } catch (const DecodeError &) {
            }
        }
    }
    return 0;
}
