// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/registry.h"
#include "features/day/data/cash_drawer.h"

namespace tolvi {

// The day: the cash drawer (kicked through the receipt printer `printer`
// finds) and the "Shift and reports" screen's repository, use cases (single
// instances) and DayCubit (new at each request). The ledger and the shifts
// themselves are registered with the sale's road (registerInvoices), which
// also wires the drawer to cash sales when it is registered. Needs
// LocalStore and Session.
void registerDay(Registry &registry, CashDrawer::TargetFinder printer);

} // namespace tolvi
