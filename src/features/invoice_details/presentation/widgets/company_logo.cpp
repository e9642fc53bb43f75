// SPDX-License-Identifier: Apache-2.0
#include "features/invoice_details/presentation/widgets/company_logo.h"

#include "core/helpers/app_vars.h"
#include "core/helpers/network_image_loader.h"
#include "core/utils/drawn_once.h"
#include "core/utils/icons.h"

#include <QPixmap>

namespace tolvi {

namespace {
// Shows a company logo in a fixed square, with a bundled picture standing in until the real one is
// ready. The constructor turns the address into a URL, listens to the shared NetworkImageLoader
// and calls showPicture(), which runs again when the loader reports that URL. The static methods
// read the terminal's address from AppVars::posData and request its picture early.
constexpr int kSide = 80;
} // namespace

CompanyLogo::CompanyLogo(const QString &address, const QString &fallbackAsset, QWidget *parent)
    : QLabel(parent), m_url(NetworkImageLoader::pictureUrl(address)), m_fallback(fallbackAsset) {
    setObjectName(QStringLiteral("receiptLogo"));
    setFixedSize(kSide, kSide);
    setAlignment(Qt::AlignCenter);
    if (!m_url.isEmpty())
        connect(&NetworkImageLoader::instance(), &NetworkImageLoader::updated, this, [this](const QUrl &url) {
            // The loader is shared, so updates for other pictures arrive here too.
            if (url == m_url)
                showPicture();
        });
    showPicture();
}

void CompanyLogo::showPicture() {
    QImage image;
    if (!m_url.isEmpty()) {
        const NetworkImageLoader::Picture picture = NetworkImageLoader::instance().request(m_url);
        if (picture.status == NetworkImageLoader::Status::Ready)
            image = picture.image;
    }
    // A picture reported as ready but null counts as not shown.
    m_showsPicture = !image.isNull();
    if (image.isNull()) {
        QPixmap bundled = assetPixmap(m_fallback, QSize(kSide, kSide), 1.0);
        if (bundled.isNull())
            bundled = assetPixmap(QStringLiteral("assets/images/logo.png"), QSize(kSide, kSide), 1.0);
        setPixmap(bundled);
        return;
    }
    // The loader hands out shared copies of one picture, so its cache key
    // names that picture until the loader replaces it.
    setPixmap(drawnOnce(QStringLiteral("tolvi.logo.picture:") + QString::number(image.cacheKey()), [&image] {
        // Keeping the aspect ratio turns a 400 by 200 logo into 80 by 40, which the label centres.
        return QPixmap::fromImage(image.scaled(kSide, kSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }));
}

QString CompanyLogo::terminalAddress() {
    if (!AppVars::posData || !AppVars::posData->companylogo)
        return {};
    const Json &logo = AppVars::posData->companylogo->json();
    // A value that is not a JSON string counts as no address.
    return logo.is_string() ? QString::fromStdString(logo.get<std::string>()) : QString();
}

void CompanyLogo::preloadTerminalLogo() {
    const QUrl url = NetworkImageLoader::pictureUrl(terminalAddress());
    if (!url.isEmpty())
        NetworkImageLoader::instance().request(url);
}

} // namespace tolvi
