// SPDX-License-Identifier: Apache-2.0
#include "core/shared/widgets/error_widget_class.h"

#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"
#include "core/utils/dimensions.h"
#include "core/utils/icons.h"
#include "generated/s.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvi {

namespace {
// Shows a failed view's details as plain English text, whatever language the application uses. The
// fixed texts are looked up here and turned into finished strings, which are then joined with the
// details. CustomErrorWidget lays them out as a title bar above a scrolling body; ErrorWidgetClass
// is the page around it and keeps its own copy of the details for callers.
const S &english() {
    return lookupFor(Language::English);
}

TextLabel *heading(const QString &title, const QString &value, QWidget *parent) {
    // Joins the two parts as "title: value"; an empty value leaves the title with its colon.
    auto *label = new TextLabel(
        Tr(title + QStringLiteral(": ") + value),
        [] {
            return TextStyle{CustomTextStyle::cairo(Dimensions::f16(), Dimensions::w400Regular), AppColors::text};
        },
        parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    // Lets the user select the error text with the mouse and copy it.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
} // namespace

CustomErrorWidget::CustomErrorWidget(ErrorDetails details, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("customErrorWidget"));
    // The texts are English, so the direction stays left to right even under a right-to-left
    // application layout.
    setLayoutDirection(Qt::LeftToRight);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *bar = new TextLabel(
        Tr(english().errorOccurred()),
        [] {
            return TextStyle{CustomTextStyle::cairo(20, Dimensions::w600SemiBold), AppColors::text};
        },
        this);
    bar->setAlignment(Qt::AlignCenter);
    bar->setMinimumHeight(56);
    outer->addWidget(bar);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body grows to fill the view, which lets the stretches above and below centre the
    // content; when long details need more height, it scrolls instead.
    scroll->setWidgetResizable(true);
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->addStretch(1);
    auto *icon = new QLabel(body);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(iconPixmap(AppIcon::AlertBox, AppColors::errorRed, int(std::lround(Dimensions::h(80)))));
    layout->addWidget(icon);
    auto *title = new TextLabel(
        Tr(english().errorOccurred()),
        [] {
            return TextStyle{CustomTextStyle::cairo(Dimensions::f24(), Dimensions::w700Bold), AppColors::text};
        },
        body);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(heading(english().errorSummary(), details.summary, body));
    layout->addWidget(heading(english().errorContext(), details.context, body));
    layout->addWidget(heading(english().exception(), details.exception, body));
    layout->addStretch(1);
    scroll->setWidget(body);
    // The scroll area takes the height left over by the bar, which stays in place while the body
    // scrolls.
    outer->addWidget(scroll, 1);
}

ErrorWidgetClass::ErrorWidgetClass(ErrorDetails details, QWidget *parent) : Page(parent), m_details(details) {
    setObjectName(QStringLiteral("errorWidgetClass"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The member was copied from the details before this move, so details() still returns the full
    // texts.
    layout->addWidget(new CustomErrorWidget(std::move(details), this));
}

} // namespace tolvi
