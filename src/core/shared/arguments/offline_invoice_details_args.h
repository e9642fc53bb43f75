// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/route_arguments.h"

#include <memory>

namespace tolvi {

struct OfflineInvoiceEntity;

// Argument of "/offlineInvoiceDetailsView" and "/offlineInvoiceDetailsUsbView":
// the receipt record of a sale just made on this terminal. The record belongs
// to the payment feature; the argument only carries it (its text form is
// defined with the record).
struct OfflineInvoiceDetailsArgs final : RouteArgs {
    explicit OfflineInvoiceDetailsArgs(std::shared_ptr<const OfflineInvoiceEntity> invoice)
        : invoice(std::move(invoice)) {}
    std::shared_ptr<const OfflineInvoiceEntity> invoice;
    QString toText() const override;
};

} // namespace tolvi
