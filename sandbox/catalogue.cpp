// SPDX-License-Identifier: Apache-2.0
#include "catalogue.h"

#include "storage.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cmath>

namespace sandbox {

namespace {

// Answers the menu requests from the database and serves product pictures from the images folder.
// A product listing runs in two stages: products checks the query parameters, then productsJson
// reads one page of rows and attaches to each product copies of the option groups that groupsJson
// has built. The product and setSalePrice methods work on single rows for callers that need facts
// or a price change rather than JSON. Everything is read anew through m_storage on each call, so a
// changed price shows in the next listing.
constexpr qint64 kDefaultPerPage = 150;
constexpr qint64 kMaxPerPage = 1000;

// Keys of the product record whose value is passed on as it is; the seed may set them.
const char *const kFreeFormKeys[] = {
    "IsActive",           "ProductMark",        "DemandLimit",           "Validity", "Notes", "MainImage",
    "ListOfProductFiles", "ListSliceProductVM", "ListProductCompoundVMs"};

} // namespace

// Both arguments are kept as references, so the storage and the URLs must outlive the catalogue.
Catalogue::Catalogue(Storage &storage, const SiteUrls &urls) : m_storage(storage), m_urls(urls) {}

// The pattern admits one dot, the one before the extension, and no slash, so a name cannot point
// into another folder. "tea_1.png" passes; "a/b.png", "a.b.png" and "tea.PNG" do not.
bool Catalogue::isPictureName(const QString &fileName) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-]+\\.(png|jpg|jpeg)$"));
    return re.match(fileName).hasMatch();
}

HttpReply Catalogue::categories() {
    Json list = Json::array();
    QSqlQuery q = m_storage.run(QStringLiteral("SELECT id, code, name, image FROM category ORDER BY position"));
    while (q.next()) {
        list.push_back(Json{{"CategoryID", q.value(0).toLongLong()},
                            {"CategoryCode", fromVariant(q.value(1))},
                            {"CategoryName", fromVariant(q.value(2))},
                            {"CategoryImg", fromVariant(q.value(3))},
                            {"FilePath", m_urls.picture(q.value(3).toString()).toStdString()}});
    }
    return HttpReply::json(200, list);
}

HttpReply Catalogue::products(const HttpRequest &request) {
    const std::optional<qint64> categoryId = request.integerQuery(u"categoryId");
    const qint64 page = request.integerQuery(u"Page").value_or(1);
    const qint64 perPage = request.integerQuery(u"ItemsPerPage").value_or(kDefaultPerPage);
    // An absent id and a negative one are refused here; text that is not an integer has already
    // thrown inside integerQuery.
    if (!categoryId || *categoryId < 0)
        throw BadRequest("The categoryId parameter is required: a category id, or 0 for every category.");
    if (page < 1)
        throw BadRequest("Page starts at 1.");
    if (perPage < 1 || perPage > kMaxPerPage)
        throw BadRequest("ItemsPerPage must be between 1 and 1000.");
    // Id 0 turns into nullopt, which makes productsJson leave out its WHERE clause.
    return HttpReply::json(200, productsJson(*categoryId == 0 ? std::nullopt : categoryId, page, perPage));
}

// Builds every option group once, keyed by id, in two passes: first the options are collected by
// group, then each group takes its list. ProductSpecifications stays empty here because its
// content depends on the product; productsJson fills it in.
QHash<qint64, Json> Catalogue::groupsJson() {
    QHash<qint64, Json> details;
    QSqlQuery d = m_storage.run(QStringLiteral("SELECT id, name, description, price, creation_date, status_id, group_id"
                                               " FROM group_option ORDER BY group_id, position"));
    while (d.next()) {
        const qint64 group = d.value(6).toLongLong();
        // For a group seen for the first time, operator[] inserts a null Json, which the next step
        // turns into an array.
        Json &list = details[group];
        if (list.is_null())
            list = Json::array();
        list.push_back(Json{{"Id", d.value(0).toLongLong()},
                            {"Name", fromVariant(d.value(1))},
                            {"Description", fromVariant(d.value(2))},
                            {"Price", fromVariant(d.value(3))},
                            {"CreationDate", fromVariant(d.value(4))},
                            {"StatusId", fromVariant(d.value(5))},
                            {"SpecificationId", group}});
    }
    QHash<qint64, Json> groups;
    QSqlQuery g =
        m_storage.run(QStringLiteral("SELECT id, name, description, required, number_can_added, type_id, company_id,"
                                     " emp_id, creation_date, status_id FROM option_group"));
    while (g.next()) {
        const qint64 id = g.value(0).toLongLong();
        // The fallback array gives a group without options an empty list instead of null.
        groups.insert(id, Json{{"SpecificationDetails", details.value(id, Json::array())},
                               {"ProductSpecifications", Json::array()},
                               {"Id", id},
                               {"Name", fromVariant(g.value(1))},
                               {"Description", fromVariant(g.value(2))},
                               {"Required", g.value(3).toInt() != 0},
                               {"NumberCanAdded", g.value(4).toLongLong()},
                               {"TypeId", fromVariant(g.value(5))},
                               {"CompanyId", fromVariant(g.value(6))},
                               {"EmpId", fromVariant(g.value(7))},
                               {"CreationDate", fromVariant(g.value(8))},
                               {"StatusId", fromVariant(g.value(9))}});
    }
    return groups;
}

