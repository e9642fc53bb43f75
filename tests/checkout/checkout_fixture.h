// SPDX-License-Identifier: Apache-2.0
#pragma once

// Shared set-up of the checkout and invoices screen tests: cart lines, and a
// product of the sandbox's menu with two options.

#include "core/helpers/app_vars.h"
#include "features/payment/domain/entities/cart_product_entity.h"
#include "support/recording_navigator.h"
#include "support/sandbox_process.h"

#include <QStringList>

#include <vector>

namespace tolvi::test {

// A cart line of a dish: its own price `salePrice`, the options' prices
// added to the unit price.
inline CartProductEntity cartLine(Number productId, const QString &name, Number salePrice, int quantity,
                                  std::vector<CartProductSpecsDetailsEntity> options = {}, Number taxId = Number(1)) {
    CartProductEntity line;
    line.productId = productId;
    line.productName = name;
    line.salePrice = salePrice;
    line.costPrice = Number(1);
    Number unit = salePrice;
    for (const auto &o : options)
        unit = unit + o.price.value_or(Number(0));
    line.unitPrice = unit;
    line.unitTax = unit.toDouble() * 0.15;
    line.taxId = taxId;
    line.quantity = quantity;
    for (size_t i = 0; i < options.size(); ++i)
        line.specs.push_back({int(i) + 1});
    line.specDetails = std::move(options);
    return line;
}

// A dish of the sandbox's menu with at least two options.
struct DishWithOptions {
    Number productId;
    Number taxId;
    QString name;
    std::vector<CartProductSpecsDetailsEntity> options; // the first two
};

inline bool findDishWithOptions(SandboxProcess &sandbox, DishWithOptions *out) {
    const auto reply = sandbox.request("GET", QStringLiteral("api/Product/GetAllProductsByCategory?categoryId=0"), {},
                                       {{"Authorization", AppVars::bearerToken().toUtf8()}});
    const Json list = reply.json();
    if (!list.is_array())
        return false;
    for (const Json &p : list) {
        std::vector<CartProductSpecsDetailsEntity> options;
        if (!p.contains("Specifications") || !p["Specifications"].is_array())
            continue;
        for (const Json &group : p["Specifications"]) {
            const Json *details = nullptr;
            for (const char *key : {"SpecificationDetails", "specificationDetails"})
                if (group.contains(key) && group[key].is_array())
                    details = &group[key];
            if (!details)
                continue;
            for (const Json &d : *details) {
                CartProductSpecsDetailsEntity o;
                o.id = Number::fromJson(d["Id"]);
                o.name = QString::fromStdString(d.value("Name", std::string()));
                o.price = d.contains("Price") && d["Price"].is_number() ? Number::fromJson(d["Price"]) : Number(0);
                options.push_back(o);
            }
        }
        if (options.size() >= 2) {
            out->productId = Number::fromJson(p["ProductID"]);
            out->taxId =
                p.contains("SalesTaxID") && p["SalesTaxID"].is_number() ? Number::fromJson(p["SalesTaxID"]) : Number(1);
            out->name = QString::fromStdString(p.value("ProductName", std::string()));
            options.resize(2);
            out->options = options;
            return true;
        }
    }
    return false;
}

// The body of every invoice post the sandbox received, in order.
inline std::vector<Json> postedBodies(SandboxProcess &sandbox) {
    std::vector<Json> out;
    const Json journal = sandbox.journal();
    if (!journal.is_array())
        return out;
    for (const Json &entry : journal)
        if (entry.value("route", std::string()) == "api/POSInvoice/AddNewInvoice" && entry["method"] == "POST")
            out.push_back(Json::parse(entry.value("body", std::string()), nullptr, false));
    return out;
}

} // namespace tolvi::test
