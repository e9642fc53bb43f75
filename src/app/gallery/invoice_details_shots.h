// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace tolvi {

// Gallery shots of the invoice details screens (a backend invoice; an invoice
// of the offline queue as its row opens it) and of the A4 invoice page.
void registerInvoiceDetailsGalleryShots();

} // namespace tolvi
