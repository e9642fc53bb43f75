// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace tolvi {

class SessionExpiry;

// The application's answer to a sign-in the backend no longer accepts:
// empties the preferences (a broken store is logged and does not stop the
// rest) and replaces the current page with the login screen, when a page is
// shown.
void signOutLocally();

// Makes every report of `expiry` sign out locally (connected once, however
// often this is called for the same object).
void signOutWhenSessionExpires(SessionExpiry &expiry);

} // namespace tolvi
