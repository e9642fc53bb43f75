// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/route_arguments.h"
#include "core/shared/json/number.h"

namespace tolvi {

// Argument of "/invoiceDetailsView" and "/invoiceDetailsUsbView": a backend
// invoice id (source 0), or the position of the invoice in a local queue's
// list as shown, newest first from 0 (source -1 the pending queue, -2 the
// offline queue).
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
