// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace tolvi {

// The More menu's gallery shots: "more" (the menu of a signed-in cashier),
// "more-delete-dialog" (the deletion question), "settings", "language",
// "categories" (sample pictures drawn on the terminal) and "add-a-dish"
// (empty and with a picked picture).
void registerMoreGalleryShots();

} // namespace tolvi
