// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/result.h"
#include "features/main/invoices/domain/entities/invoice_entity.h"

#include <QCoroTask>

#include <vector>

namespace tolvi {

// The backend's invoices.
class InvoiceRepo {
public:
    virtual ~InvoiceRepo() = default;
    // POST "api/POSInvoice/AddNewInvoice": the invoice the backend answered,
    // or the failure of the request. A success answer whose body does not
    // decode as an invoice counts as accepted and answers the invoice sent.
    virtual QCoro::Task<Result<InvoiceEntity>> createInvoice(InvoiceEntity invoice) = 0;
    // GET "api/POSInvoice/GetAllSalesInvoices" for the cashier's point of
    // sale, in the backend's order.
    virtual QCoro::Task<Result<std::vector<InvoiceEntity>>> getInvoiceList() = 0;
};

} // namespace tolvi
