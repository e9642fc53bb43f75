// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/any_value.h"
#include "core/shared/json/date_time.h"
#include "core/shared/json/field_table.h"
#include "core/shared/json/number.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvi {

// One invoice as the details screens show, print and export it: the
// backend's full details of an invoice, or a record rebuilt on this terminal
// from an entry of the offline or pending queue (only some fields set).
// Each record's field table gives the JSON key of every field
// (data/models/invoice_details_model.h reads them), which its text form also
// shows; every field is optional. Reals (double) are the numbers
// converted on reading; Number keeps a number as read; AnyValue keeps any
// JSON value unchecked. Equality is over every field in order, lists element
// by element.

// The e-invoice QR data of a backend invoice.
struct BarcodeDataEntity {
    // Goes out as tag 1 of the QR content through EInvoiceQr::fromBarcodeData, which takes this
    // record's five values in the order they stand here.
    std::optional<QString> seller;
    std::optional<QString> vatNo;
    // Reaches the QR through EInvoiceQr::backendTimeStamp, which puts a space where the ISO form
    // has its T.
    std::optional<DateTime> dTime;
    // Written to the QR by NumberTexts::plain, so 115 appears as 115.0, not as 115.00.
    std::optional<double> total; // including VAT
    std::optional<double> tax;   // the VAT

    // The table has to stand below the fields: the initializer of a static member can only name
    // members already declared. A new field needs its own entry here, as nothing adds it by
    // itself.
    static constexpr auto fieldTable = std::tuple{
        field("Seller", &BarcodeDataEntity::seller), field("VatNo", &BarcodeDataEntity::vatNo),
        field("dTime", &BarcodeDataEntity::dTime),   field("Total", &BarcodeDataEntity::total),
        field("Tax", &BarcodeDataEntity::tax),
    };

    // An unset value equals another unset value but differs from a set zero or empty text. A real
    // that holds NaN makes a record unequal even to its own copy.
    bool operator==(const BarcodeDataEntity &) const = default;
    QString toText() const;
};

// One chosen option of an invoice line.
struct SpecificationsEntity {
    std::optional<Number> id;
    std::optional<QString> name;
    std::optional<Number> price;

    static constexpr auto fieldTable = std::tuple{
        field("Id", &SpecificationsEntity::id),
        field("Name", &SpecificationsEntity::name),
        field("Price", &SpecificationsEntity::price),
    };

    bool operator==(const SpecificationsEntity &) const = default;
    QString toText() const;
};

// One payment of an invoice.
struct PaymentListEntity {
    // The ids of a payment are kept as read, while paymentAmount below is already a double and can
    // be summed directly.
    std::optional<Number> paymentMethodId;
    std::optional<QString> paymentMethodName;
    std::optional<Number> invoiceId;
    std::optional<Number> customerId;
    std::optional<Number> pointOfSaleIdId;
    std::optional<double> paymentAmount;

    // Keys are the backend's own spelling, "PointOfSaleIdId" included; correcting one here would
    // make it miss the JSON.
    static constexpr auto fieldTable = std::tuple{
        field("PaymentMethodId", &PaymentListEntity::paymentMethodId),
        field("PaymentMethodName", &PaymentListEntity::paymentMethodName),
        field("InvoiceId", &PaymentListEntity::invoiceId),
        field("CustomerId", &PaymentListEntity::customerId),
        field("PointOfSaleIdId", &PaymentListEntity::pointOfSaleIdId),
        field("PaymentAmount", &PaymentListEntity::paymentAmount),
    };

    bool operator==(const PaymentListEntity &) const = default;
    QString toText() const;
};

// One invoice line.
struct OrderDetailsVmEntity {
    std::optional<Number> id;
    std::optional<Number> batchId;
    std::optional<Number> productId;
    std::optional<QString> productName;
    std::optional<Number> taxId;
    std::optional<double> productTaxAmount;
    // Any JSON value can stand here, unlike productTaxName of the invoice itself, which is text.
    // Code that shows it has to look at its kind first.
    std::optional<AnyValue> productTaxName;
    std::optional<DateTime> reversdeOrderDate;
    // The A4 page needs this value together with quantity and subTotalProduct on each line; one
    // line lacking any of them makes A4Invoice::prepare answer MissingValues.
    std::optional<Number> productPrice; // the unit price
    std::optional<Number> discountAmount;
    std::optional<Number> detailTotalCost;
    std::optional<Number> quantity;
    // Carried as received, not worked out from productPrice and quantity, so changing either of
    // those leaves this value as it was.
    std::optional<double> subTotalProduct;
    std::optional<Number> subTotalProductBeforeTaxAndDiscount;
    std::optional<Number> total;
    std::optional<double> totalProductTax;
    std::optional<Number> orderId;
    // An unset list and an empty one are different states, and equality tells them apart, so
    // readers have to test the optional before walking the options.
    std::optional<std::vector<SpecificationsEntity>> specifications;

