// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace tolvi {

// Gallery shots of the receipt screen after a sale: with the kitchen ticket
// (the screen checkout opens) and without it.
void registerReceiptGalleryShots();

} // namespace tolvi
