// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/main/more/domain/repositories/account_repo.h"

#include <memory>

namespace tolvi {

class ApiClient;

// AccountRepo over the backend: the account-removal request with the
// current bearer token, inside executeAndHandleError.
class AccountRepoImpl final : public AccountRepo {
public:
    explicit AccountRepoImpl(std::shared_ptr<ApiClient> api);
    QCoro::Task<Result<DeleteAccountModel>> deleteAccount(DeleteAccountModel model) override;

private:
    std::shared_ptr<ApiClient> m_api;
};

} // namespace tolvi
