// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

namespace tolvi::Routes {

// Route names, compared exactly (case-sensitive, no trailing slash).
inline const QString homeView = QStringLiteral("/homeView");
// An inline variable is one object across the sources that include it. Registering and opening a
// page through the same constant keeps both texts equal; a hand-written "/cartview" or
// "/cartView/" would match no route.
inline const QString cartView = QStringLiteral("/cartView");
inline const QString mainView = QStringLiteral("/mainView");
inline const QString bottomNavBar = QStringLiteral("/bottomNavBar");
inline const QString loginView = QStringLiteral("/loginView");
inline const QString categoriesView = QStringLiteral("/categoriesView");
inline const QString addADishView = QStringLiteral("/addADishView");
inline const QString languageView = QStringLiteral("/languageView");
inline const QString settingView = QStringLiteral("/settingView");
inline const QString printerSettingsView = QStringLiteral("/printerSettingsView");
inline const QString dayView = QStringLiteral("/dayView");
inline const QString moreView = QStringLiteral("/moreView");
inline const QString productDetailsView = QStringLiteral("/productDetailsView");
inline const QString paymentView = QStringLiteral("/paymentView");
// The four invoice names share a beginning but are separate keys. The route table matches whole
// strings, so "/invoiceDetailsUsbView" does not fall back to "/invoiceDetailsView" when it has not
// been added.
inline const QString invoiceDetailsView = QStringLiteral("/invoiceDetailsView");
inline const QString invoiceDetailsUsbView = QStringLiteral("/invoiceDetailsUsbView");
inline const QString offlineInvoiceDetailsView = QStringLiteral("/offlineInvoiceDetailsView");
inline const QString offlineInvoiceDetailsUsbView = QStringLiteral("/offlineInvoiceDetailsUsbView");

} // namespace tolvi::Routes
