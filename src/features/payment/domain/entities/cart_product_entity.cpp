// SPDX-License-Identifier: Apache-2.0
#include "features/payment/domain/entities/cart_product_entity.h"

#include "core/shared/entities/record_text.h"

namespace tolvi {

QString CartProductEntity::toText() const {
    return RecordText("CartProductEntity")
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
        .field("specDetails", specDetails)
        .done();
}

} // namespace tolvi
