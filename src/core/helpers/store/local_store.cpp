// SPDX-License-Identifier: Apache-2.0
#include "core/helpers/store/local_store.h"

#include "core/utils/private_files.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <exception>

namespace tolvi {

namespace {

// Column "kind" of the prefs table.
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
    if (kind == QLatin1String(kText))
        return StoredType::Text;
    if (kind == QLatin1String(kInteger))
        return StoredType::Integer;
    if (kind == QLatin1String(kReal))
        return StoredType::Real;
    if (kind == QLatin1String(kFlag))
        return StoredType::Flag;
    if (kind == QLatin1String(kList))
        return StoredType::TextList;
    return std::nullopt;
}

// A failed statement: StoreFullError when it did not fit on the disk (or
// under the page limit), StoreError otherwise.
[[noreturn]] void fail(sqlite3 *db, const char *what, int rc) {
    const std::string message = std::string("store: ") + what + ": " + (db ? sqlite3_errmsg(db) : "no database");
    if ((rc & 0xff) == SQLITE_FULL)
        throw StoreFullError(message);
    throw StoreError(message);
}

// Lists may only be read or appended under a key that holds a list or
// nothing.
void requireListOrAbsent(const QString &key, std::optional<StoredType> type) {
    if (type && *type != StoredType::TextList)
        throw StoreTypeError(
            QStringLiteral("store: %1 holds a %2, not a list of texts").arg(key, kindOf(*type)).toStdString());
}

QString columnText(sqlite3_stmt *stmt, int column) {
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    if (!text)
        return {};
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, column));
}

} // namespace

StoredType storedTypeOf(const StoredValue &value) {
    return StoredType(value.index());
}

QString storedTypeName(StoredType type) {
    return kindOf(type);
}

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

// Every statement the store runs more than once, prepared on first use and
// kept for the life of the connection.
enum class LocalStore::Sql {
    KindOf,
    KindAndValue,
    PutScalar,
    PutListKey,
    DeleteKey,
    PutEntry,
    ListEntries,
    CountEntries,
    SeqAt,
    ValueAt,
    DeleteEntry,
    DeleteEntries,
    EntriesWithSeq,
    ValueOfSeq,
    BumpCounter,
    CounterOf,
    AnyEntry,
    UpdateEntry,
    EntriesNewestFirst,
    EntriesContaining,
    KeepKey, // kept_keys is a temporary table made by clearExcept
    Count
};

const char *LocalStore::sqlText(Sql sql) {
    switch (sql) {
    case Sql::KindOf: return "SELECT kind FROM prefs WHERE key = ?";
    case Sql::KindAndValue: return "SELECT kind, value FROM prefs WHERE key = ?";
    case Sql::PutScalar: return "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, ?, ?)";
    case Sql::PutListKey: return "INSERT INTO prefs (key, kind, value) VALUES (?, 'list', NULL)";
    case Sql::DeleteKey: return "DELETE FROM prefs WHERE key = ?";
    case Sql::PutEntry: return "INSERT INTO list_entries (key, seq, value) VALUES (?, ?, ?)";
    case Sql::ListEntries: return "SELECT value FROM list_entries WHERE key = ? ORDER BY seq";
    case Sql::CountEntries: return "SELECT COUNT(*) FROM list_entries WHERE key = ?";
    case Sql::SeqAt: return "SELECT seq FROM list_entries WHERE key = ? ORDER BY seq LIMIT 1 OFFSET ?";
    case Sql::ValueAt: return "SELECT value FROM list_entries WHERE key = ? ORDER BY seq LIMIT 1 OFFSET ?";
    case Sql::DeleteEntry: return "DELETE FROM list_entries WHERE key = ? AND seq = ?";
    case Sql::DeleteEntries: return "DELETE FROM list_entries WHERE key = ?";
    case Sql::EntriesWithSeq: return "SELECT seq, value FROM list_entries WHERE key = ? ORDER BY seq";
    case Sql::ValueOfSeq: return "SELECT value FROM list_entries WHERE key = ? AND seq = ?";
    // The next key of a list: above every key it ever gave (the counter) and
    // every key it holds (entries written before the counter existed).
    case Sql::BumpCounter:
        return "INSERT INTO list_counters (key, last) VALUES (?1, "
               "(SELECT COALESCE(MAX(seq), 0) FROM list_entries WHERE key = ?1) + 1) "
               "ON CONFLICT (key) DO UPDATE SET last = MAX(last, "
               "(SELECT COALESCE(MAX(seq), 0) FROM list_entries WHERE key = ?1)) + 1";
    case Sql::CounterOf: return "SELECT last FROM list_counters WHERE key = ?";
    case Sql::AnyEntry: return "SELECT 1 FROM list_entries WHERE key = ? LIMIT 1";
    case Sql::UpdateEntry: return "UPDATE list_entries SET value = ? WHERE key = ? AND seq = ?";
    case Sql::EntriesNewestFirst: return "SELECT seq, value FROM list_entries WHERE key = ? ORDER BY seq DESC";
    case Sql::EntriesContaining:
        return "SELECT seq, value FROM list_entries WHERE key = ? AND instr(value, ?) > 0 ORDER BY seq";
    case Sql::KeepKey: return "INSERT OR IGNORE INTO kept_keys (key) VALUES (?)";
    case Sql::Count: break;
    }
    return "";
}

