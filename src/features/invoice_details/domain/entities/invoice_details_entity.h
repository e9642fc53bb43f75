// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/any_value.h"
#include "core/shared/json/date_time.h"
#include "core/shared/json/number.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvi {

// One invoice as the details screens show, print and export it: the
// backend's full details of an invoice, or a record rebuilt on this terminal
// from an entry of the offline or pending queue (only some fields set).
// Fields are named after their JSON keys (data/models/invoice_details_model.h
// reads them); every field is optional. Reals (double) are the numbers
// converted on reading; Number keeps a number as read; AnyValue keeps any
// JSON value unchecked. Equality is over every field in order, lists element
// by element.

// The e-invoice QR data of a backend invoice.
struct BarcodeDataEntity {
    std::optional<QString> seller; // "Seller"
    std::optional<QString> vatNo;  // "VatNo"
    std::optional<DateTime> dTime; // "dTime"
    std::optional<double> total;   // "Total": including VAT
    std::optional<double> tax;     // "Tax": the VAT

    bool operator==(const BarcodeDataEntity &) const = default;
    QString toText() const;
};

// One chosen option of an invoice line.
struct SpecificationsEntity {
    std::optional<Number> id;    // "Id"
    std::optional<QString> name; // "Name"
    std::optional<Number> price; // "Price"

    bool operator==(const SpecificationsEntity &) const = default;
    QString toText() const;
};

// One payment of an invoice.
struct PaymentListEntity {
    std::optional<Number> paymentMethodId;    // "PaymentMethodId"
    std::optional<QString> paymentMethodName; // "PaymentMethodName"
    std::optional<Number> invoiceId;          // "InvoiceId"
    std::optional<Number> customerId;         // "CustomerId"
    std::optional<Number> pointOfSaleIdId;    // "PointOfSaleIdId"
    std::optional<double> paymentAmount;      // "PaymentAmount"

    bool operator==(const PaymentListEntity &) const = default;
    QString toText() const;
};

// One invoice line.
struct OrderDetailsVmEntity {
    std::optional<Number> id;                                        // "Id"
    std::optional<Number> batchId;                                   // "BatchId"
    std::optional<Number> productId;                                 // "ProductID"
    std::optional<QString> productName;                              // "ProductName"
    std::optional<Number> taxId;                                     // "TaxID"
    std::optional<double> productTaxAmount;                          // "ProductTaxAmount"
    std::optional<AnyValue> productTaxName;                          // "ProductTaxName"
    std::optional<DateTime> reversdeOrderDate;                       // "ReversdeOrderDate"
    std::optional<Number> productPrice;                              // "ProductPrice": the unit price
    std::optional<Number> discountAmount;                            // "DiscountAmount"
    std::optional<Number> detailTotalCost;                           // "Detail_Total_Cost"
    std::optional<Number> quantity;                                  // "Quantity"
    std::optional<double> subTotalProduct;                           // "SubTotalProduct"
    std::optional<Number> subTotalProductBeforeTaxAndDiscount;       // "SubTotalProductBeforeTaxAndDiscount"
    std::optional<Number> total;                                     // "Total"
    std::optional<double> totalProductTax;                           // "TotalProductTax"
    std::optional<Number> orderId;                                   // "OrderId"
    std::optional<std::vector<SpecificationsEntity>> specifications; // "Specifications"

    bool operator==(const OrderDetailsVmEntity &) const = default;
    QString toText() const;
};

struct InvoiceDetailsEntity {
    std::optional<Number> id;                                        // "Id": also the only field of a details request
    std::optional<Number> orderId;                                   // "OrderId"
    std::optional<Number> storeId;                                   // "StoreId"
    std::optional<Number> qRNumber;                                  // "QRNumber"
    std::optional<QString> orderNumber;                              // "OrderNumber"
    std::optional<BarcodeDataEntity> barcodeData;                    // "BarcodeData"
    std::optional<double> totalProductsTaxAmount;                    // "TotalProductsTaxAmount"
    std::optional<Number> totalExtraTaxAmount;                       // "TotalExtraTaxAmount"
    std::optional<Number> totalDiscountAmount;                       // "TotalDiscountAmount"
    std::optional<double> subTotal;                                  // "SubTotal"
    std::optional<double> paidAmount;                                // "PaidAmount"
    std::optional<double> totalTax;                                  // "TotalTax"
    std::optional<Number> employeeId;                                // "EmployeeID"
    std::optional<Number> invoiceState;                              // "Invoice_State"
    std::optional<Number> totalAfterDiscount;                        // "TotalAfterDiscount"
    std::optional<Number> totalCost;                                 // "TotalCost"
    std::optional<Number> totaBeforeDiscountAndTax;                  // "TotaBeforeDiscountAndTax"
    std::optional<Number> totalAfterDiscountAndTax;                  // "TotalAfterDiscountAndTax"
    std::optional<double> totalNet;                                  // "TotalNet"
    std::optional<Number> dicountAmount;                             // "DicountAmount"
    std::optional<Number> taxId;                                     // "TaxID"
    std::optional<DateTime> orderDate;                               // "OrderDate"
    std::optional<AnyValue> customeId;                               // "CustomeId"
    std::optional<AnyValue> customerName;                            // "CustomerName"
    std::optional<AnyValue> customerMobile;                          // "CustomerMobile"
    std::optional<AnyValue> customerEmail;                           // "CustomerEmail"
    std::optional<QString> employeeName;                             // "EmployeeName"
    std::optional<QString> comment;                                  // "Comment"
    std::optional<QString> extraTaxName;                             // "ExtraTaxName"
    std::optional<QString> productTaxName;                           // "ProductTaxName"
    std::optional<QString> companyLogo;                              // "CompanyLogo"
    std::optional<QString> companyName;                              // "CompanyName"
    std::optional<QString> companyAdress;                            // "CompanyAdress"
    std::optional<QString> companyPhone;                             // "CompanyPhone"
    std::optional<QString> companyTaxNymber;                         // "CompanyTaxNymber"
    std::optional<AnyValue> customerTaxNumber;                       // "CustomerTaxNumber"
    std::optional<AnyValue> customerPhone;                           // "CustomerPhone"
    std::optional<std::vector<OrderDetailsVmEntity>> orderDetailsVm; // "OrderDetailsVM"
    std::optional<std::vector<PaymentListEntity>> paymentList;       // "paymentList"
    std::optional<AnyValue> customer;                                // "Customer"
    std::optional<AnyValue> offlineNo;                               // "OfflineNO"
    std::optional<QString> urlOfInvoice;                             // "urlOfInvoice"

    bool operator==(const InvoiceDetailsEntity &) const = default;
    QString toText() const;
};

} // namespace tolvi
