// SPDX-License-Identifier: Apache-2.0
#include "core/shared/models/category_model.h"

#include "core/shared/json/record_fields.h"

namespace tolvi {

// Binds the category record to the shared field templates: reading, writing and the text layout
// all pass through them, so no key is spelled out here.
CategoryModel CategoryModel::fromJson(const Json &json) {
    return fields::readRecordFields<CategoryModel>(json, "CategoryModel");
}

Json CategoryModel::toJson() const {
    return fields::writeRecordFields(*this);
}

const RecordLayout &CategoryModel::textLayout() {
    return fields::textLayoutOf<CategoryModel>();
}

} // namespace tolvi
