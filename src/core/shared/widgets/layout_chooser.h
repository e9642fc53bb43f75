// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace tolvi {

// Chooses between the phone and the tablet form of a screen by the width the
// screen is given: up to 600 logical pixels the phone form, above it the
// tablet form. It watches the screen and chooses again on every resize; a
// new choice is announced only when the form changes.
//
// A screen whose forms are separate widgets gives a builder: the chosen
// form's widget then goes into the screen's layout in place of the previous
// one. A screen that only rearranges itself listens to formChanged.
class LayoutChooser : public QObject {
    Q_OBJECT
public:
    enum class Form { Phone, Tablet };
    // The widest phone form; one pixel more is a tablet.
    static constexpr int kPhoneMaxWidth = 600;

    static Form formFor(int width, int phoneMaxWidth = kPhoneMaxWidth) {
        return width > phoneMaxWidth ? Form::Tablet : Form::Phone;
    }

    // How the widget of the previous form goes: at once, or once control is
    // back in the event loop (it may be in the middle of a reaction).
    enum class Retire { Now, Later };
    using Builder = std::function<QWidget *(Form form, QWidget *screen)>;

    explicit LayoutChooser(QWidget *screen, int phoneMaxWidth = kPhoneMaxWidth);

    void setBuilder(Builder build, Retire retire = Retire::Now);

    // No form before the first choice.
    std::optional<Form> form() const { return m_form; }
    bool isTablet() const { return m_form == Form::Tablet; }
    // The widget of the current form (with a builder).
    QWidget *current() const { return m_current; }

    // Chooses for this width now, for a screen that knows its width before
    // its first resize.
    void choose(int width);
    // Deletes the current form's widget now (a screen whose forms must go
    // before the state holders they observe).
    void clear();

Q_SIGNALS:
    void formChanged(tolvi::LayoutChooser::Form form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_screen;
    int m_phoneMaxWidth;
    Builder m_build;
    Retire m_retire = Retire::Now;
    std::optional<Form> m_form;
    QPointer<QWidget> m_current;
};

} // namespace tolvi
