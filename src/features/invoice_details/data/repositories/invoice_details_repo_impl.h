// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/invoice_details/domain/repositories/invoice_details_repo.h"

#include <memory>

namespace tolvi {

class ApiClient;
class Session;

// The details request, run inside executeAndHandleError with the session's
// bearer token. An answer that does not decode is the default failure.
class InvoiceDetailsRepoImpl final : public InvoiceDetailsRepo {
public:
    InvoiceDetailsRepoImpl(std::shared_ptr<ApiClient> api, std::shared_ptr<const Session> session)
        : m_api(std::move(api)), m_session(std::move(session)) {}
    QCoro::Task<Result<InvoiceDetailsEntity>> getInvoiceDetails(InvoiceDetailsEntity request) override;

private:
    std::shared_ptr<ApiClient> m_api;
    std::shared_ptr<const Session> m_session;
};

} // namespace tolvi
