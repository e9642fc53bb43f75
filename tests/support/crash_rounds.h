// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/helpers/app_vars.h"
#include "core/helpers/cache_helper.h"
#include "core/helpers/store/local_store.h"
#include "core/utils/process_wide.h"
#include "features/main/invoices/data/datasources/invoice_queue_cache.h"
#include "support/invoice_fixture.h"
#include "support/sandbox_process.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tolvi::test {

// The parent's side of a crash test: the sandbox ready to take sales (the
// demo cashier signed in, a product to sell), a store file in a folder of its
// own, and the child program (from the environment variable named) that
// sells on that store round after round until it is killed. The child starts
// as CrashChildTerminal reads its arguments.
class CrashRounds {
public:
    CrashRounds(const char *childVariable, const QStringList &sandboxArguments)
        : m_child(qEnvironmentVariable(childVariable)), m_sandbox(sandboxArguments),
          m_storeFile(m_dir.filePath(QStringLiteral("prefs.sqlite"))) {
        if (m_child.isEmpty())
            m_why = QString::fromLatin1(childVariable) + QStringLiteral(" is not set");
        else if (!startInvoiceBackend(m_sandbox, &m_product, &m_why) && m_why.isEmpty())
            m_why = QStringLiteral("the sandbox did not start");
    }
    CrashRounds(const CrashRounds &) = delete;
    CrashRounds &operator=(const CrashRounds &) = delete;

    // False, with the reason in why(), when the child or the sandbox is missing.
    bool ready() const { return m_why.isEmpty(); }
    const QString &why() const { return m_why; }

    SandboxProcess &sandbox() { return m_sandbox; }
    const QString &storeFile() const { return m_storeFile; }

    // Starts the child of one round (0, 1, ...): its sale numbers begin at
    // (round + 1) * 10000, so that no two rounds share one.
    bool startChild(QProcess &process, int round) {
        process.setProgram(m_child);
        process.setArguments({m_storeFile, m_sandbox.baseUrl().toString(), AppVars::token,
                              QString::number((round + 1) * 10000), AppVars::posData->pointOfSaleId->toText(),
                              AppVars::posData->employeeId->toText(), m_product.id.toText(), m_product.taxId.toText()});
        process.start();
        return process.waitForStarted();
    }

private:
    QString m_child;
    SandboxProcess m_sandbox;
    SandboxProduct m_product;
    QTemporaryDir m_dir;
    QString m_storeFile;
    QString m_why;
};

// The store the children sold on, as the next start of the program finds it:
// opened with the durable keys, in place for the whole process, and the
// sales left in flight moved to the pending queue (recovered counts them).
class RestartedStore {
public:
    explicit RestartedStore(const QString &file) : store(file), inPlace(&store), queues(store) {
        store.setDurableKeys(CacheHelper::durableKeys());
        recovered = queues.recoverInFlightInvoices();
    }
    RestartedStore(const RestartedStore &) = delete;
    RestartedStore &operator=(const RestartedStore &) = delete;

    LocalStore store;
    ProcessWide<LocalStore>::Override inPlace;
    InvoiceQueueCache queues;
    int recovered = 0;
};

} // namespace tolvi::test
