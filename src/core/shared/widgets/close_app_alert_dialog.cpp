// SPDX-License-Identifier: Apache-2.0
#include "core/shared/widgets/close_app_alert_dialog.h"

#include "core/shared/widgets/custom_btn.h"
#include "core/shared/widgets/gaps.h"
#include "core/shared/widgets/text_label.h"
#include "core/utils/app_colors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvi {

namespace {
// Asks before the application exits and runs one exit step that the whole process shares. The step
// sits in a function-local static, built on first use, so it can be set before or after a dialog
// exists; the "Yes" handler reads it when pressed. With no step set, or after an empty one is set,
// "Yes" closes the parent's top-level window, and without a parent it closes just the dialog.
std::function<void()> &exitAction() {
    static std::function<void()> action;
    return action;
}
} // namespace

void CloseAppAlertDialog::setExitAction(std::function<void()> action) {
    exitAction() = std::move(action);
}

CloseAppAlertDialog::CloseAppAlertDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("closeAppAlertDialog"));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    auto *question = new TextLabel(&S::exitQuestion, &CustomTextStyle::kTextStyleF16, this);
    question->setObjectName(QStringLiteral("exitQuestion"));
    question->setAlignment(Qt::AlignCenter);
    question->setWordWrap(true);
    layout->addWidget(question);
    auto *row = new QHBoxLayout;
    CustomBtn::Options yesOptions;
    yesOptions.background = AppColors::errorRed;
    yesOptions.textColor = Qt::white;
    yesOptions.margin = 0;
    // Copied before the background changes, so both buttons share the white text and the zero
    // margin.
    CustomBtn::Options noOptions = yesOptions;
    noOptions.background = AppColors::text;
    auto *yes = new CustomBtn(
        &S::yes,
        [this] {
            // With WA_DeleteOnClose the dialog is deleted later, from the event loop, so
            // parentWidget() can still be read after this call.
            accept();
            if (exitAction())
                exitAction()();
            else if (QWidget *top = parentWidget() ? parentWidget()->window() : nullptr)
                top->close();
        },
        yesOptions, this);
    yes->setObjectName(QStringLiteral("exitYes"));
    yes->button()->setObjectName(QStringLiteral("exitYesButton"));
    auto *no = new CustomBtn(
        &S::no, [this] { reject(); }, noOptions, this);
    no->setObjectName(QStringLiteral("exitNo"));
    no->button()->setObjectName(QStringLiteral("exitNoButton"));
    row->addWidget(yes, 1);
    row->addItem(gaps::wGap10());
    row->addWidget(no, 1);
    layout->addLayout(row);
    setAccessibleName(question->text());
}

} // namespace tolvi