    // Key styles are mixed within one line: "ProductID" and "TaxID" beside "BatchId" and
    // "OrderId", and "Detail_Total_Cost" with underscores. JSON keys are case-sensitive, so each
    // has to stay exactly as written.
    static constexpr auto fieldTable = std::tuple{
        field("Id", &OrderDetailsVmEntity::id),
        field("BatchId", &OrderDetailsVmEntity::batchId),
        field("ProductID", &OrderDetailsVmEntity::productId),
        field("ProductName", &OrderDetailsVmEntity::productName),
        field("TaxID", &OrderDetailsVmEntity::taxId),
        field("ProductTaxAmount", &OrderDetailsVmEntity::productTaxAmount),
        field("ProductTaxName", &OrderDetailsVmEntity::productTaxName),
        field("ReversdeOrderDate", &OrderDetailsVmEntity::reversdeOrderDate),
        field("ProductPrice", &OrderDetailsVmEntity::productPrice),
        field("DiscountAmount", &OrderDetailsVmEntity::discountAmount),
        field("Detail_Total_Cost", &OrderDetailsVmEntity::detailTotalCost),
        field("Quantity", &OrderDetailsVmEntity::quantity),
        field("SubTotalProduct", &OrderDetailsVmEntity::subTotalProduct),
        field("SubTotalProductBeforeTaxAndDiscount", &OrderDetailsVmEntity::subTotalProductBeforeTaxAndDiscount),
        field("Total", &OrderDetailsVmEntity::total),
        field("TotalProductTax", &OrderDetailsVmEntity::totalProductTax),
        field("OrderId", &OrderDetailsVmEntity::orderId),
        field("Specifications", &OrderDetailsVmEntity::specifications),
    };

    bool operator==(const OrderDetailsVmEntity &) const = default;
    QString toText() const;
};

// Holds the line, payment and QR records by value, so a copy of the invoice owns its own lists and
// can be changed without touching the source. The same type serves as both request and answer of
// InvoiceDetailsRepo::getInvoiceDetails.
struct InvoiceDetailsEntity {
    std::optional<Number> id; // also the only field of a details request
    std::optional<Number> orderId;
    std::optional<Number> storeId;
    std::optional<Number> qRNumber;
    std::optional<QString> orderNumber;
    // A std::optional needs a complete type, so BarcodeDataEntity has to be defined above this
    // struct.
    std::optional<BarcodeDataEntity> barcodeData;
    // Real and Number totals stand side by side in this record; mixing them in a sum means
    // converting the Number ones first.
    std::optional<double> totalProductsTaxAmount;
    std::optional<Number> totalExtraTaxAmount;
    std::optional<Number> totalDiscountAmount;
    // One of the four invoice totals the A4 page cannot do without, the others being totalTax,
    // totalNet and dicountAmount. An unset one stops the page, whereas a zero counts as present.
    std::optional<double> subTotal;
    std::optional<double> paidAmount;
    std::optional<double> totalTax;
    std::optional<Number> employeeId;
    std::optional<Number> invoiceState;
    // The totals are independent fields: nothing in this struct derives one from another or checks
    // that they agree, so code that changes one has to set the related ones too.
    std::optional<Number> totalAfterDiscount;
    std::optional<Number> totalCost;
    std::optional<Number> totaBeforeDiscountAndTax;
    std::optional<Number> totalAfterDiscountAndTax;
    std::optional<double> totalNet;
    // Separate from totalDiscountAmount above. The A4 check looks at this one, so a rebuilt record
    // that fills only the other still ends in MissingValues.
    std::optional<Number> dicountAmount;
    std::optional<Number> taxId;
    std::optional<DateTime> orderDate;
    // The customer's values are unchecked JSON, while the company's are text, so a customer number
    // or null is kept instead of being rejected or turned into a string.
    std::optional<AnyValue> customeId;
    std::optional<AnyValue> customerName;
    std::optional<AnyValue> customerMobile;
    std::optional<AnyValue> customerEmail;
    std::optional<QString> employeeName;
    std::optional<QString> comment;
    std::optional<QString> extraTaxName;
    std::optional<QString> productTaxName;
    // The picture as Base64 text, with or without a data prefix: A4Invoice decodes what follows
    // the last comma, so "data:image/png;base64,AAAA" gives AAAA. Text that does not decode to a
    // picture ends in BadLogo.
    std::optional<QString> companyLogo;
    std::optional<QString> companyName;
    std::optional<QString> companyAdress;
    std::optional<QString> companyPhone;
    std::optional<QString> companyTaxNymber;
    std::optional<AnyValue> customerTaxNumber;
    std::optional<AnyValue> customerPhone;
    // The A4 page treats an unset list and an empty one alike and refuses both, although equality
    // keeps them apart.
    std::optional<std::vector<OrderDetailsVmEntity>> orderDetailsVm;
    std::optional<std::vector<PaymentListEntity>> paymentList;
    std::optional<AnyValue> customer;
    std::optional<AnyValue> offlineNo;
    std::optional<QString> urlOfInvoice;

