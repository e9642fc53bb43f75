// SPDX-License-Identifier: Apache-2.0
#include "features/invoice_details/data/repositories/invoice_details_repo_impl.h"

#include "core/helpers/execute_and_handle_error.h"
#include "core/service/api_client.h"
#include "core/service/session.h"
#include "features/invoice_details/data/models/invoice_details_model.h"

namespace tolvi {

namespace {

// Asks the backend for one invoice and decodes the answer. getInvoiceDetails gathers the id and
// token and starts this coroutine inside executeAndHandleError, so that a failed request or
// decoding comes back as a Result. The arguments are taken by value, to live as long as the
// coroutine.
QCoro::Task<InvoiceDetailsEntity> fetchDetails(std::shared_ptr<ApiClient> api, QString authorization,
                                               Number invoiceId) {
    QCoro::Task<Json> request = api->getInvoiceDetailsJson(authorization, invoiceId);
    const Json answer = co_await std::move(request);
    co_return InvoiceDetailsModel::fromJson(answer);
}

} // namespace

QCoro::Task<Result<InvoiceDetailsEntity>> InvoiceDetailsRepoImpl::getInvoiceDetails(InvoiceDetailsEntity request) {
    // Only the id of the request is used; without one, 0 is sent.
    const Number invoiceId = request.id.value_or(Number(0));
    // The wrapped call in a statement of its own (see CategoryRepoImpl).
    QCoro::Task<Result<InvoiceDetailsEntity>> call =
        executeAndHandleError([api = m_api, authorization = m_session->bearerToken(), invoiceId]() {
            return fetchDetails(api, authorization, invoiceId);
        });
    co_return co_await std::move(call);
}

} // namespace tolvi
