// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/specification_entity.h"
#include "core/shared/json/any_value.h"
#include "core/shared/json/field_table.h"
#include "core/shared/json/number.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvi {

// One dish of the menu with its option groups.
struct ProductEntity {
    std::optional<Number> productId;    // identifies the product in the cart and on invoices
    std::optional<QString> productName; // shown on cards, details and cart; what search matches
    std::optional<QString> productCode;
    std::optional<Number> productTypeId;
    std::optional<QString> productType;
    std::optional<Number> salePrice; // unit price before VAT; 0 where a price is needed
    std::optional<Number> estimatedCostPrice;
    std::optional<AnyValue> isActive;
    std::optional<Number> categoryId;
    std::optional<QString> categoryName;
    std::optional<Number> measuringUnitId;
    std::optional<QString> measuringUnitName;
    std::optional<Number> availableQuantity;
    std::optional<Number> salesTaxId; // sent as the invoice line's "TaxID"
    std::optional<QString> salesTaxName;
    std::optional<Number> purchaseTaxId;
    std::optional<QString> purchaseTaxName;
    std::optional<QString> barCodeText;
    std::optional<QString> barCode;
    std::optional<Number> actualCostPrice;
    std::optional<Number> productQuantity;
    std::optional<Number> storeAvailableQuantity;
    std::optional<QString> productDescription; // shown on the details screen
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
    std::optional<QString> filePath;                                // picture address; the logo is shown without it
    std::optional<double> salesTaxPercentage;                       // a real; VAT is not taken from it
    std::optional<std::vector<SpecificationEntity>> specifications; // option groups in display order

    // A real as JSON writes it (15.0, not 15).
    static QString realText(const std::optional<double> &value);

    // Every key always written, null for no value. Two products are the same
    // over every field but the picture address and the tax percentage.
    static constexpr auto fieldTable = std::tuple{
        field("ProductID", "productId", &ProductEntity::productId),
        field("ProductName", "productName", &ProductEntity::productName),
        field("ProductCode", "productCode", &ProductEntity::productCode),
        field("ProductTypeID", "productTypeId", &ProductEntity::productTypeId),
        field("ProductType", "productType", &ProductEntity::productType),
        field("SalePrice", "salePrice", &ProductEntity::salePrice),
        field("EstametedCostPrice", "estimatedCostPrice", &ProductEntity::estimatedCostPrice),
        field("IsActive", "isActive", &ProductEntity::isActive),
        field("CategoryID", "categoryId", &ProductEntity::categoryId),
        field("CategoryName", "categoryName", &ProductEntity::categoryName),
        field("MeasuringUnitID", "measuringUnitId", &ProductEntity::measuringUnitId),
        field("MeasuringUnitName", "measuringUnitName", &ProductEntity::measuringUnitName),
        field("AvailableQuantity", "availableQuantity", &ProductEntity::availableQuantity),
        field("SalesTaxID", "salesTaxId", &ProductEntity::salesTaxId),
        field("SalesTaxName", "salesTaxName", &ProductEntity::salesTaxName),
        field("PurchaseTaxID", "purchaseTaxId", &ProductEntity::purchaseTaxId),
        field("PurchaseTaxName", "purchaseTaxName", &ProductEntity::purchaseTaxName),
        field("BarCodeText", "barCodeText", &ProductEntity::barCodeText),
        field("BarCode", "barCode", &ProductEntity::barCode),
        field("ActualCostPrice", "actualCostPrice", &ProductEntity::actualCostPrice),
        field("ProductQuantity", "productQuantity", &ProductEntity::productQuantity),
        field("StoreAvailableQuantity", "storeAvailableQuantity", &ProductEntity::storeAvailableQuantity),
        field("ProductDescription", "productDescription", &ProductEntity::productDescription),
        field("ProductMark", "productMark", &ProductEntity::productMark),
        field("DemandLimit", "demandLimit", &ProductEntity::demandLimit),
        field("Validity", "validity", &ProductEntity::validity),
        field("Notes", "notes", &ProductEntity::notes),
        field("MainImage", "mainImage", &ProductEntity::mainImage),
        field("ListOfProductFiles", "listOfProductFiles", &ProductEntity::listOfProductFiles),
        field("ListSliceProductVM", "listSliceProductVm", &ProductEntity::listSliceProductVm),
        field("ListProductCompoundVMs", "listProductCompoundVms", &ProductEntity::listProductCompoundVms),
        field("tax", "tax", &ProductEntity::tax),
        field("category", "category", &ProductEntity::category),
        field("unit", "unit", &ProductEntity::unit),
        field("FilePath", "filePath", &ProductEntity::filePath).notCompared(),
        field("SalesTaxPercentage", "salesTaxPercentage", &ProductEntity::salesTaxPercentage)
            .notCompared()
            .shownAs(&ProductEntity::realText),
        field("Specifications", "specifications", &ProductEntity::specifications),
    };

    bool operator==(const ProductEntity &other) const { return equalFields(*this, other); }
    QString toText() const;
};

// Agrees with ==.
size_t qHash(const ProductEntity &e, size_t seed = 0) noexcept;

} // namespace tolvi
