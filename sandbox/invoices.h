// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "auth.h"
#include "http_message.h"
#include "site_urls.h"

#include <QSqlQuery>

namespace sandbox {

class Catalogue;
class Storage;

// Sales invoices, kept per point of sale. The sandbox works out every total
// itself from the lines (unit price, which already holds the chosen options'
// prices, times quantity), less the discount percentage, plus 15 % VAT,
// rounded to cents where it reports them.
class Invoices {
public:
    Invoices(Storage &storage, Catalogue &catalogue, const SiteUrls &urls);

    // POST "api/POSInvoice/AddNewInvoice" with an invoice as JSON.
    HttpReply create(const HttpRequest &request, const Session &session);
    // GET "api/POSInvoice/GetAllSalesInvoices?POSId=", newest first.
    HttpReply list(const HttpRequest &request, const Session &session);
    // GET "api/POSInvoice/GetInvoiceById?invoiceId="
    HttpReply details(const HttpRequest &request, const Session &session);
    // GET "invoice/<key>": the invoice's public web page.
    HttpReply page(const QString &key);

private:
    Json invoiceJson(qint64 id);
    Json detailsJson(qint64 id);
    QString companyLogoDataUrl();
    // The invoice's payments in their order: method_id, method_name,
    // customer_id, pos_id, amount.
    QSqlQuery paymentRows(qint64 invoiceId);

    Storage &m_storage;
    Catalogue &m_catalogue;
    const SiteUrls &m_urls;
};

} // namespace sandbox
