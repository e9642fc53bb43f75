// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/day/domain/sale_record.h"
#include "features/day/domain/shift.h"

#include <array>
#include <optional>
#include <vector>

namespace tolvi {

// The figures of a shift: an X report (the open shift so far, nothing
// reset) or a Z report (the shift closed, with its number). Every amount is
// a sum of the receipts' own figures, in the ledger's order.
struct ShiftReport {
    // A count and the sum of the grand totals.
    struct Tally {
        int count = 0;
        Halalas sum = 0;
        bool operator==(const Tally &) const = default;
        void add(Halalas amount) {
            ++count;
            sum += amount;
        }
    };

    qint64 zNumber = 0; // 0: an X report
    qint64 shiftId = 0;
    QString cashier;  // who opened the shift
    QString closedBy; // who closed it (a Z report) or asked for the X report
    QDateTime openedAt;
    QDateTime closedAt; // a Z report's closing, an X report's moment
    bool openedBySale = false;

    int sales = 0;
    Tally cash;
    Tally card;
    Halalas beforeDiscount = 0;
    Halalas discounts = 0;
    Halalas afterDiscount = 0;
    Halalas vat = 0;
    Halalas grandTotal = 0;

    Halalas openingFloat = 0;
    Halalas expectedCash = 0;           // float + cash sales
    std::optional<Halalas> countedCash; // a Z report's count
    // counted - expected: negative for a shortage, positive for an overage.
    std::optional<Halalas> difference() const {
        return countedCash ? std::optional<Halalas>(*countedCash - expectedCash) : std::nullopt;
    }

    // Sales not on the backend yet, by where they wait.
    Tally waitingOffline;
    Tally waitingPending;
    Tally inFlight;

    // Sales by the local hour of their moment.
    std::array<Tally, 24> byHour{};

    bool isZ() const { return zNumber > 0; }
    bool operator==(const ShiftReport &) const = default;

    QString toText() const;
    static std::optional<ShiftReport> fromText(const QString &text);

    // The report of `shift` from its sales (in ledger order). `counted` and
    // `zNumber` make it a Z report.
    static ShiftReport of(const Shift &shift, const std::vector<SaleRecord> &sales, const QDateTime &at,
                          const QString &by, std::optional<Halalas> counted = std::nullopt, qint64 zNumber = 0);
};

} // namespace tolvi
