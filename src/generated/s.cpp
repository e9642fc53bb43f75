// SPDX-License-Identifier: Apache-2.0
#include "generated/s.h"

#include <stdexcept>

namespace tolvi {

const S &lookupFor(Language language) {
    static const SEn en;
    static const SAr ar;
    return language == Language::Arabic ? static_cast<const S &>(ar) : static_cast<const S &>(en);
}

bool isSupportedLocale(const QLocale &locale) {
    // QLocale already maps the deprecated codes ("iw" -> Hebrew and so on).
    return locale.language() == QLocale::Arabic || locale.language() == QLocale::English;
}

const S &lookupFor(const QLocale &locale) {
    if (!isSupportedLocale(locale))
        throw std::invalid_argument("no texts for locale " + locale.name().toStdString());
    return lookupFor(locale.language() == QLocale::Arabic ? Language::Arabic : Language::English);
}

} // namespace tolvi
