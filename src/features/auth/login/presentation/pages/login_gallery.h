#pragma once

namespace tolvi {

// The login screen's gallery shots: "login" (both layouts as chosen by the
// width), "login-field-errors" (a wrong address and an emptied password).
void registerLoginGalleryShots();

} // namespace tolvi
