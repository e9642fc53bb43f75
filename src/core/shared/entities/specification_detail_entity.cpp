// SPDX-License-Identifier: Apache-2.0
#include "core/shared/entities/specification_detail_entity.h"

#include "core/shared/entities/record_text.h"
#include "core/shared/json/field_hash.h"

namespace tolvi {

// Hashes a menu option and writes its log text from fields listed by hand, not from the field
// table. The hash ties the same seven fields that == compares, so a field added to OptionRecord
// must be added here too.
size_t qHash(const SpecificationDetailEntity &e, size_t seed) noexcept {
    return fields::hashFields(
        std::tie(e.id, e.name, e.description, e.price, e.creationDate, e.statusId, e.specificationId), seed);
}

QString SpecificationDetailEntity::toText() const {
    return RecordText("SpecificationDetailEntity")
        .field("id", id)
        .field("name", name)
        .field("description", description)
        .field("price", price)
        .field("creationDate", creationDate)
        .field("statusId", statusId)
        .field("specificationId", specificationId)
        .done();
}

} // namespace tolvi
