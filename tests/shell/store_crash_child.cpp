// SPDX-License-Identifier: Apache-2.0
// Appends numbered entries to one list as fast as it can, printing each
// number once its append has returned. The crash test kills it at random.
//   store_crash_child <database> <key>

#include "core/helpers/store/local_store.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <cstdio>

using namespace tolvi;

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    LocalStore store(QString::fromLocal8Bit(argv[1]));
    const QString key = QString::fromLocal8Bit(argv[2]);
    store.setDurableKeys({key});
    qsizetype next = store.listSize(key);
    const QString payload(1500, QLatin1Char('x'));
    for (;;) {
        const QString body = QStringLiteral("entry-%1-%2").arg(next).arg(payload);
        const QString sum =
            QString::fromLatin1(QCryptographicHash::hash(body.toUtf8(), QCryptographicHash::Md5).toHex());
        store.append(key, body + QLatin1Char('|') + sum);
        std::printf("%lld\n", static_cast<long long>(next));
        std::fflush(stdout);
        ++next;
    }
}
