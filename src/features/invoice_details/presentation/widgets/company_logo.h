// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QLabel>
#include <QUrl>

namespace tolvi {

// The company logo of receipts and kitchen tickets, 80 by 80, scaled to
// fit: the picture at the logo's address once it is loaded, and the bundled
// `fallbackAsset` while it loads, when it cannot be loaded and when there is
// no address. Pictures come through NetworkImageLoader, which keeps them in
// memory and on disk: the logo is downloaded once, and receipts made without
// a network still show it.
class CompanyLogo : public QLabel {
    Q_OBJECT
public:
    CompanyLogo(const QString &address, const QString &fallbackAsset, QWidget *parent = nullptr);

    const QUrl &url() const { return m_url; }
    // True once the company's picture is shown (not the bundled one).
    bool showsPicture() const { return m_showsPicture; }

    // The terminal's logo address: "Companylogo" of the signed-in point of
    // sale; empty when there is none.
    static QString terminalAddress();
    // Asks for the terminal's logo ahead of the receipts that show it.
    static void preloadTerminalLogo();

private:
    void showPicture();

    QUrl m_url;
    QString m_fallback;
    bool m_showsPicture = false;
};

} // namespace tolvi
