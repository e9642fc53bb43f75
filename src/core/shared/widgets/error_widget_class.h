// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/router/ui/page.h"

#include <QString>

namespace tolvi {

// What went wrong while building a view.
struct ErrorDetails {
    QString summary;   // one line
    QString context;   // where it happened
    QString exception; // the exception's text
};

// The view that replaces a view whose building failed: a page titled
// "Error Occurred!" with the summary, the context and the exception. It
// stands in a bare frame whose only language is English.
class CustomErrorWidget : public QWidget {
    Q_OBJECT
public:
    explicit CustomErrorWidget(ErrorDetails details, QWidget *parent = nullptr);
};

class ErrorWidgetClass : public Page {
    Q_OBJECT
public:
    explicit ErrorWidgetClass(ErrorDetails details, QWidget *parent = nullptr);
    const ErrorDetails &details() const { return m_details; }

private:
    ErrorDetails m_details;
};

} // namespace tolvi
