// SPDX-License-Identifier: Apache-2.0
#include "core/shared/entities/product_specification_entity.h"

#include "core/shared/entities/record_text.h"
#include "core/shared/json/field_hash.h"

namespace tolvi {

size_t qHash(const ProductSpecificationEntity &e, size_t seed) noexcept {
    return fields::hashFields(std::tie(e.id, e.specificationId, e.productId, e.empId, e.creationDate, e.statusId),
                              seed);
}

QString ProductSpecificationEntity::toText() const {
    return RecordText("ProductSpecificationEntity")
        .field("id", id)
        .field("specificationId", specificationId)
        .field("productId", productId)
        .field("empId", empId)
        .field("creationDate", creationDate)
        .field("statusId", statusId)
        .done();
}

} // namespace tolvi
