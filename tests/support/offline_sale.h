// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/number.h"
#include "features/payment/domain/entities/offline_invoice_entity.h"

#include <QString>

#include <utility>
#include <vector>

namespace tolvi::test {

// Builders of the sales the receipt tests show, as the sale screen leaves
// them in the store.

// An option chosen for a dish, at its extra price.
inline OfflineSpecificationDetailEntity offlineOption(const QString &name, double price) {
    OfflineSpecificationDetailEntity o;
    o.name = name;
    o.price = Number(price);
    return o;
}

// A line of the sale: `quantity` of a dish sold at its unit price, with the
// options chosen for it (one set), if any.
inline OfflineInvoiceProductEntity offlineLine(const QString &name, double unitPrice, int quantity,
                                               std::vector<OfflineSpecificationDetailEntity> options = {}) {
    OfflineInvoiceProductEntity p;
    p.productName = name;
    p.unitPrice = Number(unitPrice);
    p.salePrice = Number(unitPrice);
    p.quantity = quantity;
    if (!options.empty())
        p.specs.push_back({std::move(options), 1});
    return p;
}

} // namespace tolvi::test
