// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

struct sqlite3;

namespace tolvi {

// A failure of the local store: it cannot be opened, a write did not commit,
// or a value has another type than the one asked for.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class StoreTypeError : public StoreError {
public:
    using StoreError::StoreError;
};

enum class StoredType { Text, Integer, Real, Flag, TextList };

using StoredValue = std::variant<QString, qint64, double, bool, QStringList>;

StoredType storedTypeOf(const StoredValue &value);
QString storedTypeName(StoredType type);
QString storedValueText(const StoredValue &value);

// The preferences store on disk: one SQLite database in WAL mode. Scalars are
// one row each; a list of texts is one row per entry, so an append or a
// removal touches one row, never the whole list. Every operation is one
// transaction and is applied before the call returns, so operations are
// applied in the order issued. Keys named durable (the invoice queues) are
// committed with a full sync to disk; the rest survive a crash of the
// program but may lose their last writes to a power cut.
class LocalStore {
public:
    // Opens (and creates) the database file. Throws StoreError.
    explicit LocalStore(const QString &path);
    ~LocalStore();
    LocalStore(const LocalStore &) = delete;
    LocalStore &operator=(const LocalStore &) = delete;

    const QString &path() const { return m_path; }

    void setDurableKeys(const QStringList &keys) { m_durableKeys = keys; }

    std::optional<StoredValue> value(const QString &key) const;
    std::optional<StoredType> typeOf(const QString &key) const;
    void setValue(const QString &key, const StoredValue &value);
    void remove(const QString &key);

    // Lists. Reading a list key that holds a scalar throws StoreTypeError.
    //
    // Every entry has its own key in the store (`seq`), given at the append
    // and never given again under the same list, also after the entry was
    // removed: it names the entry for as long as it is stored, whatever is
    // appended or removed around it.
    struct ListEntry {
        qint64 seq = 0;
        QString value;
        bool operator==(const ListEntry &) const = default;
    };
    // Appends and answers the entry's key.
    qint64 append(const QString &key, const QString &entry);
    QStringList list(const QString &key) const;
    // Every entry with its key, oldest first.
    std::vector<ListEntry> entries(const QString &key) const;
    // The entry of that key, or none when it is not (or no longer) stored.
    std::optional<QString> entryWithSeq(const QString &key, qint64 seq) const;
    // Removes the entry of that key; false when there is none.
    bool removeSeq(const QString &key, qint64 seq);
    qsizetype listSize(const QString &key) const;
    // Removes the entry at position (0 = oldest); false when there is none.
    bool removeAt(const QString &key, qsizetype position);
    // The entry at position (0 = oldest), or none.
    std::optional<QString> entryAt(const QString &key, qsizetype position) const;

    // Removes every key except those given.
    void clearExcept(const QStringList &keep);

    // A number that changes whenever this store object writes the key (a
    // list's entries included): whoever keeps something derived from a list
    // knows, without reading it, whether the list changed since.
    quint64 version(const QString &key) const;

private:
    enum class Sql; // the statements the store runs, by name
    class Statement;
    class Transaction;
    static const char *sqlText(Sql sql);
    Statement &statement(Sql sql) const;
    void execute(const char *sql) const;
    void setSync(const QString &key) const;

    QString m_path;
    sqlite3 *m_db = nullptr;
    // Prepared statements by Sql, each made on first use and kept for the
    // life of the connection.
    mutable std::vector<std::unique_ptr<Statement>> m_statements;
    void changed(const QString &key);
    void changedAll();

    QStringList m_durableKeys;
    mutable bool m_fullSync = false;
    QHash<QString, quint64> m_versions;
    quint64 m_generation = 0; // raised by clearExcept: every key counts as changed
};

} // namespace tolvi
