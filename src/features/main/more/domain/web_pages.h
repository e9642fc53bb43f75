// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/utils/app_locale.h"

#include <QUrl>

#include <memory>

namespace tolvi {

// The information pages of the vendor's web site.
enum class WebPage { AboutUs, PrivacyPolicy, TermsCondition };

// "about-us", "privacy-policy", "terms-condition".
QString webPageName(WebPage page);

// The site address, "/", "ar" (Arabic) or "en" (any other language), "/"
// and the page name. A site address ending with "/" gets no second one.
QUrl webPageAddress(const QUrl &siteAddress, Language language, WebPage page);

// Hands an address to the system's web browser. The program's launcher asks
// the desktop (QDesktopServices); tests put their own in place with
// ProcessWide<UrlLauncher>::Override.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // False when the system could not open the address.
    virtual bool launch(const QUrl &address) = 0;

    // The launcher in place (ProcessWide<UrlLauncher>).
    static UrlLauncher &current();
    // The program's launcher, which asks the desktop.
    static std::unique_ptr<UrlLauncher> desktop();
};

// Opens a page of the configured web site in the current display language.
// When the browser cannot be started the address is logged at warning level
// and the error "Could not launch <address>" goes to the handling of
// uncaught errors (it is not shown to the cashier). Answers whether the page
// was opened.
bool openWebPage(WebPage page);

} // namespace tolvi
