// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/helpers/store/local_store.h"
#include "core/printing/thermal/thermal_printer.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>

#include <functional>
#include <optional>

namespace tolvi {

// The cash drawer, wired to the receipt printer the terminal prints with:
// a kick (ESC p) goes through that printer, which pulses the drawer. "Open
// the cash drawer on cash sales" is kept in the local store; each "Open
// drawer" pressed is kept there with its moment and cashier. A drawer that
// cannot be reached never holds a sale back: the kick runs on its own and
// its failure is told (kickEnded) and shown.
class CashDrawer : public QObject {
    Q_OBJECT
public:
    using TargetFinder = std::function<std::optional<ThermalTarget>()>;
    CashDrawer(LocalStore &store, TargetFinder target, ThermalTimeouts timeouts = {}, QObject *parent = nullptr);

    bool opensOnCashSales() const;
    void setOpensOnCashSales(bool on);

    // Kicks the drawer once.
    QCoro::Task<ThermalOutcome> kick();
    // "Open drawer": kept with the moment and the cashier, then kicked.
    QCoro::Task<ThermalOutcome> openByHand(const QString &cashier, const QDateTime &at);

    // A cash sale was confirmed: kicks the drawer when the setting says so,
    // without waiting; a failure ends in a notification.
    void cashSaleConfirmed();

    // Kicks started so far.
    int attempts() const { return m_attempts; }

    struct Opening {
        QDateTime at;
        QString cashier;
    };
    std::vector<Opening> openings() const;

Q_SIGNALS:
    void kickEnded(const ThermalOutcome &outcome);

private:
    QCoro::Task<> kickAndTell();

    LocalStore &m_store;
    TargetFinder m_target;
    ThermalTimeouts m_timeouts;
    int m_attempts = 0;
};

} // namespace tolvi
