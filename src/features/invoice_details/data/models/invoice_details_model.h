// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/json.h"
#include "features/invoice_details/domain/entities/invoice_details_entity.h"

namespace tolvi {

// The JSON forms of the invoice details records, read only: no part of the
// program writes them. Each model is its entity with a reader of the keys in
// the entity's field table. Readers take
// a JSON object, ignore keys they do not know, leave absent or null keys
// without a value, convert the real fields to double and throw DecodeError
// naming the key when a value has another kind.

struct BarcodeDataModel : BarcodeDataEntity {
    BarcodeDataModel() = default;
    BarcodeDataModel(BarcodeDataEntity entity) : BarcodeDataEntity(std::move(entity)) {}
    static BarcodeDataModel fromJson(const Json &json);
};

struct SpecificationsModel : SpecificationsEntity {
    SpecificationsModel() = default;
    SpecificationsModel(SpecificationsEntity entity) : SpecificationsEntity(std::move(entity)) {}
    static SpecificationsModel fromJson(const Json &json);
};

struct PaymentListModel : PaymentListEntity {
    PaymentListModel() = default;
    PaymentListModel(PaymentListEntity entity) : PaymentListEntity(std::move(entity)) {}
    static PaymentListModel fromJson(const Json &json);
};

struct OrderDetailsVmModel : OrderDetailsVmEntity {
    OrderDetailsVmModel() = default;
    OrderDetailsVmModel(OrderDetailsVmEntity entity) : OrderDetailsVmEntity(std::move(entity)) {}
    static OrderDetailsVmModel fromJson(const Json &json);
};

// The backend's answer to "api/POSInvoice/GetInvoiceById". A request is a
// model with only "Id". "DicountPrecentage" must be a number when present
// and is not kept.
struct InvoiceDetailsModel : InvoiceDetailsEntity {
    InvoiceDetailsModel() = default;
    InvoiceDetailsModel(InvoiceDetailsEntity entity) : InvoiceDetailsEntity(std::move(entity)) {}
    static InvoiceDetailsModel fromJson(const Json &json);
};

// The QR data, lines, options and payments are read through their models.
template <> struct JsonFormOf<BarcodeDataEntity> { using type = BarcodeDataModel; };
template <> struct JsonFormOf<SpecificationsEntity> { using type = SpecificationsModel; };
template <> struct JsonFormOf<PaymentListEntity> { using type = PaymentListModel; };
template <> struct JsonFormOf<OrderDetailsVmEntity> { using type = OrderDetailsVmModel; };

} // namespace tolvi
