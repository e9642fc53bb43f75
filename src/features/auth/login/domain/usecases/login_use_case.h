// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/auth/login/domain/repositories/login_repo.h"

#include <memory>

namespace tolvi {

// Signs in with the form: LoginRepo::login.
class LoginUseCase {
public:
    explicit LoginUseCase(std::shared_ptr<LoginRepo> repo) : m_repo(std::move(repo)) {}
    QCoro::Task<Result<LoginModel>> call(LoginModel form) { return m_repo->login(std::move(form)); }

private:
    std::shared_ptr<LoginRepo> m_repo;
};

} // namespace tolvi
