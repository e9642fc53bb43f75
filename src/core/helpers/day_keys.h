// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/helpers/cache_helper.h"

namespace tolvi::CacheKeys {

// The terminal's own record of its trading day. Written with a full sync to
// disk and kept by clearData like the queues: none of it is ever sent.
//
// Every confirmed sale, one JSON text per sale, oldest first.
inline constexpr Key salesLedger{"salesLedger", StoredType::TextList};
// How many months the ledger keeps (13 when absent).
inline constexpr Key ledgerRetentionMonths{"ledgerRetentionMonths", StoredType::Integer};
// The shift open now (JSON text); absent when none is.
inline constexpr Key openShift{"openShift", StoredType::Text};
// The number of the last shift opened and of the last Z report made.
inline constexpr Key lastShiftId{"lastShiftId", StoredType::Integer};
inline constexpr Key lastZNumber{"lastZNumber", StoredType::Integer};
// The Z reports made, one JSON text each, oldest first.
inline constexpr Key zReports{"zReports", StoredType::TextList};
// "Open the cash drawer on cash sales".
inline constexpr Key openDrawerOnCashSales{"openDrawerOnCashSales", StoredType::Flag};
// Each "Open drawer" pressed: moment and cashier, one JSON text each.
inline constexpr Key drawerOpenings{"drawerOpenings", StoredType::TextList};

// The keys above, for the store's durable and kept keys.
inline QStringList dayKeys() {
    return {salesLedger.str(), ledgerRetentionMonths.str(), openShift.str(),     lastShiftId.str(), lastZNumber.str(),
            zReports.str(),    openDrawerOnCashSales.str(), drawerOpenings.str()};
}

} // namespace tolvi::CacheKeys