// Reads the page with one query and the groups once for the whole page, then runs one more query
// per product for its links to groups.
Json Catalogue::productsJson(std::optional<qint64> categoryId, qint64 page, qint64 perPage) {
    // The inner join leaves out a product whose category row does not exist, while the left joins
    // keep products without a unit or tax, with null in those columns. The values below are read
    // by column number, so a change to this list must be carried through to each q.value call.
    QString sql = QStringLiteral(
        "SELECT p.id, p.name, p.code, p.sale_price, p.cost_price, c.id, c.name, u.id, u.name, p.available_quantity,"
        " st.id, st.name, st.percentage, pt.id, pt.name, p.description, p.image, p.extra_json"
        " FROM product p JOIN category c ON c.id = p.category_id LEFT JOIN unit u ON u.id = p.unit_id"
        " LEFT JOIN tax st ON st.id = p.sales_tax_id LEFT JOIN tax pt ON pt.id = p.purchase_tax_id");
    QVariantList values;
    if (categoryId) {
        sql += QStringLiteral(" WHERE p.category_id = ?");
        values << *categoryId;
    }
    // Paging depends on this order: without it, LIMIT and OFFSET could repeat or skip products
    // from one page to the next.
    sql += QStringLiteral(" ORDER BY c.position, p.position LIMIT ? OFFSET ?");
    // Values are bound by position, so they are added in the order of the question marks: category
    // if present, limit, offset. Page 3 with 150 per page skips (3 - 1) * 150 = 300 rows.
    values << perPage << (page - 1) * perPage;
    QSqlQuery q = m_storage.run(sql, values);

    const QHash<qint64, Json> groups = groupsJson();
    Json list = Json::array();
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        // The id is padded with zeros to at least six digits: 42 gives "628100000042". A longer id
        // is not cut, so 1234567 gives a 13-digit text.
        const QString barcode = QStringLiteral("628100%1").arg(id, 6, 10, QLatin1Char('0'));
        const QString image = q.value(16).toString();
        // Several columns appear under more than one key, both flat and inside "tax", "category"
        // and "unit"; a change to one has to be made to its twins as well.
        Json product{
            {"ProductID", id},
            {"ProductName", fromVariant(q.value(1))},
            {"ProductCode", fromVariant(q.value(2))},
            {"ProductTypeID", 1},
            {"ProductType", "Sellable - قابل للبيع"},
            {"SalePrice", fromVariant(q.value(3))},
            {"EstametedCostPrice", fromVariant(q.value(4))},
            {"IsActive", true},
            {"CategoryID", q.value(5).toLongLong()},
            {"CategoryName", fromVariant(q.value(6))},
            {"MeasuringUnitID", fromVariant(q.value(7))},
            {"MeasuringUnitName", fromVariant(q.value(8))},
            {"AvailableQuantity", fromVariant(q.value(9))},
            {"SalesTaxID", fromVariant(q.value(10))},
            {"SalesTaxName", fromVariant(q.value(11))},
            {"PurchaseTaxID", fromVariant(q.value(13))},
            {"PurchaseTaxName", fromVariant(q.value(14))},
            {"BarCodeText", barcode.toStdString()},
            {"BarCode", barcode.toStdString()},
            {"ActualCostPrice", fromVariant(q.value(4))},
            {"ProductQuantity", 1},
            {"StoreAvailableQuantity", fromVariant(q.value(9))},
            {"ProductDescription", fromVariant(q.value(15))},
            {"ProductMark", nullptr},
            {"DemandLimit", nullptr},
            {"Validity", nullptr},
            {"Notes", nullptr},
            {"MainImage", image.toStdString()},
            {"ListOfProductFiles", Json::array()},
            {"ListSliceProductVM", Json::array()},
            {"ListProductCompoundVMs", Json::array()},
            {"tax", Json{{"SalesTaxID", fromVariant(q.value(10))},
                         {"SalesTaxName", fromVariant(q.value(11))},
                         {"Percentage", fromVariant(q.value(12))}}},
            {"category", Json{{"CategoryID", q.value(5).toLongLong()}, {"CategoryName", fromVariant(q.value(6))}}},
            {"unit",
             Json{{"MeasuringUnitID", fromVariant(q.value(7))}, {"MeasuringUnitName", fromVariant(q.value(8))}}},
            {"FilePath", m_urls.picture(image).toStdString()},
            {"SalesTaxPercentage", fromVariant(q.value(12))},
            {"Specifications", Json::array()}};
        // With exceptions turned off, text that is not valid JSON yields a value that is not an
        // object, so the defaults above stay in place.
        const Json extra = Json::parse(q.value(17).toString().toStdString(), nullptr, false);
        if (extra.is_object()) {
            // Copying just the listed keys keeps the stored extras from replacing columns such as
            // the id or the price. An "IsActive" of false here does override the true set above.
            for (const char *key : kFreeFormKeys) {
                if (extra.contains(key))
                    product[key] = extra[key];
            }
        }
        QSqlQuery links =
            m_storage.run(QStringLiteral("SELECT id, group_id, emp_id, creation_date, status_id"
                                         " FROM product_option_group WHERE product_id = ? ORDER BY position"),
                          {id});
        while (links.next()) {
            // This is a copy, so the link added below stays with this product even when other
            // products share the group. A link to a group that does not exist gives null and is
            // skipped.
            Json group = groups.value(links.value(1).toLongLong());
            if (group.is_null())
                continue;
            group["ProductSpecifications"].push_back(Json{{"Id", links.value(0).toLongLong()},
                                                          {"SpecificationId", links.value(1).toLongLong()},
                                                          {"ProductId", id},
                                                          {"EmpId", fromVariant(links.value(2))},
                                                          {"CreationDate", fromVariant(links.value(3))},
                                                          {"StatusId", fromVariant(links.value(4))}});
            product["Specifications"].push_back(std::move(group));
        }
        list.push_back(std::move(product));
    }
    return list;
}

