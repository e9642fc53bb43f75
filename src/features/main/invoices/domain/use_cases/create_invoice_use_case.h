// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/main/invoices/domain/repositories/invoice_repo.h"

#include <memory>

namespace tolvi {

// Passes an invoice to the repository's createInvoice and returns its task as it is, so a failure
// reaches the caller unchanged; the repository must not be null.
class CreateInvoiceUseCase {
public:
    explicit CreateInvoiceUseCase(std::shared_ptr<InvoiceRepo> repo) : m_repo(std::move(repo)) {}
    virtual ~CreateInvoiceUseCase() = default;

    virtual QCoro::Task<Result<InvoiceEntity>> call(InvoiceEntity invoice) {
        return m_repo->createInvoice(std::move(invoice));
    }

private:
    std::shared_ptr<InvoiceRepo> m_repo;
};

} // namespace tolvi
