// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace tolvi {

// The printer settings in each look of the device area:
// "printer-settings" (the paired printers listed, a network thermal printer
// chosen), "printer-settings-searching", "printer-settings-no-devices" and
// "printer-settings-connecting".
void registerPrinterGalleryShots();

} // namespace tolvi
