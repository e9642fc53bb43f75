// SPDX-License-Identifier: Apache-2.0
#include "features/main/invoices/data/models/invoice_model.h"

#include "core/shared/json/record_fields.h"

namespace tolvi {

// Turns the invoice records into JSON and back. Each model hands its work to the same two field
// helpers, so what is read or written follows from the record's fields and not from code here.
InvoiceProductSpecsModel InvoiceProductSpecsModel::fromJson(const Json &json) {
    return fields::readRecordFields<InvoiceProductSpecsModel>(json, "InvoiceProductSpecsModel");
}

Json InvoiceProductSpecsModel::toJson() const {
    return fields::writeRecordFields(*this);
}

ListInvoiceDetailsVmModel ListInvoiceDetailsVmModel::fromJson(const Json &json) {
    return fields::readRecordFields<ListInvoiceDetailsVmModel>(json, "ListInvoiceDetailsVmModel");
}

Json ListInvoiceDetailsVmModel::toJson() const {
    return fields::writeRecordFields(*this);
}

ListPaymentModel ListPaymentModel::fromJson(const Json &json) {
    return fields::readRecordFields<ListPaymentModel>(json, "ListPaymentModel");
}

Json ListPaymentModel::toJson() const {
    return fields::writeRecordFields(*this);
}

CustomerModel CustomerModel::fromJson(const Json &json) {
    return fields::readRecordFields<CustomerModel>(json, "CustomerModel");
}

Json CustomerModel::toJson() const {
    return fields::writeRecordFields(*this);
}

// InvoiceModel::fromJsonText falls back to this reader and must give the same record. Its text
// reader has its own key tables: a key missing there is skipped as unknown, so a new field has to
// be added in both places.
InvoiceModel InvoiceModel::fromJson(const Json &json) {
    return fields::readRecordFields<InvoiceModel>(json, "InvoiceModel");
}

Json InvoiceModel::toJson() const {
    return fields::writeRecordFields(*this);
}

} // namespace tolvi
