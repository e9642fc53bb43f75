// SPDX-License-Identifier: Apache-2.0
#include "features/main/invoices/data/repositories/invoice_repo_impl.h"

#include "core/helpers/execute_and_handle_error.h"
#include "core/service/api_client.h"
#include "core/service/session.h"
#include "core/utils/logger.h"
#include "features/main/invoices/data/models/invoice_model.h"

namespace tolvi {

namespace {

// The arguments are taken by value so that the coroutine frame owns them while it is suspended;
// references could dangle once the calling lambda is gone.
QCoro::Task<InvoiceEntity> postInvoice(std::shared_ptr<ApiClient> api, QString authorization, InvoiceEntity invoice) {
    const Json body = InvoiceModel(invoice).toJson();
    QCoro::Task<Json> request = api->createInvoiceJson(authorization, QStringLiteral("application/json"), body);
    try {
        // A failure of the request surfaces at this co_await. Only DecodeError is caught here; any
        // other exception goes on to executeAndHandleError.
        const Json answer = co_await std::move(request);
        co_return InvoiceModel::fromJson(answer);
    } catch (const DecodeError &e) {
        // The backend accepted the invoice (a success status) but its answer
        // is not an invoice. Sending it again would record the sale twice:
        // it counts as created, as it was sent.
        Log::error(QStringLiteral("The invoice was accepted but the answer does not decode (%1); the invoice sent "
                                  "stands for it")
                       .arg(QString::fromUtf8(e.what())));
        // A failed result would make SaleOutbox::enter put the sale in the pending queue, from
        // which a later sync would post it again.
        co_return invoice;
    }
}

QCoro::Task<std::vector<InvoiceEntity>> fetchInvoices(std::shared_ptr<ApiClient> api, QString authorization,
                                                      Number posId) {
    QCoro::Task<Json> request = api->getInvoicesJson(authorization, posId);
    const Json answer = co_await std::move(request);
    std::vector<InvoiceEntity> invoices;
    invoices.reserve(answer.size());
    for (size_t i = 0; i < answer.size(); ++i) {
        try {
            invoices.push_back(InvoiceModel::fromJson(answer[i]));
        } catch (const DecodeError &e) {
            // One entry that does not decode fails the whole list, and the index tells which: for
            // the third entry the message starts with "invoices[2]: ".
            throw DecodeError("invoices[" + std::to_string(i) + "]: " + e.what());
        }
    }
    co_return invoices;
}

} // namespace

QCoro::Task<Result<InvoiceEntity>> InvoiceRepoImpl::createInvoice(InvoiceEntity invoice) {
    // The wrapped call in a statement of its own (see CategoryRepoImpl).
    QCoro::Task<Result<InvoiceEntity>> call =
        executeAndHandleError([api = m_api, authorization = m_session->bearerToken(), invoice = std::move(invoice)]() {
            // The captures are const here, so the invoice is copied into the coroutine and the
            // lambda keeps its own.
            return postInvoice(api, authorization, invoice);
        });
    co_return co_await std::move(call);
}

QCoro::Task<Result<std::vector<InvoiceEntity>>> InvoiceRepoImpl::getInvoiceList() {
    const std::optional<PosData> pos = m_session->posData();
    // Without session data or a point of sale id the request still goes out, with 0: an id of 7
    // gives 7, a missing one gives 0.
    const Number posId = pos && pos->pointOfSaleId ? *pos->pointOfSaleId : Number(0);
    QCoro::Task<Result<std::vector<InvoiceEntity>>> call =
        executeAndHandleError([api = m_api, authorization = m_session->bearerToken(), posId]() {
            return fetchInvoices(api, authorization, posId);
        });
    co_return co_await std::move(call);
}

} // namespace tolvi
