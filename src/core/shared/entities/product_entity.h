// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/specification_entity.h"
#include "core/shared/json/any_value.h"
#include "core/shared/json/number.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvi {

// One dish of the menu with its option groups. Fields and their JSON keys:
struct ProductEntity {
    std::optional<Number> productId;          // "ProductID": identifies the product in the cart and on invoices
    std::optional<QString> productName;       // "ProductName": shown on cards, details and cart; what search matches
    std::optional<QString> productCode;       // "ProductCode"
    std::optional<Number> productTypeId;      // "ProductTypeID"
    std::optional<QString> productType;       // "ProductType"
    std::optional<Number> salePrice;          // "SalePrice": unit price before VAT; 0 where a price is needed
    std::optional<Number> estimatedCostPrice; // "EstametedCostPrice"
    std::optional<AnyValue> isActive;         // "IsActive"
    std::optional<Number> categoryId;         // "CategoryID"
    std::optional<QString> categoryName;      // "CategoryName"
    std::optional<Number> measuringUnitId;    // "MeasuringUnitID"
    std::optional<QString> measuringUnitName; // "MeasuringUnitName"
    std::optional<Number> availableQuantity;  // "AvailableQuantity"
    std::optional<Number> salesTaxId;         // "SalesTaxID": sent as the invoice line's "TaxID"
    std::optional<QString> salesTaxName;      // "SalesTaxName"
    std::optional<Number> purchaseTaxId;      // "PurchaseTaxID"
    std::optional<QString> purchaseTaxName;   // "PurchaseTaxName"
    std::optional<QString> barCodeText;       // "BarCodeText"
    std::optional<QString> barCode;           // "BarCode"
    std::optional<Number> actualCostPrice;    // "ActualCostPrice"
    std::optional<Number> productQuantity;    // "ProductQuantity"
    std::optional<Number> storeAvailableQuantity;   // "StoreAvailableQuantity"
    std::optional<QString> productDescription;      // "ProductDescription": shown on the details screen
    std::optional<AnyValue> productMark;            // "ProductMark"
    std::optional<AnyValue> demandLimit;            // "DemandLimit"
    std::optional<AnyValue> validity;               // "Validity"
    std::optional<AnyValue> notes;                  // "Notes"
    std::optional<AnyValue> mainImage;              // "MainImage"
    std::optional<AnyValue> listOfProductFiles;     // "ListOfProductFiles"
    std::optional<AnyValue> listSliceProductVm;     // "ListSliceProductVM"
    std::optional<AnyValue> listProductCompoundVms; // "ListProductCompoundVMs"
    std::optional<AnyValue> tax;                    // "tax"
    std::optional<AnyValue> category;               // "category"
    std::optional<AnyValue> unit;                   // "unit"
    std::optional<QString> filePath;                // "FilePath": picture address; the logo is shown without it
    std::optional<double> salesTaxPercentage;       // "SalesTaxPercentage": a real; VAT is not taken from it
    std::optional<std::vector<SpecificationEntity>> specifications; // "Specifications": option groups in display order

    // Over every field but `filePath` and `salesTaxPercentage`.
    bool operator==(const ProductEntity &other) const;
    QString toText() const;
};

size_t qHash(const ProductEntity &e, size_t seed = 0) noexcept;

} // namespace tolvi
