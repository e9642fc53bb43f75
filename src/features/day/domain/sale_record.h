// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/day/domain/money.h"
#include "features/main/invoices/domain/entities/invoice_entity.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tolvi {

// Where a confirmed sale is.
enum class SaleRoute {
    inFlight,      // being posted (in the journal of sales in flight)
    posted,        // accepted by the backend
    queuedOffline, // in the offline queue
    queuedPending  // in the pending queue
};

enum class PaymentKind { cash, card };

// One line of the terminal's sales ledger: a confirmed sale's figures as its
// receipt shows them.
struct SaleRecord {
    QString number;   // the running number ("OfflineNO")
    QDateTime moment; // the moment of sale
    int lines = 0;    // receipt lines
    Halalas beforeDiscount = 0;
    Halalas discount = 0;
    Halalas afterDiscount = 0; // before VAT
    Halalas vat = 0;
    Halalas grandTotal = 0;
    PaymentKind method = PaymentKind::cash;
    SaleRoute route = SaleRoute::inFlight;
    qint64 shift = 0; // the shift it belongs to

    bool operator==(const SaleRecord &) const = default;

    QString toText() const;
    // None when the text is not a ledger line.
    static std::optional<SaleRecord> fromText(const QString &text);

    // What the ledger looks up on every line: the number, the moment (ms
    // since the epoch) and the shift, from the line's UTF-8 text as the
    // store holds it. A line as toText writes it is read
    // from its first and last keys without decoding the rest, which keeps a
    // year of sales quick to index at start-up; a line in another shape is
    // decoded whole. None when the text is not a ledger line.
    struct Key {
        QString number;
        qint64 atMs = 0;
        qint64 shift = 0;
    };
    static std::optional<Key> keyOf(QByteArrayView utf8);

    // The record of an invoice made on this terminal, its figures computed
    // as its receipt computes them.
    static SaleRecord of(const InvoiceEntity &invoice, SaleRoute route, qint64 shift);
};

QString routeName(SaleRoute route);

} // namespace tolvi
