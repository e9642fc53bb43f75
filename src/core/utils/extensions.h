// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

namespace tolvi {

namespace AppConstants {
// The general e-mail pattern of RFC 5322 in its lower-case form.
extern const QString emailRegExp;
} // namespace AppConstants

namespace StringExtensions {
// True when the e-mail pattern matches anywhere in the text (a search, not a
// whole-text match; case-sensitive).
bool isValidEmail(const QString &text);
} // namespace StringExtensions

} // namespace tolvi
