// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/date_time.h"
#include "core/shared/json/field_table.h"
#include "core/shared/json/number.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvi {

// One invoice travels in one shape everywhere: the body that creates it on
// the backend, each element of the backend's invoice list, and each entry of
// the two local queues. The entities below define what it holds and when two
// are the same; their models (invoice_model.h) add the JSON form and nothing
// else, so a decoded model is handed on as its entity unchanged. Each
// entity's field table lists its fields once, with their JSON keys and text
// form names; JSON, equality, hash and text form follow from it.

// One chosen option of an invoice line.
struct InvoiceProductSpecsEntity {
    std::optional<Number> productId; // the product the option belongs to
    std::optional<QString> name;
    std::optional<Number> price;
    std::optional<Number> specificationDetailId; // the chosen option

    static constexpr auto fieldTable = std::tuple{
        field("ProductId", "productId", &InvoiceProductSpecsEntity::productId),
        field("name", "name", &InvoiceProductSpecsEntity::name),
        field("price", "price", &InvoiceProductSpecsEntity::price),
        field("SpecificationDetailId", "specificationDetailId", &InvoiceProductSpecsEntity::specificationDetailId),
    };

    // Over all four fields; numbers by value.
    bool operator==(const InvoiceProductSpecsEntity &other) const = default;
    QString toText() const;
};

// One invoice line.
struct ListInvoiceDetailsVmEntity {
    std::optional<Number> productId;
    std::optional<QString> productName;
    std::optional<Number> quantity; // an integer from checkout
    std::optional<Number> price;    // the unit price
    std::optional<Number> taxId;    // the product's tax class
    std::optional<std::vector<InvoiceProductSpecsEntity>> productSpecifications;

    static constexpr auto fieldTable = std::tuple{
        field("ProductID", "productId", &ListInvoiceDetailsVmEntity::productId),
        field("ProductName", "productName", &ListInvoiceDetailsVmEntity::productName),
        field("Quantity", "quantity", &ListInvoiceDetailsVmEntity::quantity),
        field("Price", "price", &ListInvoiceDetailsVmEntity::price),
        field("TaxID", "taxId", &ListInvoiceDetailsVmEntity::taxId),
        field("ProductSpecifications", "productSpecifications", &ListInvoiceDetailsVmEntity::productSpecifications),
    };

    // Over all six fields; numbers by value, options element by element.
    bool operator==(const ListInvoiceDetailsVmEntity &other) const = default;
    QString toText() const;
};

// One payment of an invoice.
struct ListPaymentEntity {
    std::optional<Number> paymentMethodId;    // checkout sends 1 for cash, otherwise card
    std::optional<QString> paymentMethodName; // in the cashier's language at the time of sale
    std::optional<Number> customerId;
    std::optional<Number> pointOfSaleIdId;
    std::optional<Number> paymentAmount;

    static constexpr auto fieldTable = std::tuple{
        field("PaymentMethodId", "paymentMethodId", &ListPaymentEntity::paymentMethodId),
        field("PaymentMethodName", "paymentMethodName", &ListPaymentEntity::paymentMethodName),
        field("CustomerId", "customerId", &ListPaymentEntity::customerId),
        field("PointOfSaleIdId", "pointOfSaleIdId", &ListPaymentEntity::pointOfSaleIdId),
        field("PaymentAmount", "paymentAmount", &ListPaymentEntity::paymentAmount),
    };

    bool operator==(const ListPaymentEntity &other) const = default;
    QString toText() const;
};

// The customer of an invoice.
struct CustomerEntity {
    std::optional<Number> customerId;
    std::optional<QString> customerName;
    std::optional<QString> customerPhone;
    std::optional<Number> balance;
    std::optional<QString> identificationNumber;

    static constexpr auto fieldTable = std::tuple{
        field("Customer_Id", "customerId", &CustomerEntity::customerId),
        field("Customer_Name", "customerName", &CustomerEntity::customerName),
        field("Customer_Phone", "customerPhone", &CustomerEntity::customerPhone),
        field("balance", "balance", &CustomerEntity::balance),
        field("IdentificationNumber", "identificationNumber", &CustomerEntity::identificationNumber),
    };

    bool operator==(const CustomerEntity &other) const = default;
    QString toText() const;
};

