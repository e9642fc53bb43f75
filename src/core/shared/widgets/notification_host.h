// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/utils/notifier.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace tolvi {

// One toast: an icon and colour for its kind, a bold title and a text.
class Toast : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal scale READ scale WRITE setScale)
public:
    Toast(NotificationKind kind, QString title, QString message, QColor textColor, QWidget *parent);

    NotificationKind kind() const { return m_kind; }
    QString title() const { return m_title; }
    QString message() const { return m_message; }
    qreal scale() const { return m_scale; }
    void setScale(qreal s);
    QSize sizeHint() const override;
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

    static QColor colorOf(NotificationKind kind);

Q_SIGNALS:
    void dismissed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    NotificationKind m_kind;
    QString m_title;
    QString m_message;
    QColor m_textColor;
    qreal m_scale = 0.85;
    QPixmap m_icon; // drawn once per device pixel ratio, not at every frame of the animation
};

// The notification host over the whole application: toasts stack at the top
// centre, appear with a scale animation and leave after a few seconds (or
// on a click).
class NotificationHost : public QWidget, public Notifier {
    Q_OBJECT
public:
    explicit NotificationHost(QWidget *parent);
    void show(NotificationKind kind, const QString &title, const QString &message,
              const QColor &textColor = Qt::black) override;
    QList<Toast *> toasts() const;
    void dismissAll();
    // How long a toast stays, by kind (errors stay longer).
    static int durationMs(NotificationKind kind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void relayout();
    QList<QPointer<Toast>> m_toasts;
};

} // namespace tolvi
