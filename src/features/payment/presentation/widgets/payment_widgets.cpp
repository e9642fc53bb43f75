// SPDX-License-Identifier: Apache-2.0
#include "features/payment/presentation/widgets/payment_widgets.h"

#include "core/shared/widgets/accessible_tabs.h"
#include "core/shared/widgets/key_activation.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/icons.h"
#include "core/utils/svg_cache.h"
#include "features/payment/presentation/widgets/line_icons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvi {

// --- TextCart

TextCart::TextCart(Tr label, Tr value, QWidget *parent) : QWidget(parent) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 0);
    row->setSpacing(4);
    // Handed to both labels as a callable, not a finished style, so the label and the value share
    // one look.
    auto style = [] { return CustomTextStyle::kTextStyleF14().withWeight(600).withColor(AppColors::accent); };
    m_label = new TextLabel(std::move(label), style, this);
    m_label->setObjectName(QStringLiteral("textCartLabel"));
    m_value = new TextLabel(std::move(value), style, this);
    m_value->setObjectName(QStringLiteral("textCartValue"));
    m_value->setMaxLines(2);
    m_sign = new QLabel(this);
    m_sign->setFixedSize(20, 20);
    // Stretch 1 gives the label the spare width, which pushes the value and the sign to the row's
    // end.
    row->addWidget(m_label, 1);
    row->addWidget(m_value);
    row->addWidget(m_sign);
    refresh();
}

void TextCart::setLabel(Tr label) {
    m_label->setTr(std::move(label));
}
void TextCart::setValue(Tr value) {
    m_value->setTr(std::move(value));
    // The accessible name contains the value's text, so it has to be rebuilt once the label holds
    // the new text.
    refresh();
}
QString TextCart::labelText() const {
    return m_label->text();
}
QString TextCart::valueText() const {
    return m_value->text();
}

void TextCart::refresh() {
    // The current device pixel ratio is read again on each refresh, because the pixmap is made for
    // one ratio.
    m_sign->setPixmap(assetPixmap(AppImages::sarSymbolSvg, QSize(20, 20), devicePixelRatioF(), AppColors::accent));
    setAccessibleName(m_label->text() + QLatin1Char(' ') + m_value->text());
}

// --- PaymentTestField

PaymentTestField::PaymentTestField(Tr label, std::function<void(const QString &)> onChanged, QWidget *parent)
    : QWidget(parent), m_label(std::move(label)) {
    setObjectName(QStringLiteral("paymentField"));
    // The frame is styled by property, not by name: screens name their
    // fields.
    setProperty("paymentField", true);
    // Without this attribute a QWidget subclass does not paint the background and border that its
    // style sheet gives it.
    setAttribute(Qt::WA_StyledBackground, true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 2, 6, 2);
    row->setSpacing(4);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("paymentFieldEdit"));
    m_edit->setFrame(false);
    // Only a hint for on-screen keyboards. It rejects nothing, so onChanged can receive text that
    // is not a number, or an empty string.
    m_edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    row->addWidget(m_edit, 1);
    // textChanged also fires when code calls setText(), so onChanged hears of those changes too.
    connect(m_edit, &QLineEdit::textChanged, this, [onChanged = std::move(onChanged)](const QString &text) {
        if (onChanged)
            onChanged(text);
    });
    // The frame shows the keyboard's focus while the cashier types.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // The signal covers the whole application. Focus moves that neither leave nor enter this
        // edit are dropped before the costly restyling.
        if (old != m_edit && now != m_edit)
            return;
        setProperty("editing", now == m_edit);
        // Qt does not match property selectors again when a property changes. Unpolishing and
        // polishing makes the "editing" rule take effect.
        style()->unpolish(this);
        style()->polish(this);
        update();
    });
    // m_onAction is looked up at the key press, so an action set after construction works, and
    // Return does nothing before that.
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (m_onAction)
            m_onAction();
    });
    refresh();
}

void PaymentTestField::setAction(Tr text, std::function<void()> onAction) {
    m_actionText = std::move(text);
    m_onAction = std::move(onAction);
    // The button is built and connected once. A later call only swaps the text and the callback,
    // so one click never runs two actions.
    if (!m_action) {
        m_action = new QToolButton(this);
        m_action->setObjectName(QStringLiteral("paymentFieldAction"));
        m_action->setAutoRaise(true);
        m_action->setFocusPolicy(Qt::StrongFocus);
        m_action->setCursor(Qt::PointingHandCursor);
        activateOnEnter(m_action);
        connect(m_action, &QToolButton::clicked, this, [this] {
            if (m_onAction)
                m_onAction();
        });
        layout()->addWidget(m_action);
    }
    refresh();
}

