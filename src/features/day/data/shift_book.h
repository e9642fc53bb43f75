// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/helpers/store/local_store.h"
#include "features/day/domain/shift_report.h"

#include <optional>
#include <utility>
#include <vector>

namespace tolvi {

class SalesLedger;

// The shifts of the terminal over the local store: the one open now, the
// numbers given so far, and the Z reports made. Each change is one store
// transaction, so a crash leaves a shift either open or closed with its Z
// report, and Z numbers run 1, 2, 3 ... with none skipped or given twice.
class ShiftBook {
public:
    explicit ShiftBook(LocalStore &store);
    ShiftBook(const ShiftBook &) = delete;
    ShiftBook &operator=(const ShiftBook &) = delete;

    LocalStore &store() const { return m_store; }

    // The shift open now. A stored shift that does not decode counts as
    // open with no float (logged), so that sales are never kept out of one.
    std::optional<Shift> current() const;

    // "Open shift". Throws ShiftStateError when one is open already.
    Shift open(Halalas openingFloat, const QString &cashier, const QDateTime &at);
    // The open shift, or a new one with a float of 0 opened now for a sale
    // (second: true). Joins the caller's store batch.
    std::pair<Shift, bool> ensureOpen(const QString &cashier, const QDateTime &at);

    // "Close shift": the Z report of the open shift from the ledger's sales,
    // with the counted cash, numbered and stored with the shift's closing in
    // one transaction. Throws ShiftStateError when no shift is open.
    ShiftReport close(Halalas countedCash, const QString &by, const QDateTime &at, const SalesLedger &ledger);

    // The Z reports made, oldest first (those that do not decode are left
    // out and logged).
    std::vector<ShiftReport> zReports() const;
    std::optional<ShiftReport> zReport(qint64 number) const;
    qint64 lastZNumber() const;

private:
    qint64 counter(const QString &key) const;

    LocalStore &m_store;
};

} // namespace tolvi
