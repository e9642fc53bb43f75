// SPDX-License-Identifier: Apache-2.0
#include "core/shared/entities/product_specification_entity.h"

#include "core/shared/entities/record_text.h"
#include "core/shared/json/field_hash.h"

namespace tolvi {

// Hashes a product's link to an option group and writes its log text, whose fields follow the
// order of the field table.
size_t qHash(const ProductSpecificationEntity &e, size_t seed) noexcept {
    return fields::hashRecord(e, seed);
}

QString ProductSpecificationEntity::toText() const {
    return recordText("ProductSpecificationEntity", *this);
}

} // namespace tolvi
