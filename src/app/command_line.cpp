// SPDX-License-Identifier: Apache-2.0
#include "app/command_line.h"

#include "core/utils/app_config.h"

#include <QDir>

#include <cstdio>

namespace tolvi {

// Answers, from the argument list alone, which version this is and how the program is used, so no
// window or application object is needed. answerInformationOptions walks the arguments, prints the
// text made by programVersion or helpText to standard output, and gives the caller an exit status.
// The texts are built on request, and nothing is kept between calls. TOLVI_VERSION has to be a
// string literal, because QStringLiteral accepts nothing else.
QString programVersion() {
    return QStringLiteral(TOLVI_VERSION);
}

// The text is one literal with a single place marker, %1, which arg() replaces with the path of
// the configuration file. A percent sign followed by a digit anywhere else in the text would be
// taken for a marker too.
QString helpText() {
    // The path is asked for at each call and written with the separators of the platform, for
    // example backslashes on Windows, so that a user can paste it into the system's own tools.
    const QString configFile = QDir::toNativeSeparators(AppConfig::filePath());
    return QStringLiteral(
               "Usage: tolvi [options]\n"
               "\n"
               "tolvi is a point-of-sale client for restaurants: cashiers sign in against the\n"
               "restaurant's backend, sell dishes from its menu and issue invoices with receipts.\n"
               "\n"
               "Settings are read from the command line, then the environment, then the\n"
               "configuration file %1 (INI):\n"
               "\n"
               "  --backend-url URL          backend base address\n"
               "                             env TOLVI_BACKEND_URL, file [backend] baseUrl\n"
               "                             (none built in: the login screen asks for it)\n"
               "  --website-url URL          web-site address\n"
               "                             env TOLVI_WEBSITE_URL, file [website] url\n"
               "  --sample-pictures-url URL  pictures of the built-in dish categories\n"
               "                             (default: images/ under the backend address)\n"
               "                             env TOLVI_SAMPLE_PICTURES_URL, file [samples] picturesUrl\n"
               "  --http-timeout-ms N        HTTP connect, send and answer time-outs (default 60000)\n"
               "                             env TOLVI_HTTP_TIMEOUT_MS, file [backend] timeoutMs\n"
               "  --data-dir DIR             data folder: preferences, cached menu, invoice queues, logs\n"
               "                             env TOLVI_DATA_DIR (default: the system's application data folder)\n"
               "  log categories             env QT_LOGGING_RULES=\"tolvi.state=false;tolvi.store=false\"\n"
               "                             file [logging] program, developer, route, state, http, store\n"
               "                             = true / false (all on by default)\n"
               "  --log-file-size-mb N       size of a log file before the next one is started (default 10)\n"
               "                             env TOLVI_LOG_FILE_SIZE_MB, file [logging] fileSizeMB\n"
               "  --log-files-kept N         log files kept, the one written and the older ones (default 5)\n"
               "                             env TOLVI_LOG_FILES_KEPT, file [logging] filesKept\n"
               "  --menu-max-age-hours N     a cached menu older than this is refreshed at start-up\n"
               "                             (default 24; 0: at every start)\n"
               "                             env TOLVI_MENU_MAX_AGE_HOURS, file [menu] maxAgeHours\n"
               "\n"
               "Other options:\n"
               "  --gallery DIR              draw every screen into DIR (phone and tablet, English and\n"
               "                             Arabic) and quit\n"
               "  --gallery-only NAME        with --gallery: only the shots whose name contains NAME\n"
               "  --screenshot FILE          start as usual, save the window to FILE (PNG) once the\n"
               "                             login screen is drawn, and quit (exit status 2 when it\n"
               "                             does not appear within 30 seconds)\n"
               "  -h, --help                 this text\n"
               "  -v, --version              the program's version\n"
               "\n"
               "Environment for developers: TOLVI_EXIT_AFTER_FIRST_FRAME=1 prints \"first frame\" once\n"
               "the window is drawn and quits (the start-up benchmark).\n")
        .arg(configFile);
}

// The first match decides: "tolvi -h -v" prints the help and leaves the version out. Arguments are
// compared whole and with case, so "--Help" or "--help=x" does not match, and options unknown here
// are passed over without a message.
std::optional<int> answerInformationOptions(const QStringList &arguments) {
    // Starts at 1 because the first argument is the program's own name. The signed index makes an
    // empty list harmless: 1 < 0 is false and the loop does not run.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--version") || a == QLatin1String("-v")) {
            std::printf("tolvi %s\n", qPrintable(programVersion()));
            return 0;
        }
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            // fputs writes the text as it stands, whereas printf would read a percent sign in the
            // configuration path as a format. The temporary byte array lives until the end of the
            // statement, so constData() stays valid during the write.
            std::fputs(helpText().toLocal8Bit().constData(), stdout);
            return 0;
        }
    }
    // Nothing is different from 0 here: 0 means that an answer was printed and the program should
    // end successfully, so a caller has to test whether there is a value and not the value itself.
    return std::nullopt;
}

} // namespace tolvi
