// SPDX-License-Identifier: Apache-2.0
#include "core/shared/entities/category_entity.h"

#include "core/shared/entities/record_text.h"
#include "core/shared/json/field_hash.h"

namespace tolvi {

namespace {
// The fields that make two categories the same: all but `filePath`.
auto identity(const CategoryEntity &e) {
    return std::tie(e.page, e.limit, e.categoryId, e.categoryCode, e.categoryImg, e.categoryName);
}
} // namespace

bool CategoryEntity::operator==(const CategoryEntity &other) const {
    return identity(*this) == identity(other);
}

size_t qHash(const CategoryEntity &e, size_t seed) noexcept {
    return fields::hashFields(identity(e), seed);
}

QString CategoryEntity::toText() const {
    return RecordText("CategoryEntity")
        .field("page", page)
        .field("limit", limit)
        .field("categoryId", categoryId)
        .field("categoryCode", categoryCode)
        .field("categoryImg", categoryImg)
        .field("categoryName", categoryName)
        .field("filePath", filePath)
        .done();
}

} // namespace tolvi
