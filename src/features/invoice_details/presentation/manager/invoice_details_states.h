// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/resources/api/failure.h"
#include "core/state/common_states.h"
#include "core/state/cubit.h"
#include "features/invoice_details/domain/entities/invoice_details_entity.h"

namespace tolvi {

// The states of InvoiceDetailsCubit. Text forms:
// "InvoiceDetailsStates.<variant>(<fields>)", for example
// "InvoiceDetailsStates.success(invoiceDetails: InvoiceDetailsEntity(...))".
struct InvoiceDetailsStates {
    // Gives each outcome of a details request its own type, with Success carrying the record and
    // Error the failure, so a reader cannot reach one while the other is current. Initial and
    // Loading are the shared types. The kName constants and fields() supply the parts of the text
    // form.
    static constexpr const char *kName = "InvoiceDetailsStates";
    using Initial = InitialState;
    using Loading = LoadingState;
    struct Success {
        static constexpr const char *kName = "success";
        InvoiceDetailsEntity invoiceDetails;
        // Compares the whole record, so two Success states are equal when their contents are.
        bool operator==(const Success &) const = default;
        QString fields() const { return QStringLiteral("invoiceDetails: ") + invoiceDetails.toText(); }
    };
    struct Error {
        static constexpr const char *kName = "error";
        Failure failure;
        bool operator==(const Error &) const = default;
        QString fields() const { return QStringLiteral("failure: ") + failure.toText(); }
    };
    using Variant = std::variant<Initial, Loading, Success, Error>;
};

} // namespace tolvi
