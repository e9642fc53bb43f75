// SPDX-License-Identifier: Apache-2.0
// The invoice details the backend answers for one invoice, from JSON, and the
// e-invoice QR content made from them.

#include "fuzz_support.h"

#include "features/invoice_details/data/models/invoice_details_model.h"
#include "features/invoice_details/domain/e_invoice_qr.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    tolvi::fuzz::setUp();
    return 0;
}

namespace {
void show(const tolvi::InvoiceDetailsEntity &details) {
    (void)details.toText();
    if (details.barcodeData)
        (void)tolvi::EInvoiceQr::fromBarcodeData(*details.barcodeData);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace tolvi;
    const QByteArray body = fuzz::bytes(data, size);
    const HttpResponseData answer = fuzz::answerWithBody(body);
    if (const Json *json = answer.json(); json && json->is_object()) {
        try {
            show(InvoiceDetailsModel::fromJson(*json));
        } catch (const DecodeError &) {
        }
    }
    try {
        show(InvoiceDetailsModel::fromJson(parseJson(body)));
    } catch (const DecodeError &) {
    }
    return 0;
}
