// SPDX-License-Identifier: Apache-2.0
#pragma once

// Shared set-up of the invoice tests: the sandbox with the demo cashier
// signed in, the registry wired as the program does, a valid invoice for
// that cashier, and a notifier that records what it shows.

#include "core/dependency_injection/backend_module.h"
#include "core/helpers/app_vars.h"
#include "core/service/connectivity.h"
#include "core/shared/models/pos_data.h"
#include "core/utils/app_config.h"
#include "core/utils/notifier.h"
#include "core/utils/process_wide.h"
#include "features/main/invoices/data/datasources/invoice_queue_cache.h"
#include "features/main/invoices/data/sale_outbox.h"
#include "features/main/invoices/invoices_module.h"
#include "features/main/invoices/presentation/manager/invoice_cubit.h"
#include "support/sandbox_process.h"
#include "support/test_support.h"

#include <QStringList>
#include <QUrlQuery>

#include <memory>

namespace tolvi::test {

struct Shown {
    NotificationKind kind;
    QString title;
    QString message;
};

class RecordingNotifier : public Notifier {
public:
    void show(NotificationKind kind, const QString &title, const QString &message, const QColor &) override {
        shown.push_back({kind, title, message});
    }
    std::vector<Shown> shown;
};

// A product of the sandbox's menu, to sell.
struct SandboxProduct {
    Number id;
    Number taxId;
    QString name;
};

// Starts the sandbox, points the configuration at it, signs in the demo
// cashier, reads the cashier's point-of-sale details and a product, and
// fills the process registry (di()).
inline bool startInvoiceBackend(SandboxProcess &sandbox, SandboxProduct *product, QString *why) {
    if (!sandbox.isRunning()) {
        *why = sandbox.errorString();
        return false;
    }
    pointProgramAt(sandbox.baseUrl());
    Connectivity::instance().setOverride(std::vector{ConnectivityResult::ethernet});
    AppVars::token = sandbox.signIn();
    if (AppVars::token.isEmpty()) {
        *why = QStringLiteral("the demo cashier cannot sign in");
        return false;
    }
    const auto pos =
        sandbox.request("GET", QStringLiteral("api/POSInvoice/GetPOSDetails?userName=") +
                                   QString::fromLatin1(QUrl::toPercentEncoding(SandboxProcess::demoEmail())));
    const auto products = sandbox.request("GET", QStringLiteral("api/Product/GetAllProductsByCategory?categoryId=0"),
                                          {}, {{"Authorization", AppVars::bearerToken().toUtf8()}});
    const Json list = products.json();
    if (pos.status != 200 || !list.is_array() || list.empty()) {
        *why = QStringLiteral("the sandbox gave no point-of-sale details or products");
        return false;
    }
    AppVars::posData = PosData::fromJson(pos.json());
    product->id = Number::fromJson(list[0]["ProductID"]);
    product->taxId = Number::fromJson(list[0]["SalesTaxID"]);
    product->name = QString::fromStdString(list[0]["ProductName"].get<std::string>());
    di().reset();
    registerBackendAccess(di());
    registerInvoices(di());
    return true;
}

// The road of a sale over `store`, as the start-up wires it: the store in
// the registry, and the invoices registered anew, so that the queues and the
// outbox are this store's (a test makes a fresh store per case).
inline void wireSaleRoad(LocalStore &store) {
    di().registerReady<LocalStore>(std::shared_ptr<LocalStore>(&store, [](LocalStore *) {}));
    registerInvoices(di());
}

// The queues of the road wired last.
inline InvoiceQueueCache &queues() {
    return *di().get<InvoiceQueueCache>();
}

// A sale of the demo cashier that the sandbox accepts, told apart by its
// running number.
inline InvoiceModel saleFor(const SandboxProduct &product, int number, double price = 10.0) {
    InvoiceModel invoice;
    invoice.dicountPrecentage = Number(0.0);
    invoice.employeeId = AppVars::posData ? AppVars::posData->employeeId : std::nullopt;
    invoice.offlineNo = QString::number(number);
    invoice.customerId = Number(0);
    invoice.pointOfSale = AppVars::posData ? AppVars::posData->pointOfSaleId : std::nullopt;
    invoice.comment = QStringLiteral("Invoice offline No. ") + QString::number(number);
    ListInvoiceDetailsVmEntity line;
    line.productId = product.id;
    line.productName = product.name;
    line.quantity = Number(1);
    line.price = Number(price);
    line.taxId = product.taxId;
    line.productSpecifications = std::vector<InvoiceProductSpecsEntity>{};
    invoice.listInvoiceDetailsVm = std::vector<ListInvoiceDetailsVmEntity>{line};
    invoice.listPayment = std::vector<ListPaymentEntity>{
        {Number(1), QStringLiteral("Cash"), std::nullopt, invoice.pointOfSale, Number(price * 1.15)}};
    invoice.noPointLoyalty = Number(0);
    invoice.invoiceDate = DateTime::now();
    invoice.totalPay = Number(price);
    invoice.totalAfterDiscount = Number(price);
    invoice.discount = Number(0.0);
    invoice.totalIncludeTax = Number(price * 1.15);
    invoice.totalTax = Number(price * 0.15);
    return invoice;
}

// Posts the sale to the sandbox as the signed-in cashier, the way the
// program posts one; answers the backend's id of it, or -1 when it was not
// stored.
inline qint64 postToSandbox(SandboxProcess &sandbox, const InvoiceModel &sale) {
    const SandboxProcess::Reply reply = sandbox.request(
        "POST", QStringLiteral("api/POSInvoice/AddNewInvoice"), QByteArray::fromStdString(sale.toJson().dump()),
        {{"Authorization", AppVars::bearerToken().toUtf8()}, {"Content-Type", "application/json"}});
    const Json answer = reply.json();
    if (reply.status != 200 || !answer.contains("InvoiceId"))
        return -1;
    return answer["InvoiceId"].get<qint64>();
}

// The "OfflineNO" of every invoice post the sandbox received, in order.
inline QStringList postedNumbers(SandboxProcess &sandbox) {
    QStringList out;
    const Json journal = sandbox.journal();
    for (const Json &entry : journal) {
        if (entry.value("route", Json()).is_string() && entry["route"] == "api/POSInvoice/AddNewInvoice" &&
            entry["method"] == "POST") {
            const Json body = Json::parse(entry.value("body", std::string()), nullptr, false);
            out << (body.is_object() && body.contains("OfflineNO")
                        ? QString::fromStdString(body["OfflineNO"].get<std::string>())
                        : QStringLiteral("?"));
        }
    }
    return out;
}

// The "OfflineNO" of every invoice the sandbox holds for the cashier's point
// of sale.
inline QStringList storedNumbers(SandboxProcess &sandbox) {
    const QString posId = AppVars::posData && AppVars::posData->pointOfSaleId
                              ? AppVars::posData->pointOfSaleId->toText()
                              : QStringLiteral("0");
    const auto reply = sandbox.request("GET", QStringLiteral("api/POSInvoice/GetAllSalesInvoices?POSId=") + posId, {},
                                       {{"Authorization", AppVars::bearerToken().toUtf8()}});
    QStringList out;
    const Json list = reply.json();
    if (list.is_array())
        for (const Json &e : list)
            if (e.contains("OfflineNO") && e["OfflineNO"].is_string())
                out << QString::fromStdString(e["OfflineNO"].get<std::string>());
    return out;
}

inline QStringList numbersOf(const std::vector<QueuedInvoice> &queue) {
    QStringList out;
    for (const QueuedInvoice &q : queue)
        out << q.invoice.offlineNo.value_or(QStringLiteral("?"));
    return out;
}

// The "OfflineNO" of a queue's readable entries, newest first.
inline QStringList numbersIn(InvoiceQueue queue) {
    return numbersOf(queues().read(queue).invoices);
}

} // namespace tolvi::test
