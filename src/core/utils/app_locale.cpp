// SPDX-License-Identifier: Apache-2.0
#include "core/utils/app_locale.h"

#include "core/utils/process_wide.h"

namespace tolvi {

// Gives out the locale in place and announces a change of language, but not a repeated setting of
// the same one.
AppLocale &AppLocale::instance() {
    return ProcessWide<AppLocale>::require();
}

void AppLocale::setLanguage(Language language) {
    if (language == m_language)
        return;
    // Stored before the signal, so slots that read this locale already see the new language.
    m_language = language;
    Q_EMIT languageChanged(language);
}

} // namespace tolvi
