// SPDX-License-Identifier: Apache-2.0
#include "core/shared/models/product_specification_model.h"

#include "core/shared/json/record_fields.h"

namespace tolvi {

// Routes the link between a group and a product through the shared field templates, in both JSON
// directions and for the text layout; the type name passed in reading is this model's own.
ProductSpecificationModel ProductSpecificationModel::fromJson(const Json &json) {
    return fields::readRecordFields<ProductSpecificationModel>(json, "ProductSpecificationModel");
}

Json ProductSpecificationModel::toJson() const {
    return fields::writeRecordFields(*this);
}

const RecordLayout &ProductSpecificationModel::textLayout() {
    return fields::textLayoutOf<ProductSpecificationModel>();
}

} // namespace tolvi
