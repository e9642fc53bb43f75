// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/product_entity.h"
#include "core/shared/json/fields.h"
#include "core/shared/models/specification_model.h"

#include <vector>

namespace tolvi {

struct RecordLayout;

// JSON form of ProductEntity, as the backend sends it and as the product
// cache keeps it; the key of each field is given in ProductEntity.
struct ProductModel {
    std::optional<Number> productId;
    std::optional<QString> productName;
    std::optional<QString> productCode;
    std::optional<Number> productTypeId;
    std::optional<QString> productType;
    std::optional<Number> salePrice;
    std::optional<Number> estimatedCostPrice;
    std::optional<AnyValue> isActive;
    std::optional<Number> categoryId;
    std::optional<QString> categoryName;
    std::optional<Number> measuringUnitId;
    std::optional<QString> measuringUnitName;
    std::optional<Number> availableQuantity;
    std::optional<Number> salesTaxId;
    std::optional<QString> salesTaxName;
    std::optional<Number> purchaseTaxId;
    std::optional<QString> purchaseTaxName;
    std::optional<QString> barCodeText;
    std::optional<QString> barCode;
    std::optional<Number> actualCostPrice;
    std::optional<Number> productQuantity;
    std::optional<Number> storeAvailableQuantity;
    std::optional<QString> productDescription;
    std::optional<AnyValue> productMark;
    std::optional<AnyValue> demandLimit;
    std::optional<AnyValue> validity;
    std::optional<AnyValue> notes;
    std::optional<AnyValue> mainImage;
    std::optional<AnyValue> listOfProductFiles;
    std::optional<AnyValue> listSliceProductVm;
    std::optional<AnyValue> listProductCompoundVms;
    std::optional<AnyValue> tax;
    std::optional<AnyValue> category;
    std::optional<AnyValue> unit;
    std::optional<QString> filePath;
    std::optional<double> salesTaxPercentage;
    std::optional<std::vector<SpecificationModel>> specifications;

    // Throws DecodeError when json is not an object or a key holds a value of
    // another kind; "SalesTaxPercentage" becomes a real; "Specifications" is
    // decoded element by element and stays absent when absent.
    static ProductModel fromJson(const Json &json);
    // Every key, in order, null for no value.
    Json toJson() const;
    // Its fields for reading straight from JSON text (text_reader.h).
    static const RecordLayout &textLayout();
    ProductEntity toEntity() const;
    static ProductModel fromEntity(const ProductEntity &entity);
};

} // namespace tolvi
