// SPDX-License-Identifier: Apache-2.0
#include "features/invoice_details/domain/entities/invoice_details_entity.h"

#include "core/shared/entities/record_text.h"

namespace tolvi {

// Gives the invoice records their text form by passing each record to recordText with its type
// name, a literal that has to be changed by hand if the struct is renamed.
QString BarcodeDataEntity::toText() const {
    return recordText("BarcodeDataEntity", *this);
}

QString SpecificationsEntity::toText() const {
    return recordText("SpecificationsEntity", *this);
}

QString PaymentListEntity::toText() const {
    return recordText("PaymentListEntity", *this);
}

QString OrderDetailsVmEntity::toText() const {
    return recordText("OrderDetailsVmEntity", *this);
}

QString InvoiceDetailsEntity::toText() const {
    return recordText("InvoiceDetailsEntity", *this);
}

} // namespace tolvi