// Gathers the option ids by joining links to options directly on the group id. The set merges
// repeated ids and does not keep which group an option came from.
std::optional<Catalogue::ProductFacts> Catalogue::product(qint64 id) {
    QSqlQuery q = m_storage.run(QStringLiteral("SELECT name, cost_price FROM product WHERE id = ?"), {id});
    if (!q.next())
        return std::nullopt;
    ProductFacts facts{q.value(0).toString(), q.value(1).toDouble(), {}};
    QSqlQuery options = m_storage.run(QStringLiteral("SELECT d.id FROM product_option_group l JOIN group_option d"
                                                     " ON d.group_id = l.group_id WHERE l.product_id = ?"),
                                      {id});
    while (options.next())
        facts.optionIds.insert(options.value(0).toLongLong());
    return facts;
}

// The lookup comes first so that an unknown id can be reported as false before the update runs.
bool Catalogue::setSalePrice(qint64 id, double price) {
    if (!product(id))
        return false;
    // Whole numbers stay integers, as the seed writes them.
    const QVariant value =
        price == std::floor(price) && std::abs(price) < 1e15 ? QVariant(qint64(price)) : QVariant(price);
    // A price of 12.0 is bound as the integer 12, and 12.5 as a double. The 1e15 limit keeps the
    // conversion within the range of qint64; larger values and infinity stay doubles.
    m_storage.run(QStringLiteral("UPDATE product SET sale_price = ? WHERE id = ?"), {value, id});
    return true;
}

// A refused name, a file that cannot be opened and an empty file all give empty bytes. The media
// type is written only once the file is open, so in the first two cases the caller's variable is
// left as it was.
QByteArray Catalogue::pictureBytes(const QString &fileName, QByteArray *mediaType) const {
    if (!isPictureName(fileName))
        return {};
    QFile file(QDir(m_storage.imagesDir()).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The name check has let through only png, jpg and jpeg, so whatever is not png is JPEG.
    if (mediaType)
        *mediaType = fileName.endsWith(QLatin1String(".png")) ? "image/png" : "image/jpeg";
    return file.readAll();
}

// Emptiness is the one sign of failure from pictureBytes, so a picture file of zero bytes is
// answered with 404 too.
HttpReply Catalogue::picture(const QString &fileName) {
    QByteArray mediaType;
    const QByteArray bytes = pictureBytes(fileName, &mediaType);
    if (bytes.isEmpty())
        return HttpReply::message(404, QStringLiteral("No picture named %1.").arg(fileName));
    return HttpReply::text(200, mediaType, bytes);
}

} // namespace sandbox
