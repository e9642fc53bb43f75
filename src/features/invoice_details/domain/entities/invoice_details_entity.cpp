// SPDX-License-Identifier: Apache-2.0
#include "features/invoice_details/domain/entities/invoice_details_entity.h"

#include "core/shared/entities/record_text.h"

namespace tolvi {

QString BarcodeDataEntity::toText() const {
    return RecordText("BarcodeDataEntity")
        .field("Seller", seller)
        .field("VatNo", vatNo)
        .field("dTime", dTime)
        .field("Total", total)
        .field("Tax", tax)
        .done();
}

QString SpecificationsEntity::toText() const {
    return RecordText("SpecificationsEntity").field("Id", id).field("Name", name).field("Price", price).done();
}

QString PaymentListEntity::toText() const {
    return RecordText("PaymentListEntity")
        .field("PaymentMethodId", paymentMethodId)
        .field("PaymentMethodName", paymentMethodName)
        .field("InvoiceId", invoiceId)
        .field("CustomerId", customerId)
        .field("PointOfSaleIdId", pointOfSaleIdId)
        .field("PaymentAmount", paymentAmount)
        .done();
}

QString OrderDetailsVmEntity::toText() const {
    return RecordText("OrderDetailsVmEntity")
        .field("Id", id)
        .field("BatchId", batchId)
        .field("ProductID", productId)
        .field("ProductName", productName)
        .field("TaxID", taxId)
        .field("ProductTaxAmount", productTaxAmount)
        .field("ProductTaxName", productTaxName)
        .field("ReversdeOrderDate", reversdeOrderDate)
        .field("ProductPrice", productPrice)
        .field("DiscountAmount", discountAmount)
        .field("Detail_Total_Cost", detailTotalCost)
        .field("Quantity", quantity)
        .field("SubTotalProduct", subTotalProduct)
        .field("SubTotalProductBeforeTaxAndDiscount", subTotalProductBeforeTaxAndDiscount)
        .field("Total", total)
        .field("TotalProductTax", totalProductTax)
        .field("OrderId", orderId)
        .field("Specifications", specifications)
        .done();
}

QString InvoiceDetailsEntity::toText() const {
    return RecordText("InvoiceDetailsEntity")
        .field("Id", id)
        .field("OrderId", orderId)
        .field("StoreId", storeId)
        .field("QRNumber", qRNumber)
        .field("OrderNumber", orderNumber)
        .field("BarcodeData", barcodeData)
        .field("TotalProductsTaxAmount", totalProductsTaxAmount)
        .field("TotalExtraTaxAmount", totalExtraTaxAmount)
        .field("TotalDiscountAmount", totalDiscountAmount)
        .field("SubTotal", subTotal)
        .field("PaidAmount", paidAmount)
        .field("TotalTax", totalTax)
        .field("EmployeeID", employeeId)
        .field("Invoice_State", invoiceState)
        .field("TotalAfterDiscount", totalAfterDiscount)
        .field("TotalCost", totalCost)
        .field("TotaBeforeDiscountAndTax", totaBeforeDiscountAndTax)
        .field("TotalAfterDiscountAndTax", totalAfterDiscountAndTax)
        .field("TotalNet", totalNet)
        .field("DicountAmount", dicountAmount)
        .field("TaxID", taxId)
        .field("OrderDate", orderDate)
        .field("CustomeId", customeId)
        .field("CustomerName", customerName)
        .field("CustomerMobile", customerMobile)
        .field("CustomerEmail", customerEmail)
        .field("EmployeeName", employeeName)
        .field("Comment", comment)
        .field("ExtraTaxName", extraTaxName)
        .field("ProductTaxName", productTaxName)
        .field("CompanyLogo", companyLogo)
        .field("CompanyName", companyName)
        .field("CompanyAdress", companyAdress)
        .field("CompanyPhone", companyPhone)
        .field("CompanyTaxNymber", companyTaxNymber)
        .field("CustomerTaxNumber", customerTaxNumber)
        .field("CustomerPhone", customerPhone)
        .field("OrderDetailsVM", orderDetailsVm)
        .field("paymentList", paymentList)
        .field("Customer", customer)
        .field("OfflineNO", offlineNo)
        .field("urlOfInvoice", urlOfInvoice)
        .done();
}

} // namespace tolvi
