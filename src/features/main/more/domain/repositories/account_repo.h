// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/models/delete_account_model.h"
#include "core/shared/result.h"

#include <QCoroTask>

namespace tolvi {

// The signed-in cashier's account on the backend. Answers the decoded
// answer or a Failure; transport problems never escape.
class AccountRepo {
public:
    virtual ~AccountRepo() = default;
    virtual QCoro::Task<Result<DeleteAccountModel>> deleteAccount(DeleteAccountModel model) = 0;
};

} // namespace tolvi
