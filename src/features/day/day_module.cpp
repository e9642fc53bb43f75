// SPDX-License-Identifier: Apache-2.0
#include "features/day/day_module.h"

#include "core/service/session.h"
#include "features/day/data/repositories/day_repo_impl.h"
#include "features/day/data/sales_ledger.h"
#include "features/day/domain/use_cases/shift_use_cases.h"
#include "features/day/presentation/manager/day_cubit.h"

namespace tolvi {

// Registers how the day's objects are built, each fetching what it depends on from the registry
// when it is made: ledger and drawer into the repository, repository into the use cases, use cases
// into the cubit. The builders hold a reference to the registry, so it must outlive them.
void registerDay(Registry &registry, CashDrawer::TargetFinder printer) {
    registry.registerSingleton<CashDrawer>([&registry, printer = std::move(printer)] {
        return std::make_shared<CashDrawer>(*registry.get<LocalStore>(), printer);
    });
    registry.registerSingleton<DayRepo>(
        [&registry] { return std::make_shared<DayRepoImpl>(registry.get<SalesLedger>(), registry.get<CashDrawer>()); });
    registry.registerSingleton<ShiftUseCases>(
        [&registry] { return std::make_shared<ShiftUseCases>(registry.get<DayRepo>()); });
    registry.registerFactory<DayCubit>([&registry] {
        const std::shared_ptr<const Session> session = registry.get<Session>();
        return std::make_unique<DayCubit>(registry.get<ShiftUseCases>(), [session] {
            // Read at each call, so the name follows the session; a missing session, POS data or
            // name gives an empty one.
            const std::optional<PosData> pos = session ? session->posData() : std::nullopt;
            return pos && pos->employeeName ? *pos->employeeName : QString();
        });
    });
}

} // namespace tolvi
