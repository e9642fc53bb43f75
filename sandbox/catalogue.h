// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "http_message.h"
#include "site_urls.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace sandbox {

class Storage;

// The menu: categories, products with their option groups, and pictures.
class Catalogue {
public:
    Catalogue(Storage &storage, const SiteUrls &urls);

    // GET "api/Category/GetAllCategories"
    HttpReply categories();
    // GET "api/Product/GetAllProductsByCategory?categoryId=&Page=&ItemsPerPage=" (categoryId 0: every category)
    HttpReply products(const HttpRequest &request);
    // GET "images/<file>"
    HttpReply picture(const QString &fileName);
    // A plain .png or .jpg file name: the only pictures the sandbox stores and serves.
    static bool isPictureName(const QString &fileName);
    // The bytes and media type of a picture in the data folder; empty when there is none.
    QByteArray pictureBytes(const QString &fileName, QByteArray *mediaType = nullptr) const;

    // What an invoice line needs to know about a product.
    struct ProductFacts {
        QString name;
        double costPrice = 0;
        QSet<qint64> optionIds; // options of every group linked to the product
    };
    std::optional<ProductFacts> product(qint64 id);
    // Sets a product's sale price (the back office changing the menu);
    // false when there is no such product.
    bool setSalePrice(qint64 id, double price);

private:
    Json productsJson(std::optional<qint64> categoryId, qint64 page, qint64 perPage);
    QHash<qint64, Json> groupsJson();

    Storage &m_storage;
    const SiteUrls &m_urls;
};

} // namespace sandbox
