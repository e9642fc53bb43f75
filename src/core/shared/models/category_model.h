// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/category_entity.h"
#include "core/shared/json/fields.h"

#include <utility>

namespace tolvi {

struct RecordLayout;

// JSON form of CategoryEntity, as the backend sends it, as the category cache
// keeps it and as the query of a product load: the entity with a reader and
// a writer, under the keys of its field table.
struct CategoryModel : CategoryEntity {
    CategoryModel() = default;
    CategoryModel(CategoryEntity entity) : CategoryEntity(std::move(entity)) {}

    // Throws DecodeError when json is not an object or a key holds a value of
    // another kind.
    static CategoryModel fromJson(const Json &json);
    // All seven keys, in order, null for no value.
    Json toJson() const;
    // Its fields for reading straight from JSON text (text_reader.h).
    static const RecordLayout &textLayout();
    CategoryEntity toEntity() const { return *this; }
    static CategoryModel fromEntity(const CategoryEntity &entity) { return CategoryModel(entity); }
};

} // namespace tolvi
