// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QColor>
#include <QString>

namespace tolvi {

enum class NotificationKind { Information, Success, Warning, Error };

// Shows toast notifications above the whole application. The root puts the
// on-screen host in place as ProcessWide<Notifier>; tests put a recorder.
class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void show(NotificationKind kind, const QString &title, const QString &message,
                      const QColor &textColor = Qt::black) = 0;

    // The notifier in place, or nullptr.
    static Notifier *current();
};

// Shows a notification: first the text, then the title (information unless
// told otherwise). Does nothing when no host is attached.
void defaultSnackBar(const QString &message, const QString &title, const QColor &textColor = Qt::black,
                     NotificationKind type = NotificationKind::Information);

} // namespace tolvi
