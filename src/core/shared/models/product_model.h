// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/product_entity.h"
#include "core/shared/json/fields.h"
#include "core/shared/models/specification_model.h"

#include <utility>

namespace tolvi {

struct RecordLayout;

// JSON form of ProductEntity, as the backend sends it and as the product
// cache keeps it: the entity with a reader and a writer, under the keys of
// its field table.
struct ProductModel : ProductEntity {
    ProductModel() = default;
    ProductModel(ProductEntity entity) : ProductEntity(std::move(entity)) {}

    // Throws DecodeError when json is not an object or a key holds a value of
    // another kind; "SalesTaxPercentage" becomes a real; "Specifications" is
    // decoded element by element and stays absent when absent.
    static ProductModel fromJson(const Json &json);
    // Every key, in order, null for no value.
    Json toJson() const;
    // Its fields for reading straight from JSON text (text_reader.h).
    static const RecordLayout &textLayout();
    ProductEntity toEntity() const & { return *this; }
    ProductEntity toEntity() && { return std::move(*this); }
    static ProductModel fromEntity(const ProductEntity &entity) { return ProductModel(entity); }
};

} // namespace tolvi
