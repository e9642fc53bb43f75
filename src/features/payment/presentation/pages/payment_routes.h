// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/registry.h"

namespace tolvi {

// "/cartView" and "/paymentView". The payment screen takes a new
// InvoiceCubit from `registry`; both take the cart of the run.
void addPaymentRoutes(Registry &registry);

} // namespace tolvi
