// SPDX-License-Identifier: Apache-2.0
#include "features/main/more/domain/web_pages.h"

#include "core/utils/app_config.h"
#include "core/utils/async.h"
#include "core/utils/logger.h"
#include "core/utils/process_wide.h"

#include <QDesktopServices>

#include <stdexcept>

namespace tolvi {

namespace {

class DesktopUrlLauncher final : public UrlLauncher {
public:
    bool launch(const QUrl &address) override { return QDesktopServices::openUrl(address); }
};

// The error raised for an address the browser did not take.
class LaunchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace

QString webPageName(WebPage page) {
    switch (page) {
    case WebPage::AboutUs: return QStringLiteral("about-us");
    case WebPage::PrivacyPolicy: return QStringLiteral("privacy-policy");
    case WebPage::TermsCondition: return QStringLiteral("terms-condition");
    }
    return {};
}

QUrl webPageAddress(const QUrl &siteAddress, Language language, WebPage page) {
    QString site = siteAddress.toString();
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return QUrl(site + QLatin1Char('/') + AppLocale::codeOf(language) + QLatin1Char('/') + webPageName(page));
}

UrlLauncher &UrlLauncher::current() {
    return ProcessWide<UrlLauncher>::require();
}

std::unique_ptr<UrlLauncher> UrlLauncher::desktop() {
    return std::make_unique<DesktopUrlLauncher>();
}

bool openWebPage(WebPage page) {
    const QUrl address = webPageAddress(AppConfig::current().websiteUrl, AppLocale::current(), page);
    if (UrlLauncher::current().launch(address))
        return true;
    const QString text = address.toString();
    // A wrong site address setting shows here first.
    Log::warning(QStringLiteral("the web browser did not open ") + text);
    // Raised and handed to the uncaught-error handling here, rather than
    // thrown through the toolkit's event delivery.
    try {
        throw LaunchError((QStringLiteral("Could not launch ") + text).toStdString());
    } catch (...) {
        logUncaughtError(describeCurrentException());
    }
    return false;
}

} // namespace tolvi
