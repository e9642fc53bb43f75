// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <stdexcept>

namespace sandbox {

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The sandbox's SQLite database in its data folder, with the pictures it
// serves beside it in images/. Every failed statement throws StorageError.
class Storage {
public:
    explicit Storage(const QString &dataDir);
    ~Storage();
    Storage(const Storage &) = delete;
    Storage &operator=(const Storage &) = delete;

    // Creates the folder and the schema when missing.
    void open();
    // Whether the demo data has been loaded (seeding is one transaction).
    bool isSeeded();
    void markSeeded();

    QString dataDir() const { return m_dataDir; }
    QString imagesDir() const;

    // Runs one statement with positional "?" values; a null QVariant binds NULL.
    QSqlQuery run(const QString &sql, const QVariantList &values = {});

    // Commits on commit(); rolls back when left without it.
    class Transaction {
    public:
        explicit Transaction(Storage &storage);
        ~Transaction();
        void commit();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;

    private:
        Storage &m_storage;
        bool m_done = false;
    };

private:
    QSqlDatabase database() const;

    QString m_dataDir;
    QString m_connection;
};

} // namespace sandbox
