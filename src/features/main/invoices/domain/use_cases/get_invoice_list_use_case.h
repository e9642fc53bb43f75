// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/main/invoices/domain/repositories/invoice_repo.h"

#include <memory>

namespace tolvi {

// Passes on the repository's task for the backend's invoice list; whoever awaits it should hold
// this object meanwhile, since it shares ownership of the repository.
class GetInvoiceListUseCase {
public:
    explicit GetInvoiceListUseCase(std::shared_ptr<InvoiceRepo> repo) : m_repo(std::move(repo)) {}
    virtual ~GetInvoiceListUseCase() = default;

    virtual QCoro::Task<Result<std::vector<InvoiceEntity>>> call() { return m_repo->getInvoiceList(); }

private:
    std::shared_ptr<InvoiceRepo> m_repo;
};

} // namespace tolvi
