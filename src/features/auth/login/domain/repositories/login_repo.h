// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/models/login_model.h"
#include "core/shared/models/pos_data.h"
#include "core/shared/result.h"

#include <QCoroTask>
#include <QString>

namespace tolvi {

// Sign-in and the point-of-sale details of the signed-in cashier. Each call
// answers the value or a Failure; transport problems never escape.
class LoginRepo {
public:
    virtual ~LoginRepo() = default;
    virtual QCoro::Task<Result<LoginModel>> login(LoginModel form) = 0;
    virtual QCoro::Task<Result<PosData>> getPosData(QString userName) = 0;
};

} // namespace tolvi
