// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace tolvi {

// A widget whose texts, direction or scaled sizes follow the interface
// language and the window size. The root calls refresh() on every such
// widget when either changes, so the whole interface switches at once.
class Refreshable {
public:
    virtual ~Refreshable() = default;
    virtual void refresh() = 0;
};

// Calls refresh() on every live Refreshable widget.
void refreshAllWidgets();

} // namespace tolvi
