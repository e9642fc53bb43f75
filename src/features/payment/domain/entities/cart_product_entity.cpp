#include "features/payment/domain/entities/cart_product_entity.h"

namespace tolvi {

QString CartProductSpecsDetailsEntity::toText() const {
    return QStringLiteral("CartProductSpecsDetailsEntity(id: %1, name: %2, description: %3, price: %4, "
                          "creationDate: %5, statusId: %6, specificationId: %7)")
        .arg(tolvi::toText(id), tolvi::toText(name), tolvi::toText(description), tolvi::toText(price),
             tolvi::toText(creationDate), tolvi::toText(statusId), tolvi::toText(specificationId));
}

QString CartProductEntity::toText() const {
    return QStringLiteral("CartProductEntity(productId: %1, productName: %2, salePrice: %3, costPrice: %4, "
                          "unitTax: %5, taxId: %6, imagePath: %7, unitPrice: %8, taxRate: %9, quantity: %10, "
                          "specs: %11, specDetails: %12)")
        .arg(tolvi::toText(productId), tolvi::toText(productName), salePrice.toText(), tolvi::toText(costPrice),
             tolvi::toText(unitTax), tolvi::toText(taxId), tolvi::toText(imagePath), unitPrice.toText(),
             tolvi::toText(taxRate))
        .arg(quantity)
        .arg(tolvi::toText(specs), tolvi::toText(specDetails));
}

} // namespace tolvi
