// SPDX-License-Identifier: Apache-2.0
#include "features/auth/login/data/repositories/login_repo_impl.h"

#include "core/helpers/execute_and_handle_error.h"
#include "core/service/api_client.h"

namespace tolvi {

LoginRepoImpl::LoginRepoImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

// Each wrapped call is made in a statement of its own, never as an argument
// inside a co_await: with g++ 12 a lambda passed that way is destroyed twice.
// The api handle is copied into the call so it outlives the request.

QCoro::Task<Result<LoginModel>> LoginRepoImpl::login(LoginModel form) {
    QCoro::Task<Result<LoginModel>> call =
        executeAndHandleError([api = m_api, form = std::move(form)]() { return api->login(form); });
    co_return co_await std::move(call);
}

QCoro::Task<Result<PosData>> LoginRepoImpl::getPosData(QString userName) {
    QCoro::Task<Result<PosData>> call = executeAndHandleError(
        [api = m_api, userName = std::optional<QString>(std::move(userName))]() { return api->getPosData(userName); });
    co_return co_await std::move(call);
}

} // namespace tolvi
