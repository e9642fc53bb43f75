// SPDX-License-Identifier: Apache-2.0
#include "core/shared/models/specification_detail_model.h"

#include "core/shared/json/record_fields.h"

namespace tolvi {

// Reads and writes one option of a group through the shared field templates, and converts between
// model and entity.
SpecificationDetailModel SpecificationDetailModel::fromJson(const Json &json) {
    return fields::readRecordFields<SpecificationDetailModel>(json, "SpecificationDetailModel");
}

Json SpecificationDetailModel::toJson() const {
    return fields::writeRecordFields(*this);
}

const RecordLayout &SpecificationDetailModel::textLayout() {
    return fields::textLayoutOf<SpecificationDetailModel>();
}

// The model's direct base is its own OptionRecord instance, so the entity is built by an explicit
// conversion and is a separate copy.
SpecificationDetailEntity SpecificationDetailModel::toEntity() const {
    return SpecificationDetailEntity(*this);
}

SpecificationDetailModel SpecificationDetailModel::fromEntity(const SpecificationDetailEntity &e) {
    return SpecificationDetailModel(e);
}

} // namespace tolvi
