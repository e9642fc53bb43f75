// SPDX-License-Identifier: Apache-2.0
#include "seed.h"

#include "catalogue.h"
#include "passwords.h"
#include "sandbox_json.h"
#include "storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <stdexcept>
#include <string>

namespace sandbox {

namespace {

[[noreturn]] void fail(const std::string &what) {
    throw std::runtime_error("seed: " + what);
}

const Json &need(const Json &object, const char *key, const std::string &where) {
    if (!object.is_object() || !object.contains(key) || object[key].is_null())
        fail(where + " has no \"" + key + "\"");
    return object[key];
}

QString text(const Json &object, const char *key, const std::string &where) {
    const Json &value = need(object, key, where);
    if (!value.is_string())
        fail(where + ": \"" + key + "\" must be a text");
    return toQString(value.get<std::string>());
}

QString optionalText(const Json &object, const char *key, const std::string &where) {
    if (!object.contains(key) || object[key].is_null())
        return {};
    return text(object, key, where);
}

qint64 integer(const Json &object, const char *key, const std::string &where) {
    const Json &value = need(object, key, where);
    if (!value.is_number_integer())
        fail(where + ": \"" + key + "\" must be an integer");
    return value.get<qint64>();
}

// A price or another amount: an integer or a real, kept as given.
QVariant amount(const Json &object, const char *key, const std::string &where) {
    const Json &value = need(object, key, where);
    if (!value.is_number() || value.get<double>() < 0)
        fail(where + ": \"" + key + "\" must be a number of at least 0");
    return toVariant(value);
}

bool flag(const Json &object, const char *key, const std::string &where) {
    const Json &value = need(object, key, where);
    if (!value.is_boolean())
        fail(where + ": \"" + key + "\" must be true or false");
    return value.get<bool>();
}

class Seeder {
public:
    Seeder(Storage &storage, const SeedSource &source) : m_storage(storage), m_source(source) {}

    void run() {
        QFile file(m_source.file);
        if (!file.open(QIODevice::ReadOnly))
            fail("cannot read " + m_source.file.toStdString());
        Json seed;
        try {
            seed = Json::parse(file.readAll().toStdString());
        } catch (const Json::exception &e) {
            fail(m_source.file.toStdString() + " is not valid JSON: " + e.what());
        }

        Storage::Transaction tx(m_storage);
        company(need(seed, "company", "the seed"));
        for (const Json &pos : need(seed, "pointsOfSale", "the seed"))
            pointOfSale(pos);
        const Json iterations = seed.value("passwordIterations", Json(10000));
        if (!iterations.is_number_integer() || iterations.get<int>() < kMinPasswordIterations)
            fail("\"passwordIterations\" must be an integer of at least " + std::to_string(kMinPasswordIterations));
        const int rounds = m_source.passwordIterations > 0 ? m_source.passwordIterations : iterations.get<int>();
        for (const Json &cashier : need(seed, "cashiers", "the seed"))
            this->cashier(cashier, rounds);
        for (const Json &unit : need(seed, "units", "the seed"))
            m_storage.run(QStringLiteral("INSERT INTO unit (id, name) VALUES (?, ?)"),
                          {integer(unit, "id", "a unit"), text(unit, "name", "a unit")});
        for (const Json &tax : need(seed, "taxes", "the seed"))
            m_storage.run(
                QStringLiteral("INSERT INTO tax (id, name, percentage) VALUES (?, ?, ?)"),
                {integer(tax, "id", "a tax"), text(tax, "name", "a tax"), amount(tax, "percentage", "a tax")});
        for (const Json &group : need(seed, "optionGroups", "the seed"))
            optionGroup(group);
        m_linkDate = optionalText(seed, "linkCreationDate", "the seed");
        int position = 0;
        for (const Json &category : need(seed, "categories", "the seed"))
            this->category(category, position++);
        if (m_cashiers == 0 || m_products == 0)
            fail("needs at least one cashier and one product");
        // Pictures served for the client's own sample screens (its built-in
        // dish categories); no record refers to them.
        for (const Json &sample : seed.value("samplePictures", Json::array()))
            picture(sample, "image", "a sample picture");
        copyPictures();
        m_storage.markSeeded();
        tx.commit();
    }

private:
    void company(const Json &c) {
        const QString vat = text(c, "vatNumber", "the company");
        if (!QRegularExpression(QStringLiteral("^\\d{15}$")).match(vat).hasMatch())
            fail("the company's \"vatNumber\" must have 15 digits");
        m_companyId = integer(c, "id", "the company");
        m_storage.run(QStringLiteral(
                          "INSERT INTO company (id, name, address, phone, vat_number, logo) VALUES (?, ?, ?, ?, ?, ?)"),
                      {m_companyId, text(c, "name", "the company"), optionalText(c, "address", "the company"),
                       optionalText(c, "phone", "the company"), vat, picture(c, "logo", "the company")});
    }

    void pointOfSale(const Json &p) {
        const std::string where = "a point of sale";
        m_storage.run(
            QStringLiteral("INSERT INTO point_of_sale (id, company_id, name, description, note, address, phone)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {integer(p, "id", where), m_companyId, text(p, "name", where), optionalText(p, "description", where),
             optionalText(p, "note", where), optionalText(p, "address", where), optionalText(p, "phone", where)});
    }

