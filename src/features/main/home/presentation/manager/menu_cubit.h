// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/resources/api/failure.h"
#include "core/state/cubit.h"

#include <QCoroTask>
#include <QDateTime>

#include <memory>
#include <optional>

namespace tolvi {

class GetMenuAgeUseCase;
class RefreshMenuUseCase;

QString loadedAtText(const std::optional<QDateTime> &loadedAt);

struct MenuStates {
    static constexpr const char *kName = "MenuStates";
    // Nothing under way; `cached`: a menu is cached; `loadedAt`: when it
    // was loaded (none: nothing cached yet, or loaded at a time not known).
    struct Idle {
        static constexpr const char *kName = "idle";
        std::optional<QDateTime> loadedAt;
        bool cached = false;
        bool operator==(const Idle &) const = default;
        QString fields() const {
            return QStringLiteral("loadedAt: ") + loadedAtText(loadedAt) + QStringLiteral(", cached: ") +
                   toText(cached);
        }
    };
    // A fresh menu is being loaded; the cached one is still shown.
    struct Refreshing {
        static constexpr const char *kName = "refreshing";
        std::optional<QDateTime> loadedAt;
        bool background = false; // started by the start-up, not by the cashier
        bool operator==(const Refreshing &) const = default;
        QString fields() const {
            return QStringLiteral("loadedAt: ") + loadedAtText(loadedAt) + QStringLiteral(", background: ") +
                   toText(background);
        }
    };
    // The fresh menu is stored and in place of the old one.
    struct Refreshed {
        static constexpr const char *kName = "refreshed";
        QDateTime loadedAt;
        bool operator==(const Refreshed &) const = default;
        QString fields() const { return QStringLiteral("loadedAt: ") + loadedAtText(loadedAt); }
    };
    // The refresh failed; the cached menu (loaded at `loadedAt`) is kept.
    struct Failed {
        static constexpr const char *kName = "failed";
        Failure failure;
        std::optional<QDateTime> loadedAt;
        bool operator==(const Failed &) const = default;
        QString fields() const {
            return QStringLiteral("failure: ") + failure.toText() + QStringLiteral(", loadedAt: ") +
                   loadedAtText(loadedAt);
        }
    };
    using Variant = std::variant<Idle, Refreshing, Refreshed, Failed>;
};

// The freshness of the cached menu, for the run: made once (a single
// instance in the registry, like the cart it lives as long as the program)
// and shared by every home screen.
//
// The cached menu is what the home screens show at once (the cache-first
// load); this holder loads a fresh one in place of it, at the cashier's
// request ("Refresh menu") and once at start-up when the cached menu is
// older than the configured age and the network is there. A failed or
// partial refresh leaves the cached menu as it was and says so (failed).
// The cart is not touched: its lines keep the dishes and prices they were
// put in with.
class MenuCubit : public Cubit<MenuStates> {
    Q_OBJECT
public:
    MenuCubit(std::shared_ptr<RefreshMenuUseCase> refresh, std::shared_ptr<GetMenuAgeUseCase> age,
              QObject *parent = nullptr);
    ~MenuCubit() override;

    // refreshing, then refreshed or failed. Asked for while a refresh is
    // under way, it does nothing (the one under way goes on).
    QCoro::Task<> refresh();
    // Once per run (later calls do nothing): refreshes in the background
    // when a menu is cached, is older than `maxAgeSecs` (or of unknown age),
    // a cashier is signed in and the network is there. Otherwise nothing happens: an empty cache is
    // filled by the home screen's own first load.
    QCoro::Task<> refreshIfOld(qint64 maxAgeSecs);
    bool startupCheckDone() const { return m_startupCheckDone; }

    // Reads the cached menu's load time again (after a first load filled
    // the cache) into an idle or failed state; a failure about a menu that
    // is no longer cached becomes idle.
    void noteCachedMenu();
    // When the menu shown was loaded, whatever the state.
    std::optional<QDateTime> loadedAt() const;

private:
    QCoro::Task<> run(bool background);
    std::optional<QDateTime> storedLoadedAt(bool *cached = nullptr);

    std::shared_ptr<RefreshMenuUseCase> m_refresh;
    std::shared_ptr<GetMenuAgeUseCase> m_age;
    bool m_startupCheckDone = false;
};

} // namespace tolvi
