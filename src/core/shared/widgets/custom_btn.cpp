// SPDX-License-Identifier: Apache-2.0
#include "core/shared/widgets/custom_btn.h"

#include "core/shared/widgets/key_activation.h"
#include "core/shared/widgets/spinner.h"
#include "core/utils/app_colors.h"
#include "core/utils/dimensions.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedLayout>

namespace tolvi {

// Wraps a push button and a spinner in one stack, so that either can stand in the same place. A
// click reaches the stored callback only while the button is enabled and is the visible page.
// Enabling and page switching are independent: setStreamDelivered() changes the first,
// setShowButton() the second. Texts and sizes are computed again in refresh(), which the
// constructor runs once and setText() runs after each change.
CustomBtn::CustomBtn(Tr text, std::function<void()> onPressed, QWidget *parent)
    : CustomBtn(std::move(text), std::move(onPressed), Options{}, parent) {}

CustomBtn::CustomBtn(Tr text, std::function<void()> onPressed, Options options, QWidget *parent)
    : QWidget(parent), m_text(std::move(text)), m_onPressed(std::move(onPressed)), m_options(std::move(options)),
      m_button(new QPushButton), m_spinner(new Spinner(nullptr, 36)) {
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(m_options.margin, m_options.margin, m_options.margin, m_options.margin);
    auto *holder = new QWidget(this);
    m_stack = new QStackedLayout(holder);
    // The order of adding matters: the button must be page 0 and the spinner box page 1, as
    // setShowButton() and isShowingButton() rely on these indexes.
    m_stack->addWidget(m_button);
    auto *spinnerBox = new QWidget;
    auto *spinnerLayout = new QHBoxLayout(spinnerBox);
    spinnerLayout->setContentsMargins(0, 0, 0, 0);
    spinnerLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_stack->addWidget(spinnerBox);
    outer->addWidget(holder);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setEnabled(m_options.alwaysEnabled);
    activateOnEnter(m_button);
    connect(m_button, &QPushButton::clicked, this, [this] {
        // The callback is looked up at click time, so setOnPressed() works after construction. The
        // page check also stops a click made from code while the spinner shows.
        if (m_onPressed && m_button->isEnabled() && isShowingButton())
            m_onPressed();
    });
    refresh();
}

void CustomBtn::setStreamDelivered(bool delivered) {
    m_button->setEnabled(delivered);
}

void CustomBtn::setShowButton(bool show) {
    m_stack->setCurrentIndex(show ? 0 : 1);
}

bool CustomBtn::isShowingButton() const {
    return m_stack->currentIndex() == 0;
}

void CustomBtn::setText(Tr text) {
    m_text = std::move(text);
    refresh();
}

void CustomBtn::applyStyle() {
    const TextStyle style = m_options.textStyle ? m_options.textStyle() : CustomTextStyle::kBtnTextStyle();
    // An invalid colour means "not set" and falls back to the shared one.
    const QColor bg = m_options.background.isValid() ? m_options.background : AppColors::accent;
    const QColor fg = m_options.textColor.isValid() ? m_options.textColor : AppColors::lightGrey;
    const int radius = int(std::lround(Dimensions::r10()));
    const int padH = int(std::lround(Dimensions::w(10)));
    // The 2px border counts towards the inner space, so it is taken off the padding below: a
    // scaled 10 gives 8 of padding plus 2 of border. The result is kept at 0 or more. The
    // arguments must stay in the order of their place markers, since each arg() call fills the
    // lowest ones left.
    const int padV = int(std::lround(Dimensions::h(10)));
    m_button->setFont(style.font);
    // The keyboard's focus is a dark ring inside the edge; the edge is always
    // there (transparent) so the focus moves nothing.
    m_button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 2px solid transparent;"
                                           " border-radius: %3px; padding: %4px %5px; }"
                                           "QPushButton:hover { background: %6; }"
                                           "QPushButton:pressed { background: %7; }"
                                           "QPushButton:focus { border-color: %10; }"
                                           "QPushButton:disabled { background: %8; color: %9; }")
                                .arg(bg.name(), fg.name())
                                .arg(radius)
                                .arg(std::max(0, padV - 2))
                                .arg(std::max(0, padH - 2))
                                .arg(bg.lighter(108).name(), bg.darker(110).name(), AppColors::grey(300).name(),
                                     AppColors::grey(600).name(), AppColors::text.name()));
}

void CustomBtn::refresh() {
    applyStyle();
    const QString text = m_text();
    m_button->setText(text);
    m_button->setAccessibleName(text);
    // An inner button without a name gets one from its holder, so "pay" gives "payButton"; a name
    // set earlier is kept. The holder must be named before refresh() for this to work.
    if (m_button->objectName().isEmpty() && !objectName().isEmpty())
        m_button->setObjectName(objectName() + QStringLiteral("Button"));
}

} // namespace tolvi
