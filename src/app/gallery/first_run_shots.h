// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace tolvi {

// The login screen of a terminal without a backend address: the address
// panel empty, and after an address where nothing answers.
void registerFirstRunGalleryShots();

} // namespace tolvi
