// SPDX-License-Identifier: Apache-2.0
#include "core/shared/entities/product_entity.h"

#include "core/shared/entities/record_text.h"
#include "core/shared/json/field_hash.h"

namespace tolvi {

namespace {
// The fields that make two products the same: all but `filePath` and
// `salesTaxPercentage`.
auto identity(const ProductEntity &e) {
    return std::tie(e.productId, e.productName, e.productCode, e.productTypeId, e.productType, e.salePrice,
                    e.estimatedCostPrice, e.isActive, e.categoryId, e.categoryName, e.measuringUnitId,
                    e.measuringUnitName, e.availableQuantity, e.salesTaxId, e.salesTaxName, e.purchaseTaxId,
                    e.purchaseTaxName, e.barCodeText, e.barCode, e.actualCostPrice, e.productQuantity,
                    e.storeAvailableQuantity, e.productDescription, e.productMark, e.demandLimit, e.validity, e.notes,
                    e.mainImage, e.listOfProductFiles, e.listSliceProductVm, e.listProductCompoundVms, e.tax,
                    e.category, e.unit, e.specifications);
}

// A real shown as JSON writes it (15.0, not 15).
std::optional<Number> asNumber(const std::optional<double> &v) {
    return v ? std::optional<Number>(Number(*v)) : std::nullopt;
}
} // namespace

bool ProductEntity::operator==(const ProductEntity &other) const {
    return identity(*this) == identity(other);
}

size_t qHash(const ProductEntity &e, size_t seed) noexcept {
    return fields::hashFields(identity(e), seed);
}

QString ProductEntity::toText() const {
    return RecordText("ProductEntity")
        .field("productId", productId)
        .field("productName", productName)
        .field("productCode", productCode)
        .field("productTypeId", productTypeId)
        .field("productType", productType)
        .field("salePrice", salePrice)
        .field("estimatedCostPrice", estimatedCostPrice)
        .field("isActive", isActive)
        .field("categoryId", categoryId)
        .field("categoryName", categoryName)
        .field("measuringUnitId", measuringUnitId)
        .field("measuringUnitName", measuringUnitName)
        .field("availableQuantity", availableQuantity)
        .field("salesTaxId", salesTaxId)
        .field("salesTaxName", salesTaxName)
        .field("purchaseTaxId", purchaseTaxId)
        .field("purchaseTaxName", purchaseTaxName)
        .field("barCodeText", barCodeText)
        .field("barCode", barCode)
        .field("actualCostPrice", actualCostPrice)
        .field("productQuantity", productQuantity)
        .field("storeAvailableQuantity", storeAvailableQuantity)
        .field("productDescription", productDescription)
        .field("productMark", productMark)
        .field("demandLimit", demandLimit)
        .field("validity", validity)
        .field("notes", notes)
        .field("mainImage", mainImage)
        .field("listOfProductFiles", listOfProductFiles)
        .field("listSliceProductVm", listSliceProductVm)
        .field("listProductCompoundVms", listProductCompoundVms)
        .field("tax", tax)
        .field("category", category)
        .field("unit", unit)
        .field("filePath", filePath)
        .field("salesTaxPercentage", asNumber(salesTaxPercentage))
        .field("specifications", specifications)
        .done();
}

} // namespace tolvi
