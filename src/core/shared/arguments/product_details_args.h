// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/route_arguments.h"
#include "core/shared/entities/product_entity.h"

namespace tolvi {

// Argument of "/productDetailsView": the dish to show and its id (1 when the
// dish has none).
struct ProductDetailsArgs final : RouteArgs {
    ProductDetailsArgs(Number id, ProductEntity product) : id(std::move(id)), product(std::move(product)) {}
    // The arguments of a product card's dish.
    static ProductDetailsArgs of(const ProductEntity &product) {
        return ProductDetailsArgs(product.productId.value_or(Number(1)), product);
    }

    Number id;
    ProductEntity product;
    QString toText() const override {
        return QStringLiteral("ProductDetailsArgs(id: %1, product: %2)").arg(id.toText(), product.toText());
    }
};

} // namespace tolvi
