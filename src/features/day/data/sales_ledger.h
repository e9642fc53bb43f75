// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/helpers/store/local_store.h"
#include "features/day/domain/sale_record.h"

#include <QHash>

#include <memory>
#include <optional>
#include <vector>

namespace tolvi {

class ShiftBook;

// The terminal's sales ledger over the local store: every confirmed sale,
// with where it went, kept for a number of months and never sent anywhere.
// The outbox writes it inside the store transaction that writes the sale's
// outcome (LocalStore::batch), so the two never disagree after a crash.
class SalesLedger {
public:
    static constexpr int kDefaultRetentionMonths = 13;

    SalesLedger(LocalStore &store, std::shared_ptr<ShiftBook> shifts);
    SalesLedger(const SalesLedger &) = delete;
    SalesLedger &operator=(const SalesLedger &) = delete;

    LocalStore &store() const { return m_store; }
    ShiftBook &shifts() const { return *m_shifts; }

    struct Recorded {
        qint64 shift = 0;
        bool shiftOpened = false; // no shift was open: one was opened for it
    };
    // Records the sale in the open shift, opening one with a float of 0
    // when none is. A sale already in the ledger (same number) only takes
    // the new route. Joins the caller's batch.
    Recorded record(const InvoiceEntity &invoice, SaleRoute route, const QString &cashier);
    // The sale of that number takes `route`; false when the ledger has none.
    bool setRoute(const QString &number, SaleRoute route);
    // Takes the sale of that number out (it was not saved after all).
    bool forget(const QString &number);
    // Every sale still marked in flight takes `route` (the start-up's
    // recovery of the journal of sales in flight). Answers how many.
    int settleInFlight(SaleRoute route);

    // The sales, oldest first; lines that do not decode are left out.
    std::vector<SaleRecord> sales() const;
    std::vector<SaleRecord> salesOfShift(qint64 shift) const;
    std::optional<SaleRecord> find(const QString &number) const;
    qsizetype size() const;

    int retentionMonths() const;
    void setRetentionMonths(int months);
    // Forgets the sales older than the retention before `now`; answers how
    // many. Sales of the open shift stay whatever their age.
    int forgetOld(const QDateTime &now);

private:
    // number -> entry key, rebuilt when the list changed behind it.
    const QHash<QString, qint64> &index() const;

    LocalStore &m_store;
    std::shared_ptr<ShiftBook> m_shifts;
    mutable QHash<QString, qint64> m_index;
    mutable quint64 m_indexVersion = 0;
    mutable bool m_indexBuilt = false;
};

} // namespace tolvi
