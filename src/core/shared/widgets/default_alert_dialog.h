// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/utils/tr.h"

#include <QDialog>

#include <functional>

namespace tolvi {

// The shared question dialog: a light grey box with the message centred in
// the accent colour and a row of two accent buttons. The actions close the
// dialog themselves (accept() / reject()).
class DefaultAlertDialog : public QDialog {
    Q_OBJECT
public:
    DefaultAlertDialog(QWidget *parent, Tr message, Tr firstLabel, Tr secondLabel,
                       std::function<void(QDialog &)> firstAction, std::function<void(QDialog &)> secondAction);
};

// Shows the dialog modally over `page` and returns it (it deletes itself
// when closed).
DefaultAlertDialog *defaultAlertDialog(QWidget *page, Tr message, Tr firstLabel, Tr secondLabel,
                                       std::function<void(QDialog &)> firstAction,
                                       std::function<void(QDialog &)> secondAction);

} // namespace tolvi
