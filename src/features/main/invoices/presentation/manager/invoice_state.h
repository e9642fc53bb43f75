// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/resources/api/failure.h"
#include "core/state/common_states.h"
#include "core/state/cubit.h"
#include "features/main/invoices/data/models/invoice_model.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace tolvi {

// The states of InvoiceCubit. Text forms: "InvoiceState.<variant>(<fields>)",
// for example "InvoiceState.creationSuccess(invoiceEntity: InvoiceEntity(...))".
struct InvoiceState {
    static constexpr const char *kName = "InvoiceState";
    // On construction.
    using Initial = InitialState;
    // A list load or an invoice creation started.
    using Loading = LoadingState;
    // A list has loaded. A queue's list also names each entry by its key in
    // the store (`entryKeys`, one per invoice, in the same order) and counts
    // the entries kept because they do not decode (`unreadable`); the
    // backend's list has neither.
    struct Success {
        static constexpr const char *kName = "success";
        std::vector<InvoiceEntity> invoiceList;
        std::vector<qint64> entryKeys;
        int unreadable = 0;
        bool operator==(const Success &) const = default;
        QString fields() const {
            QString out = QStringLiteral("invoiceList: ") + toText(invoiceList);
            if (!entryKeys.empty()) {
                QStringList keys;
                for (const qint64 key : entryKeys)
                    keys << QString::number(key);
                out += QStringLiteral(", entryKeys: [") + keys.join(QStringLiteral(", ")) + QLatin1Char(']');
            }
            if (unreadable > 0)
                out += QStringLiteral(", unreadable: ") + QString::number(unreadable);
            return out;
        }
    };
    // A list load or a creation failed.
    struct Error {
        static constexpr const char *kName = "error";
        Failure failure;
        bool operator==(const Error &) const = default;
        QString fields() const { return QStringLiteral("failure: ") + failure.toText(); }
    };
    // The backend created the invoice: the invoice it answered (or the one
    // sent, when its answer was not an invoice).
    struct CreationSuccess {
        static constexpr const char *kName = "creationSuccess";
        InvoiceEntity invoiceEntity;
        bool operator==(const CreationSuccess &) const = default;
        QString fields() const { return QStringLiteral("invoiceEntity: ") + invoiceEntity.toText(); }
    };
    // No network: the invoice went to the offline queue.
    struct CacheSuccess {
        static constexpr const char *kName = "cacheSuccess";
        InvoiceEntity invoiceEntity;
        bool operator==(const CacheSuccess &) const = default;
        QString fields() const { return QStringLiteral("invoiceEntity: ") + invoiceEntity.toText(); }
    };
    // The store is full and the sale could not be written (SaleOutbox's
    // notSaved and keptInFlight): `kept` when it stays in the journal of
    // sales in flight for the next start, else nothing of it was kept;
    // `failure` when the backend did not accept it.
    struct NotSaved {
        static constexpr const char *kName = "notSaved";
        InvoiceEntity invoiceEntity;
        std::optional<Failure> failure;
        bool kept = false;
        bool operator==(const NotSaved &) const = default;
        QString fields() const {
            return QStringLiteral("invoiceEntity: ") + invoiceEntity.toText() + QStringLiteral(", failure: ") +
                   (failure ? failure->toText() : QStringLiteral("null")) + QStringLiteral(", kept: ") +
                   (kept ? QStringLiteral("true") : QStringLiteral("false"));
        }
    };
    // The selected tab of the invoices screen changed.
    struct InvoiceTabChanged {
        static constexpr const char *kName = "invoiceTabChanged";
        int index = 0;
        bool operator==(const InvoiceTabChanged &) const = default;
        QString fields() const { return QStringLiteral("index: ") + QString::number(index); }
    };
    // An offline-queue run started.
    struct LoadingSyncAllInvoices {
        static constexpr const char *kName = "loadingSyncAllInvoices";
        bool operator==(const LoadingSyncAllInvoices &) const = default;
    };
    // An offline-queue run ended with the queue empty: its content read then.
    struct SuccessSyncAllInvoices {
        static constexpr const char *kName = "successSyncAllInvoices";
        std::vector<InvoiceModel> syncedInvoices;
        bool operator==(const SuccessSyncAllInvoices &) const = default;
        QString fields() const { return QStringLiteral("syncedInvoices: ") + toText(syncedInvoices); }
    };
    // An offline-queue run ended with entries left.
    struct ErrorSyncAllInvoices {
        static constexpr const char *kName = "errorSyncAllInvoices";
        bool operator==(const ErrorSyncAllInvoices &) const = default;
    };
    // A pending-queue run started.
    struct LoadingSyncAllPendingInvoices {
        static constexpr const char *kName = "loadingSyncAllPendingInvoices";
        bool operator==(const LoadingSyncAllPendingInvoices &) const = default;
    };
    // A pending-queue run ended with the queue empty.
    struct SuccessSyncAllPendingInvoices {
        static constexpr const char *kName = "successSyncAllPendingInvoices";
        std::vector<InvoiceModel> syncedInvoices;
        bool operator==(const SuccessSyncAllPendingInvoices &) const = default;
        QString fields() const { return QStringLiteral("syncedInvoices: ") + toText(syncedInvoices); }
    };
    // A pending-queue run ended with entries left.
    struct ErrorSyncAllPendingInvoices {
        static constexpr const char *kName = "errorSyncAllPendingInvoices";
        bool operator==(const ErrorSyncAllPendingInvoices &) const = default;
    };

    using Variant =
        std::variant<Initial, Loading, Success, Error, CreationSuccess, CacheSuccess, NotSaved, InvoiceTabChanged,
                     LoadingSyncAllInvoices, SuccessSyncAllInvoices, ErrorSyncAllInvoices,
                     LoadingSyncAllPendingInvoices, SuccessSyncAllPendingInvoices, ErrorSyncAllPendingInvoices>;
};

} // namespace tolvi
