// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/models/pos_data.h"

#include <QString>

namespace tolvi::test {

// The point-of-sale details a receipt screen test prints under: the company
// name it is given, a valid VAT number, a phone and the quantity label in
// both languages.
inline PosData receiptTerminal(const QString &companyName) {
    PosData pos;
    pos.companyName = companyName;
    pos.taxNumber = QStringLiteral("300000000000003");
    pos.phone = QStringLiteral("0500000000");
    SalesPermission perm;
    perm.qTYEng = QStringLiteral("QTY");
    perm.qTYArb = QStringLiteral("الكمية");
    pos.salesPeremtion = perm;
    return pos;
}

} // namespace tolvi::test
