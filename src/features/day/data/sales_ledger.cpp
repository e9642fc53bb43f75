// SPDX-License-Identifier: Apache-2.0
#include "features/day/data/sales_ledger.h"

#include "core/helpers/day_keys.h"
#include "core/utils/log_categories.h"
#include "core/utils/logger.h"
#include "features/day/data/shift_book.h"

#include <algorithm>

namespace tolvi {

namespace {

// Keeps the confirmed sales as one list in the local store, each entry a text line addressed by
// its seq, and finds a sale by number through an in-memory map from number to seq. The map is tied
// to the store's version of that list: a method that changes the list either updates the map and
// adopts the new version, or leaves the next lookup to rebuild it. Recording gets the open shift
// from the shift book, and reports read the sales back by that shift.
QString ledgerKey() {
    return CacheKeys::salesLedger.str();
}

} // namespace

SalesLedger::SalesLedger(LocalStore &store, std::shared_ptr<ShiftBook> shifts)
    : m_store(store), m_shifts(std::move(shifts)) {}

// Rebuilds the map only when the list's version differs from the one it was built at; the built
// flag covers the first call, when a version of 0 would look current. Lines without a readable key
// are not in the map, and if a number occurs twice the entry visited last wins.
const QHash<QString, qint64> &SalesLedger::index() const {
    const quint64 version = m_store.version(ledgerKey());
    if (m_indexBuilt && version == m_indexVersion)
        return m_index;
    m_index.clear();
    m_store.visitStored(ledgerKey(), [this](qint64 seq, QByteArrayView text) {
        if (std::optional<SaleRecord::Key> key = SaleRecord::keyOf(text))
            m_index.insert(std::move(key->number), seq);
        return true;
    });
    m_indexVersion = version;
    m_indexBuilt = true;
    return m_index;
}

// The lookup, the shift's opening and the append share one batch. A number found again keeps the
// shift of its first entry and gets no second line, so its sale does not count twice in a report.
SalesLedger::Recorded SalesLedger::record(const InvoiceEntity &invoice, SaleRoute route, const QString &cashier) {
    const QString number = invoice.offlineNo.value_or(QString());
    Recorded out;
    m_store.batch([&] {
        if (const std::optional<SaleRecord> known = find(number)) {
            out.shift = known->shift;
            setRoute(number, route);
            return;
        }
        const auto [shift, opened] = m_shifts->ensureOpen(cashier, QDateTime::currentDateTimeUtc());
        out.shift = shift.id;
        out.shiftOpened = opened;
        const SaleRecord record = SaleRecord::of(invoice, route, shift.id);
        index(); // up to date before the append, so the entry is added once
        const qint64 seq = m_store.append(ledgerKey(), record.toText());
        // The new entry is the only difference from the map just brought up to date, so adding it
        // and adopting the version saves reading the ledger again.
        m_index.insert(number, seq);
        m_indexVersion = m_store.version(ledgerKey());
    });
    return out;
}

// Rewrites the line under the same seq, which the map keeps pointing to. False also covers a line
// that is gone or does not decode, and a sale already on the route answers true without a write.
bool SalesLedger::setRoute(const QString &number, SaleRoute route) {
    const auto it = index().constFind(number);
    if (it == index().constEnd())
        return false;
    const qint64 seq = it.value();
    const std::optional<QString> text = m_store.entryWithSeq(ledgerKey(), seq);
    std::optional<SaleRecord> record = text ? SaleRecord::fromText(*text) : std::nullopt;
    if (!record)
        return false;
    if (record->route == route)
        return true;
    record->route = route;
    const bool done = m_store.replaceSeq(ledgerKey(), seq, record->toText());
    m_indexVersion = m_store.version(ledgerKey()); // the numbers did not change
    return done;
}

bool SalesLedger::forget(const QString &number) {
    const auto it = index().constFind(number);
    if (it == index().constEnd())
        return false;
    const qint64 seq = it.value();
    const bool removed = m_store.removeSeq(ledgerKey(), seq);
    if (removed) {
        m_index.remove(number);
        m_indexVersion = m_store.version(ledgerKey());
    }
    return removed;
}

int SalesLedger::settleInFlight(SaleRoute route) {
    int settled = 0;
    m_store.batch([&] {
        // This runs at every start: only the lines that name the route in
        // flight are decoded (a few at most), not the months kept.
        const QString inFlight = QLatin1Char('"') + routeName(SaleRoute::inFlight) + QLatin1Char('"');
        for (const LocalStore::ListEntry &e : m_store.entriesContaining(ledgerKey(), inFlight)) {
            std::optional<SaleRecord> r = SaleRecord::fromText(e.value);
            // The text search can also match another field, such as a sale numbered inFlight, so
            // the decoded route decides.
            if (!r || r->route != SaleRoute::inFlight)
                continue;
            r->route = route;
            m_store.replaceSeq(ledgerKey(), e.seq, r->toText());
            ++settled;
        }
    });
    return settled;
}

std::vector<SaleRecord> SalesLedger::sales() const {
    std::vector<SaleRecord> out;
    const std::vector<LocalStore::ListEntry> entries = m_store.entries(ledgerKey());
    out.reserve(entries.size());
    for (const LocalStore::ListEntry &e : entries) {
        if (std::optional<SaleRecord> r = SaleRecord::fromText(e.value))
            out.push_back(std::move(*r));
        else
            Log::error(lcStore(), QStringLiteral("sales ledger entry %1 does not decode and is left out").arg(e.seq));
    }
    return out;
}

std::vector<SaleRecord> SalesLedger::salesOfShift(qint64 shift) const {
    // Sales enter the ledger in the shift open at the time, and shift numbers
    // only grow: read from the newest back to the first sale of an older
    // shift, so a report costs its own shift, not the months kept.
    std::vector<SaleRecord> out;
    m_store.visitNewestFirst(ledgerKey(), [&](const LocalStore::ListEntry &e) {
        std::optional<SaleRecord> r = SaleRecord::fromText(e.value);
        if (!r) {
            Log::error(lcStore(), QStringLiteral("sales ledger entry %1 does not decode and is left out").arg(e.seq));
            return true;
        }
        // For shift 7 with entries of shifts 8, 7, 7, 6 from the newest back, the 8 is passed
        // over, both 7s are taken and the 6 ends the visit.
        if (r->shift < shift)
            return false;
        if (r->shift == shift)
            out.push_back(std::move(*r));
        return true;
    });
    std::reverse(out.begin(), out.end());
    return out;
}

std::optional<SaleRecord> SalesLedger::find(const QString &number) const {
    const auto it = index().constFind(number);
    if (it == index().constEnd())
        return std::nullopt;
    const std::optional<QString> text = m_store.entryWithSeq(ledgerKey(), it.value());
    return text ? SaleRecord::fromText(*text) : std::nullopt;
}

qsizetype SalesLedger::size() const {
    return m_store.listSize(ledgerKey());
}

int SalesLedger::retentionMonths() const {
    const std::optional<StoredValue> v = m_store.value(CacheKeys::ledgerRetentionMonths.str());
    // A missing value, one of another type, or 0 or less gives the default.
    if (const qint64 *months = v ? std::get_if<qint64>(&*v) : nullptr; months && *months > 0)
        return int(*months);
    return kDefaultRetentionMonths;
}

void SalesLedger::setRetentionMonths(int months) {
    if (months < 1)
        throw std::invalid_argument("the ledger keeps at least one month");
    m_store.setValue(CacheKeys::ledgerRetentionMonths.str(), StoredValue(qint64(months)));
}

int SalesLedger::forgetOld(const QDateTime &now) {
    // With 13 months kept and now at 15 March 2025, the cutoff is 15 February 2024 at the same
    // time of day; a sale exactly at it stays.
    const QDateTime cutoff = now.toUTC().addMonths(-retentionMonths());
    // The open shift's report at closing is still to be computed from its sales, so age alone does
    // not remove them.
    const std::optional<Shift> open = m_shifts->current();
    int forgotten = 0;
    // The index of the numbers is made on the way, so that the first sale
    // after the start does not read the whole ledger.
    const qint64 cutoffMs = cutoff.toMSecsSinceEpoch();
    QHash<QString, qint64> kept;
    std::vector<qint64> old;
    m_store.visitStored(ledgerKey(), [&](qint64 seq, QByteArrayView text) {
        std::optional<SaleRecord::Key> r = SaleRecord::keyOf(text);
        // A line with no readable key has no known age, so it stays in the store but gets no place
        // in the map.
        if (!r || r->atMs >= cutoffMs || (open && r->shift == open->id)) {
            if (r)
                kept.insert(std::move(r->number), seq);
        } else {
            old.push_back(seq);
        }
        return true;
    });
    if (!old.empty())
        m_store.batch([&] {
            for (const qint64 seq : old) {
                m_store.removeSeq(ledgerKey(), seq);
                ++forgotten;
            }
        });
    m_index = std::move(kept);
    // Read after the removals, so that the map of kept sales counts as current.
    m_indexVersion = m_store.version(ledgerKey());
    m_indexBuilt = true;
    if (forgotten > 0)
        Log::info(lcStore(), QStringLiteral("sales ledger: %1 sales older than %2 months forgotten")
                                 .arg(forgotten)
                                 .arg(retentionMonths()));
    return forgotten;
}

} // namespace tolvi