    void cashier(const Json &c, int iterations) {
        const std::string where = "a cashier";
        const QString email = text(c, "email", where).trimmed().toLower();
        const QString password = text(c, "password", where);
        if (email.isEmpty() || password.isEmpty())
            fail("a cashier needs an e-mail address and a password");
        const PasswordHash hash = hashPassword(password, iterations);
        const Json &permission = need(c, "salesPermission", where);
        const std::string pwhere = "a cashier's sales permission";
        m_storage.run(
            QStringLiteral("INSERT INTO employee (id, pos_id, name, email, role, loyalty, password_salt, password_hash,"
                           " password_iterations, discount_total, discount_for_item, change_price, qty_arb, qty_eng,"
                           " item_eng, item_arb) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {integer(c, "id", where), integer(c, "pointOfSaleId", where), text(c, "name", where), email,
             optionalText(c, "role", where), optionalText(c, "loyalty", where), hash.salt, hash.key, hash.iterations,
             amount(permission, "DiscountTotal", pwhere), amount(permission, "DiscountForItem", pwhere),
             flag(permission, "ChangePrice", pwhere) ? 1 : 0, optionalText(permission, "QTYArb", pwhere),
             optionalText(permission, "QTYEng", pwhere), optionalText(permission, "ItemEng", pwhere),
             optionalText(permission, "ItemArb", pwhere)});
        ++m_cashiers;
    }

    void optionGroup(const Json &g) {
        const std::string where = "an option group";
        const qint64 id = integer(g, "id", where);
        const qint64 numberCanAdded = integer(g, "numberCanAdded", where);
        m_storage.run(
            QStringLiteral("INSERT INTO option_group (id, name, description, required, number_can_added, type_id,"
                           " company_id, emp_id, creation_date, status_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
            {id, text(g, "name", where), optionalText(g, "description", where), flag(g, "required", where) ? 1 : 0,
             numberCanAdded, numberCanAdded == 1 ? 1 : 2, m_companyId, 1, optionalText(g, "creationDate", where)});
        int position = 0;
        for (const Json &o : need(g, "options", where)) {
            const std::string owhere = "an option";
            m_storage.run(QStringLiteral("INSERT INTO group_option (id, group_id, position, name, description,"
                                         " price, creation_date, status_id) VALUES (?, ?, ?, ?, ?, ?, ?, 1)"),
                          {integer(o, "id", owhere), id, position++, text(o, "name", owhere),
                           optionalText(o, "description", owhere), amount(o, "price", owhere),
                           optionalText(o, "creationDate", owhere)});
        }
        m_groups.insert(id);
    }

    void category(const Json &c, int position) {
        const std::string where = "a category";
        const qint64 id = integer(c, "id", where);
        m_storage.run(
            QStringLiteral("INSERT INTO category (id, position, code, name, image) VALUES (?, ?, ?, ?, ?)"),
            {id, position, optionalText(c, "code", where), text(c, "name", where), picture(c, "image", where)});
        int productPosition = 0;
        for (const Json &p : need(c, "products", where))
            product(p, id, productPosition++);
    }

    void product(const Json &p, qint64 categoryId, int position) {
        const std::string where = "a product";
        const qint64 id = integer(p, "id", where);
        const QString code =
            p.contains("code") ? text(p, "code", where) : QStringLiteral("P%1").arg(id, 4, 10, QLatin1Char('0'));
        Json extra = p.value("any", Json::object());
        if (!extra.is_object())
            fail("a product's \"any\" must be an object");
        m_storage.run(
            QStringLiteral("INSERT INTO product (id, category_id, position, name, code, description, sale_price,"
                           " cost_price, unit_id, sales_tax_id, purchase_tax_id, image, available_quantity, extra_json)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 100, ?)"),
            {id, categoryId, position, text(p, "name", where), code, optionalText(p, "description", where),
             amount(p, "price", where), amount(p, "cost", where), integer(p, "unit", where),
             p.contains("salesTax") ? integer(p, "salesTax", where) : 1,
             p.contains("purchaseTax") ? integer(p, "purchaseTax", where) : 2, picture(p, "image", where),
             QString::fromStdString(extra.dump())});
        int linkPosition = 0;
        for (const Json &group : p.value("optionGroups", Json::array())) {
            if (!group.is_number_integer() || !m_groups.contains(group.get<qint64>()))
                fail("product " + std::to_string(id) + " names an unknown option group");
            m_storage.run(QStringLiteral("INSERT INTO product_option_group (product_id, group_id, position, emp_id,"
                                         " creation_date, status_id) VALUES (?, ?, ?, 1, ?, 1)"),
                          {id, group.get<qint64>(), linkPosition++, m_linkDate});
        }
        ++m_products;
    }

    QString picture(const Json &object, const char *key, const std::string &where) {
        const QString name = text(object, key, where);
        if (!Catalogue::isPictureName(name))
            fail(where + ": \"" + key + "\" must be a plain .png or .jpg file name");
        if (!QFileInfo::exists(QDir(m_source.imagesDir).filePath(name)))
            fail("the picture " + name.toStdString() + " is missing from " + m_source.imagesDir.toStdString());
        m_pictures.insert(name);
        return name;
    }

    // Plain writes: QFile::copy syncs every file to disk, which makes a fresh
    // start slow, and the pictures can always be copied again.
    void copyPictures() {
        const QDir from(m_source.imagesDir);
        const QDir to(m_storage.imagesDir());
        for (const QString &name : std::as_const(m_pictures)) {
            QFile source(from.filePath(name));
            QFile target(to.filePath(name));
            if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                target.write(source.readAll()) != source.size())
                fail("cannot copy the picture " + name.toStdString());
        }
    }

    Storage &m_storage;
    const SeedSource &m_source;
    qint64 m_companyId = 0;
    QString m_linkDate;
    QSet<qint64> m_groups;
    QSet<QString> m_pictures;
    int m_cashiers = 0;
    int m_products = 0;
};

} // namespace

void seedDatabase(Storage &storage, const SeedSource &source) {
    Seeder(storage, source).run();
}

} // namespace sandbox
