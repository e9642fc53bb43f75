// SPDX-License-Identifier: Apache-2.0
#include "core/shared/models/product_specification_model.h"

#include "core/shared/json/record_layout.h"

namespace tolvi {

namespace {
// The JSON key of every field, in the order written.
template <typename Model, typename Visit> void visitFields(Model &m, Visit &&visit) {
    visit("Id", m.id);
    visit("SpecificationId", m.specificationId);
    visit("ProductId", m.productId);
    visit("EmpId", m.empId);
    visit("CreationDate", m.creationDate);
    visit("StatusId", m.statusId);
}
} // namespace

ProductSpecificationModel ProductSpecificationModel::fromJson(const Json &json) {
    fields::requireObject(json, "ProductSpecificationModel");
    ProductSpecificationModel m;
    visitFields(m, [&json](const char *key, auto &field) { fields::read(json, key, field); });
    return m;
}

Json ProductSpecificationModel::toJson() const {
    Json json = Json::object();
    visitFields(*this, [&json](const char *key, const auto &field) { fields::write(json, key, field); });
    return json;
}

const RecordLayout &ProductSpecificationModel::textLayout() {
    static const RecordLayout layout = RecordLayout::of<ProductSpecificationModel>(
        [](ProductSpecificationModel &m, auto &&visit) { visitFields(m, visit); });
    return layout;
}

ProductSpecificationEntity ProductSpecificationModel::toEntity() const {
    return {
        .id = id,
        .specificationId = specificationId,
        .productId = productId,
        .empId = empId,
        .creationDate = creationDate,
        .statusId = statusId,
    };
}

ProductSpecificationModel ProductSpecificationModel::fromEntity(const ProductSpecificationEntity &e) {
    return {
        .id = e.id,
        .specificationId = e.specificationId,
        .productId = e.productId,
        .empId = e.empId,
        .creationDate = e.creationDate,
        .statusId = e.statusId,
    };
}

} // namespace tolvi
