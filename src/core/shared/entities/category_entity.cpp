// SPDX-License-Identifier: Apache-2.0
#include "core/shared/entities/category_entity.h"

#include "core/shared/entities/record_text.h"
#include "core/shared/json/field_hash.h"

namespace tolvi {

// Hashes a category and writes its log text; recordText walks the field table, so fields added
// there appear too.
size_t qHash(const CategoryEntity &e, size_t seed) noexcept {
    return fields::hashRecord(e, seed);
}

QString CategoryEntity::toText() const {
    return recordText("CategoryEntity", *this);
}

} // namespace tolvi
