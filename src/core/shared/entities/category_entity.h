// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/field_table.h"
#include "core/shared/json/number.h"

#include <QString>

#include <optional>

namespace tolvi {

// One menu category; also, with only `categoryId` set (0 = all), the query of
// a product load.
struct CategoryEntity {
    std::optional<Number> page;       // page number of a product query
    std::optional<Number> limit;      // page size of a product query
    std::optional<Number> categoryId; // 0 stands for all categories
    std::optional<QString> categoryCode;
    std::optional<QString> categoryImg;
    std::optional<QString> categoryName; // shown on the category chip
    std::optional<QString> filePath;     // address of the category's picture

    // All seven keys always written, null for no value. Two categories are
    // the same over every field but the picture address.
    static constexpr auto fieldTable = std::tuple{
        field("page", "page", &CategoryEntity::page),
        field("limit", "limit", &CategoryEntity::limit),
        field("CategoryID", "categoryId", &CategoryEntity::categoryId),
        field("CategoryCode", "categoryCode", &CategoryEntity::categoryCode),
        field("CategoryImg", "categoryImg", &CategoryEntity::categoryImg),
        field("CategoryName", "categoryName", &CategoryEntity::categoryName),
        field("FilePath", "filePath", &CategoryEntity::filePath).notCompared(),
    };

    bool operator==(const CategoryEntity &other) const { return equalFields(*this, other); }
    QString toText() const;
};

// Agrees with ==.
size_t qHash(const CategoryEntity &e, size_t seed = 0) noexcept;

} // namespace tolvi
