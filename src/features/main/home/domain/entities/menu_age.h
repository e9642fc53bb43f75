// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QDateTime>

#include <optional>

namespace tolvi {

// What the terminal knows about its cached menu: whether there is one, and
// when it was loaded from the backend (none: not known, for a menu cached
// before the time was kept).
struct MenuAge {
    bool cached = false;
    std::optional<QDateTime> loadedAt; // UTC

    bool operator==(const MenuAge &) const = default;

    // A cached menu older than `maxAgeSecs` at `now`, or of unknown age.
    bool isOlderThan(qint64 maxAgeSecs, const QDateTime &now) const {
        return cached && (!loadedAt || loadedAt->secsTo(now) >= maxAgeSecs);
    }
};

} // namespace tolvi
