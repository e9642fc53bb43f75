// SPDX-License-Identifier: Apache-2.0
#include "features/main/more/data/repositories/account_repo_impl.h"

#include "core/helpers/app_vars.h"
#include "core/helpers/execute_and_handle_error.h"
#include "core/service/api_client.h"

namespace tolvi {

AccountRepoImpl::AccountRepoImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

QCoro::Task<Result<DeleteAccountModel>> AccountRepoImpl::deleteAccount(DeleteAccountModel model) {
    // A record without an employee id asks for id 0. The wrapped call is made
    // in a statement of its own (g++ 12 destroys a lambda passed inside a
    // co_await expression twice).
    const Number empId = model.EmpId.value_or(Number(0));
    QCoro::Task<Result<DeleteAccountModel>> call =
        executeAndHandleError([api = m_api, empId]() { return api->deleteAccount(AppVars::bearerToken(), empId); });
    co_return co_await std::move(call);
}

} // namespace tolvi
