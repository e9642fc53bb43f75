// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/main/invoices/domain/repositories/invoice_repo.h"

#include <memory>

namespace tolvi {

class ApiClient;

// The invoice requests, each run inside executeAndHandleError with the
// cashier's bearer token.
class InvoiceRepoImpl final : public InvoiceRepo {
public:
    explicit InvoiceRepoImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}
    QCoro::Task<Result<InvoiceEntity>> createInvoice(InvoiceEntity invoice) override;
    QCoro::Task<Result<std::vector<InvoiceEntity>>> getInvoiceList() override;

private:
    std::shared_ptr<ApiClient> m_api;
};

} // namespace tolvi