    // Has one entry more than the struct has members, since checkedKey names a type and a key but
    // no member to fill. Misspelled keys such as "DicountAmount" and "CompanyTaxNymber", and the
    // lower-case start of "paymentList" and "urlOfInvoice", are part of the JSON format and must
    // stay.
    static constexpr auto fieldTable = std::tuple{
        field("Id", &InvoiceDetailsEntity::id),
        field("OrderId", &InvoiceDetailsEntity::orderId),
        field("StoreId", &InvoiceDetailsEntity::storeId),
        field("QRNumber", &InvoiceDetailsEntity::qRNumber),
        field("OrderNumber", &InvoiceDetailsEntity::orderNumber),
        field("BarcodeData", &InvoiceDetailsEntity::barcodeData),
        field("TotalProductsTaxAmount", &InvoiceDetailsEntity::totalProductsTaxAmount),
        field("TotalExtraTaxAmount", &InvoiceDetailsEntity::totalExtraTaxAmount),
        field("TotalDiscountAmount", &InvoiceDetailsEntity::totalDiscountAmount),
        field("SubTotal", &InvoiceDetailsEntity::subTotal),
        field("PaidAmount", &InvoiceDetailsEntity::paidAmount),
        field("TotalTax", &InvoiceDetailsEntity::totalTax),
        field("EmployeeID", &InvoiceDetailsEntity::employeeId),
        field("Invoice_State", &InvoiceDetailsEntity::invoiceState),
        field("TotalAfterDiscount", &InvoiceDetailsEntity::totalAfterDiscount),
        field("TotalCost", &InvoiceDetailsEntity::totalCost),
        field("TotaBeforeDiscountAndTax", &InvoiceDetailsEntity::totaBeforeDiscountAndTax),
        field("TotalAfterDiscountAndTax", &InvoiceDetailsEntity::totalAfterDiscountAndTax),
        field("TotalNet", &InvoiceDetailsEntity::totalNet),
        field("DicountAmount", &InvoiceDetailsEntity::dicountAmount),
        checkedKey<Number>("DicountPrecentage"), // checked, not kept
        field("TaxID", &InvoiceDetailsEntity::taxId),
        field("OrderDate", &InvoiceDetailsEntity::orderDate),
        field("CustomeId", &InvoiceDetailsEntity::customeId),
        field("CustomerName", &InvoiceDetailsEntity::customerName),
        field("CustomerMobile", &InvoiceDetailsEntity::customerMobile),
        field("CustomerEmail", &InvoiceDetailsEntity::customerEmail),
        field("EmployeeName", &InvoiceDetailsEntity::employeeName),
        field("Comment", &InvoiceDetailsEntity::comment),
        field("ExtraTaxName", &InvoiceDetailsEntity::extraTaxName),
        field("ProductTaxName", &InvoiceDetailsEntity::productTaxName),
        field("CompanyLogo", &InvoiceDetailsEntity::companyLogo),
        field("CompanyName", &InvoiceDetailsEntity::companyName),
        field("CompanyAdress", &InvoiceDetailsEntity::companyAdress),
        field("CompanyPhone", &InvoiceDetailsEntity::companyPhone),
        field("CompanyTaxNymber", &InvoiceDetailsEntity::companyTaxNymber),
        field("CustomerTaxNumber", &InvoiceDetailsEntity::customerTaxNumber),
        field("CustomerPhone", &InvoiceDetailsEntity::customerPhone),
        field("OrderDetailsVM", &InvoiceDetailsEntity::orderDetailsVm),
        field("paymentList", &InvoiceDetailsEntity::paymentList),
        field("Customer", &InvoiceDetailsEntity::customer),
        field("OfflineNO", &InvoiceDetailsEntity::offlineNo),
        field("urlOfInvoice", &InvoiceDetailsEntity::urlOfInvoice),
    };

    // "DicountPrecentage" has no member, so two invoices whose JSON differs only there compare
    // equal. Lists must also match in order: the same lines in another sequence make the invoices
    // unequal.
    bool operator==(const InvoiceDetailsEntity &) const = default;
    QString toText() const;
};

} // namespace tolvi
