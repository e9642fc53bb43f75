// SPDX-License-Identifier: Apache-2.0
#pragma once

// The text lookup: S is the interface with one method per text, SEn and SAr
// its English and Arabic forms. The texts themselves live in
// l10n/<language>/*.json, one file per feature, and become s_texts.h at build
// time.
#include "generated/s_texts.h"

#include "core/utils/app_locale.h"

#include <QLocale>

namespace tolvi {

// The lookup of a language. Asking for a locale that is neither Arabic nor
// English (after the standard alias mapping) is a programming error.
const S &lookupFor(Language language);
const S &lookupFor(const QLocale &locale);
bool isSupportedLocale(const QLocale &locale);

// The lookup of the language currently shown (what S.of(page) gives for any
// page, and SHelper.current for code without a page).
inline const S &currentS() {
    return lookupFor(AppLocale::current());
}

struct SHelper {
    static const S &current() { return currentS(); }
};

} // namespace tolvi
