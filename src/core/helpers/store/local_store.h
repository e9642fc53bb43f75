// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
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

// A write that did not fit: the disk (or the store's page limit) is full.
// Nothing of the operation was kept; everything stored before is intact, and
// the same write succeeds once there is room again.
class StoreFullError : public StoreError {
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
//
// A write that fails throws (StoreFullError when the disk is full) and
// leaves the store as it was before the operation: a failed write is never
// reported as done.
//
// The store gives back the room its lists no longer need: after a removal
// that drains a queue (a list emptied after many entries), or frees a good
// part of the file, the freed pages are handed back to the file system
// (incremental vacuum) and the WAL is checkpointed and cut to nothing; the
// WAL is otherwise kept below kWalKeptBytes after each checkpoint. This upkeep never fails an operation:
// on a full disk it is simply left for the next time.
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
    // Several keys set in one transaction: after the call either every one
    // holds its new value or (on a throw) every one still holds its old one.
    void setValues(const std::vector<std::pair<QString, StoredValue>> &values);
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
    // The same texts as they are stored (UTF-8): for a reader that takes
    // UTF-8, without a round trip through UTF-16.
    QList<QByteArray> listUtf8(const QString &key) const;
    // Every entry with its key, oldest first.
    std::vector<ListEntry> entries(const QString &key) const;
    // Hands the entries to `visit` newest first, until it answers false:
    // reads only as far back as asked.
    void visitNewestFirst(const QString &key, const std::function<bool(const ListEntry &)> &visit) const;
    // Hands the entries' texts to `visit` oldest first as they are stored
    // (UTF-8, valid during the call only), until it answers false: a pass
    // over a long list that makes no string of the entries it only glances at.
    void visitStored(const QString &key, const std::function<bool(qint64 seq, QByteArrayView utf8)> &visit) const;
    // The entries whose text contains `text`, oldest first, found by the
    // store itself.
    std::vector<ListEntry> entriesContaining(const QString &key, const QString &text) const;
    // The entry of that key, or none when it is not (or no longer) stored.
    std::optional<QString> entryWithSeq(const QString &key, qint64 seq) const;
    // Removes the entry of that key; false when there is none.
    bool removeSeq(const QString &key, qint64 seq);
    qsizetype listSize(const QString &key) const;
    // Removes the entry at position (0 = oldest); false when there is none.
    bool removeAt(const QString &key, qsizetype position);
    // The entry at position (0 = oldest), or none.
    std::optional<QString> entryAt(const QString &key, qsizetype position) const;

    // Replaces the text of the entry of that key, which keeps its key and
    // place; false when there is none.
    bool replaceSeq(const QString &key, qint64 seq, const QString &entry);

    // Runs `work` as one transaction, committed with a full sync to disk:
    // the store operations it makes are all kept, or, when it throws, none
    // of them (and the exception goes on). A batch inside a batch joins it.
    // Used where several keys must change together, a crash included.
    void batch(const std::function<void()> &work);

    // Removes every key except those given.
    void clearExcept(const QStringList &keep);

    // A number that changes whenever this store object writes the key (a
    // list's entries included): whoever keeps something derived from a list
    // knows, without reading it, whether the list changed since.
    quint64 version(const QString &key) const;

    // The bytes the store takes on disk: the database file and its WAL.
    struct DiskSize {
        qint64 database = 0;
        qint64 wal = 0;
        qint64 total() const { return database + wal; }
    };
    DiskSize sizeOnDisk() const;
    // Gives free pages back to the file system and empties the WAL now
    // (what the store otherwise does by itself when it pays). False when it
    // could not (a full disk, say); nothing is lost either way.
    bool compact();

    // For tests of a full disk: the database may not grow beyond `pages`
    // pages (SQLite's max_page_count; it never shrinks below its current
    // size). 0 lifts the limit.
    void limitPages(qint64 pages);

    // What the WAL is cut back to after a checkpoint, and what a list must
    // have freed (pages, and share of the file) before the store vacuums.
    static constexpr qint64 kWalKeptBytes = 256 * 1024;
    // A list emptied after at least this many entries is a queue drained:
    // the store then goes back to its size at once.
    static constexpr qint64 kDrainedEntries = 32;
    static constexpr qint64 kVacuumMinFreePages = 64;
    static constexpr int kVacuumMinFreePercent = 25;

private:
    enum class Sql; // the statements the store runs, by name
    class Statement;
    class Transaction;
    static const char *sqlText(Sql sql);
    Statement &statement(Sql sql) const;
    void execute(const char *sql) const;
    qint64 pragmaNumber(const char *sql) const;
    void setSync(const QString &key) const;
    void setSync(bool full) const;
    void putValue(const QString &key, const StoredValue &value);
    // After a commit that removed entries: vacuum and checkpoint when it
    // pays. `listEmptied`: a list has just lost its last entry, after
    // `entriesThrough` entries were appended to it since it was last empty.
    void tidyAfterRemoval(bool listEmptied, qint64 entriesThrough = 0) noexcept;
    bool vacuumAndCheckpoint() noexcept;

    QString m_path;
    sqlite3 *m_db = nullptr;
    // Prepared statements by Sql, each made on first use and kept for the
    // life of the connection.
    mutable std::vector<std::unique_ptr<Statement>> m_statements;
    void changed(const QString &key);
    void changedAll();
    // After an entry of `key` left: its version, and the upkeep when the
    // list ran empty.
    void entryRemoved(const QString &key) noexcept;

    QStringList m_durableKeys;
    mutable bool m_fullSync = false;
    // Open transactions: the outer one, then a savepoint per nested one.
    mutable int m_depth = 0;
    QHash<QString, quint64> m_versions;
    quint64 m_generation = 0; // raised by clearExcept: every key counts as changed
    QHash<QString, qint64> m_removedSinceEmpty;
};

} // namespace tolvi
