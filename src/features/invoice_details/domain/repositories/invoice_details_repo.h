// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/result.h"
#include "features/invoice_details/domain/entities/invoice_details_entity.h"

#include <QCoroTask>

namespace tolvi {

// The backend's details of one invoice.
class InvoiceDetailsRepo {
public:
    virtual ~InvoiceDetailsRepo() = default;
    // GET "api/POSInvoice/GetInvoiceById" for the request's "Id" (0 when
    // absent): the decoded details, or the failure of the request.
    virtual QCoro::Task<Result<InvoiceDetailsEntity>> getInvoiceDetails(InvoiceDetailsEntity request) = 0;
};

} // namespace tolvi
