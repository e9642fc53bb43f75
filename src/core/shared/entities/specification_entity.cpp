// SPDX-License-Identifier: Apache-2.0
#include "core/shared/entities/specification_entity.h"

#include "core/shared/entities/record_text.h"
#include "core/shared/json/field_hash.h"

namespace tolvi {

namespace {
// The fields that make two groups the same: all but `required`.
auto identity(const SpecificationEntity &e) {
    // std::tie keeps references to the members, so nothing is copied, but the tuple must not
    // outlive e. Both callers use it within a single expression.
    return std::tie(e.specificationDetails, e.productSpecifications, e.id, e.name, e.description, e.numberCanAdded,
                    e.typeId, e.companyId, e.empId, e.creationDate, e.statusId);
}
} // namespace

bool SpecificationEntity::operator==(const SpecificationEntity &other) const {
    return identity(*this) == identity(other);
}

// Two groups that differ only in `required` get the same hash, because identity() leaves that
// field out. The fields are mixed in the order of the tuple.
size_t qHash(const SpecificationEntity &e, size_t seed) noexcept {
    return fields::hashFields(identity(e), seed);
}

QString SpecificationEntity::toText() const {
    // Unlike identity(), the text includes `required`, so two groups with the same identity can
    // still print differently.
    return RecordText("SpecificationEntity")
        .field("specificationDetails", specificationDetails)
        .field("productSpecifications", productSpecifications)
        .field("id", id)
        .field("name", name)
        .field("description", description)
        .field("required", required)
        .field("numberCanAdded", numberCanAdded)
        .field("typeId", typeId)
        .field("companyId", companyId)
        .field("empId", empId)
        .field("creationDate", creationDate)
        .field("statusId", statusId)
        .done();
}

} // namespace tolvi
