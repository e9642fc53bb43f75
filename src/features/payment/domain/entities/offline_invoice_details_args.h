// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/route_arguments.h"
#include "core/shared/arguments/receipt_progress.h"

#include <memory>

namespace tolvi {

struct OfflineInvoiceEntity;

// Argument of "/offlineInvoiceDetailsView" and "/offlineInvoiceDetailsUsbView":
// the receipt record of a sale just made on this terminal, and what the
// screen tells once its receipt is captured (and printed automatically),
// when someone waits for it. It lives with the record it carries, which
// belongs to the payment feature.
struct OfflineInvoiceDetailsArgs final : RouteArgs {
    explicit OfflineInvoiceDetailsArgs(std::shared_ptr<const OfflineInvoiceEntity> invoice,
                                       std::shared_ptr<ReceiptProgress> progress = nullptr)
        : invoice(std::move(invoice)), progress(std::move(progress)) {}
    std::shared_ptr<const OfflineInvoiceEntity> invoice;
    std::shared_ptr<ReceiptProgress> progress;
    QString toText() const override;
};

} // namespace tolvi
