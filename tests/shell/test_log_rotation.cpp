// SPDX-License-Identifier: Apache-2.0
// The log file switched at its size limit: across every switch no line is
// lost, split or reordered, no file grows past the limit unless one line
// alone does, only the files kept remain, and every one is the owner's
// alone. Lines go through the program's own logging thread.

#include "core/utils/app_config.h"
#include "core/utils/logger.h"
#include "core/utils/rotating_log_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolvi;

namespace {

struct FileLines {
    QString name;
    qint64 size = 0;
    QStringList lines;
};

// The kept files from the oldest to the one written now.
QList<FileLines> keptFiles(const QString &path, int filesKept) {
    QList<FileLines> files;
    for (int n = filesKept + 5; n >= 0; --n) {
        const QString name = n == 0 ? path : Log::RotatingLogFile::rotatedPath(path, n);
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        FileLines file{QFileInfo(name).fileName(), f.size(), {}};
        const QByteArray all = f.readAll();
        // Only whole lines: the file ends with its last line's end.
        if (!all.isEmpty() && !all.endsWith('\n'))
            file.lines << QStringLiteral("PARTIAL LINE AT THE END");
        for (const QByteArray &line : all.split('\n'))
            if (!line.isEmpty())
                file.lines << QString::fromUtf8(line);
        files << file;
    }
    return files;
}

// Writes the program's log to a folder of the test's own with the given
// limits; the previous file and the default limits come back afterwards.
class RotatedLog {
public:
    RotatedLog(qint64 maxBytes, int filesKept) : m_previous(Log::filePath()) {
        Log::setConsoleEnabled(false);
        Log::setRotation(maxBytes, filesKept);
        Log::setFilePath(path());
    }
    ~RotatedLog() {
        Log::setFilePath(m_previous);
        Log::setRotation(Log::RotatingLogFile::kDefaultMaxBytes, Log::RotatingLogFile::kDefaultFilesKept);
        Log::setConsoleEnabled(true);
        Log::flush();
    }
    QString path() const { return m_dir.filePath(QStringLiteral("logs/tolvi.log")); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

const QRegularExpression &lineForm() {
    static const QRegularExpression re(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3} INFO line (\\d{6}) x*$"));
    return re;
}

} // namespace

class TestLogRotation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // limit: bytes per file; shortest / longest: the lengths of the lines'
    // messages (the file line adds the time stamp and level, 29 bytes, and
    // its end); earlier: bytes of older lines already in the file.
    void rotatesWithoutLosingOrReordering_data() {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<int>("shortest");
        QTest::addColumn<int>("longest");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("filesKept");
        QTest::addColumn<int>("earlier");
        // Line = 23 (time) + 1 + 4 ("INFO") + 1 + message + 1 ("\n"); message = "line NNNNNN " + x's.
        QTest::newRow("short lines, roomy files") << qint64(4096) << 40 << 80 << 400 << 100 << 0;
        QTest::newRow("lines just under the limit") << qint64(512) << 470 << 480 << 60 << 100 << 0;
        QTest::newRow("lines exactly the limit") << qint64(512) << 482 << 482 << 40 << 100 << 0;
        QTest::newRow("lines longer than the limit") << qint64(256) << 300 << 900 << 40 << 100 << 0;
        QTest::newRow("sizes on both sides of the limit") << qint64(1000) << 12 << 1500 << 300 << 1000 << 0;
        QTest::newRow("three files kept") << qint64(1000) << 50 << 100 << 500 << 3 << 0;
        QTest::newRow("one file kept") << qint64(700) << 50 << 100 << 200 << 1 << 0;
        QTest::newRow("a file already past its limit") << qint64(1000) << 50 << 100 << 100 << 100 << 5000;
        QTest::newRow("the default limit, 10 MB") << qint64(10 * 1024 * 1024) << 2000 << 6000 << 3000 << 5 << 0;
    }
    void rotatesWithoutLosingOrReordering() {
        QFETCH(qint64, limit);
        QFETCH(int, shortest);
        QFETCH(int, longest);
        QFETCH(int, lines);
        QFETCH(int, filesKept);
        QFETCH(int, earlier);
        RotatedLog log(limit, filesKept);
        if (earlier > 0) {
            QDir().mkpath(QFileInfo(log.path()).absolutePath());
            QFile f(log.path());
            QVERIFY(f.open(QIODevice::WriteOnly));
            for (int written = 0; written < earlier;)
                written += int(f.write("2024-01-10T08:30:00.250 INFO an older line\n"));
        }
        QRandomGenerator random(7);
        for (int i = 0; i < lines; ++i) {
            const int length = shortest + (longest > shortest ? int(random.bounded(longest - shortest + 1)) : 0);
            QString message = QStringLiteral("line %1 ").arg(i, 6, 10, QLatin1Char('0'));
            message += QString(std::max(0, length - int(message.size())), QLatin1Char('x'));
            Log::info(message);
        }
        Log::flush();

        const QList<FileLines> files = keptFiles(log.path(), filesKept);
        QVERIFY(!files.isEmpty());
        QVERIFY2(files.size() <= filesKept, qPrintable(QString::number(files.size())));
        QVERIFY(!QFileInfo::exists(Log::RotatingLogFile::rotatedPath(log.path(), filesKept)));
        int expected = -1;
        int olderLines = 0;
        for (const FileLines &file : files) {
            // The owner's alone, rotated or not.
            QCOMPARE(QFileInfo(QFileInfo(log.path()).dir().filePath(file.name)).permissions() & 0x0077, 0);
            const bool older = !file.lines.isEmpty() && file.lines.first().endsWith(QLatin1String("an older line"));
            QVERIFY2(
                file.size <= limit || file.lines.size() == 1 || older,
                qPrintable(
                    QStringLiteral("%1: %2 bytes in %3 lines").arg(file.name).arg(file.size).arg(file.lines.size())));
            for (const QString &line : file.lines) {
                if (line.endsWith(QLatin1String("an older line"))) {
                    QCOMPARE(expected, -1); // older lines come before every new one
                    ++olderLines;
                    continue;
                }
                const QRegularExpressionMatch m = lineForm().match(line);
                QVERIFY2(m.hasMatch(), qPrintable(file.name + QStringLiteral(": ") + line.left(80)));
                const int id = m.captured(1).toInt();
                if (expected >= 0)
                    QCOMPARE(id, expected);
                expected = id + 1;
            }
        }
        // Every line up to the last, and from the first when the kept files
        // can hold them all.
        QCOMPARE(expected, lines);
        if (filesKept >= 100 || limit >= 10 * 1024 * 1024) {
            int total = 0;
            for (const FileLines &file : files)
                total += int(file.lines.size());
            QCOMPARE(total, lines + olderLines);
        }
        if (earlier > 0) {
            // The older file was switched away whole before the first new line.
            QCOMPARE(olderLines, earlier / 43 + (earlier % 43 ? 1 : 0));
            QCOMPARE(files.first().lines.size(), olderLines);
        }
    }

