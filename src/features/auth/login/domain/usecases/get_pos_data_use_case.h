// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/auth/login/domain/repositories/login_repo.h"

#include <memory>

namespace tolvi {

// The point-of-sale details of a user name: LoginRepo::getPosData.
class GetPosDataUseCase {
public:
    explicit GetPosDataUseCase(std::shared_ptr<LoginRepo> repo) : m_repo(std::move(repo)) {}
    QCoro::Task<Result<PosData>> call(QString userName) { return m_repo->getPosData(std::move(userName)); }

private:
    std::shared_ptr<LoginRepo> m_repo;
};

} // namespace tolvi
