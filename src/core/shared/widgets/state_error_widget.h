// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/resources/api/failure.h"
#include "core/shared/widgets/refreshable.h"

#include <QScrollArea>

class QLabel;

namespace tolvi {

class TextLabel;

// The error view of a failed load: an alert icon, "Error Occurred!", the
// error code and the failure's message, all in error red, centred.
class StateErrorWidget : public QScrollArea, public Refreshable {
    Q_OBJECT
public:
    explicit StateErrorWidget(Failure failure, QWidget *parent = nullptr);
    void setFailure(Failure failure);
    const Failure &failure() const { return m_failure; }
    void refresh() override;

private:
    Failure m_failure;
    QLabel *m_icon;
    TextLabel *m_title;
    TextLabel *m_codeHeading;
    TextLabel *m_code;
    TextLabel *m_message;
};

} // namespace tolvi
