// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/widgets/refreshable.h"
#include "core/utils/custom_text_style.h"
#include "core/utils/tr.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QPushButton;
class QStackedLayout;

namespace tolvi {

class Spinner;

// The shared button: a raised, rounded button (accent background, light
// grey text unless told otherwise) inside a margin of 16 logical pixels.
// It is enabled once its enabling stream has delivered a value; while the
// show-button condition is false a spinner stands in its place.
class CustomBtn : public QWidget, public Refreshable {
    Q_OBJECT
public:
    struct Options {
        QColor background;                    // accent when invalid
        QColor textColor;                     // light grey when invalid
        std::function<TextStyle()> textStyle; // kBtnTextStyle when empty
        bool alwaysEnabled = true;            // a stream of one value, true
        int margin = 16;
    };

    CustomBtn(Tr text, std::function<void()> onPressed, QWidget *parent = nullptr);
    CustomBtn(Tr text, std::function<void()> onPressed, Options options, QWidget *parent = nullptr);

    // The enabling stream delivered a value: the button takes presses.
    void setStreamDelivered(bool delivered);
    // False shows the spinner instead of the button.
    void setShowButton(bool show);
    bool isShowingButton() const;
    void setText(Tr text);
    void setOnPressed(std::function<void()> onPressed) { m_onPressed = std::move(onPressed); }

    QPushButton *button() const { return m_button; }
    Spinner *spinner() const { return m_spinner; }
    void refresh() override;

private:
    void applyStyle();
    Tr m_text;
    std::function<void()> m_onPressed;
    Options m_options;
    QPushButton *m_button;
    Spinner *m_spinner;
    QStackedLayout *m_stack;
};

} // namespace tolvi
