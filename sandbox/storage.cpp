// SPDX-License-Identifier: Apache-2.0
#include "storage.h"

#include <QDir>
#include <QSqlError>
#include <QUuid>

namespace sandbox {

namespace {

constexpr int kSchemaVersion = 2;

// Money and quantities are stored in columns without a declared type, so a
// value keeps its kind: 12 stays an integer and 12.5 a real, as the JSON had it.
const char *const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT)",
    "CREATE TABLE IF NOT EXISTS company (id INTEGER PRIMARY KEY, name TEXT NOT NULL, address TEXT, phone TEXT,"
    " vat_number TEXT NOT NULL, logo TEXT)",
    "CREATE TABLE IF NOT EXISTS point_of_sale (id INTEGER PRIMARY KEY, company_id INTEGER NOT NULL REFERENCES "
    "company(id),"
    " name TEXT NOT NULL, description, note, address, phone TEXT)",
    "CREATE TABLE IF NOT EXISTS employee (id INTEGER PRIMARY KEY, pos_id INTEGER NOT NULL REFERENCES point_of_sale(id),"
    " name TEXT NOT NULL, email TEXT NOT NULL UNIQUE, role TEXT, loyalty TEXT,"
    " password_salt BLOB NOT NULL, password_hash BLOB NOT NULL, password_iterations INTEGER NOT NULL,"
    " discount_total, discount_for_item, change_price INTEGER, qty_arb TEXT, qty_eng TEXT, item_eng TEXT, item_arb "
    "TEXT,"
    " removed INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS access_token (token_hash TEXT PRIMARY KEY, employee_id INTEGER NOT NULL REFERENCES "
    "employee(id),"
    " issued INTEGER NOT NULL, expires INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS unit (id INTEGER PRIMARY KEY, name TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS tax (id INTEGER PRIMARY KEY, name TEXT NOT NULL, percentage)",
    "CREATE TABLE IF NOT EXISTS category (id INTEGER PRIMARY KEY, position INTEGER NOT NULL, code TEXT, name TEXT NOT "
    "NULL,"
    " image TEXT)",
    "CREATE TABLE IF NOT EXISTS product (id INTEGER PRIMARY KEY, category_id INTEGER NOT NULL REFERENCES category(id),"
    " position INTEGER NOT NULL, name TEXT NOT NULL, code TEXT, description TEXT, sale_price NOT NULL, cost_price,"
    " unit_id INTEGER REFERENCES unit(id), sales_tax_id INTEGER REFERENCES tax(id), purchase_tax_id INTEGER REFERENCES "
    "tax(id),"
    " image TEXT, available_quantity, extra_json TEXT)",
    "CREATE TABLE IF NOT EXISTS option_group (id INTEGER PRIMARY KEY, name TEXT NOT NULL, description TEXT,"
    " required INTEGER NOT NULL, number_can_added INTEGER NOT NULL, type_id INTEGER, company_id INTEGER, emp_id "
    "INTEGER,"
    " creation_date TEXT, status_id INTEGER)",
    "CREATE TABLE IF NOT EXISTS group_option (id INTEGER PRIMARY KEY,"
    " group_id INTEGER NOT NULL REFERENCES option_group(id), position INTEGER NOT NULL, name TEXT NOT NULL,"
    " description TEXT, price, creation_date TEXT, status_id INTEGER)",
    "CREATE TABLE IF NOT EXISTS product_option_group (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " product_id INTEGER NOT NULL REFERENCES product(id), group_id INTEGER NOT NULL REFERENCES option_group(id),"
    " position INTEGER NOT NULL, emp_id INTEGER, creation_date TEXT, status_id INTEGER)",
    "CREATE TABLE IF NOT EXISTS invoice (id INTEGER PRIMARY KEY AUTOINCREMENT, pos_id INTEGER NOT NULL,"
    " number INTEGER NOT NULL, serial TEXT NOT NULL, public_key TEXT NOT NULL UNIQUE, employee_id INTEGER NOT NULL,"
    " customer_id, offline_no TEXT, comment TEXT, invoice_date TEXT NOT NULL, discount_percentage, no_point_loyalty,"
    " customer_json TEXT, created_at TEXT NOT NULL, subtotal REAL NOT NULL, discount REAL NOT NULL,"
    " total_after_discount REAL NOT NULL, total_tax REAL NOT NULL, total_incl_tax REAL NOT NULL, total_pay REAL NOT "
    "NULL,"
    " total_remaining REAL NOT NULL, total_cost REAL NOT NULL, UNIQUE (pos_id, number))",
    "CREATE TABLE IF NOT EXISTS invoice_line (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " invoice_id INTEGER NOT NULL REFERENCES invoice(id), position INTEGER NOT NULL, product_id NOT NULL,"
    " product_name TEXT, quantity NOT NULL, price NOT NULL, tax_id, cost REAL NOT NULL, has_options INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS invoice_line_option (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " line_id INTEGER NOT NULL REFERENCES invoice_line(id), position INTEGER NOT NULL, product_id, detail_id, name "
    "TEXT,"
    " price)",
    "CREATE TABLE IF NOT EXISTS invoice_payment (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " invoice_id INTEGER NOT NULL REFERENCES invoice(id), position INTEGER NOT NULL, method_id, method_name TEXT,"
    " customer_id, pos_id, amount)",
    "CREATE INDEX IF NOT EXISTS invoice_by_pos ON invoice (pos_id, id)",
    "CREATE INDEX IF NOT EXISTS line_by_invoice ON invoice_line (invoice_id, position)",
    "CREATE INDEX IF NOT EXISTS option_by_line ON invoice_line_option (line_id, position)",
    "CREATE INDEX IF NOT EXISTS payment_by_invoice ON invoice_payment (invoice_id, position)",
};

} // namespace

