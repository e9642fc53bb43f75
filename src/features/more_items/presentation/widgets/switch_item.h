// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/widgets/refreshable.h"
#include "core/utils/tr.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

namespace tolvi {

class TextLabel;

// An on/off switch: a rounded track with a round thumb, the primary colour
// when on. Space, Enter and a click toggle it.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {44, 26}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One option of the system settings: the title (size 12) with the switch at
// the far end, the description below (black at 38 % opacity, at most 6
// lines) and a light grey rule. The switch shows `value` and hands a change
// to `onChanged`; the screen draws it again with the new value.
class SwitchItem : public QWidget, public Refreshable {
    Q_OBJECT
public:
    SwitchItem(Tr title, Tr description, std::function<bool()> value, std::function<void(bool)> onChanged,
               QWidget *parent = nullptr);
    ToggleSwitch *toggle() const { return m_switch; }
    TextLabel *description() const { return m_description; }
    void refresh() override;

private:
    Tr m_title;
    std::function<bool()> m_value;
    std::function<void(bool)> m_onChanged;
    TextLabel *m_titleLabel;
    TextLabel *m_description;
    ToggleSwitch *m_switch;
};

} // namespace tolvi
