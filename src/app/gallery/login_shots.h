// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace tolvi {

// The sign-in's gallery shots: "login-splash" (the first page while the
// remembered sign-in is read), "login" (both layouts as chosen by the
// width), "login-field-errors" (a wrong address and an emptied password).
void registerLoginGalleryShots();

} // namespace tolvi
