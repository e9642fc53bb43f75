// SPDX-License-Identifier: Apache-2.0
#include "core/shared/models/product_model.h"

#include "core/shared/json/record_layout.h"

namespace tolvi {

namespace {
// The JSON key of every field, in the order written.
template <typename Model, typename Visit> void visitFields(Model &m, Visit &&visit) {
    visit("ProductID", m.productId);
    visit("ProductName", m.productName);
    visit("ProductCode", m.productCode);
    visit("ProductTypeID", m.productTypeId);
    visit("ProductType", m.productType);
    visit("SalePrice", m.salePrice);
    visit("EstametedCostPrice", m.estimatedCostPrice);
    visit("IsActive", m.isActive);
    visit("CategoryID", m.categoryId);
    visit("CategoryName", m.categoryName);
    visit("MeasuringUnitID", m.measuringUnitId);
    visit("MeasuringUnitName", m.measuringUnitName);
    visit("AvailableQuantity", m.availableQuantity);
    visit("SalesTaxID", m.salesTaxId);
    visit("SalesTaxName", m.salesTaxName);
    visit("PurchaseTaxID", m.purchaseTaxId);
    visit("PurchaseTaxName", m.purchaseTaxName);
    visit("BarCodeText", m.barCodeText);
    visit("BarCode", m.barCode);
    visit("ActualCostPrice", m.actualCostPrice);
    visit("ProductQuantity", m.productQuantity);
    visit("StoreAvailableQuantity", m.storeAvailableQuantity);
    visit("ProductDescription", m.productDescription);
    visit("ProductMark", m.productMark);
    visit("DemandLimit", m.demandLimit);
    visit("Validity", m.validity);
    visit("Notes", m.notes);
    visit("MainImage", m.mainImage);
    visit("ListOfProductFiles", m.listOfProductFiles);
    visit("ListSliceProductVM", m.listSliceProductVm);
    visit("ListProductCompoundVMs", m.listProductCompoundVms);
    visit("tax", m.tax);
    visit("category", m.category);
    visit("unit", m.unit);
    visit("FilePath", m.filePath);
    visit("SalesTaxPercentage", m.salesTaxPercentage);
    visit("Specifications", m.specifications);
}
} // namespace

ProductModel ProductModel::fromJson(const Json &json) {
    fields::requireObject(json, "ProductModel");
    ProductModel m;
    visitFields(m, [&json](const char *key, auto &field) { fields::read(json, key, field); });
    return m;
}

Json ProductModel::toJson() const {
    Json json = Json::object();
    visitFields(*this, [&json](const char *key, const auto &field) { fields::write(json, key, field); });
    return json;
}

const RecordLayout &ProductModel::textLayout() {
    static const RecordLayout layout =
        RecordLayout::of<ProductModel>([](ProductModel &m, auto &&visit) { visitFields(m, visit); });
    return layout;
}

ProductEntity ProductModel::toEntity() const {
    return {
        .productId = productId,
        .productName = productName,
        .productCode = productCode,
        .productTypeId = productTypeId,
        .productType = productType,
        .salePrice = salePrice,
        .estimatedCostPrice = estimatedCostPrice,
        .isActive = isActive,
        .categoryId = categoryId,
        .categoryName = categoryName,
        .measuringUnitId = measuringUnitId,
        .measuringUnitName = measuringUnitName,
        .availableQuantity = availableQuantity,
        .salesTaxId = salesTaxId,
        .salesTaxName = salesTaxName,
        .purchaseTaxId = purchaseTaxId,
        .purchaseTaxName = purchaseTaxName,
        .barCodeText = barCodeText,
        .barCode = barCode,
        .actualCostPrice = actualCostPrice,
        .productQuantity = productQuantity,
        .storeAvailableQuantity = storeAvailableQuantity,
        .productDescription = productDescription,
        .productMark = productMark,
        .demandLimit = demandLimit,
        .validity = validity,
        .notes = notes,
        .mainImage = mainImage,
        .listOfProductFiles = listOfProductFiles,
        .listSliceProductVm = listSliceProductVm,
        .listProductCompoundVms = listProductCompoundVms,
        .tax = tax,
        .category = category,
        .unit = unit,
        .filePath = filePath,
        .salesTaxPercentage = salesTaxPercentage,
        .specifications = fields::mapList<SpecificationEntity>(
            specifications, [](const SpecificationModel &m) { return m.toEntity(); }),
    };
}

ProductModel ProductModel::fromEntity(const ProductEntity &e) {
    return {
        .productId = e.productId,
        .productName = e.productName,
        .productCode = e.productCode,
        .productTypeId = e.productTypeId,
        .productType = e.productType,
        .salePrice = e.salePrice,
        .estimatedCostPrice = e.estimatedCostPrice,
        .isActive = e.isActive,
        .categoryId = e.categoryId,
        .categoryName = e.categoryName,
        .measuringUnitId = e.measuringUnitId,
        .measuringUnitName = e.measuringUnitName,
        .availableQuantity = e.availableQuantity,
        .salesTaxId = e.salesTaxId,
        .salesTaxName = e.salesTaxName,
        .purchaseTaxId = e.purchaseTaxId,
        .purchaseTaxName = e.purchaseTaxName,
        .barCodeText = e.barCodeText,
        .barCode = e.barCode,
        .actualCostPrice = e.actualCostPrice,
        .productQuantity = e.productQuantity,
        .storeAvailableQuantity = e.storeAvailableQuantity,
        .productDescription = e.productDescription,
        .productMark = e.productMark,
        .demandLimit = e.demandLimit,
        .validity = e.validity,
        .notes = e.notes,
        .mainImage = e.mainImage,
        .listOfProductFiles = e.listOfProductFiles,
        .listSliceProductVm = e.listSliceProductVm,
        .listProductCompoundVms = e.listProductCompoundVms,
        .tax = e.tax,
        .category = e.category,
        .unit = e.unit,
        .filePath = e.filePath,
        .salesTaxPercentage = e.salesTaxPercentage,
        .specifications = fields::mapList<SpecificationModel>(e.specifications, &SpecificationModel::fromEntity),
    };
}

} // namespace tolvi
