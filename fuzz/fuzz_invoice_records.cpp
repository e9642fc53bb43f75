// SPDX-License-Identifier: Apache-2.0
// Invoices from JSON: the backend's invoice list and its answer to a posted
// invoice, and the entries of the offline and pending queues. Queue entries
// are read by a reader of their own, straight from the text; it must give
// what the JSON-tree reader gives, the same record or a DecodeError alike.

#include "fuzz_support.h"

#include "features/main/invoices/data/models/invoice_model.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    tolvi::fuzz::setUp();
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
    const QString text = QString::fromUtf8(body);
    std::optional<InvoiceModel> fromTree;
    std::string treeError;
    try {
        fromTree = InvoiceModel::fromJson(parseJson(text));
    } catch (const DecodeError &e) {
        treeError = e.what();
    }
    std::optional<InvoiceModel> fromText;
    std::string textError;
    bool compact = false;
    try {
        fromText = InvoiceModel::fromJsonText(text, &compact);
    } catch (const DecodeError &e) {
        textError = e.what();
    }
    if (fromTree != fromText || treeError != textError) {
        std::fprintf(stderr, "the text reader differs from the tree reader: %s / %s\n",
                     fromText ? qPrintable(fromText->toText()) : textError.c_str(),
                     fromTree ? qPrintable(fromTree->toText()) : treeError.c_str());
        std::abort();
    }
    if (compact && fromTree && dumpJson(parseJson(text)) != text) {
        std::fprintf(stderr, "called compact, but the writer writes it otherwise\n");
        std::abort();
    }
    return 0;
}
