// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/json.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>

#include <memory>

namespace tolvi::test {

// What a QNetworkAccessManager request ended with.
struct Fetched {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0; // 0 when no HTTP answer arrived
    QByteArray contentType;
    QByteArray body;

    Json json() const {
        try {
            return parseJson(body);
        } catch (const DecodeError &) {
            return Json();
        }
    }
};

inline Fetched finish(QNetworkReply *raw) {
    std::unique_ptr<QNetworkReply> reply(raw);
    if (!reply->isFinished()) {
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        finished.wait(20000);
    }
    return {reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll()};
}

// A JSON value for QCOMPARE: a string's text, any other value as JSON text.
inline QString str(const Json &value) {
    return value.is_string() ? toQString(value.get<std::string>()) : dumpJson(value);
}

inline QNetworkRequest apiRequest(const QUrl &url, const QString &token = {}) {
    QNetworkRequest request(url);
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    return request;
}

} // namespace tolvi::test
