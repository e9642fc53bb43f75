// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/invoice_details/domain/repositories/invoice_details_repo.h"

#include <memory>

namespace tolvi {

// Hands a details request straight to the repository and returns the repository's task as it is,
// adding no step of its own; the virtual methods let a subclass take its place.
class GetInvoiceDetailsUseCase {
public:
    explicit GetInvoiceDetailsUseCase(std::shared_ptr<InvoiceDetailsRepo> repo) : m_repo(std::move(repo)) {}
    virtual ~GetInvoiceDetailsUseCase() = default;

    virtual QCoro::Task<Result<InvoiceDetailsEntity>> getInvoiceDetails(InvoiceDetailsEntity request) {
        return m_repo->getInvoiceDetails(std::move(request));
    }

private:
    std::shared_ptr<InvoiceDetailsRepo> m_repo;
};

} // namespace tolvi
