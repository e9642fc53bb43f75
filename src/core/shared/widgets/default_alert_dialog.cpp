// SPDX-License-Identifier: Apache-2.0
#include "core/shared/widgets/default_alert_dialog.h"

#include "core/shared/widgets/custom_btn.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tolvi {

// Builds a modal question with two buttons and hands the dialog itself to the action of the
// pressed one. The dialog does not close on a press by itself; the action has to do that, and with
// an empty action the press does nothing. defaultAlertDialog() is the short way in: it builds the
// dialog, makes it delete itself and opens it without waiting for an answer.
DefaultAlertDialog::DefaultAlertDialog(QWidget *parent, Tr message, Tr firstLabel, Tr secondLabel,
                                       std::function<void(QDialog &)> firstAction,
                                       std::function<void(QDialog &)> secondAction)
    : QDialog(parent) {
    setObjectName(QStringLiteral("defaultAlertDialog"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    // Window is the role the automatic background fill paints with.
    p.setColor(QPalette::Window, AppColors::lightGrey);
    setPalette(p);
    auto *layout = new QVBoxLayout(this);
    auto *text = new TextLabel(
        message, [] { return CustomTextStyle::kTextStyleF18().withColor(AppColors::accent); }, this);
    text->setObjectName(QStringLiteral("dialogMessage"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *row = new QHBoxLayout;
    CustomBtn::Options options;
    options.margin = 6;
    auto *first = new CustomBtn(
        firstLabel,
        [this, firstAction] {
            if (firstAction)
                firstAction(*this);
        },
        options, this);
    first->setObjectName(QStringLiteral("dialogFirstButton"));
    auto *second = new CustomBtn(
        secondLabel,
        [this, secondAction] {
            if (secondAction)
                secondAction(*this);
        },
        options, this);
    second->setObjectName(QStringLiteral("dialogSecondButton"));
    // Three equal stretches share the spare width: 30 spare pixels become 10 before, 10 between
    // and 10 after the buttons.
    row->addStretch(1);
    row->addWidget(first);
    row->addStretch(1);
    row->addWidget(second);
    row->addStretch(1);
    layout->addLayout(row);
    // The buttons got their names after their constructors had run, so a second refresh lets each
    // inner button derive its own name from them.
    first->refresh();
    second->refresh();
    setAccessibleName(message());
}

DefaultAlertDialog *defaultAlertDialog(QWidget *page, Tr message, Tr firstLabel, Tr secondLabel,
                                       std::function<void(QDialog &)> firstAction,
                                       std::function<void(QDialog &)> secondAction) {
    auto *dialog = new DefaultAlertDialog(page, std::move(message), std::move(firstLabel), std::move(secondLabel),
                                          std::move(firstAction), std::move(secondAction));
    // The returned pointer is valid only until the dialog closes, so a caller should not keep it
    // longer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the answer arrives only through the actions.
    dialog->open();
    return dialog;
}

} // namespace tolvi
