// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/product_specification_entity.h"
#include "core/shared/json/fields.h"

#include <utility>

namespace tolvi {

struct RecordLayout;

// JSON form of ProductSpecificationEntity (link of a group to a product): the
// entity with a reader and a writer, under the keys of its field table.
struct ProductSpecificationModel : ProductSpecificationEntity {
    ProductSpecificationModel() = default;
    ProductSpecificationModel(ProductSpecificationEntity entity) : ProductSpecificationEntity(std::move(entity)) {}

    // Throws DecodeError when json is not an object or a key holds a value of
    // another kind.
    static ProductSpecificationModel fromJson(const Json &json);
    // Every key, in order, null for no value.
    Json toJson() const;
    // Its fields for reading straight from JSON text (text_reader.h).
    static const RecordLayout &textLayout();
    ProductSpecificationEntity toEntity() const { return *this; }
    static ProductSpecificationModel fromEntity(const ProductSpecificationEntity &entity) {
        return ProductSpecificationModel(entity);
    }
};

// The links of a group are read and written through their model.
template <> struct JsonFormOf<ProductSpecificationEntity> { using type = ProductSpecificationModel; };

} // namespace tolvi
