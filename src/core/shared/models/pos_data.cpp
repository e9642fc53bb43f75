// SPDX-License-Identifier: Apache-2.0
#include "core/shared/models/pos_data.h"

#include "core/shared/entities/record_text.h"

namespace tolvi {

namespace {
// The JSON key of every field, in the order written.
template <typename Record, typename Visit> void visitPermissionFields(Record &p, Visit &&visit) {
    visit("DiscountTotal", p.discountTotal);
    visit("DiscountForItem", p.discountForItem);
    visit("ChangePrice", p.changePrice);
    visit("QTYArb", p.qTYArb);
    visit("QTYEng", p.qTYEng);
    visit("ItemEng", p.itemEng);
    visit("ItemArb", p.itemArb);
}

template <typename Record, typename Visit> void visitPosFields(Record &d, Visit &&visit) {
    visit("PointOfSaleId", d.pointOfSaleId);
    visit("PointOfSaleName", d.pointOfSaleName);
    visit("companyName", d.companyName);
    visit("TaxNumber", d.taxNumber);
    visit("Companylogo", d.companylogo);
    visit("EmployeeName", d.employeeName);
    visit("EmployeeId", d.employeeId);
    visit("Description", d.description);
    visit("Note", d.note);
    visit("Address", d.address);
    visit("Phone", d.phone);
    visit("salesPeremtion", d.salesPeremtion);
}
} // namespace

SalesPermission SalesPermission::fromJson(const Json &json) {
    fields::requireObject(json, "SalesPermission");
    SalesPermission p;
    visitPermissionFields(p, [&json](const char *key, auto &field) { fields::read(json, key, field); });
    return p;
}

Json SalesPermission::toJson() const {
    Json j = Json::object();
    visitPermissionFields(*this, [&j](const char *key, const auto &field) { fields::write(j, key, field); });
    return j;
}

QString SalesPermission::toText() const {
    return RecordText("SalesPermission")
        .field("discountTotal", discountTotal)
        .field("discountForItem", discountForItem)
        .field("changePrice", changePrice)
        .field("qTYArb", qTYArb)
        .field("qTYEng", qTYEng)
        .field("itemEng", itemEng)
        .field("itemArb", itemArb)
        .done();
}

PosData PosData::fromJson(const Json &json) {
    fields::requireObject(json, "PosData");
    PosData d;
    visitPosFields(d, [&json](const char *key, auto &field) { fields::read(json, key, field); });
    return d;
}

Json PosData::toJson() const {
    Json j = Json::object();
    visitPosFields(*this, [&j](const char *key, const auto &field) { fields::write(j, key, field); });
    return j;
}

QString PosData::toText() const {
    return RecordText("PosData")
        .field("pointOfSaleId", pointOfSaleId)
        .field("pointOfSaleName", pointOfSaleName)
        .field("companyName", companyName)
        .field("taxNumber", taxNumber)
        .field("companylogo", companylogo)
        .field("employeeName", employeeName)
        .field("employeeId", employeeId)
        .field("description", description)
        .field("note", note)
        .field("address", address)
        .field("phone", phone)
        .field("salesPeremtion", salesPeremtion)
        .done();
}

} // namespace tolvi