// One prepared statement, reset after each use.
class LocalStore::Statement {
public:
    Statement(sqlite3 *db, const char *sql) : m_db(db) {
        if (const int rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); rc != SQLITE_OK)
            fail(db, "cannot prepare", rc);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }

    Statement &bind(int index, const QString &text) {
        const QByteArray utf8 = text.toUtf8();
        check(sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement &bind(int index, qint64 value) {
        check(sqlite3_bind_int64(m_stmt, index, value));
        return *this;
    }
    Statement &bind(int index, double value) {
        check(sqlite3_bind_double(m_stmt, index, value));
        return *this;
    }
    Statement &bindNull(int index) {
        check(sqlite3_bind_null(m_stmt, index));
        return *this;
    }
    // True while a row is there.
    bool step() {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE) {
            sqlite3_reset(m_stmt);
            fail(m_db, "query failed", rc);
        }
        return false;
    }
    void run() {
        while (step()) {
        }
    }
    sqlite3_stmt *handle() const { return m_stmt; }

    // Resets the statement whatever happens in between.
    class Use {
    public:
        explicit Use(Statement &s) : m_s(s) {}
        ~Use() {
            sqlite3_reset(m_s.m_stmt);
            sqlite3_clear_bindings(m_s.m_stmt);
        }
        Statement *operator->() { return &m_s; }

    private:
        Statement &m_s;
    };

private:
    void check(int rc) {
        if (rc != SQLITE_OK)
            fail(m_db, "cannot bind", rc);
    }
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

class LocalStore::Transaction {
public:
    // The outermost transaction begins and commits; one inside it (a batch
    // of operations) is a savepoint, so that a failed operation of the batch
    // is undone alone and the batch decides what happens to the rest.
    explicit Transaction(const LocalStore &store)
        : m_store(store), m_exceptions(std::uncaught_exceptions()), m_nested(store.m_depth > 0) {
        m_store.execute(m_nested ? "SAVEPOINT nested" : "BEGIN IMMEDIATE");
        ++m_store.m_depth;
    }
    ~Transaction() {
        if (m_done)
            return;
        --m_store.m_depth;
        if (m_nested) {
            sqlite3_exec(m_store.m_db, "ROLLBACK TO nested; RELEASE nested", nullptr, nullptr, nullptr);
            return;
        }
        sqlite3_exec(m_store.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        // A write that failed (a full disk, most likely) may have left the
        // frames it managed to write in the WAL: that room goes back now,
        // so that the same write can succeed as soon as there is room.
        if (std::uncaught_exceptions() > m_exceptions)
            sqlite3_wal_checkpoint_v2(m_store.m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    void commit() {
        m_store.execute(m_nested ? "RELEASE nested" : "COMMIT");
        --m_store.m_depth;
        m_done = true;
    }

private:
    const LocalStore &m_store;
    int m_exceptions;
    bool m_nested;
    bool m_done = false;
};

LocalStore::LocalStore(const QString &path) : m_path(path), m_statements(size_t(Sql::Count)) {
    // Only the owner reads the store: a folder made for it, the file and its
    // WAL companions are narrowed before SQLite opens them (SQLite gives the
    // companions it creates the mode of the database file).
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(folder))
        makePrivateFolder(folder);
    makePrivateFile(path);
    narrowToOwner(path + QStringLiteral("-wal"));
    narrowToOwner(path + QStringLiteral("-shm"));
    narrowToOwner(path + QStringLiteral("-journal"));
    const QByteArray file = QFile::encodeName(path);
    if (sqlite3_open_v2(file.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string msg = std::string("store: cannot open ") + file.constData() + ": " +
                                (m_db ? sqlite3_errmsg(m_db) : "out of memory");
        sqlite3_close(m_db);
        throw StoreError(msg);
    }
    try {
        sqlite3_busy_timeout(m_db, 5000);
        // Pages freed by removals can be handed back to the file system (a
        // new database takes this before its first table). Not a reason to
        // refuse opening a store on a full disk: it is read as it is.
        sqlite3_exec(m_db, "PRAGMA auto_vacuum=INCREMENTAL", nullptr, nullptr, nullptr);
        execute("PRAGMA journal_mode=WAL");
        execute("PRAGMA synchronous=NORMAL");
        execute(("PRAGMA journal_size_limit=" + std::to_string(kWalKeptBytes)).c_str());
        execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
        execute("CREATE TABLE IF NOT EXISTS list_entries (key TEXT NOT NULL, seq INTEGER NOT NULL, "
                "value TEXT NOT NULL, PRIMARY KEY (key, seq))");
        // The last entry key each list gave, so that a removed entry's key is
        // never given to another one.
        execute("CREATE TABLE IF NOT EXISTS list_counters (key TEXT PRIMARY KEY, last INTEGER NOT NULL)");
        {
            Statement check(m_db, "PRAGMA quick_check");
            if (!check.step() || columnText(check.handle(), 0) != QLatin1String("ok"))
                throw StoreError("store: " + path.toStdString() + " failed its integrity check");
        }
        // A store made before it could vacuum by itself is rebuilt once to
        // learn it; when that cannot be done now (no room for the copy), it
        // keeps working as it is and tries again at the next start.
        if (pragmaNumber("PRAGMA auto_vacuum") != 2)
            sqlite3_exec(m_db, "VACUUM", nullptr, nullptr, nullptr);
    } catch (...) {
        m_statements.clear();
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

LocalStore::~LocalStore() {
    m_statements.clear();
    sqlite3_close(m_db);
}

void LocalStore::execute(const char *sql) const {
    char *error = nullptr;
    if (const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &error); rc != SQLITE_OK) {
        const std::string msg = std::string("store: ") + sql + ": " + (error ? error : "failed");
        sqlite3_free(error);
        if ((rc & 0xff) == SQLITE_FULL)
            throw StoreFullError(msg);
        throw StoreError(msg);
    }
}

qint64 LocalStore::pragmaNumber(const char *sql) const {
    Statement q(m_db, sql);
    return q.step() ? qint64(sqlite3_column_int64(q.handle(), 0)) : 0;
}

LocalStore::Statement &LocalStore::statement(Sql sql) const {
    auto &slot = m_statements[size_t(sql)];
    if (!slot)
        slot = std::make_unique<Statement>(m_db, sqlText(sql));
    return *slot;
}

void LocalStore::setSync(const QString &key) const {
    setSync(m_durableKeys.contains(key));
}

void LocalStore::setSync(bool full) const {
    // Inside a batch the batch's own setting holds.
    if (m_depth > 0 || full == m_fullSync)
        return;
    execute(full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    m_fullSync = full;
}

std::optional<StoredType> LocalStore::typeOf(const QString &key) const {
    Statement::Use q(statement(Sql::KindOf));
    q->bind(1, key);
    if (!q->step())
        return std::nullopt;
    return typeFromKind(columnText(q->handle(), 0));
}

std::optional<StoredValue> LocalStore::value(const QString &key) const {
    std::optional<StoredType> type;
    StoredValue scalar;
    {
        Statement::Use q(statement(Sql::KindAndValue));
        q->bind(1, key);
        if (!q->step())
            return std::nullopt;
        type = typeFromKind(columnText(q->handle(), 0));
        if (!type)
            throw StoreTypeError(QStringLiteral("store: key %1 has an unknown kind").arg(key).toStdString());
        sqlite3_stmt *h = q->handle();
        switch (*type) {
        case StoredType::Text: scalar = columnText(h, 1); break;
        case StoredType::Integer: scalar = qint64(sqlite3_column_int64(h, 1)); break;
        case StoredType::Real: scalar = sqlite3_column_double(h, 1); break;
        case StoredType::Flag: scalar = sqlite3_column_int64(h, 1) != 0; break;
        case StoredType::TextList: break;
        }
    }
    if (*type == StoredType::TextList)
        return StoredValue(list(key));
    return scalar;
}

void LocalStore::setValue(const QString &key, const StoredValue &value) {
    setValues({{key, value}});
}

void LocalStore::setValues(const std::vector<std::pair<QString, StoredValue>> &values) {
    bool durable = false;
    for (const auto &[key, value] : values)
        durable = durable || m_durableKeys.contains(key);
    setSync(durable);
    qint64 removedEntries = 0;
    {
        Transaction t(*this);
        for (const auto &[key, value] : values) {
            {
                Statement::Use del(statement(Sql::DeleteEntries));
                del->bind(1, key).run();
            }
            removedEntries += sqlite3_changes(m_db);
            putValue(key, value);
        }
        t.commit();
    }
    for (const auto &[key, value] : values) {
        changed(key);
        m_removedSinceEmpty.remove(key);
    }
    if (removedEntries > 0)
        tidyAfterRemoval(false);
}

void LocalStore::putValue(const QString &key, const StoredValue &value) {
    const StoredType type = storedTypeOf(value);
    {
        Statement::Use ins(statement(Sql::PutScalar));
        ins->bind(1, key).bind(2, kindOf(type));
        switch (type) {
        case StoredType::Text: ins->bind(3, std::get<QString>(value)); break;
        case StoredType::Integer: ins->bind(3, std::get<qint64>(value)); break;
        case StoredType::Real: ins->bind(3, std::get<double>(value)); break;
        case StoredType::Flag: ins->bind(3, qint64(std::get<bool>(value) ? 1 : 0)); break;
        case StoredType::TextList: ins->bindNull(3); break;
        }
        ins->run();
    }
    if (type == StoredType::TextList) {
        qint64 seq = 0;
        for (const QString &entry : std::get<QStringList>(value)) {
            Statement::Use add(statement(Sql::PutEntry));
            add->bind(1, key).bind(2, ++seq).bind(3, entry).run();
        }
    }
}

void LocalStore::remove(const QString &key) {
    setSync(key);
    Transaction t(*this);
    {
        Statement::Use del(statement(Sql::DeleteEntries));
        del->bind(1, key).run();
    }
    {
        Statement::Use del(statement(Sql::DeleteKey));
        del->bind(1, key).run();
    }
    t.commit();
    changed(key);
    m_removedSinceEmpty.remove(key);
    tidyAfterRemoval(true);
}

qint64 LocalStore::append(const QString &key, const QString &entry) {
    setSync(key);
    Transaction t(*this);
    const auto type = typeOf(key);
    requireListOrAbsent(key, type);
    if (!type) {
        Statement::Use ins(statement(Sql::PutListKey));
        ins->bind(1, key).run();
    }
    {
        Statement::Use bump(statement(Sql::BumpCounter));
        bump->bind(1, key).run();
    }
    qint64 seq = 0;
    {
        Statement::Use q(statement(Sql::CounterOf));
        q->bind(1, key);
        if (!q->step())
            fail(m_db, "no entry key", SQLITE_ERROR);
        seq = sqlite3_column_int64(q->handle(), 0);
    }
    {
        Statement::Use add(statement(Sql::PutEntry));
        add->bind(1, key).bind(2, seq).bind(3, entry).run();
    }
    t.commit();
    changed(key);
    return seq;
}

std::vector<LocalStore::ListEntry> LocalStore::entries(const QString &key) const {
    requireListOrAbsent(key, typeOf(key));
    std::vector<ListEntry> out;
    out.reserve(size_t(listSize(key)));
    Statement::Use q(statement(Sql::EntriesWithSeq));
    q->bind(1, key);
    while (q->step())
        out.push_back({sqlite3_column_int64(q->handle(), 0), columnText(q->handle(), 1)});
    return out;
}

void LocalStore::visitNewestFirst(const QString &key, const std::function<bool(const ListEntry &)> &visit) const {
    requireListOrAbsent(key, typeOf(key));
    Statement::Use q(statement(Sql::EntriesNewestFirst));
    q->bind(1, key);
    while (q->step())
        if (!visit({sqlite3_column_int64(q->handle(), 0), columnText(q->handle(), 1)}))
            break;
}

void LocalStore::visitStored(const QString &key, const std::function<bool(qint64, QByteArrayView)> &visit) const {
    requireListOrAbsent(key, typeOf(key));
    Statement::Use q(statement(Sql::EntriesWithSeq));
    q->bind(1, key);
    while (q->step()) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(q->handle(), 1));
        const QByteArrayView utf8(text, text ? sqlite3_column_bytes(q->handle(), 1) : 0);
        if (!visit(sqlite3_column_int64(q->handle(), 0), utf8))
            break;
    }
}

std::vector<LocalStore::ListEntry> LocalStore::entriesContaining(const QString &key, const QString &text) const {
    requireListOrAbsent(key, typeOf(key));
    std::vector<ListEntry> out;
    Statement::Use q(statement(Sql::EntriesContaining));
    q->bind(1, key).bind(2, text);
    while (q->step())
        out.push_back({sqlite3_column_int64(q->handle(), 0), columnText(q->handle(), 1)});
    return out;
}

std::optional<QString> LocalStore::entryWithSeq(const QString &key, qint64 seq) const {
    Statement::Use q(statement(Sql::ValueOfSeq));
    q->bind(1, key).bind(2, seq);
    if (!q->step())
        return std::nullopt;
    return columnText(q->handle(), 0);
}

bool LocalStore::removeSeq(const QString &key, qint64 seq) {
    if (!entryWithSeq(key, seq))
        return false;
    setSync(key);
    Transaction t(*this);
    {
        Statement::Use del(statement(Sql::DeleteEntry));
        del->bind(1, key).bind(2, seq).run();
    }
    t.commit();
    entryRemoved(key);
    return true;
}

bool LocalStore::replaceSeq(const QString &key, qint64 seq, const QString &entry) {
    setSync(key);
    Transaction t(*this);
    {
        Statement::Use up(statement(Sql::UpdateEntry));
        up->bind(1, entry).bind(2, key).bind(3, seq).run();
    }
    const bool replaced = sqlite3_changes(m_db) > 0;
    t.commit();
    if (replaced)
        changed(key);
    return replaced;
}

void LocalStore::batch(const std::function<void()> &work) {
    const bool outer = m_depth == 0;
    if (outer)
        setSync(true);
    Transaction t(*this);
    try {
        work();
        t.commit();
    } catch (...) {
        // What the batch's operations told their readers is undone: every
        // key counts as changed.
        changedAll();
        throw;
    }
}

QStringList LocalStore::list(const QString &key) const {
    requireListOrAbsent(key, typeOf(key));
    QStringList out;
    out.reserve(listSize(key));
    Statement::Use q(statement(Sql::ListEntries));
    q->bind(1, key);
    while (q->step())
        out.append(columnText(q->handle(), 0));
    return out;
}

QList<QByteArray> LocalStore::listUtf8(const QString &key) const {
    QList<QByteArray> out;
    out.reserve(listSize(key));
    visitStored(key, [&out](qint64, QByteArrayView utf8) {
        out.append(utf8.toByteArray());
        return true;
    });
    return out;
}

qsizetype LocalStore::listSize(const QString &key) const {
    Statement::Use q(statement(Sql::CountEntries));
    q->bind(1, key);
    return q->step() ? qsizetype(sqlite3_column_int64(q->handle(), 0)) : 0;
}

bool LocalStore::removeAt(const QString &key, qsizetype position) {
    if (position < 0)
        return false;
    setSync(key);
    Transaction t(*this);
    qint64 seq = 0;
    {
        Statement::Use q(statement(Sql::SeqAt));
        q->bind(1, key).bind(2, qint64(position));
        if (!q->step())
            return false;
        seq = sqlite3_column_int64(q->handle(), 0);
    }
    {
        Statement::Use del(statement(Sql::DeleteEntry));
        del->bind(1, key).bind(2, seq).run();
    }
    t.commit();
    entryRemoved(key);
    return true;
}

void LocalStore::entryRemoved(const QString &key) noexcept {
    changed(key);
    bool emptied = false;
    try {
        Statement::Use any(statement(Sql::AnyEntry));
        any->bind(1, key);
        emptied = !any->step();
    } catch (...) {
        // Only the upkeep below depends on it.
    }
    // Entry keys are never given twice, so they do not tell how many entries
    // a list held: the removals since it was last empty do (counted by this
    // connection; a restart halfway through a queue only makes it count less).
    qint64 &removed = m_removedSinceEmpty[key];
    ++removed;
    const qint64 through = emptied ? removed : 0;
    if (emptied)
        m_removedSinceEmpty.remove(key);
    tidyAfterRemoval(emptied, through);
}

std::optional<QString> LocalStore::entryAt(const QString &key, qsizetype position) const {
    if (position < 0)
        return std::nullopt;
    Statement::Use q(statement(Sql::ValueAt));
    q->bind(1, key).bind(2, qint64(position));
    if (!q->step())
        return std::nullopt;
    return columnText(q->handle(), 0);
}

void LocalStore::clearExcept(const QStringList &keep) {
    // Clearing may sit next to durable keys: take the safe path.
    execute("PRAGMA synchronous=FULL");
    m_fullSync = true;
    Transaction t(*this);
    execute("CREATE TEMP TABLE IF NOT EXISTS kept_keys (key TEXT PRIMARY KEY)");
    execute("DELETE FROM kept_keys");
    for (const QString &k : keep) {
        Statement::Use ins(statement(Sql::KeepKey));
        ins->bind(1, k).run();
    }
    execute("DELETE FROM list_entries WHERE key NOT IN (SELECT key FROM kept_keys)");
    execute("DELETE FROM list_counters WHERE key NOT IN (SELECT key FROM kept_keys)");
    execute("DELETE FROM prefs WHERE key NOT IN (SELECT key FROM kept_keys)");
    t.commit();
    changedAll();
    m_removedSinceEmpty.clear();
    tidyAfterRemoval(true, kDrainedEntries);
}

void LocalStore::changed(const QString &key) {
    ++m_versions[key];
}

void LocalStore::changedAll() {
    ++m_generation;
}

quint64 LocalStore::version(const QString &key) const {
    // The generation in the high bits: a clean-up changes every key's number.
    return (m_generation << 40) + m_versions.value(key);
}

void LocalStore::tidyAfterRemoval(bool listEmptied, qint64 entriesThrough) noexcept {
    // Not inside a batch: it is left for the next removal.
    if (m_depth > 0)
        return;
    try {
        const qint64 freePages = pragmaNumber("PRAGMA freelist_count");
        const qint64 pages = pragmaNumber("PRAGMA page_count");
        const bool vacuumPays =
            freePages >= kVacuumMinFreePages && freePages * 100 >= pages * qint64(kVacuumMinFreePercent);
        // A list that ran empty is a quiet moment: after a queue
        // synchronised, and when the WAL has grown past what it keeps
        // anyway, the store goes back to its size (the journal of one sale,
        // closed after each sale, does not count as a queue).
        const bool drained = listEmptied && (entriesThrough >= kDrainedEntries || sizeOnDisk().wal > kWalKeptBytes);
        if (vacuumPays || drained)
            vacuumAndCheckpoint();
    } catch (...) {
        // Upkeep only: the operation itself has been committed.
    }
}

bool LocalStore::vacuumAndCheckpoint() noexcept {
    bool done = true;
    try {
        if (pragmaNumber("PRAGMA freelist_count") > 0)
            done = sqlite3_exec(m_db, "PRAGMA incremental_vacuum", nullptr, nullptr, nullptr) == SQLITE_OK;
    } catch (...) {
        done = false;
    }
    if (sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
        done = false;
    return done;
}

bool LocalStore::compact() {
    return vacuumAndCheckpoint();
}

LocalStore::DiskSize LocalStore::sizeOnDisk() const {
    return {QFileInfo(m_path).size(), QFileInfo(m_path + QStringLiteral("-wal")).size()};
}

void LocalStore::limitPages(qint64 pages) {
    // SQLite caps the value at its own maximum.
    const qint64 limit = pages > 0 ? pages : qint64(4294967294LL);
    execute(("PRAGMA max_page_count=" + std::to_string(limit)).c_str());
}

} // namespace tolvi
