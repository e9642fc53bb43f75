// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace tolvi {

// Gallery shots of the cart, the payment screen (with a discount, with the
// discount error) and the invoices screen (each tab with rows, the sync
// button during a run).
void registerCheckoutGalleryShots();

} // namespace tolvi
