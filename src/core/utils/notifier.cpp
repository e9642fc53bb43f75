// SPDX-License-Identifier: Apache-2.0
#include "core/utils/notifier.h"

#include "core/utils/logger.h"
#include "core/utils/process_wide.h"

namespace tolvi {

// Hands a notification to the Notifier in place, or leaves its title and message in the developer
// log when there is none.
Notifier *Notifier::current() {
    return ProcessWide<Notifier>::get();
}

void defaultSnackBar(const QString &message, const QString &title, const QColor &textColor, NotificationKind type) {
    // show takes the title before the message, the reverse of this function.
    if (Notifier *notifier = Notifier::current())
        notifier->show(type, title, message, textColor);
    else
        Log::dev(QStringLiteral("notification without a host: ") + title + QStringLiteral(" - ") + message);
}

} // namespace tolvi
