// SPDX-License-Identifier: Apache-2.0
#include "features/day/data/cash_drawer.h"

#include "core/helpers/day_keys.h"
#include "core/shared/json/json.h"
#include "core/utils/async.h"
#include "core/utils/logger.h"
#include "core/utils/notifier.h"
#include "generated/s.h"

#include <QPointer>

namespace tolvi {

// Opens the cash drawer through the thermal printer and keeps the cash-sale setting and the
// openings by hand in the local store. Both ways of opening end in kick: openByHand returns the
// outcome to its caller, while cashSaleConfirmed starts kickAndTell and returns without the
// outcome. The store is held by reference and must outlive this object.
CashDrawer::CashDrawer(LocalStore &store, TargetFinder target, ThermalTimeouts timeouts, QObject *parent)
    : QObject(parent), m_store(store), m_target(std::move(target)), m_timeouts(timeouts) {}

bool CashDrawer::opensOnCashSales() const {
    const std::optional<StoredValue> v = m_store.value(CacheKeys::openDrawerOnCashSales.str());
    // A missing value, or one that is not a bool, counts as off.
    const bool *on = v ? std::get_if<bool>(&*v) : nullptr;
    return on && *on;
}

void CashDrawer::setOpensOnCashSales(bool on) {
    m_store.setValue(CacheKeys::openDrawerOnCashSales.str(), StoredValue(on));
}

QCoro::Task<ThermalOutcome> CashDrawer::kick() {
    // Counted before the printer is looked up, so a kick without a configured printer counts too.
    ++m_attempts;
    // Asked again for each kick, so a changed printer is used from the next one on.
    const std::optional<ThermalTarget> target = m_target ? m_target() : std::nullopt;
    if (!target) {
        ThermalOutcome none;
        none.status = ThermalOutcome::Status::NotConfigured;
        none.message = currentS().dayNoThermalPrinter();
        co_return none;
    }
    ThermalPrinter printer(*target, m_timeouts);
    co_return co_await printer.send(escpos::drawerKick());
}

QCoro::Task<ThermalOutcome> CashDrawer::openByHand(const QString &cashier, const QDateTime &at) {
    Json j = Json::object();
    j["at"] = at.toMSecsSinceEpoch();
    j["cashier"] = toStd(cashier);
    // Written before the kick, so the press stays on record even when the drawer cannot be
    // reached.
    m_store.append(CacheKeys::drawerOpenings.str(), dumpJson(j));
    Log::info(QStringLiteral("drawer opened by hand by %1 at %2").arg(cashier, at.toUTC().toString(Qt::ISODateWithMs)));
    co_return co_await kick();
}

std::vector<CashDrawer::Opening> CashDrawer::openings() const {
    std::vector<Opening> out;
    for (const QString &text : m_store.list(CacheKeys::drawerOpenings.str())) {
        // With exceptions off, broken text gives a discarded value, which is not an object and is
        // skipped below.
        const Json j = Json::parse(text.toStdString(), nullptr, false);
        if (!j.is_object() || !j.contains("at") || !j["at"].is_number_integer() || !j.contains("cashier") ||
            !j["cashier"].is_string())
            continue;
        out.push_back({QDateTime::fromMSecsSinceEpoch(j["at"].get<qint64>(), Qt::UTC),
                       toQString(j["cashier"].get<std::string>())});
    }
    return out;
}

void CashDrawer::cashSaleConfirmed() {
    if (!opensOnCashSales())
        return;
    spawn(kickAndTell());
}

QCoro::Task<> CashDrawer::kickAndTell() {
    QPointer<CashDrawer> self(this);
    const ThermalOutcome outcome = co_await kick();
    if (!self)
        co_return;
    if (!outcome.ok()) {
        Log::warning(QStringLiteral("the cash drawer could not be opened: ") + outcome.message);
        defaultSnackBar(currentS().dayDrawerUnreachable().arg(outcome.message), currentS().dayDrawerTitle(), Qt::black,
                        NotificationKind::Error);
    }
    // Emitted after success and failure alike.
    Q_EMIT kickEnded(outcome);
}

} // namespace tolvi
