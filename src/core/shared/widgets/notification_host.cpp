// SPDX-License-Identifier: Apache-2.0
#include "core/shared/widgets/notification_host.h"

#include "core/utils/app_colors.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/dimensions.h"
#include "core/utils/icons.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTextLayout>
#include <QTimer>

namespace tolvi {

namespace {
// Shows short-lived toasts in a stack at the top centre of the host's parent.
// NotificationHost::show creates a Toast, starts its timer and animation, and has relayout() fit
// the host around the stack. A click, the timer and dismissAll() all emit the toast's dismissed
// signal, whose handler drops it from the list, deletes it later and lays out the rest. A Toast
// paints its box, icon and texts itself and works out its height from the wrapped texts, with
// these constants used in both places.
constexpr int kBannerPadding = 14;
constexpr int kBannerIcon = 24;

AppIcon iconOf(NotificationKind kind) {
    switch (kind) {
    case NotificationKind::Success: return AppIcon::CheckCircle;
    case NotificationKind::Warning: return AppIcon::Warning;
    case NotificationKind::Error: return AppIcon::AlertBox;
    case NotificationKind::Information: return AppIcon::Info;
    }
    return AppIcon::Info;
}

QFont titleFont() {
    return CustomTextStyle::cairo(15, Dimensions::w700Bold);
}
QFont messageFont() {
    return CustomTextStyle::cairo(13, Dimensions::w400Regular);
}
} // namespace

Toast::Toast(NotificationKind kind, QString title, QString message, QColor textColor, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_title(std::move(title)), m_message(std::move(message)),
      m_textColor(std::move(textColor)) {
    setObjectName(QStringLiteral("toast"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The texts are painted and not held in child labels, so this name is what a screen reader
    // gets.
    setAccessibleName(m_title + QStringLiteral(": ") + m_message);
    setCursor(Qt::PointingHandCursor);
}

QColor Toast::colorOf(NotificationKind kind) {
    switch (kind) {
    case NotificationKind::Success: return QColor(0x2E7D32);
    case NotificationKind::Warning: return QColor(0xEF8F00);
    case NotificationKind::Error: return AppColors::errorRed;
    case NotificationKind::Information: return QColor(0x1E88E5);
    }
    return AppColors::accent;
}

void Toast::setScale(qreal s) {
    // Only the painting is scaled; the geometry set by relayout() stays as it is during the
    // animation.
    m_scale = s;
    update();
}

int Toast::heightForWidth(int width) const {
    // Three paddings are left of the icon, between icon and text, and right of the text: 360 - 42
    // - 24 leaves 294.
    const int textWidth = std::max(40, width - 3 * kBannerPadding - kBannerIcon);
    const QFontMetrics tf(titleFont());
    const QFontMetrics mf(messageFont());
    // The height of 10000 is mere headroom, so that the width alone decides the wrapping.
    const QRect t = tf.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, m_title);
    const QRect m = mf.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, m_message);
    // A title 20 high and a message 30 high give max(24, 54) + 28 = 82.
    return std::max(kBannerIcon, t.height() + 4 + m.height()) + 2 * kBannerPadding;
}

QSize Toast::sizeHint() const {
    return {360, heightForWidth(360)};
}

void Toast::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    // Moving the centre to the origin and back makes the toast grow from its middle and not from
    // its top left corner.
    p.translate(c);
    p.scale(m_scale, m_scale);
    p.translate(-c);
    const qreal radius = std::max(6.0, Dimensions::r12());
    QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
    // soft shadow
    for (int i = 3; i > 0; --i) {
        // Three faint layers overlap, so the shadow is darkest near the box; the 2 added to top
        // and bottom shifts it downwards.
        QPainterPath shadow;
        shadow.addRoundedRect(box.adjusted(-i, -i + 2, i, i + 2), radius + i, radius + i);
        p.fillPath(shadow, QColor(0, 0, 0, 12));
    }
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    p.fillPath(path, Qt::white);
    const QColor accent = colorOf(m_kind);
    p.setPen(QPen(accent, 1.5));
    p.drawPath(path);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF iconRect(rtl ? box.right() - kBannerPadding - kBannerIcon : box.left() + kBannerPadding,
                          box.top() + kBannerPadding, kBannerIcon, kBannerIcon);
    if (m_icon.isNull() || m_icon.devicePixelRatio() != devicePixelRatioF())
        m_icon = iconPixmap(iconOf(m_kind), accent, kBannerIcon, devicePixelRatioF());
    p.drawPixmap(iconRect.toRect(), m_icon);
    const qreal textLeft = rtl ? box.left() + kBannerPadding : iconRect.right() + kBannerPadding;
    const qreal textWidth = box.width() - 3 * kBannerPadding - kBannerIcon;
    // The side is already chosen by rtl; AlignAbsolute stops Qt from mirroring left and right once
    // more.
    const Qt::Alignment align = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop | Qt::AlignAbsolute;
    p.setPen(m_textColor);
    p.setFont(titleFont());
    const QRectF titleRect(textLeft, box.top() + kBannerPadding - 2, textWidth, box.height());
    QRectF used;
    // used receives the area the wrapped title really took, so the message starts 4 below its last
    // line however many there are.
    p.drawText(titleRect, int(align) | Qt::TextWordWrap, m_title, &used);
    p.setFont(messageFont());
    p.drawText(QRectF(textLeft, used.bottom() + 4, textWidth, box.height()), int(align) | Qt::TextWordWrap, m_message);
}

void Toast::mousePressEvent(QMouseEvent *) {
    Q_EMIT dismissed();
}

NotificationHost::NotificationHost(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("notificationHost"));
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setAttribute(Qt::WA_NoSystemBackground);
    // The parent must not be null. Its resizes reach relayout() through this filter.
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    hide();
}

