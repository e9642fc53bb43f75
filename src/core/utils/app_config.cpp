// SPDX-License-Identifier: Apache-2.0
#include "core/utils/app_config.h"

#include "core/utils/log_categories.h"
#include "core/utils/process_wide.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace tolvi {

namespace {

// Resolves the program's settings from several sources and writes one of them back. load() takes
// each value through pick(), which asks option() for the command line, then tries the environment,
// the file and a fallback; numbers are range-checked before they are stored. saveBackendUrl()
// writes the key that load() reads, so a new address counts from the next load(), not in a
// configuration already loaded. option() accepts "--name value" and "--name=value" and returns the
// first match; a name that ends the list without a value counts as absent.
QString option(const QStringList &args, const QString &name) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == name && i + 1 < args.size())
            return args[i + 1];
        if (args[i].startsWith(name + QLatin1Char('=')))
            return args[i].mid(name.size() + 1);
    }
    return {};
}

// An empty value counts as not given at every step, so an empty environment variable cannot blank
// out a setting from the file; the search just moves on.
QString pick(const QStringList &args, const QString &opt, const char *env, const QSettings &file, const QString &key,
             const QString &fallback) {
    if (QString v = option(args, opt); !v.isEmpty())
        return v;
    if (QString v = qEnvironmentVariable(env); !v.isEmpty())
        return v;
    if (QString v = file.value(key).toString(); !v.isEmpty())
        return v;
    return fallback;
}

// [logging] program=false, state=off, ...
QString loggingRules(const QSettings &file) {
    // The prefix "logging/" is 8 characters long, so "logging/state" becomes "state". The
    // section's fileSizeMB and filesKept, if present, are in this list too.
    QList<std::pair<QString, QString>> switches;
    for (const QString &key : file.allKeys())
        if (key.startsWith(QStringLiteral("logging/")))
            switches.append({key.mid(8), file.value(key).toString()});
    return Log::rulesFromSettings(switches);
}

} // namespace

QUrl withTrailingSlash(QUrl url) {
    QString path = url.path();
    if (!path.endsWith(QLatin1Char('/')))
        url.setPath(path + QLatin1Char('/'));
    return url;
}

QString AppConfig::filePath() {
    const QString configDir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(configDir).filePath(QStringLiteral("tolvi/tolvi.conf"));
}

// Command line and environment still win over the saved address at the next load().
bool AppConfig::saveBackendUrl(const QUrl &url) {
    const QString path = filePath();
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QSettings file(path, QSettings::IniFormat);
    file.setValue(QStringLiteral("backend/baseUrl"), url.toString());
    // Writes now rather than when the object is destroyed, so that status() below can tell whether
    // the write worked.
    file.sync();
    return file.status() == QSettings::NoError;
}

AppConfig AppConfig::load(const QStringList &arguments) {
    const QSettings file(filePath(), QSettings::IniFormat);
    const AppConfig defaults = builtIn();
    // Starts from the member initialisers, not from builtIn(), so a default set only there must be
    // copied over field by field.
    AppConfig c;
    const QString backend = pick(arguments, QStringLiteral("--backend-url"), "TOLVI_BACKEND_URL", file,
                                 QStringLiteral("backend/baseUrl"), defaults.backendBaseUrl.toString());
    // The check keeps a missing address empty, as withTrailingSlash() would turn it into "/".
    if (!backend.trimmed().isEmpty())
        c.backendBaseUrl = withTrailingSlash(QUrl(backend.trimmed()));
    c.websiteUrl = QUrl(pick(arguments, QStringLiteral("--website-url"), "TOLVI_WEBSITE_URL", file,
                             QStringLiteral("website/url"), defaults.websiteUrl.toString()));
    const QString samples = pick(arguments, QStringLiteral("--sample-pictures-url"), "TOLVI_SAMPLE_PICTURES_URL", file,
                                 QStringLiteral("samples/picturesUrl"), defaults.samplePicturesUrl.toString());
    if (!samples.isEmpty())
        c.samplePicturesUrl = withTrailingSlash(QUrl(samples));
    bool ok = false;
    const int timeout = pick(arguments, QStringLiteral("--http-timeout-ms"), "TOLVI_HTTP_TIMEOUT_MS", file,
                             QStringLiteral("backend/timeoutMs"), QString::number(defaults.httpTimeoutMs))
                            .toInt(&ok);
    // "abc", "0" and "-5" all end up as the default time-out.
    c.httpTimeoutMs = ok && timeout > 0 ? timeout : defaults.httpTimeoutMs;
    c.dataDir = pick(arguments, QStringLiteral("--data-dir"), "TOLVI_DATA_DIR", file, QStringLiteral("app/dataDir"),
                     QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    c.logRules = loggingRules(file);

    // Sizes and ages: a value that is not a number in range keeps the default.
    const double fileSizeMb = pick(arguments, QStringLiteral("--log-file-size-mb"), "TOLVI_LOG_FILE_SIZE_MB", file,
                                   QStringLiteral("logging/fileSizeMB"), QString())
                                  .toDouble(&ok);
    // Fractions are allowed: 0.5 gives 524288 bytes. With no value given, the empty fallback fails
    // to parse, which also selects the default.
    c.logFileMaxBytes =
        ok && fileSizeMb > 0 && fileSizeMb <= 1024 ? qint64(fileSizeMb * 1024 * 1024) : defaults.logFileMaxBytes;
    const int filesKept = pick(arguments, QStringLiteral("--log-files-kept"), "TOLVI_LOG_FILES_KEPT", file,
                               QStringLiteral("logging/filesKept"), QString())
                              .toInt(&ok);
    c.logFilesKept = ok && filesKept >= 1 && filesKept <= 100 ? filesKept : defaults.logFilesKept;
    const int menuAge = pick(arguments, QStringLiteral("--menu-max-age-hours"), "TOLVI_MENU_MAX_AGE_HOURS", file,
                             QStringLiteral("menu/maxAgeHours"), QString())
                            .toInt(&ok);
    // Zero is valid here, unlike for the time-out, since it asks for a refresh at every start.
    c.menuMaxAgeHours = ok && menuAge >= 0 ? menuAge : defaults.menuMaxAgeHours;
    return c;
}

// The slash is added again because the fields are public and can be set without load().
QUrl AppConfig::samplePicturesBase() const {
    if (!samplePicturesUrl.isEmpty())
        return withTrailingSlash(samplePicturesUrl);
    return withTrailingSlash(backendBaseUrl).resolved(QUrl(QStringLiteral("images/")));
}

AppConfig AppConfig::builtIn() {
    AppConfig config;
    config.websiteUrl = QUrl(QStringLiteral("http://127.0.0.1:5080/site/"));
    return config;
}

const AppConfig &AppConfig::current() {
    return ProcessWide<AppConfig>::require();
}

} // namespace tolvi
