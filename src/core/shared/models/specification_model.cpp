// SPDX-License-Identifier: Apache-2.0
#include "core/shared/models/specification_model.h"

#include "core/shared/json/record_fields.h"

namespace tolvi {

// Hands the option group to the shared field templates for reading, writing and the text layout;
// the nested lists need no code of their own here.
SpecificationModel SpecificationModel::fromJson(const Json &json) {
    return fields::readRecordFields<SpecificationModel>(json, "SpecificationModel");
}

Json SpecificationModel::toJson() const {
    return fields::writeRecordFields(*this);
}

const RecordLayout &SpecificationModel::textLayout() {
    return fields::textLayoutOf<SpecificationModel>();
}

} // namespace tolvi
