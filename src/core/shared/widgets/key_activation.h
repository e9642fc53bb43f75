// SPDX-License-Identifier: Apache-2.0
#pragma once

class QAbstractButton;

namespace tolvi {

// Enter and Return press `button` as a click does, as Space already does:
// a cashier at a terminal confirms with Enter. A disabled or hidden button
// takes no press.
void activateOnEnter(QAbstractButton *button);

} // namespace tolvi
