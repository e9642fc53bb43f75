// SPDX-License-Identifier: Apache-2.0
#include "features/invoice_details/data/models/invoice_details_model.h"

#include "core/shared/json/record_fields.h"

namespace tolvi {

// Decodes the JSON records of an invoice, each through the one generic reader readRecordFields,
// which is told the model type as its template argument. The name passed as text repeats that
// type, so keep the two in step when a model is added or renamed.
BarcodeDataModel BarcodeDataModel::fromJson(const Json &json) {
    return fields::readRecordFields<BarcodeDataModel>(json, "BarcodeDataModel");
}

SpecificationsModel SpecificationsModel::fromJson(const Json &json) {
    return fields::readRecordFields<SpecificationsModel>(json, "SpecificationsModel");
}

PaymentListModel PaymentListModel::fromJson(const Json &json) {
    return fields::readRecordFields<PaymentListModel>(json, "PaymentListModel");
}

OrderDetailsVmModel OrderDetailsVmModel::fromJson(const Json &json) {
    return fields::readRecordFields<OrderDetailsVmModel>(json, "OrderDetailsVmModel");
}

InvoiceDetailsModel InvoiceDetailsModel::fromJson(const Json &json) {
    return fields::readRecordFields<InvoiceDetailsModel>(json, "InvoiceDetailsModel");
}

} // namespace tolvi
