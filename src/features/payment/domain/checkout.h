// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/date_time.h"
#include "core/shared/json/number.h"
#include "core/shared/models/pos_data.h"
#include "core/utils/app_locale.h"
#include "features/main/invoices/data/models/invoice_model.h"
#include "features/payment/domain/entities/cart_product_entity.h"
#include "features/payment/domain/entities/offline_invoice_entity.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvi::Checkout {

// The payment screen's arithmetic and the records a sale turns into, apart
// from the screen so that they can be checked on their own.
//
// S: the cart's total before VAT; d: the discount in percent; M: the
// cashier's largest permitted discount ("DiscountTotal" of the sales
// permission); N = S - S x (d / 100), the total after discount before VAT.

inline constexpr double vatRate = 0.15;

// M, or none when the details (or their sales permission, or its
// "DiscountTotal") are missing: then the discount fields change nothing.
std::optional<double> maxDiscount(const std::optional<PosData> &pos);

// The five amounts of the summary.
struct Summary {
    double total = 0;              // S
    double discount = 0;           // S x (d / 100)
    double totalAfterDiscount = 0; // N
    double tax = 0;                // N x 0.15
    double totalWithTax = 0;       // N + N x 0.15
};
Summary summary(const Number &s, double d);

// An amount as the summary shows it: two decimals.
QString twoDecimals(double amount);

// A typed amount: a number that is not negative, else none (a negative
// amount changes nothing, like a text that is not a number).
std::optional<double> readAmount(const QString &text);

// The "Discount" field changed to `text`: the new d, or none when nothing
// changes (no details, an amount at or above the largest permitted one, a
// text that is not a non-negative number; an empty text with M = 0).
std::optional<double> discountFromAmount(const QString &text, const Number &s, const std::optional<double> &m);

// "Confirm" of the target amount ("Total includes tax") field.
struct TargetOutcome {
    enum Kind {
        Stop,        // empty, not a number, negative, or no details: the field keeps its text
        SetDiscount, // d becomes `discount`; the field is emptied
        OutOfRange,  // "Discount error"; the field is emptied
    } kind = Stop;
    double discount = 0;
};
TargetOutcome discountFromTarget(const QString &text, const Number &s, const std::optional<double> &m);

// What a sale is made of at the moment "Confirm payment" is pressed.
struct Sale {
    std::vector<CartProductEntity> lines;
    Number totalWithoutTax;        // S, the cart's grandTotalWithoutTax
    double grandTotal = 0;         // G, the cart's grandTotal (before discount)
    double discountPercentage = 0; // d
    int paymentMethodId = 0;       // 0 no tab tapped, 1 cash, 2 card
    // The running number and the point-of-sale details: given by the outbox
    // (SaleOutbox) when it takes the sale, not by the screen.
    Number offlineNo = Number(1); // n, the running number of this sale
    std::optional<PosData> pos;
    Language language = Language::English;
    DateTime now = DateTime::now(); // local date and time of the sale
};

// The receipt record: the lines with their options, "Cash" or "Card", d and
// the day ("MM-dd-yyyy").
OfflineInvoiceEntity receipt(const Sale &sale);
// The invoice for the backend or the queues. Nothing is rounded.
InvoiceModel invoice(const Sale &sale);

} // namespace tolvi::Checkout
