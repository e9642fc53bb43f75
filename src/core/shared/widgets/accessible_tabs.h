// SPDX-License-Identifier: Apache-2.0
#pragma once

class QAbstractButton;
class QWidget;

namespace tolvi {

// Tabs as assistive technology expects them. A row of buttons of which one
// is selected (the payment methods, the invoice lists) marks its buttons
// with markAsTab and itself with markAsTabList: the row then reads as a tab
// list, each button as a page tab, selected (and checked) when it is the
// chosen one. A tab's Press action (and Toggle, which some readers send)
// clicks it, the same road as a tap or Enter, so the screen records the
// choice and exactly one tab stays selected.
//
// (Qt's own interface of a checkable button reads it as a check box whose
// Toggle flips its checked state: two tabs could read as checked, and the
// screen was never told of the choice.)
void markAsTab(QAbstractButton *tab);
void markAsTabList(QWidget *row);

} // namespace tolvi
