// SPDX-License-Identifier: Apache-2.0
#include "features/payment/domain/entities/cart_product_entity.h"

#include "core/shared/entities/record_text.h"

namespace tolvi {

QString CartProductEntity::toText() const {
    return recordText("CartProductEntity", *this);
}

} // namespace tolvi
