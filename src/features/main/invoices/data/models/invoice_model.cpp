// SPDX-License-Identifier: Apache-2.0
#include "features/main/invoices/data/models/invoice_model.h"

#include "core/shared/json/fields.h"

namespace tolvi {

namespace {

// Reads a list of child models into the entity list they stand for.
template <typename Model, typename Entity>
void readList(const Json &json, const char *key, std::optional<std::vector<Entity>> &out) {
    auto models = fields::readList<Model>(json, key);
    out = fields::mapList<Entity>(models, [](const Model &m) { return Entity(m); });
}

template <typename Model, typename Entity> Json writeList(const std::vector<Entity> &list) {
    Json array = Json::array();
    for (const Entity &e : list)
        array.push_back(Model(e).toJson());
    return array;
}

} // namespace

InvoiceProductSpecsModel InvoiceProductSpecsModel::fromJson(const Json &json) {
    fields::requireObject(json, "InvoiceProductSpecsModel");
    InvoiceProductSpecsModel m;
    fields::read(json, "ProductId", m.productId);
    fields::read(json, "name", m.name);
    fields::read(json, "price", m.price);
    fields::read(json, "SpecificationDetailId", m.specificationDetailId);
    return m;
}

Json InvoiceProductSpecsModel::toJson() const {
    Json json = Json::object();
    fields::write(json, "ProductId", productId);
    fields::write(json, "name", name);
    fields::write(json, "price", price);
    fields::write(json, "SpecificationDetailId", specificationDetailId);
    return json;
}

ListInvoiceDetailsVmModel ListInvoiceDetailsVmModel::fromJson(const Json &json) {
    fields::requireObject(json, "ListInvoiceDetailsVmModel");
    ListInvoiceDetailsVmModel m;
    fields::read(json, "ProductID", m.productId);
    fields::read(json, "ProductName", m.productName);
    fields::read(json, "Quantity", m.quantity);
    fields::read(json, "Price", m.price);
    fields::read(json, "TaxID", m.taxId);
    readList<InvoiceProductSpecsModel>(json, "ProductSpecifications", m.productSpecifications);
    return m;
}

Json ListInvoiceDetailsVmModel::toJson() const {
    Json json = Json::object();
    fields::write(json, "ProductID", productId);
    fields::write(json, "ProductName", productName);
    fields::write(json, "Quantity", quantity);
    fields::write(json, "Price", price);
    fields::write(json, "TaxID", taxId);
    json["ProductSpecifications"] =
        productSpecifications ? writeList<InvoiceProductSpecsModel>(*productSpecifications) : Json(nullptr);
    return json;
}

ListPaymentModel ListPaymentModel::fromJson(const Json &json) {
    fields::requireObject(json, "ListPaymentModel");
    ListPaymentModel m;
    fields::read(json, "PaymentMethodId", m.paymentMethodId);
    fields::read(json, "PaymentMethodName", m.paymentMethodName);
    fields::read(json, "CustomerId", m.customerId);
    fields::read(json, "PointOfSaleIdId", m.pointOfSaleIdId);
    fields::read(json, "PaymentAmount", m.paymentAmount);
    return m;
}

Json ListPaymentModel::toJson() const {
    Json json = Json::object();
    fields::write(json, "PaymentMethodId", paymentMethodId);
    fields::write(json, "PaymentMethodName", paymentMethodName);
    fields::write(json, "CustomerId", customerId);
    fields::write(json, "PointOfSaleIdId", pointOfSaleIdId);
    fields::write(json, "PaymentAmount", paymentAmount);
    return json;
}

CustomerModel CustomerModel::fromJson(const Json &json) {
    fields::requireObject(json, "CustomerModel");
    CustomerModel m;
    fields::read(json, "Customer_Id", m.customerId);
    fields::read(json, "Customer_Name", m.customerName);
    fields::read(json, "Customer_Phone", m.customerPhone);
    fields::read(json, "balance", m.balance);
    fields::read(json, "IdentificationNumber", m.identificationNumber);
    return m;
}

Json CustomerModel::toJson() const {
    Json json = Json::object();
    fields::write(json, "Customer_Id", customerId);
    fields::write(json, "Customer_Name", customerName);
    fields::write(json, "Customer_Phone", customerPhone);
    fields::write(json, "balance", balance);
    fields::write(json, "IdentificationNumber", identificationNumber);
    return json;
}

InvoiceModel InvoiceModel::fromJson(const Json &json) {
    fields::requireObject(json, "InvoiceModel");
    InvoiceModel m;
    fields::read(json, "DicountPrecentage", m.dicountPrecentage);
    fields::read(json, "EmployeeID", m.employeeId);
    fields::read(json, "OfflineNO", m.offlineNo);
    fields::read(json, "CustomerID", m.customerId);
    fields::read(json, "PointOfSale", m.pointOfSale);
    fields::read(json, "Comment", m.comment);
    readList<ListInvoiceDetailsVmModel>(json, "ListInvoiceDetailsVM", m.listInvoiceDetailsVm);
    readList<ListPaymentModel>(json, "ListPayment", m.listPayment);
    if (auto customer = fields::readRecord<CustomerModel>(json, "customer"))
        m.customer = CustomerEntity(std::move(*customer));
    fields::read(json, "NoPointLoyalty", m.noPointLoyalty);
    // "msg" is accepted whatever it holds and kept nowhere.
    fields::read(json, "invoiceId", m.lowerCaseInvoiceId);
    fields::read(json, "InvoiceId", m.invoiceId);
    fields::read(json, "InvoiceSerial", m.invoiceSerial);
    fields::read(json, "InvoiceDate", m.invoiceDate);
    fields::read(json, "TotalPay", m.totalPay);
    fields::read(json, "TotalRemaining", m.totalRemaining);
    fields::read(json, "totalAfterDiscount", m.totalAfterDiscount);
    fields::read(json, "Discount", m.discount);
    fields::read(json, "totalIncludeTax", m.totalIncludeTax);
    fields::read(json, "totalTax", m.totalTax);
    return m;
}

Json InvoiceModel::toJson() const {
    Json json = Json::object();
    fields::writeIfPresent(json, "DicountPrecentage", dicountPrecentage);
    fields::writeIfPresent(json, "EmployeeID", employeeId);
    fields::writeIfPresent(json, "OfflineNO", offlineNo);
    fields::writeIfPresent(json, "CustomerID", customerId);
    fields::writeIfPresent(json, "PointOfSale", pointOfSale);
    fields::writeIfPresent(json, "Comment", comment);
    if (listInvoiceDetailsVm)
        json["ListInvoiceDetailsVM"] = writeList<ListInvoiceDetailsVmModel>(*listInvoiceDetailsVm);
    if (listPayment)
        json["ListPayment"] = writeList<ListPaymentModel>(*listPayment);
    if (customer)
        json["customer"] = CustomerModel(*customer).toJson();
    fields::writeIfPresent(json, "NoPointLoyalty", noPointLoyalty);
    fields::writeIfPresent(json, "InvoiceDate", invoiceDate);
    fields::writeIfPresent(json, "totalAfterDiscount", totalAfterDiscount);
    fields::writeIfPresent(json, "Discount", discount);
    fields::writeIfPresent(json, "totalIncludeTax", totalIncludeTax);
    fields::writeIfPresent(json, "totalTax", totalTax);
    return json;
}

} // namespace tolvi
