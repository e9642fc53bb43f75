// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/route_arguments.h"
#include "core/shared/json/number.h"

namespace tolvi {

// Argument of "/invoiceDetailsView" and "/invoiceDetailsUsbView": a backend
// invoice id (source 0), or the key of the invoice's entry in a local queue
// (source -1 the pending queue, -2 the offline queue), the key the store gave
// the entry, which names it whatever else enters or leaves the queue.
struct InvoiceDetailsArgs final : RouteArgs {
    static constexpr int backend = 0;
    static constexpr int pendingQueue = -1;
    static constexpr int offlineQueue = -2;

    InvoiceDetailsArgs(Number id, int source) : id(std::move(id)), source(source) {}
    Number id;
    int source = 0;
    QString toText() const override {
        return QStringLiteral("InvoiceDetailsArgs(id: %1, source: %2)").arg(id.toText()).arg(source);
    }
};

} // namespace tolvi
