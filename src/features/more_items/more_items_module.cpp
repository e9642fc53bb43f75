// SPDX-License-Identifier: Apache-2.0
#include "features/more_items/more_items_module.h"

#include "core/helpers/bluetooth/bluez_printer_link.h"
#include "core/helpers/print_helper.h"
#include "core/utils/process_wide.h"

namespace tolvi {

void registerMoreItems(Registry &registry) {
    // Lives until the program ends, so ProcessWide never points at a helper
    // the registry has let go.
    static std::shared_ptr<PrintHelper> helper;
    auto made = std::make_shared<PrintHelper>(std::make_shared<BluezPrinterLink>());
    made->load();
    helper = made;
    ProcessWide<PrintHelper>::set(helper.get());
    registry.registerReady<PrintHelper>(helper);
}

} // namespace tolvi
