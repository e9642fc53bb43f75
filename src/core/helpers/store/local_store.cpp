#include "core/helpers/store/local_store.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace tolvi {

namespace {

// Column "kind" of the values table.
constexpr auto kText = "text";
constexpr auto kInteger = "integer";
constexpr auto kReal = "real";
constexpr auto kFlag = "flag";
constexpr auto kList = "list";

QString kindOf(StoredType t) {
    switch (t) {
    case StoredType::Text: return QString::fromLatin1(kText);
    case StoredType::Integer: return QString::fromLatin1(kInteger);
    case StoredType::Real: return QString::fromLatin1(kReal);
    case StoredType::Flag: return QString::fromLatin1(kFlag);
    case StoredType::TextList: return QString::fromLatin1(kList);
    }
    return {};
}

std::optional<StoredType> typeFromKind(const QString &kind) {
    if (kind == QLatin1String(kText)) return StoredType::Text;
    if (kind == QLatin1String(kInteger)) return StoredType::Integer;
    if (kind == QLatin1String(kReal)) return StoredType::Real;
    if (kind == QLatin1String(kFlag)) return StoredType::Flag;
    if (kind == QLatin1String(kList)) return StoredType::TextList;
    return std::nullopt;
}

[[noreturn]] void fail(const QString &what, const QSqlError &error) {
    throw StoreError((what + QStringLiteral(": ") + error.text()).toStdString());
}

QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {}) {
    QSqlQuery q(db);
    if (!q.prepare(sql))
        fail(QStringLiteral("store: cannot prepare"), q.lastError());
    for (const QVariant &b : binds)
        q.addBindValue(b);
    if (!q.exec())
        fail(QStringLiteral("store: query failed"), q.lastError());
    return q;
}

QAtomicInt connectionCounter;

} // namespace

StoredType storedTypeOf(const StoredValue &value) { return StoredType(value.index()); }

QString storedTypeName(StoredType type) { return kindOf(type); }

QString storedValueText(const StoredValue &value) {
    return std::visit(
        [](const auto &v) -> QString {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, QString>)
                return v;
            else if constexpr (std::is_same_v<V, bool>)
                return v ? QStringLiteral("true") : QStringLiteral("false");
            else if constexpr (std::is_same_v<V, QStringList>)
                return QLatin1Char('[') + v.join(QStringLiteral(", ")) + QLatin1Char(']');
            else if constexpr (std::is_same_v<V, double>)
                return QString::number(v, 'g', 17);
            else
                return QString::number(v);
        },
        value);
}

class LocalStore::Transaction {
public:
    explicit Transaction(const QString &connection) : m_db(QSqlDatabase::database(connection, false)) {
        if (!m_db.transaction())
            fail(QStringLiteral("store: cannot begin"), m_db.lastError());
    }
    ~Transaction() {
        if (!m_done)
            m_db.rollback();
    }
    void commit() {
        if (!m_db.commit())
            fail(QStringLiteral("store: cannot commit"), m_db.lastError());
        m_done = true;
    }
    QSqlDatabase &db() { return m_db; }

private:
    QSqlDatabase m_db;
    bool m_done = false;
};

LocalStore::LocalStore(const QString &path)
    : m_path(path), m_connection(QStringLiteral("tolvi-store-%1").arg(connectionCounter.fetchAndAddRelaxed(1))) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    if (!db.open()) {
        const QString msg = QStringLiteral("store: cannot open %1: %2").arg(path, db.lastError().text());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        throw StoreError(msg.toStdString());
    }
    try {
        exec(db, QStringLiteral("PRAGMA journal_mode=WAL"));
        exec(db, QStringLiteral("PRAGMA synchronous=NORMAL"));
        exec(db, QStringLiteral("PRAGMA busy_timeout=5000"));
        exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)"));
        exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS list_entries (key TEXT NOT NULL, seq INTEGER NOT NULL, "
                                "value TEXT NOT NULL, PRIMARY KEY (key, seq))"));
        exec(db, QStringLiteral("PRAGMA quick_check"));
    } catch (...) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        throw;
    }
}

