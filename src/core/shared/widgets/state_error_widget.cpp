// SPDX-License-Identifier: Apache-2.0
#include "core/shared/widgets/state_error_widget.h"

#include "core/shared/widgets/gaps.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/dimensions.h"
#include "core/utils/icons.h"

#include <QVBoxLayout>

namespace tolvi {

namespace {
// Bold error red at `size` font units: scaled with the screen, on tablets
// too.
TextLabel::StyleFn redBold(int size) {
    // Dimensions::sp is evaluated at each call of the returned function, not here, so a label that
    // calls it again gets the size for the current scale.
    return [size] {
        return TextStyle{CustomTextStyle::cairo(Dimensions::sp(size), Dimensions::w700Bold), AppColors::errorRed};
    };
}
} // namespace

StateErrorWidget::StateErrorWidget(Failure failure, QWidget *parent)
    : QScrollArea(parent), m_failure(std::move(failure)) {
    setObjectName(QStringLiteral("stateErrorWidget"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(content);
    // This stretch and the equal one at the end centre the column while it is shorter than the
    // area; a longer one scrolls.
    layout->addStretch(1);
    m_icon = new QLabel(content);
    m_icon->setObjectName(QStringLiteral("errorIcon"));
    m_icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_icon);
    layout->addItem(gaps::hGap10());
    m_title = new TextLabel(&S::errorOccurred, redBold(18), content);
    m_title->setObjectName(QStringLiteral("errorTitle"));
    layout->addWidget(m_title);
    layout->addItem(gaps::hGap10());
    m_codeHeading = new TextLabel([](const S &s) { return s.errorCode() + QStringLiteral(":"); }, redBold(20), content);
    m_codeHeading->setObjectName(QStringLiteral("errorCodeHeading"));
    layout->addWidget(m_codeHeading);
    // The function reads m_failure whenever it is called, as the one for the message does, so a
    // new failure needs no new labels.
    m_code = new TextLabel([this](const S &) { return QString::number(m_failure.code); }, redBold(16), content);
    m_code->setObjectName(QStringLiteral("errorCode"));
    layout->addWidget(m_code);
    layout->addItem(gaps::hGap10());
    m_message = new TextLabel([this](const S &) { return m_failure.message; }, redBold(14), content);
    m_message->setObjectName(QStringLiteral("errorMessage"));
    m_message->setWordWrap(true);
    layout->addWidget(m_message);
    layout->addStretch(1);
    for (auto *l : {m_title, m_codeHeading, m_code, m_message})
        l->setAlignment(Qt::AlignCenter);
    // The scroll area takes ownership of content, which was created without a parent. Its layout
    // has to be in place before this call.
    setWidget(content);
    // Gives the icon its first pixmap and the widget its accessible name, neither of which is set
    // above.
    refresh();
}

void StateErrorWidget::setFailure(Failure failure) {
    m_failure = std::move(failure);
    // Code and message are the only labels whose text comes from the failure, so the title and the
    // heading stay untouched.
    m_code->refresh();
    m_message->refresh();
    setAccessibleName(m_failure.message);
}

void StateErrorWidget::refresh() {
    // 80 font units whatever the device.
    const int size = int(std::lround(Dimensions::sp(80)));
    // A pixmap does not follow the scale by itself, so each refresh renders the icon anew for the
    // current size and pixel ratio.
    m_icon->setPixmap(iconPixmap(AppIcon::AlertBox, AppColors::errorRed, size, devicePixelRatioF()));
    setAccessibleName(m_failure.message);
}

} // namespace tolvi
