// SPDX-License-Identifier: Apache-2.0
#include "features/main/invoices/domain/entities/invoice_entity.h"

#include "core/shared/entities/record_text.h"
#include "core/shared/json/field_hash.h"

namespace tolvi {

// Derives the hash and the text form of the invoice entities from their field tables, so a field
// added to a table needs no change here. The hash must cover the same fields as ==, or a hashed
// container would miss an invoice equal to one it holds.
size_t qHash(const InvoiceProductSpecsEntity &e, size_t seed) noexcept {
    return fields::hashRecord(e, seed);
}

size_t qHash(const ListInvoiceDetailsVmEntity &e, size_t seed) noexcept {
    return fields::hashRecord(e, seed);
}

size_t qHash(const ListPaymentEntity &e, size_t seed) noexcept {
    return fields::hashRecord(e, seed);
}

size_t qHash(const CustomerEntity &e, size_t seed) noexcept {
    return fields::hashRecord(e, seed);
}

// Two invoices that differ only in totalTax compare equal and so must hash alike.
size_t qHash(const InvoiceEntity &e, size_t seed) noexcept {
    return fields::hashRecord(e, seed);
}

QString InvoiceProductSpecsEntity::toText() const {
    return recordText("InvoiceProductSpecsEntity", *this);
}

QString ListInvoiceDetailsVmEntity::toText() const {
    return recordText("ListInvoiceDetailsVmEntity", *this);
}

QString ListPaymentEntity::toText() const {
    return recordText("ListPaymentEntity", *this);
}

QString CustomerEntity::toText() const {
    return recordText("CustomerEntity", *this);
}

QString InvoiceEntity::toText() const {
    return recordText("InvoiceEntity", *this);
}

} // namespace tolvi
