// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/auth/login/domain/repositories/login_repo.h"

#include <memory>

namespace tolvi {

class ApiClient;

// LoginRepo over the backend: the token request and the point-of-sale
// details request, each inside executeAndHandleError.
class LoginRepoImpl final : public LoginRepo {
public:
    explicit LoginRepoImpl(std::shared_ptr<ApiClient> api);
    QCoro::Task<Result<LoginModel>> login(LoginModel form) override;
    QCoro::Task<Result<PosData>> getPosData(QString userName) override;

private:
    std::shared_ptr<ApiClient> m_api;
};

} // namespace tolvi
