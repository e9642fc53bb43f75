// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace tolvi {

// "Shift and reports" over a demo day kept in a store of its own: "day-x"
// (a shift open, its X report and chart) and "day-z" (the shift just closed,
// its Z report with a shortage, and the past Z reports).
void registerDayGalleryShots();

} // namespace tolvi
