// SPDX-License-Identifier: Apache-2.0
#include "features/main/home/presentation/manager/menu_cubit.h"

#include "core/helpers/app_vars.h"
#include "core/resources/api/data_source.h"
#include "core/service/connectivity.h"
#include "core/utils/logger.h"
#include "features/main/home/domain/use_cases/get_menu_age_use_case.h"
#include "features/main/home/domain/use_cases/refresh_menu_use_case.h"

#include <QPointer>

namespace tolvi {

// Tracks how fresh the cached menu is and lets one refresh run at a time. The cashier's request
// and the start-up check both end in run(), which emits refreshing, awaits the use case and ends
// in refreshed or failed. The refreshing state is itself the lock, so it is set before the first
// wait. Changes made to the cache elsewhere come in through noteCachedMenu(), which reads the
// store again and stays out of a running refresh.
QString loadedAtText(const std::optional<QDateTime> &loadedAt) {
    return loadedAt ? loadedAt->toUTC().toString(Qt::ISODateWithMs) : QStringLiteral("null");
}

MenuCubit::MenuCubit(std::shared_ptr<RefreshMenuUseCase> refresh, std::shared_ptr<GetMenuAgeUseCase> age,
                     QObject *parent)
    : Cubit(QStringLiteral("MenuCubit"), MenuStates::Idle{}, parent), m_refresh(std::move(refresh)),
      m_age(std::move(age)) {
    noteCachedMenu();
}

MenuCubit::~MenuCubit() {
    close();
}

// A store that cannot be read is logged and counts as no cached menu, so the callers need no catch
// of their own.
std::optional<QDateTime> MenuCubit::storedLoadedAt(bool *cached) {
    try {
        const MenuAge age = m_age->call();
        if (cached)
            *cached = age.cached;
        return age.loadedAt;
    } catch (const std::exception &e) {
        Log::error(QStringLiteral("MenuCubit: the cached menu's age cannot be read: ") + QString::fromUtf8(e.what()));
        if (cached)
            *cached = false;
        return std::nullopt;
    }
}

void MenuCubit::noteCachedMenu() {
    // run() emits the outcome itself; a state emitted here would replace the one that keeps a
    // second refresh out.
    if (is<MenuStates::Refreshing>())
        return;
    // A refreshed state stays while the store still has its load time: refreshed at 10:00 with
    // 10:00 stored emits nothing, but 10:05 stored gives idle.
    bool cached = false;
    const std::optional<QDateTime> loaded = storedLoadedAt(&cached);
    // A failure is told until the next refresh, or until the menu it was
    // about is gone (emptied at a logout).
    if (const auto *failed = as<MenuStates::Failed>(); failed && cached)
        emitState(MenuStates::Failed{failed->failure, loaded});
    else if (!is<MenuStates::Refreshed>() || loaded != loadedAt())
        emitState(MenuStates::Idle{loaded, cached});
}

// Each state has a loadedAt, so one generic lambda serves them all; a new state without that field
// would not compile here.
std::optional<QDateTime> MenuCubit::loadedAt() const {
    return std::visit([](const auto &s) -> std::optional<QDateTime> { return s.loadedAt; }, state());
}

QCoro::Task<> MenuCubit::refresh() {
    return run(false);
}

QCoro::Task<> MenuCubit::refreshIfOld(qint64 maxAgeSecs) {
    if (m_startupCheckDone)
        co_return;
    // Set ahead of the checks, so a menu still fresh, a missing sign-in or a missing network also
    // uses up the run's one check.
    m_startupCheckDone = true;
    bool cached = false;
    const std::optional<QDateTime> loaded = storedLoadedAt(&cached);
    const MenuAge age{cached, loaded};
    if (!age.isOlderThan(maxAgeSecs, QDateTime::currentDateTimeUtc()))
        co_return;
    if (AppVars::token.isEmpty()) {
        // Only a signed-in cashier's screens refresh it; a request without
        // a session would be refused, and a refusal signs out.
        Log::dev(QStringLiteral("MenuCubit: the cached menu is old, but nobody is signed in to refresh it"));
        co_return;
    }
    if (!Connectivity::instance().isOnline()) {
        Log::dev(QStringLiteral("MenuCubit: the cached menu is old, but there is no network to refresh it"));
        co_return;
    }
    Log::dev(QStringLiteral("MenuCubit: the cached menu (loaded %1) is older than %2 s: refreshing it")
                 .arg(loadedAtText(loaded))
                 .arg(maxAgeSecs));
    QCoro::Task<> refreshing = run(true);
    co_await std::move(refreshing);
}

QCoro::Task<> MenuCubit::run(bool background) {
    if (is<MenuStates::Refreshing>())
        co_return;
    // Taken before the refreshing state replaces the one it is read from.
    const std::optional<QDateTime> before = loadedAt();
    emitState(MenuStates::Refreshing{before, background});
    QPointer<MenuCubit> self(this);
    std::shared_ptr<RefreshMenuUseCase> useCase = m_refresh;
    // Starts as the default failure, so an exception caught below ends in the failed state with no
    // extra branch.
    Result<QDateTime> result = Result<QDateTime>::left(DataSourceExtension::getFailure(DataSource::kDefault));
    try {
        QCoro::Task<Result<QDateTime>> call = useCase->call();
        result = co_await std::move(call);
    } catch (const std::exception &e) {
        // A failure the repository did not turn into one (it keeps the old
        // menu all the same): reported like any other.
        Log::error(QStringLiteral("MenuCubit: the menu refresh failed: ") + QString::fromUtf8(e.what()));
    }
    if (!self)
        co_return;
    if (result.isLeft()) {
        // The time is read from the store again, because the cache may have changed during the
        // wait.
        emitState(MenuStates::Failed{result.leftValue(), storedLoadedAt()});
        co_return;
    }
    emitState(MenuStates::Refreshed{result.rightValue()});
}

} // namespace tolvi
