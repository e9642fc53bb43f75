// SPDX-License-Identifier: Apache-2.0
#include "core/shared/models/specification_model.h"

#include "core/shared/json/record_layout.h"

namespace tolvi {

namespace {
// The JSON key of every field, in the order written.
template <typename Model, typename Visit> void visitFields(Model &m, Visit &&visit) {
    visit("SpecificationDetails", m.specificationDetails);
    visit("ProductSpecifications", m.productSpecifications);
    visit("Id", m.id);
    visit("Name", m.name);
    visit("Description", m.description);
    visit("Required", m.required);
    visit("NumberCanAdded", m.numberCanAdded);
    visit("TypeId", m.typeId);
    visit("CompanyId", m.companyId);
    visit("EmpId", m.empId);
    visit("CreationDate", m.creationDate);
    visit("StatusId", m.statusId);
}
} // namespace

SpecificationModel SpecificationModel::fromJson(const Json &json) {
    fields::requireObject(json, "SpecificationModel");
    SpecificationModel m;
    visitFields(m, [&json](const char *key, auto &field) { fields::read(json, key, field); });
    return m;
}

Json SpecificationModel::toJson() const {
    Json json = Json::object();
    visitFields(*this, [&json](const char *key, const auto &field) { fields::write(json, key, field); });
    return json;
}

const RecordLayout &SpecificationModel::textLayout() {
    static const RecordLayout layout =
        RecordLayout::of<SpecificationModel>([](SpecificationModel &m, auto &&visit) { visitFields(m, visit); });
    return layout;
}

SpecificationEntity SpecificationModel::toEntity() const {
    return {
        .specificationDetails = fields::mapList<SpecificationDetailEntity>(
            specificationDetails, [](const SpecificationDetailModel &m) { return m.toEntity(); }),
        .productSpecifications = fields::mapList<ProductSpecificationEntity>(
            productSpecifications, [](const ProductSpecificationModel &m) { return m.toEntity(); }),
        .id = id,
        .name = name,
        .description = description,
        .required = required,
        .numberCanAdded = numberCanAdded,
        .typeId = typeId,
        .companyId = companyId,
        .empId = empId,
        .creationDate = creationDate,
        .statusId = statusId,
    };
}

SpecificationModel SpecificationModel::fromEntity(const SpecificationEntity &e) {
    return {
        .specificationDetails =
            fields::mapList<SpecificationDetailModel>(e.specificationDetails, &SpecificationDetailModel::fromEntity),
        .productSpecifications =
            fields::mapList<ProductSpecificationModel>(e.productSpecifications, &ProductSpecificationModel::fromEntity),
        .id = e.id,
        .name = e.name,
        .description = e.description,
        .required = e.required,
        .numberCanAdded = e.numberCanAdded,
        .typeId = e.typeId,
        .companyId = e.companyId,
        .empId = e.empId,
        .creationDate = e.creationDate,
        .statusId = e.statusId,
    };
}

} // namespace tolvi
