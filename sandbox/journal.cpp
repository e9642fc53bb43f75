// SPDX-License-Identifier: Apache-2.0
#include "journal.h"

#include <QDateTime>

namespace sandbox {

namespace {

constexpr size_t kCapacity = 10000;

// The journal keeps form bodies as sent (field order, encoding) except for
// password values, which never leave the sandbox.
QByteArray redactPasswords(const HttpRequest &request) {
    if (!request.header("Content-Type").toLower().contains("application/x-www-form-urlencoded"))
        return request.body;
    QList<QByteArray> parts = request.body.split('&');
    for (QByteArray &part : parts) {
        const qsizetype eq = part.indexOf('=');
        const QByteArray key = part.left(eq < 0 ? part.size() : eq);
        if (decodeForm(key + '=').value(0).first == QLatin1String("password"))
            part = key + "=%2A%2A%2A";
    }
    return parts.join('&');
}

} // namespace

qint64 Journal::record(const HttpRequest &request) {
    Json query = Json::object();
    for (const auto &[key, value] : request.query) {
        if (!query.contains(key.toStdString()))
            query[key.toStdString()] = value.toStdString();
    }
    Json headers = Json::object();
    for (const auto &[name, value] : request.headers) {
        const std::string key = name.toStdString();
        headers[key] =
            headers.contains(key) ? headers[key].get<std::string>() + ", " + value.toStdString() : value.toStdString();
    }
    const qint64 seq = m_nextSeq++;
    m_entries.push_back(Json{{"seq", seq},
                             {"time", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()},
                             {"method", request.method.toStdString()},
                             {"path", request.path.toStdString()},
                             {"route", request.underBase ? Json(request.route.toStdString()) : Json(nullptr)},
                             {"query", query},
                             {"rawQuery", request.rawQuery.toStdString()},
                             {"headers", headers},
                             {"body", QString::fromUtf8(redactPasswords(request)).toStdString()},
                             {"status", nullptr},
                             {"outcome", "pending"}});
    if (m_entries.size() > kCapacity)
        m_entries.pop_front();
    return seq;
}

void Journal::setOutcome(qint64 seq, std::optional<int> status, const QString &outcome) {
    if (m_entries.empty())
        return;
    const qint64 first = m_entries.front()["seq"].get<qint64>();
    if (seq < first || seq - first >= qint64(m_entries.size()))
        return;
    Json &entry = m_entries[size_t(seq - first)];
    entry["status"] = status ? Json(*status) : Json(nullptr);
    entry["outcome"] = outcome.toStdString();
}

void Journal::clear() {
    m_entries.clear();
}

Json Journal::toJson() const {
    Json list = Json::array();
    for (const Json &entry : m_entries)
        list.push_back(entry);
    return list;
}

} // namespace sandbox
