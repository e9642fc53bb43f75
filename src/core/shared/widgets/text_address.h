// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/utils/tr.h"

#include <QWidget>

namespace tolvi {

class TextLabel;

// One row of a label and a value side by side, both in the 12-unit style.
class TextAddress : public QWidget {
    Q_OBJECT
public:
    TextAddress(Tr label, Tr value, QWidget *parent = nullptr);
    TextLabel *labelWidget() const { return m_label; }
    TextLabel *valueWidget() const { return m_value; }

private:
    TextLabel *m_label;
    TextLabel *m_value;
};

} // namespace tolvi
