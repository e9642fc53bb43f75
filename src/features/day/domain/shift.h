// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/day/domain/money.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <stdexcept>

namespace tolvi {

// Opening a shift while one is open, or closing one while none is.
class ShiftStateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A cashier's shift at the till: sales belong to the one open.
struct Shift {
    qint64 id = 0;
    QDateTime openedAt;
    QString cashier;
    Halalas openingFloat = 0;  // the cash put in the drawer at the start
    bool openedBySale = false; // opened by a sale confirmed with no shift open

    bool operator==(const Shift &) const = default;

    QString toText() const;
    static std::optional<Shift> fromText(const QString &text);
};

} // namespace tolvi
