// SPDX-License-Identifier: Apache-2.0
#include "core/utils/extensions.h"

#include <QRegularExpression>

namespace tolvi {

// Checks text for an e-mail address against one shared pattern.
const QString AppConstants::emailRegExp = QStringLiteral(
    R"RE((?:[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*|"(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21\x23-\x5b\x5d-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])*")@(?:(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?|\[(?:(?:(2(5[0-5]|[0-4][0-9])|1[0-9][0-9]|[1-9]?[0-9]))\.){3}(?:(2(5[0-5]|[0-4][0-9])|1[0-9][0-9]|[1-9]?[0-9])|[a-z0-9-]*[a-z0-9]:(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21-\x5a\x53-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])+)\]))RE");

bool StringExtensions::isValidEmail(const QString &text) {
    // Built on the first call and kept, as compiling the pattern costs far more than a match.
    static const QRegularExpression re(AppConstants::emailRegExp);
    return re.match(text).hasMatch();
}

} // namespace tolvi