    // The limits from tolvi.conf, the environment and the command line;
    // values that are not numbers in range keep the defaults (10 MB, 5
    // files, 24 hours).
    void settings_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<int>("filesKept");
        QTest::addColumn<int>("menuHours");
        const qint64 mb = 1024 * 1024;
        QTest::newRow("defaults") << "" << QStringList() << 10 * mb << 5 << 24;
        QTest::newRow("from the file") << "[logging]\nfileSizeMB=2\nfilesKept=3\n[menu]\nmaxAgeHours=6\n"
                                       << QStringList() << 2 * mb << 3 << 6;
        QTest::newRow("half a megabyte") << "[logging]\nfileSizeMB=0.5\n" << QStringList() << mb / 2 << 5 << 24;
        QTest::newRow("the command line wins")
            << "[logging]\nfileSizeMB=2\nfilesKept=3\n[menu]\nmaxAgeHours=6\n"
            << QStringList{"tolvi", "--log-file-size-mb", "1", "--log-files-kept=9", "--menu-max-age-hours", "0"} << mb
            << 9 << 0;
        QTest::newRow("nonsense keeps the defaults")
            << "[logging]\nfileSizeMB=lots\nfilesKept=0\n[menu]\nmaxAgeHours=-3\n"
            << QStringList() << 10 * mb << 5 << 24;
        QTest::newRow("the size keys are no log category") << "[logging]\nfileSizeMB=1\nfilesKept=2\nstate=false\n"
                                                           << QStringList() << mb << 2 << 24;
    }
    void settings() {
        QFETCH(QString, file);
        QFETCH(QStringList, arguments);
        QFETCH(qint64, maxBytes);
        QFETCH(int, filesKept);
        QFETCH(int, menuHours);
        const QString path = AppConfig::filePath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            QFile conf(path);
            QVERIFY(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
            conf.write(file.toUtf8());
        }
        const AppConfig config = AppConfig::load(arguments);
        QFile::remove(path);
        QCOMPARE(config.logFileMaxBytes, maxBytes);
        QCOMPARE(config.logFilesKept, filesKept);
        QCOMPARE(config.menuMaxAgeHours, menuHours);
        QCOMPARE(config.menuMaxAgeSecs(), qint64(menuHours) * 3600);
        if (QTest::currentDataTag() == QByteArrayLiteral("the size keys are no log category"))
            QCOMPARE(config.logRules, QStringLiteral("tolvi.state=false"));
    }
};

QTEST_GUILESS_MAIN(TestLogRotation)
#include "test_log_rotation.moc"
