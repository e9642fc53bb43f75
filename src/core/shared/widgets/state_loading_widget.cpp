// SPDX-License-Identifier: Apache-2.0
#include "core/shared/widgets/state_loading_widget.h"

#include "core/shared/widgets/gaps.h"
#include "core/shared/widgets/spinner.h"

#include <QVBoxLayout>

namespace tolvi {

// Keeps the spinner near the top of the view: a fixed gap above it, then a stretch below that
// takes the leftover height, so a taller view does not move it down.
StateLoadingWidget::StateLoadingWidget(QWidget *parent) : QWidget(parent), m_spinner(new Spinner(this, 100)) {
    setObjectName(QStringLiteral("stateLoadingWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(gaps::hGap(30));
    layout->addWidget(m_spinner, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

} // namespace tolvi
