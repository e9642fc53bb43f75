// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/invoice_details/domain/repositories/invoice_details_repo.h"

#include <memory>

namespace tolvi {

class ApiClient;

// The details request, run inside executeAndHandleError with the cashier's
// bearer token. An answer that does not decode is the default failure.
class InvoiceDetailsRepoImpl final : public InvoiceDetailsRepo {
public:
    explicit InvoiceDetailsRepoImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}
    QCoro::Task<Result<InvoiceDetailsEntity>> getInvoiceDetails(InvoiceDetailsEntity request) override;

private:
    std::shared_ptr<ApiClient> m_api;
};

} // namespace tolvi
