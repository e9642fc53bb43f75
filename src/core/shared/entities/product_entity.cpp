// SPDX-License-Identifier: Apache-2.0
#include "core/shared/entities/product_entity.h"

#include "core/shared/entities/record_text.h"
#include "core/shared/json/field_hash.h"

namespace tolvi {

// Gives a dish its log text and hash. recordText walks the field table, which sends the tax
// percentage through realText; that yields "null" for no value.
QString ProductEntity::realText(const std::optional<double> &value) {
    return value ? Number(*value).toText() : QStringLiteral("null");
}

size_t qHash(const ProductEntity &e, size_t seed) noexcept {
    return fields::hashRecord(e, seed);
}

QString ProductEntity::toText() const {
    return recordText("ProductEntity", *this);
}

} // namespace tolvi
