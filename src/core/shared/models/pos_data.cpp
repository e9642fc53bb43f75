#include "core/shared/models/pos_data.h"

#include "core/shared/entities/record_text.h"

namespace tolvi {

SalesPermission SalesPermission::fromJson(const Json &json) {
    fields::requireObject(json, "SalesPermission");
    SalesPermission p;
    fields::read(json, "DiscountTotal", p.discountTotal);
    fields::read(json, "DiscountForItem", p.discountForItem);
    fields::read(json, "ChangePrice", p.changePrice);
    fields::read(json, "QTYArb", p.qTYArb);
    fields::read(json, "QTYEng", p.qTYEng);
    fields::read(json, "ItemEng", p.itemEng);
    fields::read(json, "ItemArb", p.itemArb);
    return p;
}

Json SalesPermission::toJson() const {
    Json j = Json::object();
    fields::write(j, "DiscountTotal", discountTotal);
    fields::write(j, "DiscountForItem", discountForItem);
    fields::write(j, "ChangePrice", changePrice);
    fields::write(j, "QTYArb", qTYArb);
    fields::write(j, "QTYEng", qTYEng);
    fields::write(j, "ItemEng", itemEng);
    fields::write(j, "ItemArb", itemArb);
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
    fields::read(json, "PointOfSaleId", d.pointOfSaleId);
    fields::read(json, "PointOfSaleName", d.pointOfSaleName);
    fields::read(json, "companyName", d.companyName);
    fields::read(json, "TaxNumber", d.taxNumber);
    fields::read(json, "Companylogo", d.companylogo);
    fields::read(json, "EmployeeName", d.employeeName);
    fields::read(json, "EmployeeId", d.employeeId);
    fields::read(json, "Description", d.description);
    fields::read(json, "Note", d.note);
    fields::read(json, "Address", d.address);
    fields::read(json, "Phone", d.phone);
    fields::read(json, "salesPeremtion", d.salesPeremtion);
    return d;
}

Json PosData::toJson() const {
    Json j = Json::object();
    fields::write(j, "PointOfSaleId", pointOfSaleId);
    fields::write(j, "PointOfSaleName", pointOfSaleName);
    fields::write(j, "companyName", companyName);
    fields::write(j, "TaxNumber", taxNumber);
    fields::write(j, "Companylogo", companylogo);
    fields::write(j, "EmployeeName", employeeName);
    fields::write(j, "EmployeeId", employeeId);
    fields::write(j, "Description", description);
    fields::write(j, "Note", note);
    fields::write(j, "Address", address);
    fields::write(j, "Phone", phone);
    fields::write(j, "salesPeremtion", salesPeremtion);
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
