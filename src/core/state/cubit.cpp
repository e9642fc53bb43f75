// SPDX-License-Identifier: Apache-2.0
#include "core/state/cubit.h"

namespace tolvi {

// Reports a holder's creation and closing to the observer; the closed flag lets close() be called
// repeatedly with a single report.
StateHolderBase::StateHolderBase(QString holderName, QObject *parent)
    : QObject(parent), m_holderName(std::move(holderName)) {
    StateObserver::instance()->onCreate(m_holderName);
}

StateHolderBase::~StateHolderBase() {
    // The derived part is already gone here, so an overridden onClose() runs only if close() was
    // called earlier.
    close();
}

void StateHolderBase::close() {
    if (m_closed)
        return;
    m_closed = true;
    onClose();
    StateObserver::instance()->onClose(m_holderName);
}

} // namespace tolvi
