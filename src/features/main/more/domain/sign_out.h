// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QCoroTask>

namespace tolvi {

// Ends the signed-in session on this terminal: the token and the
// point-of-sale details in memory are cleared at once; the remembered
// sign-in (token, expiry, user name and point-of-sale record) is deleted
// from the credential store. The preferences, the cart and the invoice
// queues are not touched.
//
// Answers false when the credential store could not delete the remembered
// sign-in (logged at error level; the next start would sign the same
// cashier in again).
QCoro::Task<bool> endSession();

} // namespace tolvi
