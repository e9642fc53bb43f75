// SPDX-License-Identifier: Apache-2.0
#include "core/shared/models/product_model.h"

#include "core/shared/json/record_fields.h"

namespace tolvi {

// Connects the product record to the shared field templates, which do the reading and writing and
// supply the layout for reading straight from text.
ProductModel ProductModel::fromJson(const Json &json) {
    return fields::readRecordFields<ProductModel>(json, "ProductModel");
}

Json ProductModel::toJson() const {
    return fields::writeRecordFields(*this);
}

const RecordLayout &ProductModel::textLayout() {
    return fields::textLayoutOf<ProductModel>();
}

} // namespace tolvi
