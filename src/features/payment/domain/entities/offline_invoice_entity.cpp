// SPDX-License-Identifier: Apache-2.0
#include "features/payment/domain/entities/offline_invoice_entity.h"

#include "core/shared/entities/record_text.h"

namespace tolvi {

QString OfflineSpecificationEntity::toText() const {
    return RecordText("OfflineSpecificationEntity").field("details", details).field("sequence", sequence).done();
}

QString OfflineInvoiceProductEntity::toText() const {
    return recordText("OfflineInvoiceProductEntity", *this);
}

QString OfflineInvoiceEntity::toText() const {
    return RecordText("OfflineInvoiceEntity")
        .field("products", products)
        .field("paymentMethod", paymentMethod)
        .field("discountPercentage", discountPercentage)
        .field("date", date)
        .field("saleTime", saleTime)
        .done();
}

} // namespace tolvi
