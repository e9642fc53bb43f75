// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace tolvi {

// Settings of the installation that can change without rebuilding. Each is
// taken from, in order: the command line, the environment, the config file
// (<config folder>/tolvi/tolvi.conf, INI), then the built-in default.
//
//   backend base address   --backend-url URL   TOLVI_BACKEND_URL   [backend] baseUrl
//   web-site address       --website-url URL   TOLVI_WEBSITE_URL   [website] url
//   sample dish pictures   --sample-pictures-url URL  TOLVI_SAMPLE_PICTURES_URL  [samples] picturesUrl
//                          (default: "images/" under the backend base address)
//   HTTP time-out (ms)     --http-timeout-ms N TOLVI_HTTP_TIMEOUT_MS [backend] timeoutMs
//   data folder            --data-dir DIR      TOLVI_DATA_DIR      (default: the platform's app data folder)
//   log categories         QT_LOGGING_RULES "tolvi.state=false"    [logging] state=false
//                          (program, developer, route, state, http, store; all on by default)
//   log file size (MB)     --log-file-size-mb N TOLVI_LOG_FILE_SIZE_MB [logging] fileSizeMB (10)
//   log files kept         --log-files-kept N  TOLVI_LOG_FILES_KEPT  [logging] filesKept (5)
//   menu age (hours)       --menu-max-age-hours N TOLVI_MENU_MAX_AGE_HOURS [menu] maxAgeHours (24)
//                          (an older cached menu is refreshed at start-up; 0: at every start)
//
// There is no built-in backend address: until one is given, backendBaseUrl
// is empty and the login screen asks for it (saveBackendUrl keeps it).
struct AppConfig {
    QUrl backendBaseUrl; // empty, or ends with "/"
    QUrl websiteUrl;
    // The folder of the sample pictures of the built-in dish categories;
    // empty: "images/" under the backend base address.
    QUrl samplePicturesUrl;
    int httpTimeoutMs = 60000;
    QString dataDir;
    // Qt logging rules from the [logging] section ("tolvi.state=false", one
    // per line); the environment's QT_LOGGING_RULES overrides them.
    QString logRules;
    // The log file is switched for a new one before it would grow past
    // this many bytes; this many files are kept (the one written and the
    // older ones).
    qint64 logFileMaxBytes = 10 * 1024 * 1024;
    int logFilesKept = 5;
    // A cached menu older than this is refreshed at start-up (0: at every
    // start).
    int menuMaxAgeHours = 24;
    qint64 menuMaxAgeSecs() const { return qint64(menuMaxAgeHours) * 3600; }

    // The folder the sample pictures are read from, ending with "/".
    QUrl samplePicturesBase() const;

    // The built-in defaults, what load() falls back to.
    static AppConfig builtIn();
    // Reads the sources above. `arguments` is the program's argument list.
    static AppConfig load(const QStringList &arguments);

    // The configuration file: <config folder>/tolvi/tolvi.conf.
    static QString filePath();
    // Writes the backend address into the configuration file ([backend]
    // baseUrl), keeping the file's other settings; false when it cannot be
    // written.
    static bool saveBackendUrl(const QUrl &url);

    // The configuration of the running program: the one in place as
    // ProcessWide<AppConfig> (the composition root puts it there with
    // putCoreObjectsInPlace, which also puts its logging rules in force).
    static const AppConfig &current();
};

// Adds the trailing "/" that relative paths need to land under the base.
QUrl withTrailingSlash(QUrl url);

} // namespace tolvi