int NotificationHost::durationMs(NotificationKind kind) {
    return kind == NotificationKind::Error ? 5000 : 3500;
}

void NotificationHost::show(NotificationKind kind, const QString &title, const QString &message,
                            const QColor &textColor) {
    auto *toast = new Toast(kind, title, message, textColor, this);
    m_toasts.append(toast);
    connect(toast, &Toast::dismissed, this, [this, toast] {
        m_toasts.removeAll(toast);
        // The signal can come from the toast's own mouse event or timer, so deleting it directly
        // would destroy an object still in use.
        toast->deleteLater();
        relayout();
    });
    // With the toast as context object, the timer does nothing once a click has had the toast
    // deleted.
    QTimer::singleShot(durationMs(kind), toast, [toast] { Q_EMIT toast->dismissed(); });
    // The name must match the Q_PROPERTY of Toast. The start value equals the initial m_scale, so
    // the first frame does not jump, and OutBack overshoots 1.0 briefly before settling.
    auto *anim = new QPropertyAnimation(toast, "scale", toast);
    anim->setStartValue(0.85);
    anim->setEndValue(1.0);
    anim->setDuration(180);
    anim->setEasingCurve(QEasingCurve::OutBack);
    relayout();
    toast->show();
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

QList<Toast *> NotificationHost::toasts() const {
    QList<Toast *> out;
    for (const auto &t : m_toasts)
        if (t)
            out << t;
    return out;
}

void NotificationHost::dismissAll() {
    // Each signal removes an entry from m_toasts, so the loop runs over the separate list from
    // toasts().
    for (Toast *t : toasts())
        Q_EMIT t->dismissed();
}

void NotificationHost::relayout() {
    const QList<Toast *> live = toasts();
    if (live.isEmpty()) {
        hide();
        return;
    }
    // A parent 400 wide gives 376, one 1000 wide gives 420, and anything under 224 gives 200.
    const int width = std::min(420, std::max(200, parentWidget()->width() - 24));
    int y = 12;
    int x0 = (parentWidget()->width() - width) / 2;
    for (Toast *t : live) {
        const int h = t->heightForWidth(width);
        t->setGeometry(0, y, width, h);
        y += h + 6;
    }
    // The host covers just the stack, so clicks beside it reach the page. One toast 82 high makes
    // it 12 + 82 + 6 = 100 high. Toasts sit at x = 0 because their position is relative to the
    // host.
    setGeometry(x0, 0, width, y);
    // Qualified because the show() of this class, which takes arguments, hides the one of QWidget.
    QWidget::show();
    raise();
}

bool NotificationHost::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        relayout();
    return QWidget::eventFilter(watched, event);
}

} // namespace tolvi
