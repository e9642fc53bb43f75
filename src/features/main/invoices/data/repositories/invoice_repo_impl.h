// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/main/invoices/domain/repositories/invoice_repo.h"

#include <memory>

namespace tolvi {

class ApiClient;
class Session;

// The invoice requests, each run inside executeAndHandleError with the
// session's bearer token (and its point of sale for the list).
class InvoiceRepoImpl final : public InvoiceRepo {
public:
    InvoiceRepoImpl(std::shared_ptr<ApiClient> api, std::shared_ptr<const Session> session)
        : m_api(std::move(api)), m_session(std::move(session)) {}
    QCoro::Task<Result<InvoiceEntity>> createInvoice(InvoiceEntity invoice) override;
    QCoro::Task<Result<std::vector<InvoiceEntity>>> getInvoiceList() override;

private:
    std::shared_ptr<ApiClient> m_api;
    std::shared_ptr<const Session> m_session;
};

} // namespace tolvi
