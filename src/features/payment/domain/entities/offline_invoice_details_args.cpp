// SPDX-License-Identifier: Apache-2.0
#include "features/payment/domain/entities/offline_invoice_details_args.h"

#include "features/payment/domain/entities/offline_invoice_entity.h"

namespace tolvi {

QString OfflineInvoiceDetailsArgs::toText() const {
    return QStringLiteral("OfflineInvoiceDetailsArgs(invoice: %1)")
        .arg(invoice ? invoice->toText() : QStringLiteral("null"));
}

} // namespace tolvi