LocalStore::~LocalStore() {
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

void LocalStore::setSync(const QString &key) const {
    const bool full = m_durableKeys.contains(key);
    if (full == m_fullSync)
        return;
    exec(QSqlDatabase::database(m_connection, false),
         full ? QStringLiteral("PRAGMA synchronous=FULL") : QStringLiteral("PRAGMA synchronous=NORMAL"));
    m_fullSync = full;
}

std::optional<StoredType> LocalStore::typeOf(const QString &key) const {
    QSqlQuery q = exec(QSqlDatabase::database(m_connection, false),
                       QStringLiteral("SELECT kind FROM prefs WHERE key = ?"), {key});
    if (!q.next())
        return std::nullopt;
    return typeFromKind(q.value(0).toString());
}

std::optional<StoredValue> LocalStore::value(const QString &key) const {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q = exec(db, QStringLiteral("SELECT kind, value FROM prefs WHERE key = ?"), {key});
    if (!q.next())
        return std::nullopt;
    const auto type = typeFromKind(q.value(0).toString());
    const QVariant v = q.value(1);
    if (!type)
        throw StoreTypeError(QStringLiteral("store: key %1 has an unknown kind").arg(key).toStdString());
    switch (*type) {
    case StoredType::Text: return StoredValue(v.toString());
    case StoredType::Integer: return StoredValue(v.toLongLong());
    case StoredType::Real: return StoredValue(v.toDouble());
    case StoredType::Flag: return StoredValue(v.toLongLong() != 0);
    case StoredType::TextList: return StoredValue(list(key));
    }
    return std::nullopt;
}

void LocalStore::setValue(const QString &key, const StoredValue &value) {
    setSync(key);
    Transaction t(m_connection);
    exec(t.db(), QStringLiteral("DELETE FROM list_entries WHERE key = ?"), {key});
    const StoredType type = storedTypeOf(value);
    QVariant v;
    switch (type) {
    case StoredType::Text: v = std::get<QString>(value); break;
    case StoredType::Integer: v = std::get<qint64>(value); break;
    case StoredType::Real: v = std::get<double>(value); break;
    case StoredType::Flag: v = qint64(std::get<bool>(value) ? 1 : 0); break;
    case StoredType::TextList: v = QVariant(); break;
    }
    exec(t.db(), QStringLiteral("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, ?, ?)"),
         {key, kindOf(type), v});
    if (type == StoredType::TextList) {
        qint64 seq = 0;
        for (const QString &entry : std::get<QStringList>(value))
            exec(t.db(), QStringLiteral("INSERT INTO list_entries (key, seq, value) VALUES (?, ?, ?)"),
                 {key, ++seq, entry});
    }
    t.commit();
}

void LocalStore::remove(const QString &key) {
    setSync(key);
    Transaction t(m_connection);
    exec(t.db(), QStringLiteral("DELETE FROM list_entries WHERE key = ?"), {key});
    exec(t.db(), QStringLiteral("DELETE FROM prefs WHERE key = ?"), {key});
    t.commit();
}

void LocalStore::append(const QString &key, const QString &entry) {
    setSync(key);
    Transaction t(m_connection);
    QSqlQuery kind = exec(t.db(), QStringLiteral("SELECT kind FROM prefs WHERE key = ?"), {key});
    if (kind.next()) {
        if (kind.value(0).toString() != QLatin1String(kList))
            throw StoreTypeError(QStringLiteral("store: %1 holds a %2, not a list of texts")
                                     .arg(key, kind.value(0).toString())
                                     .toStdString());
    } else {
        exec(t.db(), QStringLiteral("INSERT INTO prefs (key, kind, value) VALUES (?, 'list', NULL)"), {key});
    }
    exec(t.db(),
         QStringLiteral("INSERT INTO list_entries (key, seq, value) VALUES (?, "
                        "(SELECT COALESCE(MAX(seq), 0) + 1 FROM list_entries WHERE key = ?), ?)"),
         {key, key, entry});
    t.commit();
}

QStringList LocalStore::list(const QString &key) const {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (auto type = typeOf(key); type && *type != StoredType::TextList)
        throw StoreTypeError(QStringLiteral("store: %1 holds a %2, not a list of texts")
                                 .arg(key, kindOf(*type))
                                 .toStdString());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT value FROM list_entries WHERE key = ? ORDER BY seq")))
        fail(QStringLiteral("store: cannot prepare"), q.lastError());
    q.addBindValue(key);
    if (!q.exec())
        fail(QStringLiteral("store: query failed"), q.lastError());
    QStringList out;
    while (q.next())
        out.append(q.value(0).toString());
    return out;
}

qsizetype LocalStore::listSize(const QString &key) const {
    QSqlQuery q = exec(QSqlDatabase::database(m_connection, false),
                       QStringLiteral("SELECT COUNT(*) FROM list_entries WHERE key = ?"), {key});
    return q.next() ? q.value(0).toLongLong() : 0;
}

bool LocalStore::removeAt(const QString &key, qsizetype position) {
    if (position < 0)
        return false;
    setSync(key);
    Transaction t(m_connection);
    QSqlQuery q = exec(t.db(),
                       QStringLiteral("SELECT seq FROM list_entries WHERE key = ? ORDER BY seq LIMIT 1 OFFSET ?"),
                       {key, qint64(position)});
    if (!q.next())
        return false;
    exec(t.db(), QStringLiteral("DELETE FROM list_entries WHERE key = ? AND seq = ?"), {key, q.value(0)});
    t.commit();
    return true;
}

void LocalStore::clearExcept(const QStringList &keep) {
    m_fullSync = true; // the clear may touch durable keys' neighbours; take the safe path
    exec(QSqlDatabase::database(m_connection, false), QStringLiteral("PRAGMA synchronous=FULL"));
    Transaction t(m_connection);
    QString placeholders;
    QVariantList binds;
    for (const QString &k : keep) {
        placeholders += placeholders.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        binds << k;
    }
    if (placeholders.isEmpty()) {
        exec(t.db(), QStringLiteral("DELETE FROM list_entries"));
        exec(t.db(), QStringLiteral("DELETE FROM prefs"));
    } else {
        exec(t.db(), QStringLiteral("DELETE FROM list_entries WHERE key NOT IN (%1)").arg(placeholders), binds);
        exec(t.db(), QStringLiteral("DELETE FROM prefs WHERE key NOT IN (%1)").arg(placeholders), binds);
    }
    t.commit();
}

} // namespace tolvi
