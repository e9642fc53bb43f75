// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/widgets/refreshable.h"
#include "core/utils/tr.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

namespace tolvi {

// One radio row: a round mark (filled in the primary colour when chosen) and
// its text, 14 on a phone and 16 otherwise. Space, Enter and a click choose it.
class RadioRow : public QAbstractButton, public Refreshable {
    Q_OBJECT
public:
    RadioRow(Tr text, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    void refresh() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Tr m_text;
};

// Two radio rows bound to one flag: the row whose value equals the flag is
// marked; choosing the other hands its value to `onChosen`. The pair is
// drawn again from `value` after each choice.
class ChoicePair : public QWidget, public Refreshable {
    Q_OBJECT
public:
    ChoicePair(Tr first, bool firstValue, Tr second, std::function<bool()> value, std::function<void(bool)> onChosen,
               QWidget *parent = nullptr);
    RadioRow *first() const { return m_first; }
    RadioRow *second() const { return m_second; }
    // The row for a value.
    RadioRow *rowFor(bool value) const { return value == m_firstValue ? m_first : m_second; }
    void refresh() override;

private:
    bool m_firstValue;
    std::function<bool()> m_value;
    std::function<void(bool)> m_onChosen;
    RadioRow *m_first;
    RadioRow *m_second;
};

} // namespace tolvi
