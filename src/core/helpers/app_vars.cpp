// SPDX-License-Identifier: Apache-2.0
#include "core/helpers/app_vars.h"

#include "core/helpers/cache_helper.h"
#include "core/utils/logger.h"

namespace tolvi {

void AppVars::setSettings() {
    // Each switch has its own try block, so an unreadable first value does not keep the second
    // from being read. Exceptions other than StoreError reach the caller.
    try {
        showOnlyImage = CacheHelper::getFlag(CacheKeys::showOnlyImage, false);
    } catch (const StoreError &e) {
        Log::warning(QStringLiteral("settings: showOnlyImage unreadable, using false: ") + QString::fromUtf8(e.what()));
        // Set again here because a failed read assigns nothing: a value from an earlier call would
        // otherwise stay.
        showOnlyImage = false;
    }
    try {
        printKitchenInvoice = CacheHelper::getFlag(CacheKeys::printKitchenInvoice, true);
    } catch (const StoreError &e) {
        Log::warning(QStringLiteral("settings: printKitchenInvoice unreadable, using true: ") +
                     QString::fromUtf8(e.what()));
        printKitchenInvoice = true;
    }
}

} // namespace tolvi
