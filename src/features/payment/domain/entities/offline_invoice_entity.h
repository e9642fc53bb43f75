// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/entities/option_record.h"
#include "core/shared/json/date_time.h"
#include "core/shared/json/number.h"
#include "core/state/text_form.h"
#include "features/payment/domain/entities/sold_line_fields.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvi {

// The receipt record of a sale made on this terminal: what the receipt
// screen lays out and prints. It lives in memory only and travels to the
// receipt screen as the route argument; it is never stored.

// One chosen option, copied from the cart line.
using OfflineSpecificationDetailEntity = OptionRecord<"OfflineSpecificationDetailEntity">;

// One marker of the order of choice with every option of the line.
struct OfflineSpecificationEntity {
    std::vector<OfflineSpecificationDetailEntity> details;
    int sequence = 0;

    bool operator==(const OfflineSpecificationEntity &) const = default;
    QString toText() const;
};

// One sold line.
struct OfflineInvoiceProductEntity : SoldLineFields {
    std::vector<OfflineSpecificationEntity> specs;

    static constexpr auto fieldTable =
        std::tuple_cat(SoldLineFields::fieldTable, std::tuple{field("specs", &OfflineInvoiceProductEntity::specs)});

    bool operator==(const OfflineInvoiceProductEntity &) const = default;
    QString toText() const;
};

// The sale: its lines in cart order, "Cash" or "Card" (in every interface
// language), the discount in percent and the day ("MM-dd-yyyy"); saleTime is
// the local moment of checkout (the invoice's "InvoiceDate"), which the
// receipt's e-invoice QR carries as its time stamp.
struct OfflineInvoiceEntity {
    std::vector<OfflineInvoiceProductEntity> products;
    QString paymentMethod;
    double discountPercentage = 0.0;
    QString date;
    std::optional<DateTime> saleTime;

    bool operator==(const OfflineInvoiceEntity &) const = default;
    QString toText() const;
};

} // namespace tolvi
