// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/number.h"

#include <QString>

#include <optional>

namespace tolvi {

// One menu category; also, with only `categoryId` set (0 = all), the query of
// a product load. Fields and their JSON keys:
struct CategoryEntity {
    std::optional<Number> page;          // "page": page number of a product query
    std::optional<Number> limit;         // "limit": page size of a product query
    std::optional<Number> categoryId;    // "CategoryID": 0 stands for all categories
    std::optional<QString> categoryCode; // "CategoryCode"
    std::optional<QString> categoryImg;  // "CategoryImg"
    std::optional<QString> categoryName; // "CategoryName": shown on the category chip
    std::optional<QString> filePath;     // "FilePath": address of the category's picture

    // Over every field but `filePath`.
    bool operator==(const CategoryEntity &other) const;
    QString toText() const;
};

size_t qHash(const CategoryEntity &e, size_t seed = 0) noexcept;

} // namespace tolvi
