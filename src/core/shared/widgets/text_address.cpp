// SPDX-License-Identifier: Apache-2.0
#include "core/shared/widgets/text_address.h"

#include "core/shared/widgets/text_label.h"

#include <QHBoxLayout>

namespace tolvi {

// Builds both labels as children of the row, with the style passed as a function so that each can
// recompute it on a refresh. The closing stretch takes the spare width and keeps the pair
// together.
TextAddress::TextAddress(Tr label, Tr value, QWidget *parent) : QWidget(parent) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_label = new TextLabel(std::move(label), &CustomTextStyle::kTextStyleF12, this);
    m_value = new TextLabel(std::move(value), &CustomTextStyle::kTextStyleF12, this);
    row->addWidget(m_label);
    row->addWidget(m_value);
    row->addStretch(1);
}

} // namespace tolvi