void PaymentTestField::setAccessibleLabel(Tr name) {
    m_accessibleLabel = std::move(name);
    refresh();
}

void PaymentTestField::refresh() {
    // %1 is the accent outline and %2 the thicker outline while editing. The button's transparent
    // 2px border keeps its room, so gaining focus recolours it without moving its text.
    setStyleSheet(QStringLiteral("*[paymentField=\"true\"] { background: white; border: 1px solid %1;"
                                 " border-radius: 10px; }"
                                 "*[paymentField=\"true\"][editing=\"true\"] { border: 2px solid %2; }"
                                 "QToolButton { border: 2px solid transparent; border-radius: 6px; }"
                                 "QToolButton:focus { border-color: #262930; }")
                      .arg(AppColors::accent.name(), AppColors::text.name()));
    m_edit->setFont(CustomTextStyle::kFormFieldTextStyle().font);
    const QString label = m_label();
    m_edit->setPlaceholderText(label);
    // The visible label wins; the separate accessible name is used only when that label is empty.
    m_edit->setAccessibleName(!label.isEmpty() ? label : m_accessibleLabel());
    // The constructor calls refresh() before setAction() can have made a button, so it may still
    // be null here.
    if (m_action) {
        m_action->setText(m_actionText());
        m_action->setAccessibleName(m_actionText());
        m_action->setFont(CustomTextStyle::kTextStyleF14().withWeight(700).font);
    }
}

// --- MethodTab

MethodTab::MethodTab(Icon icon, Tr label, QWidget *parent)
    : QAbstractButton(parent), m_icon(icon), m_label(std::move(label)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A page tab for assistive technology: read as selected when chosen, its
    // action chooses it (as a tap does).
    markAsTab(this);
    activateOnEnter(this);
    refresh();
}

void MethodTab::setSelected(bool selected) {
    // paintEvent() draws from this flag. A click does not change it, as nextCheckState() is empty,
    // so the owner must call setSelected() on the tabs.
    m_selected = selected;
    setChecked(selected);
    update();
}

QSize MethodTab::sizeHint() const {
    return {120, 48};
}

void MethodTab::refresh() {
    // Font and text are stored in the button itself because paintEvent() measures and draws with
    // font() and text().
    setFont(CustomTextStyle::kTextStyleF14().withWeight(600).font);
    setText(m_label());
    setAccessibleName(text());
    update();
}

void MethodTab::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 4px inset leaves room around the indicator for the focus ring.
    const QRect r = rect().adjusted(4, 4, -4, -4);
    if (m_selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::accent);
        p.drawRoundedRect(r, 8, 8);
    }
    const QColor fg = m_selected ? QColor(Qt::white) : AppColors::text;
    const QFontMetrics fm(font());
    const int iconSize = 20;
    // Icon, 6px gap and text are centred as one block. In a 120px wide tab with 54px of text, w is
    // 80 and x is 59 - 40 = 19: the icon starts at 19 and the text at 45. Right to left, the text
    // starts at 19 and the icon at 79.
    const int w = iconSize + 6 + fm.horizontalAdvance(text());
    const int x = r.center().x() - w / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QRect iconRect(rtl ? x + w - iconSize : x, r.center().y() - iconSize / 2, iconSize, iconSize);
    LineIcons::paint(p, m_icon == Icon::CreditCard ? LineIcons::Kind::CreditCard : LineIcons::Kind::Banknote, iconRect,
                     fg);
    QRect textRect(rtl ? x : x + iconSize + 6, r.top(), w - iconSize - 6, r.height());
    p.setPen(fg);
    p.setFont(font());
    p.drawText(textRect, Qt::AlignCenter, text());
    if (hasFocus()) {
        p.setPen(QPen(AppColors::text, 2));
        p.setBrush(Qt::NoBrush);
        // With a 2px pen, an inset of 1.5 puts the ring between 0.5 and 2.5px from the edge, so it
        // is neither clipped nor touching the indicator.
        p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 9, 9);
    }
}

} // namespace tolvi
