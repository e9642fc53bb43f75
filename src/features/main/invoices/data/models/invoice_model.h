// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/main/invoices/domain/entities/invoice_entity.h"

namespace tolvi {

// The JSON forms of the invoice records. Each model is its entity with a
// reader and a writer; it holds nothing more, and the keys are those of the
// entity's field table. Readers take a JSON object,
// ignore keys they do not know, leave absent or null keys without a value
// and throw DecodeError naming the key when a value has another kind (a text
// where a number belongs, anything but an array under a list key, anything
// but an object under "customer", a date that is not ISO 8601).

// "ProductId", "name", "price", "SpecificationDetailId": all four always
// written, null for no value.
struct InvoiceProductSpecsModel : InvoiceProductSpecsEntity {
    InvoiceProductSpecsModel() = default;
    InvoiceProductSpecsModel(InvoiceProductSpecsEntity entity) : InvoiceProductSpecsEntity(std::move(entity)) {}
    static InvoiceProductSpecsModel fromJson(const Json &json);
    Json toJson() const;
};

// "ProductID", "ProductName", "Quantity", "Price", "TaxID",
// "ProductSpecifications": all six always written, null for no value (a
// line whose JSON lacked the options writes "ProductSpecifications": null;
// one with an empty list writes []).
struct ListInvoiceDetailsVmModel : ListInvoiceDetailsVmEntity {
    ListInvoiceDetailsVmModel() = default;
    ListInvoiceDetailsVmModel(ListInvoiceDetailsVmEntity entity) : ListInvoiceDetailsVmEntity(std::move(entity)) {}
    static ListInvoiceDetailsVmModel fromJson(const Json &json);
    Json toJson() const;
};

// "PaymentMethodId", "PaymentMethodName", "CustomerId", "PointOfSaleIdId",
// "PaymentAmount": all five always written, null for no value.
struct ListPaymentModel : ListPaymentEntity {
    ListPaymentModel() = default;
    ListPaymentModel(ListPaymentEntity entity) : ListPaymentEntity(std::move(entity)) {}
    static ListPaymentModel fromJson(const Json &json);
    Json toJson() const;
};

// "Customer_Id", "Customer_Name", "Customer_Phone", "balance",
// "IdentificationNumber": all five always written, null for no value.
struct CustomerModel : CustomerEntity {
    CustomerModel() = default;
    CustomerModel(CustomerEntity entity) : CustomerEntity(std::move(entity)) {}
    static CustomerModel fromJson(const Json &json);
    Json toJson() const;
};

// The invoice: the create request, an element of the backend's list and a
// queue entry.
struct InvoiceModel : InvoiceEntity {
    InvoiceModel() = default;
    InvoiceModel(InvoiceEntity entity) : InvoiceEntity(std::move(entity)) {}

    // Absent lists and an absent customer stay absent; "msg" is accepted and
    // dropped.
    static InvoiceModel fromJson(const Json &json);
    // The same as fromJson(parseJson(text)), the same DecodeError included,
    // read straight from the text without a JSON tree in between (a queue of
    // thousands of entries is read whenever its tab opens). When `compact` is
    // given it tells whether the text is exactly dumpJson of what it parses
    // to (no spaces, numbers and escapes as the writer writes them, no key
    // twice), so that the text itself can stand for its re-encoded form.
    static InvoiceModel fromJsonText(QStringView text, bool *compact = nullptr);
    // Writes the keys that have a value, in the order of the entity's field
    // table; the wire tests pin the bytes
    // that come out. A key without a value is left out, not written as null.
    // What only the backend fills in (the invoice's own numbers and the two
    // payment totals) is read from its answers and never written back.
    //
    // Numbers keep their kind (23 stays 23, 115.0 stays 115.0); the date is
    // ISO 8601 with milliseconds (microseconds when they are not zero) and
    // "Z" only for a UTC time.
    Json toJson() const;
};

// Lines, options, payments and the customer are read and written through
// their models.
template <> struct JsonFormOf<InvoiceProductSpecsEntity> { using type = InvoiceProductSpecsModel; };
template <> struct JsonFormOf<ListInvoiceDetailsVmEntity> { using type = ListInvoiceDetailsVmModel; };
template <> struct JsonFormOf<ListPaymentEntity> { using type = ListPaymentModel; };
template <> struct JsonFormOf<CustomerEntity> { using type = CustomerModel; };

} // namespace tolvi
