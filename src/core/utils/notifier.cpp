#include "core/utils/notifier.h"

#include "core/utils/logger.h"

namespace tolvi {

namespace {
Notifier *g_notifier = nullptr;
}

Notifier *Notifier::current() { return g_notifier; }
void Notifier::attach(Notifier *notifier) { g_notifier = notifier; }

void defaultSnackBar(const QString &message, const QString &title, const QColor &textColor, NotificationKind type) {
    if (g_notifier)
        g_notifier->show(type, title, message, textColor);
    else
        Log::dev(QStringLiteral("notification without a host: ") + title + QStringLiteral(" - ") + message);
}

} // namespace tolvi
