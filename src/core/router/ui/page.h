// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/widgets/refreshable.h"

#include <QWidget>

namespace tolvi {

// A full page shown by the navigator. Pages refresh their texts and sizes
// when the language or the window size changes.
class Page : public QWidget, public Refreshable {
    Q_OBJECT
public:
    explicit Page(QWidget *parent = nullptr);

    // The cashier asked to go back (Escape, the mouse's back button). Return
    // true when the page handled it itself (for example by asking whether to
    // leave); false lets the navigator close the page.
    virtual bool handleBack() { return false; }

    // Called once the navigator has shown the page for the first time.
    virtual void didAppear() {}

    void refresh() override {}

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tolvi
