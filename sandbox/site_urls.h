// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

namespace sandbox {

// Absolute addresses of what the sandbox serves itself (pictures, invoice
// pages); known once the server listens.
struct SiteUrls {
    QString origin;                         // "http://127.0.0.1:5080"
    QString basePath = QStringLiteral("/"); // starts and ends with "/"

    QString base() const { return origin + basePath; }
    QString picture(const QString &fileName) const { return base() + QStringLiteral("images/") + fileName; }
    QString invoicePage(const QString &key) const { return base() + QStringLiteral("invoice/") + key; }
};

} // namespace sandbox
