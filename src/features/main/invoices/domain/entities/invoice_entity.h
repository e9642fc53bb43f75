// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/date_time.h"
#include "core/shared/json/number.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvi {

// One invoice travels in one shape everywhere: the body that creates it on
// the backend, each element of the backend's invoice list, and each entry of
// the two local queues. The entities below define what it holds and when two
// are the same; their models (invoice_model.h) add the JSON form and nothing
// else, so a decoded model is handed on as its entity unchanged.

// One chosen option of an invoice line. Fields and their JSON keys:
struct InvoiceProductSpecsEntity {
    std::optional<Number> productId;             // "ProductId": the product the option belongs to
    std::optional<QString> name;                 // "name"
    std::optional<Number> price;                 // "price"
    std::optional<Number> specificationDetailId; // "SpecificationDetailId": the chosen option

    // Over all four fields; numbers by value.
    bool operator==(const InvoiceProductSpecsEntity &other) const = default;
    QString toText() const;
};

// One invoice line. Fields and their JSON keys:
struct ListInvoiceDetailsVmEntity {
    std::optional<Number> productId;                                             // "ProductID"
    std::optional<QString> productName;                                          // "ProductName"
    std::optional<Number> quantity;                                              // "Quantity": an integer from checkout
    std::optional<Number> price;                                                 // "Price": the unit price
    std::optional<Number> taxId;                                                 // "TaxID": the product's tax class
    std::optional<std::vector<InvoiceProductSpecsEntity>> productSpecifications; // "ProductSpecifications"

    // Over all six fields; numbers by value, options element by element.
    bool operator==(const ListInvoiceDetailsVmEntity &other) const = default;
    QString toText() const;
};

// One payment of an invoice. Fields and their JSON keys:
struct ListPaymentEntity {
    std::optional<Number> paymentMethodId;    // "PaymentMethodId": checkout sends 1 for cash, otherwise card
    std::optional<QString> paymentMethodName; // "PaymentMethodName": in the cashier's language at the time of sale
    std::optional<Number> customerId;         // "CustomerId"
    std::optional<Number> pointOfSaleIdId;    // "PointOfSaleIdId"
    std::optional<Number> paymentAmount;      // "PaymentAmount"

    bool operator==(const ListPaymentEntity &other) const = default;
    QString toText() const;
};

// The customer of an invoice. Fields and their JSON keys:
struct CustomerEntity {
    std::optional<Number> customerId;            // "Customer_Id"
    std::optional<QString> customerName;         // "Customer_Name"
    std::optional<QString> customerPhone;        // "Customer_Phone"
    std::optional<Number> balance;               // "balance"
    std::optional<QString> identificationNumber; // "IdentificationNumber"

    bool operator==(const CustomerEntity &other) const = default;
    QString toText() const;
};

// An invoice. Fields and their JSON keys, in the order of the wire format;
// "msg" is accepted when decoding and kept nowhere.
struct InvoiceEntity {
    std::optional<Number> dicountPrecentage; // "DicountPrecentage": discount in percent
    std::optional<Number> employeeId;        // "EmployeeID"
    std::optional<QString> offlineNo;        // "OfflineNO": the terminal's running number, as text
    std::optional<Number> customerId;        // "CustomerID"
    std::optional<Number> pointOfSale;       // "PointOfSale"
    std::optional<QString> comment;          // "Comment"
    std::optional<std::vector<ListInvoiceDetailsVmEntity>> listInvoiceDetailsVm; // "ListInvoiceDetailsVM"
    std::optional<std::vector<ListPaymentEntity>> listPayment;                   // "ListPayment"
    std::optional<CustomerEntity> customer;                                      // "customer"
    std::optional<Number> noPointLoyalty;                                        // "NoPointLoyalty"
    std::optional<Number> lowerCaseInvoiceId; // "invoiceId" (lower case): read, never written
    std::optional<Number> invoiceId;          // "InvoiceId": the backend's number; read, never written
    std::optional<QString> invoiceSerial;     // "InvoiceSerial": read, never written
    std::optional<DateTime> invoiceDate;      // "InvoiceDate": the moment of sale
    std::optional<Number> totalPay;           // "TotalPay": read, never written
    std::optional<Number> totalRemaining;     // "TotalRemaining": read, never written
    std::optional<Number> totalAfterDiscount; // "totalAfterDiscount": before VAT
    std::optional<Number> discount;           // "Discount": the discount amount
    std::optional<Number> totalIncludeTax;    // "totalIncludeTax"
    std::optional<Number> totalTax;           // "totalTax": the VAT amount

    // Two invoices are the same sale when the fields that identity() ties
    // (invoice_entity.cpp) are equal: what the cashier sold, to whom, when
    // and how it was paid, with the numbers the backend gave it. The three
    // totals, which follow from the lines and the discount, and the
    // lower-case "invoiceId" take no part; qHash hashes the same fields.
    // The list is kept there only. Numbers compare by value (10 == 10.0),
    // dates by instant and UTC flag.
    bool operator==(const InvoiceEntity &other) const;
    QString toText() const;
};

// Agree with ==.
size_t qHash(const InvoiceProductSpecsEntity &e, size_t seed = 0) noexcept;
size_t qHash(const ListInvoiceDetailsVmEntity &e, size_t seed = 0) noexcept;
size_t qHash(const ListPaymentEntity &e, size_t seed = 0) noexcept;
size_t qHash(const CustomerEntity &e, size_t seed = 0) noexcept;
size_t qHash(const InvoiceEntity &e, size_t seed = 0) noexcept;

} // namespace tolvi