// Nothing touches the disk yet. The absolute path keeps the folder fixed if the working directory
// changes later, and the random part of the name stops two Storage objects from replacing each
// other's connection.
Storage::Storage(const QString &dataDir)
    : m_dataDir(QDir(dataDir).absolutePath()),
      m_connection(QStringLiteral("tolvi-sandbox-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

Storage::~Storage() {
    // False when open() was never reached or failed before registering the connection.
    if (QSqlDatabase::contains(m_connection)) {
        // The temporary handle is gone by the end of this statement. Qt wants no handle or query
        // in use when a connection is removed, so queries returned by run() must be gone before
        // the Storage is.
        database().close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

QSqlDatabase Storage::database() const {
    // The handle is looked up for each use instead of being kept as a member, which would still be
    // alive during removal. Passing false stops Qt from opening the connection as a side effect.
    return QSqlDatabase::database(m_connection, false);
}

QString Storage::imagesDir() const {
    return QDir(m_dataDir).filePath(QStringLiteral("images"));
}

void Storage::open() {
    // mkpath also succeeds when the folder already exists, so reopening a data folder passes here.
    if (!QDir().mkpath(m_dataDir) || !QDir().mkpath(imagesDir()))
        throw StorageError("cannot create the data folder " + m_dataDir.toStdString());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(QDir(m_dataDir).filePath(QStringLiteral("sandbox.sqlite")));
    if (!db.open())
        throw StorageError("cannot open the database: " + db.lastError().text().toStdString());
    run(QStringLiteral("PRAGMA journal_mode=WAL"));
    run(QStringLiteral("PRAGMA synchronous=NORMAL"));
    run(QStringLiteral("PRAGMA foreign_keys=ON"));
    // A statement that meets a lock retries for up to 2 seconds before it fails.
    run(QStringLiteral("PRAGMA busy_timeout=2000"));

    // SQLite can roll back table creation too, so a failure below leaves no half-made schema.
    Transaction tx(*this);
    for (const char *statement : kSchema)
        run(QString::fromLatin1(statement));
    QSqlQuery version = run(QStringLiteral("SELECT value FROM meta WHERE key = 'schema_version'"));
    // No row means a new database. IF NOT EXISTS leaves an existing table as it is, so a change to
    // the table definitions needs a new kSchemaVersion to be noticed in old folders.
    if (!version.next()) {
        // The column is TEXT, so the number 2 is stored as "2" and read back with toInt().
        run(QStringLiteral("INSERT INTO meta (key, value) VALUES ('schema_version', ?)"), {kSchemaVersion});
    } else if (version.value(0).toInt() != kSchemaVersion) {
        // Thrown before commit, so the rollback also removes whatever tables were just added to
        // the foreign folder.
        throw StorageError("the data folder " + m_dataDir.toStdString() +
                           " was made by another version of tolvi-sandbox; use an empty folder");
    }
    tx.commit();
}

bool Storage::isSeeded() {
    QSqlQuery q = run(QStringLiteral("SELECT value FROM meta WHERE key = 'seeded'"));
    // A missing row counts as not seeded; next() has to succeed before a value can be read.
    return q.next() && q.value(0).toString() == QLatin1String("1");
}

void Storage::markSeeded() {
    // The key is the primary key, so repeated calls keep a single row. Run inside the seeding
    // transaction, the mark is kept or lost together with the data.
    run(QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES ('seeded', '1')"));
}

// Values bind in list order, one for each "?". The returned query has been executed but stands
// before its first row, so callers must call next() before reading a value.
QSqlQuery Storage::run(const QString &sql, const QVariantList &values) {
    QSqlQuery query(database());
    if (!query.prepare(sql))
        throw StorageError("cannot prepare \"" + sql.toStdString() + "\": " + query.lastError().text().toStdString());
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw StorageError("\"" + sql.toStdString() + "\" failed: " + query.lastError().text().toStdString());
    return query;
}

Storage::Transaction::Transaction(Storage &storage) : m_storage(storage) {
    // SQLite does not nest transactions, so a second Transaction while one is open throws here.
    // Its destructor then never runs, and the outer transaction is not rolled back by it.
    if (!m_storage.database().transaction())
        throw StorageError("cannot begin a transaction: " + m_storage.database().lastError().text().toStdString());
}

Storage::Transaction::~Transaction() {
    // The result is ignored because a destructor running during an exception must not throw
    // another.
    if (!m_done)
        m_storage.database().rollback();
}

void Storage::Transaction::commit() {
    if (!m_storage.database().commit())
        throw StorageError("cannot commit: " + m_storage.database().lastError().text().toStdString());
    // Set only after success: when the commit fails, the destructor still rolls back.
    m_done = true;
}

} // namespace sandbox
