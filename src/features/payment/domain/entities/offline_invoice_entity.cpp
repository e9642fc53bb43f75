// SPDX-License-Identifier: Apache-2.0
#include "features/payment/domain/entities/offline_invoice_entity.h"

#include "core/shared/entities/record_text.h"

namespace tolvi {

QString OfflineSpecificationEntity::toText() const {
    return RecordText("OfflineSpecificationEntity").field("details", details).field("sequence", sequence).done();
}

QString OfflineInvoiceProductEntity::toText() const {
    return RecordText("OfflineInvoiceProductEntity")
        .field("productId", productId)
        .field("productName", productName)
        .field("salePrice", salePrice)
        .field("costPrice", costPrice)
        .field("unitTax", unitTax)
        .field("taxId", taxId)
        .field("imagePath", imagePath)
        .field("unitPrice", unitPrice)
        .field("taxRate", taxRate)
        .field("quantity", quantity)
        .field("specs", specs)
        .done();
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
