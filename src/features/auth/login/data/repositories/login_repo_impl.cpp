#include "features/auth/login/data/repositories/login_repo_impl.h"

#include "core/helpers/execute_and_handle_error.h"
#include "core/service/api_client.h"

namespace tolvi {

LoginRepoImpl::LoginRepoImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

QCoro::Task<Result<LoginModel>> LoginRepoImpl::login(LoginModel form) {
    // The api handle is copied into the action so it outlives the request.
    co_return co_await executeAndHandleError([api = m_api, form = std::move(form)]() { return api->login(form); });
}

QCoro::Task<Result<PosData>> LoginRepoImpl::getPosData(QString userName) {
    co_return co_await executeAndHandleError(
        [api = m_api, userName = std::move(userName)]() { return api->getPosData(userName); });
}

} // namespace tolvi
