// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/main/more/domain/repositories/account_repo.h"

#include <memory>

namespace tolvi {

// Asks the backend to remove the account named by the record's "EmpId":
// AccountRepo::deleteAccount.
class DeleteAccountUseCase {
public:
    explicit DeleteAccountUseCase(std::shared_ptr<AccountRepo> repo) : m_repo(std::move(repo)) {}
    virtual ~DeleteAccountUseCase() = default;
    virtual QCoro::Task<Result<DeleteAccountModel>> call(DeleteAccountModel model) {
        return m_repo->deleteAccount(std::move(model));
    }

private:
    std::shared_ptr<AccountRepo> m_repo;
};

} // namespace tolvi
