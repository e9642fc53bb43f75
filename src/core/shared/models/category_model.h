// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/category_entity.h"
#include "core/shared/json/fields.h"

namespace tolvi {

struct RecordLayout;

// JSON form of CategoryEntity, as the backend sends it, as the category cache
// keeps it and as the query of a product load; the key of each field is
// given in CategoryEntity.
struct CategoryModel {
    std::optional<Number> page;
    std::optional<Number> limit;
    std::optional<Number> categoryId;
    std::optional<QString> categoryCode;
    std::optional<QString> categoryImg;
    std::optional<QString> categoryName;
    std::optional<QString> filePath;

    // Throws DecodeError when json is not an object or a key holds a value of
    // another kind.
    static CategoryModel fromJson(const Json &json);
    // All seven keys, in order, null for no value.
    Json toJson() const;
    // Its fields for reading straight from JSON text (text_reader.h).
    static const RecordLayout &textLayout();
    CategoryEntity toEntity() const;
    static CategoryModel fromEntity(const CategoryEntity &entity);
};

} // namespace tolvi
