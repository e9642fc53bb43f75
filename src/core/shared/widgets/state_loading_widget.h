// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

namespace tolvi {

class Spinner;

// A loading view: 30 height units of space, then a centred 100 x 100 spinner.
class StateLoadingWidget : public QWidget {
    Q_OBJECT
public:
    explicit StateLoadingWidget(QWidget *parent = nullptr);
    Spinner *spinner() const { return m_spinner; }

private:
    Spinner *m_spinner;
};

} // namespace tolvi
