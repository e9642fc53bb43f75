// SPDX-License-Identifier: Apache-2.0
#include "core/shared/models/specification_detail_model.h"

#include "core/shared/json/record_layout.h"

namespace tolvi {

namespace {
// The JSON key of every field, in the order written.
template <typename Model, typename Visit> void visitFields(Model &m, Visit &&visit) {
    visit("Id", m.id);
    visit("Name", m.name);
    visit("Description", m.description);
    visit("Price", m.price);
    visit("CreationDate", m.creationDate);
    visit("StatusId", m.statusId);
    visit("SpecificationId", m.specificationId);
}
} // namespace

SpecificationDetailModel SpecificationDetailModel::fromJson(const Json &json) {
    fields::requireObject(json, "SpecificationDetailModel");
    SpecificationDetailModel m;
    visitFields(m, [&json](const char *key, auto &field) { fields::read(json, key, field); });
    return m;
}

Json SpecificationDetailModel::toJson() const {
    Json json = Json::object();
    visitFields(*this, [&json](const char *key, const auto &field) { fields::write(json, key, field); });
    return json;
}

const RecordLayout &SpecificationDetailModel::textLayout() {
    static const RecordLayout layout = RecordLayout::of<SpecificationDetailModel>(
        [](SpecificationDetailModel &m, auto &&visit) { visitFields(m, visit); });
    return layout;
}

SpecificationDetailEntity SpecificationDetailModel::toEntity() const {
    return {
        .id = id,
        .name = name,
        .description = description,
        .price = price,
        .creationDate = creationDate,
        .statusId = statusId,
        .specificationId = specificationId,
    };
}

SpecificationDetailModel SpecificationDetailModel::fromEntity(const SpecificationDetailEntity &e) {
    return {
        .id = e.id,
        .name = e.name,
        .description = e.description,
        .price = e.price,
        .creationDate = e.creationDate,
        .statusId = e.statusId,
        .specificationId = e.specificationId,
    };
}

} // namespace tolvi
