// SPDX-License-Identifier: Apache-2.0
#include "features/invoice_details/data/models/invoice_details_model.h"

#include "core/shared/json/fields.h"

namespace tolvi {

namespace {

// A list of child records read into the entities they stand for; errors
// inside an element name the key and the position.
template <typename Model, typename Entity>
void readList(const Json &object, const char *key, std::optional<std::vector<Entity>> &out) {
    out.reset();
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return;
    if (!it->is_array())
        fields::detail::throwKindError(key, "an array of objects", *it);
    std::vector<Entity> list;
    list.reserve(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
        try {
            fields::requireObject((*it)[i], "element");
            list.push_back(Model::fromJson((*it)[i]));
        } catch (const DecodeError &e) {
            fields::detail::rethrowInside(key, i, e);
        }
    }
    out = std::move(list);
}

template <typename Model, typename Entity>
void readRecord(const Json &object, const char *key, std::optional<Entity> &out) {
    out.reset();
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return;
    if (!it->is_object())
        fields::detail::throwKindError(key, "an object", *it);
    try {
        out = Model::fromJson(*it);
    } catch (const DecodeError &e) {
        fields::detail::rethrowInside(key, std::nullopt, e);
    }
}

} // namespace

BarcodeDataModel BarcodeDataModel::fromJson(const Json &json) {
    fields::requireObject(json, "BarcodeDataModel");
    BarcodeDataModel m;
    fields::read(json, "Seller", m.seller);
    fields::read(json, "VatNo", m.vatNo);
    fields::read(json, "dTime", m.dTime);
    fields::read(json, "Total", m.total);
    fields::read(json, "Tax", m.tax);
    return m;
}

SpecificationsModel SpecificationsModel::fromJson(const Json &json) {
    fields::requireObject(json, "SpecificationsModel");
    SpecificationsModel m;
    fields::read(json, "Id", m.id);
    fields::read(json, "Name", m.name);
    fields::read(json, "Price", m.price);
    return m;
}

PaymentListModel PaymentListModel::fromJson(const Json &json) {
    fields::requireObject(json, "PaymentListModel");
    PaymentListModel m;
    fields::read(json, "PaymentMethodId", m.paymentMethodId);
    fields::read(json, "PaymentMethodName", m.paymentMethodName);
    fields::read(json, "InvoiceId", m.invoiceId);
    fields::read(json, "CustomerId", m.customerId);
    fields::read(json, "PointOfSaleIdId", m.pointOfSaleIdId);
    fields::read(json, "PaymentAmount", m.paymentAmount);
    return m;
}

OrderDetailsVmModel OrderDetailsVmModel::fromJson(const Json &json) {
    fields::requireObject(json, "OrderDetailsVmModel");
    OrderDetailsVmModel m;
    fields::read(json, "Id", m.id);
    fields::read(json, "BatchId", m.batchId);
    fields::read(json, "ProductID", m.productId);
    fields::read(json, "ProductName", m.productName);
    fields::read(json, "TaxID", m.taxId);
    fields::read(json, "ProductTaxAmount", m.productTaxAmount);
    fields::read(json, "ProductTaxName", m.productTaxName);
    fields::read(json, "ReversdeOrderDate", m.reversdeOrderDate);
    fields::read(json, "ProductPrice", m.productPrice);
    fields::read(json, "DiscountAmount", m.discountAmount);
    fields::read(json, "Detail_Total_Cost", m.detailTotalCost);
    fields::read(json, "Quantity", m.quantity);
    fields::read(json, "SubTotalProduct", m.subTotalProduct);
    fields::read(json, "SubTotalProductBeforeTaxAndDiscount", m.subTotalProductBeforeTaxAndDiscount);
    fields::read(json, "Total", m.total);
    fields::read(json, "TotalProductTax", m.totalProductTax);
    fields::read(json, "OrderId", m.orderId);
    readList<SpecificationsModel>(json, "Specifications", m.specifications);
    return m;
}

InvoiceDetailsModel InvoiceDetailsModel::fromJson(const Json &json) {
    fields::requireObject(json, "InvoiceDetailsModel");
    InvoiceDetailsModel m;
    fields::read(json, "Id", m.id);
    fields::read(json, "OrderId", m.orderId);
    fields::read(json, "StoreId", m.storeId);
    fields::read(json, "QRNumber", m.qRNumber);
    fields::read(json, "OrderNumber", m.orderNumber);
    readRecord<BarcodeDataModel>(json, "BarcodeData", m.barcodeData);
    fields::read(json, "TotalProductsTaxAmount", m.totalProductsTaxAmount);
    fields::read(json, "TotalExtraTaxAmount", m.totalExtraTaxAmount);
    fields::read(json, "TotalDiscountAmount", m.totalDiscountAmount);
    fields::read(json, "SubTotal", m.subTotal);
    fields::read(json, "PaidAmount", m.paidAmount);
    fields::read(json, "TotalTax", m.totalTax);
    fields::read(json, "EmployeeID", m.employeeId);
    fields::read(json, "Invoice_State", m.invoiceState);
    fields::read(json, "TotalAfterDiscount", m.totalAfterDiscount);
    fields::read(json, "TotalCost", m.totalCost);
    fields::read(json, "TotaBeforeDiscountAndTax", m.totaBeforeDiscountAndTax);
    fields::read(json, "TotalAfterDiscountAndTax", m.totalAfterDiscountAndTax);
    fields::read(json, "TotalNet", m.totalNet);
    fields::read(json, "DicountAmount", m.dicountAmount);
    (void)fields::readNumber(json, "DicountPrecentage"); // checked, not kept
    fields::read(json, "TaxID", m.taxId);
    fields::read(json, "OrderDate", m.orderDate);
    fields::read(json, "CustomeId", m.customeId);
    fields::read(json, "CustomerName", m.customerName);
    fields::read(json, "CustomerMobile", m.customerMobile);
    fields::read(json, "CustomerEmail", m.customerEmail);
    fields::read(json, "EmployeeName", m.employeeName);
    fields::read(json, "Comment", m.comment);
    fields::read(json, "ExtraTaxName", m.extraTaxName);
    fields::read(json, "ProductTaxName", m.productTaxName);
    fields::read(json, "CompanyLogo", m.companyLogo);
    fields::read(json, "CompanyName", m.companyName);
    fields::read(json, "CompanyAdress", m.companyAdress);
    fields::read(json, "CompanyPhone", m.companyPhone);
    fields::read(json, "CompanyTaxNymber", m.companyTaxNymber);
    fields::read(json, "CustomerTaxNumber", m.customerTaxNumber);
    fields::read(json, "CustomerPhone", m.customerPhone);
    readList<OrderDetailsVmModel>(json, "OrderDetailsVM", m.orderDetailsVm);
    readList<PaymentListModel>(json, "paymentList", m.paymentList);
    fields::read(json, "Customer", m.customer);
    fields::read(json, "OfflineNO", m.offlineNo);
    fields::read(json, "urlOfInvoice", m.urlOfInvoice);
    return m;
}

} // namespace tolvi