// An invoice, its fields in the order of the wire format; "msg" is accepted
// when decoding and kept nowhere.
struct InvoiceEntity {
    std::optional<Number> dicountPrecentage; // discount in percent
    std::optional<Number> employeeId;
    std::optional<QString> offlineNo; // the terminal's running number, as text
    std::optional<Number> customerId;
    std::optional<Number> pointOfSale;
    std::optional<QString> comment;
    std::optional<std::vector<ListInvoiceDetailsVmEntity>> listInvoiceDetailsVm;
    std::optional<std::vector<ListPaymentEntity>> listPayment;
    std::optional<CustomerEntity> customer;
    std::optional<Number> noPointLoyalty;
    std::optional<Number> lowerCaseInvoiceId; // "invoiceId", in lower case
    std::optional<Number> invoiceId;          // the backend's number
    std::optional<QString> invoiceSerial;
    std::optional<DateTime> invoiceDate; // the moment of sale
    std::optional<Number> totalPay;
    std::optional<Number> totalRemaining;
    std::optional<Number> totalAfterDiscount; // before VAT
    std::optional<Number> discount;           // the discount amount
    std::optional<Number> totalIncludeTax;
    std::optional<Number> totalTax; // the VAT amount

    // The writer leaves out keys without a value; what only the backend
    // fills in (its own numbers and the two payment totals) is read, never
    // written back. Two invoices are the same sale when their compared
    // fields are equal: what the cashier sold, to whom, when and how it was
    // paid, with the numbers the backend gave it. The three totals, which
    // follow from the lines and the discount, and the lower-case "invoiceId"
    // take no part; qHash hashes the same fields. Numbers compare by value
    // (10 == 10.0), dates by instant and UTC flag.
    static constexpr auto fieldTable = std::tuple{
        field("DicountPrecentage", "dicountPrecentage", &InvoiceEntity::dicountPrecentage).ifPresent(),
        field("EmployeeID", "employeeId", &InvoiceEntity::employeeId).ifPresent(),
        field("OfflineNO", "offlineNo", &InvoiceEntity::offlineNo).ifPresent(),
        field("CustomerID", "customerId", &InvoiceEntity::customerId).ifPresent(),
        field("PointOfSale", "pointOfSale", &InvoiceEntity::pointOfSale).ifPresent(),
        field("Comment", "comment", &InvoiceEntity::comment).ifPresent(),
        field("ListInvoiceDetailsVM", "listInvoiceDetailsVm", &InvoiceEntity::listInvoiceDetailsVm).ifPresent(),
        field("ListPayment", "listPayment", &InvoiceEntity::listPayment).ifPresent(),
        field("customer", "customer", &InvoiceEntity::customer).ifPresent(),
        field("NoPointLoyalty", "noPointLoyalty", &InvoiceEntity::noPointLoyalty).ifPresent(),
        field("invoiceId", "invoiceId", &InvoiceEntity::lowerCaseInvoiceId).readOnly().notCompared(),
        field("InvoiceId", "InvoiceId", &InvoiceEntity::invoiceId).readOnly(),
        field("InvoiceSerial", "invoiceSerial", &InvoiceEntity::invoiceSerial).readOnly(),
        field("InvoiceDate", "invoiceDate", &InvoiceEntity::invoiceDate).ifPresent(),
        field("TotalPay", "totalPay", &InvoiceEntity::totalPay).readOnly(),
        field("TotalRemaining", "totalRemaining", &InvoiceEntity::totalRemaining).readOnly(),
        field("totalAfterDiscount", "totalAfterDiscount", &InvoiceEntity::totalAfterDiscount).ifPresent().notCompared(),
        field("Discount", "discount", &InvoiceEntity::discount).ifPresent(),
        field("totalIncludeTax", "totalIncludeTax", &InvoiceEntity::totalIncludeTax).ifPresent().notCompared(),
        field("totalTax", "totalTax", &InvoiceEntity::totalTax).ifPresent().notCompared(),
    };

    bool operator==(const InvoiceEntity &other) const { return equalFields(*this, other); }
    QString toText() const;
};

// Agree with ==.
size_t qHash(const InvoiceProductSpecsEntity &e, size_t seed = 0) noexcept;
size_t qHash(const ListInvoiceDetailsVmEntity &e, size_t seed = 0) noexcept;
size_t qHash(const ListPaymentEntity &e, size_t seed = 0) noexcept;
size_t qHash(const CustomerEntity &e, size_t seed = 0) noexcept;
size_t qHash(const InvoiceEntity &e, size_t seed = 0) noexcept;

} // namespace tolvi
