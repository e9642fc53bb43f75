// SPDX-License-Identifier: Apache-2.0
#pragma once

// Runs tolvi-virtual-printer (path from $TOLVI_VIRTUAL_PRINTER) on a free
// loopback port with a fresh page folder, and stops it when destroyed.
//
//   VirtualPrinterProcess printer({"--fault", "drop"});
//   QVERIFY2(printer.isRunning(), qPrintable(printer.errorString()));
//   ThermalTarget target{ThermalTarget::Transport::Network, printer.address(), 576};
//   QStringList pngs = printer.pages();        // page-0001.png, ... in order

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace tolvi::test {

class VirtualPrinterProcess {
public:
    explicit VirtualPrinterProcess(const QStringList &extraArgs = {}) {
        const QString program = qEnvironmentVariable("TOLVI_VIRTUAL_PRINTER");
        if (program.isEmpty()) {
            m_error = QStringLiteral("TOLVI_VIRTUAL_PRINTER is not set");
            return;
        }
        m_process.setProgram(program);
        m_process.setArguments(
            QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--out"), m_dir.path()} +
            extraArgs);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        if (!m_process.waitForStarted(10000)) {
            m_error = m_process.errorString();
            return;
        }
        // The first line says the port.
        while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
        }
        const QByteArray line = m_process.readLine().trimmed();
        if (!line.startsWith("listening on ")) {
            m_error = QStringLiteral("unexpected first line: ") + QString::fromUtf8(line) +
                      QString::fromUtf8(m_process.readAllStandardError());
            return;
        }
        m_port = line.mid(13).toUShort();
    }
    ~VirtualPrinterProcess() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    VirtualPrinterProcess(const VirtualPrinterProcess &) = delete;
    VirtualPrinterProcess &operator=(const VirtualPrinterProcess &) = delete;

    bool isRunning() const { return m_port != 0 && m_process.state() == QProcess::Running; }
    QString errorString() const { return m_error; }
    quint16 port() const { return m_port; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    QString outDir() const { return m_dir.path(); }

    // The pages written so far, oldest first, as full paths.
    QStringList pages() const {
        QStringList out;
        const QDir dir(m_dir.path());
        for (const QString &name : dir.entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name))
            out << dir.filePath(name);
        return out;
    }
    // The drawer kicks taken so far, "kick m t1 t2" each.
    QStringList kicks() const {
        QFile file(QDir(m_dir.path()).filePath(QStringLiteral("drawer-kicks.txt")));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QImage page(int index) const {
        const QStringList all = pages();
        return index < all.size() ? QImage(all[index]) : QImage();
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};

} // namespace tolvi::test
