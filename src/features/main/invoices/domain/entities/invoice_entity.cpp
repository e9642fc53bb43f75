// SPDX-License-Identifier: Apache-2.0
#include "features/main/invoices/domain/entities/invoice_entity.h"

#include "core/shared/entities/record_text.h"
#include "core/shared/json/field_hash.h"

namespace tolvi {

namespace {
// The fields that decide whether two invoices are the same sale.
auto identity(const InvoiceEntity &e) {
    return std::tie(e.dicountPrecentage, e.discount, e.employeeId, e.offlineNo, e.customerId, e.pointOfSale, e.comment,
                    e.listInvoiceDetailsVm, e.listPayment, e.customer, e.noPointLoyalty, e.invoiceId, e.invoiceSerial,
                    e.invoiceDate, e.totalPay, e.totalRemaining);
}
} // namespace

bool InvoiceEntity::operator==(const InvoiceEntity &other) const {
    return identity(*this) == identity(other);
}

size_t qHash(const InvoiceProductSpecsEntity &e, size_t seed) noexcept {
    return fields::hashFields(std::tie(e.productId, e.name, e.price, e.specificationDetailId), seed);
}

size_t qHash(const ListInvoiceDetailsVmEntity &e, size_t seed) noexcept {
    return fields::hashFields(
        std::tie(e.productId, e.productName, e.quantity, e.price, e.taxId, e.productSpecifications), seed);
}

size_t qHash(const ListPaymentEntity &e, size_t seed) noexcept {
    return fields::hashFields(
        std::tie(e.paymentMethodId, e.paymentMethodName, e.customerId, e.pointOfSaleIdId, e.paymentAmount), seed);
}

size_t qHash(const CustomerEntity &e, size_t seed) noexcept {
    return fields::hashFields(
        std::tie(e.customerId, e.customerName, e.customerPhone, e.balance, e.identificationNumber), seed);
}

size_t qHash(const InvoiceEntity &e, size_t seed) noexcept {
    return fields::hashFields(identity(e), seed);
}

QString InvoiceProductSpecsEntity::toText() const {
    return RecordText("InvoiceProductSpecsEntity")
        .field("productId", productId)
        .field("name", name)
        .field("price", price)
        .field("specificationDetailId", specificationDetailId)
        .done();
}

QString ListInvoiceDetailsVmEntity::toText() const {
    return RecordText("ListInvoiceDetailsVmEntity")
        .field("productId", productId)
        .field("productName", productName)
        .field("quantity", quantity)
        .field("price", price)
        .field("taxId", taxId)
        .field("productSpecifications", productSpecifications)
        .done();
}

QString ListPaymentEntity::toText() const {
    return RecordText("ListPaymentEntity")
        .field("paymentMethodId", paymentMethodId)
        .field("paymentMethodName", paymentMethodName)
        .field("customerId", customerId)
        .field("pointOfSaleIdId", pointOfSaleIdId)
        .field("paymentAmount", paymentAmount)
        .done();
}

QString CustomerEntity::toText() const {
    return RecordText("CustomerEntity")
        .field("customerId", customerId)
        .field("customerName", customerName)
        .field("customerPhone", customerPhone)
        .field("balance", balance)
        .field("identificationNumber", identificationNumber)
        .done();
}

QString InvoiceEntity::toText() const {
    return RecordText("InvoiceEntity")
        .field("dicountPrecentage", dicountPrecentage)
        .field("employeeId", employeeId)
        .field("offlineNo", offlineNo)
        .field("customerId", customerId)
        .field("pointOfSale", pointOfSale)
        .field("comment", comment)
        .field("listInvoiceDetailsVm", listInvoiceDetailsVm)
        .field("listPayment", listPayment)
        .field("customer", customer)
        .field("noPointLoyalty", noPointLoyalty)
        .field("invoiceId", lowerCaseInvoiceId)
        .field("InvoiceId", invoiceId)
        .field("invoiceSerial", invoiceSerial)
        .field("invoiceDate", invoiceDate)
        .field("totalPay", totalPay)
        .field("totalRemaining", totalRemaining)
        .field("totalAfterDiscount", totalAfterDiscount)
        .field("discount", discount)
        .field("totalIncludeTax", totalIncludeTax)
        .field("totalTax", totalTax)
        .done();
}

} // namespace tolvi
