// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace tolvi {

// Gallery shots of the home screen (loading, loaded, error, inside the main
// navigation with a cart) and of the product details screen.
void registerCatalogueGalleryShots();

} // namespace tolvi
