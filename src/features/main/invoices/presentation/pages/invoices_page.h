// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/dependency_injection/registry.h"

#include <QWidget>

#include <memory>

namespace tolvi {

// The invoices tab of the main navigation, its holders from `registry`
// (which must offer InvoiceCubit).
std::unique_ptr<QWidget> makeInvoicesView(Registry &registry);

} // namespace tolvi
