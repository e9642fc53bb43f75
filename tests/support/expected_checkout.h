// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/json.h"

#include <optional>
#include <string>

namespace tolvi::test {

// Who and what the checkout's sale is about; the rest of its body is fixed.
struct CheckoutParties {
    Json productId;
    std::string productName;
    Json taxId;
    Json employeeId;
    Json pointOfSale;
    Json paymentMethodId;
    std::string paymentMethodName;
    // Left out when none: the body is then compared without its date.
    std::optional<std::string> invoiceDate;
};

// The body the terminal posts for the checkout tests' sale: 2 x 12.5 of one
// dish without options or discount, running number 1, 15 % VAT (25.0 before
// it, 3.75 of it, 28.75 in all), in the order the writer writes its keys.
inline Json expectedCheckoutBody(const CheckoutParties &p) {
    Json body = {{"DicountPrecentage", 0.0},
                 {"EmployeeID", p.employeeId},
                 {"OfflineNO", "1"},
                 {"CustomerID", 0},
                 {"PointOfSale", p.pointOfSale},
                 {"Comment", "Invoice offline No. 1"},
                 {"ListInvoiceDetailsVM", Json::array({{{"ProductID", p.productId},
                                                        {"ProductName", p.productName},
                                                        {"Quantity", 2},
                                                        {"Price", 12.5},
                                                        {"TaxID", p.taxId},
                                                        {"ProductSpecifications", Json::array()}}})},
                 {"ListPayment", Json::array({{{"PaymentMethodId", p.paymentMethodId},
                                               {"PaymentMethodName", p.paymentMethodName},
                                               {"CustomerId", nullptr},
                                               {"PointOfSaleIdId", p.pointOfSale},
                                               {"PaymentAmount", 28.75}}})},
                 {"NoPointLoyalty", 0}};
    if (p.invoiceDate)
        body["InvoiceDate"] = *p.invoiceDate;
    body["totalAfterDiscount"] = 25.0;
    body["Discount"] = 0.0;
    body["totalIncludeTax"] = 28.75;
    body["totalTax"] = 3.75;
    return body;
}

} // namespace tolvi::test
