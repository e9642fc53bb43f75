// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/widgets/refreshable.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/icons.h"
#include "core/utils/tr.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace tolvi {

class TextStream;

struct CustomFormFieldOptions {
    std::function<TextStyle()> labelStyle; // kFormFieldTextStyle when empty
    QString startIconAsset;                // e.g. "assets/svgs/email.svg"
    bool masked = false;
    bool doneAction = false; // the keyboard action "done"
};

// The shared text field: white, rounded, with a floating label, an optional
// start icon (an asset picture) and end icon (a button), and the error of its
// value stream shown below it in red. A masked field shows every character
// as "*".
class CustomFormField : public QWidget, public Refreshable {
    Q_OBJECT
public:
    using Options = CustomFormFieldOptions;

    CustomFormField(Tr label, std::function<void(const QString &)> onChanged, TextStream *stream, Options options = {},
                    QWidget *parent = nullptr);

    void setMasked(bool masked);
    bool isMasked() const;
    // The end icon: a button drawing `icon` that runs `onTap`.
    void setEndIcon(AppIcon icon, std::function<void()> onTap, Tr accessibleName);
    void setOnSubmitted(std::function<void()> onSubmitted) { m_onSubmitted = std::move(onSubmitted); }

    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *endButton() const { return m_endButton; }
    QLabel *errorLabel() const { return m_error; }
    QString errorText() const;
    QString text() const;
    void setText(const QString &text);

    void refresh() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateFloating();
    void setError(const std::optional<QString> &error);

    Tr m_label;
    std::function<void(const QString &)> m_onChanged;
    std::function<void()> m_onSubmitted;
    Options m_options;
    QWidget *m_box;
    QLabel *m_startIcon;
    QLabel *m_floatingLabel;
    QLineEdit *m_edit;
    QToolButton *m_endButton;
    QLabel *m_error;
    std::optional<AppIcon> m_endIcon;
    Tr m_endName;
};

} // namespace tolvi
