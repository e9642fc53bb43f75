// SPDX-License-Identifier: Apache-2.0
#include "core/utils/app_locale.h"

namespace tolvi {

AppLocale &AppLocale::instance() {
    static AppLocale locale;
    return locale;
}

void AppLocale::setLanguage(Language language) {
    if (language == m_language)
        return;
    m_language = language;
    Q_EMIT languageChanged(language);
}

} // namespace tolvi
