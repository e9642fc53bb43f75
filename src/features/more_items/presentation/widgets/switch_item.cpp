// SPDX-License-Identifier: Apache-2.0
#include "features/more_items/presentation/widgets/switch_item.h"

#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"
#include "core/utils/custom_text_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvi {

// Paints an on/off switch and places it in a settings row whose state belongs to the caller. A
// click toggles the switch, the new state goes to the callback, and refresh() then reads the value
// back. A change the caller does not take over therefore springs back at once.
ToggleSwitch::ToggleSwitch(QWidget *parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Inside the constructor this virtual call resolves to ToggleSwitch's own hint, 44 x 26, even
    // for a subclass.
    setFixedSize(sizeHint());
}

void ToggleSwitch::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // At 44 x 26 the track is 40 x 16, and the corner radius of half its height, 8, makes the ends
    // round.
    const QRectF track = QRectF(rect()).adjusted(2, 5, -2, -5);
    const bool on = isChecked();
    p.setPen(hasFocus() ? QPen(AppColors::text, 1.5) : Qt::NoPen);
    p.setBrush(on ? AppColors::accentShade(200) : AppColors::grey(400));
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // The thumb is 26 - 4 = 22 across, so it stands out 3 above and below the track of 16. Its
    // left edge is at 1 on the left side, or at 44 - 22 - 1 = 21 on the right.
    const qreal d = height() - 4;
    // The thumb sits at the end side when on (mirrored right to left).
    const bool atRight = on != (layoutDirection() == Qt::RightToLeft);
    const QRectF thumb(atRight ? width() - d - 1 : 1, 2, d, d);
    p.setPen(QPen(QColor(0, 0, 0, 30), 1));
    p.setBrush(on ? AppColors::accent : AppColors::grey(50));
    p.drawEllipse(thumb);
}

SwitchItem::SwitchItem(Tr title, Tr description, std::function<bool()> value, std::function<void(bool)> onChanged,
                       QWidget *parent)
    : QWidget(parent), m_title(title), m_value(std::move(value)), m_onChanged(std::move(onChanged)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // The title is copied here, not moved, and the member keeps its own copy for the accessible
    // name that refresh() sets.
    m_titleLabel = new TextLabel(
        title, [] { return CustomTextStyle::kTextStyleF12(); }, this);
    m_titleLabel->setObjectName(QStringLiteral("switchTitle"));
    m_switch = new ToggleSwitch(this);
    m_switch->setObjectName(QStringLiteral("switch"));
    row->addWidget(m_titleLabel, 1);
    row->addWidget(m_switch);
    column->addLayout(row);
    m_description = new TextLabel(
        std::move(description),
        [] { return CustomTextStyle::kTextStyleF12().withColor(QColor(0, 0, 0, int(255 * 0.38))); }, this);
    m_description->setObjectName(QStringLiteral("switchDescription"));
    m_description->setWordWrap(true);
    m_description->setMaxLines(6);
    column->addWidget(m_description);
    column->addSpacing(10);
    auto *rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("switchRule"));
    // The height is the line of 1 plus the layout margins of 2 above and 2 below, so these numbers
    // have to change together.
    rule->setFixedHeight(5);
    rule->setStyleSheet(QStringLiteral("#switchRule { border: none; background: transparent; }"));
    auto *ruleLine = new QFrame(rule);
    ruleLine->setObjectName(QStringLiteral("switchRuleLine"));
    ruleLine->setStyleSheet(QStringLiteral("background: %1;").arg(AppColors::lightGrey.name()));
    auto *ruleLayout = new QVBoxLayout(rule);
    ruleLayout->setContentsMargins(0, 2, 0, 2);
    ruleLine->setFixedHeight(1);
    ruleLayout->addWidget(ruleLine);
    column->addWidget(rule);
    // Uses clicked, not toggled: setChecked() in refresh() emits toggled, which would call
    // onChanged without any action by the user.
    connect(m_switch, &QAbstractButton::clicked, this, [this](bool checked) {
        if (m_onChanged)
            m_onChanged(checked);
        refresh();
    });
    refresh();
}

void SwitchItem::refresh() {
    // Without a getter the switch reads as off and returns to off after each click.
    const bool on = m_value ? m_value() : false;
    m_switch->setChecked(on);
    m_switch->setAccessibleName(m_title());
}

} // namespace tolvi
