// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/helpers/cache_helper.h"
#include "core/shared/json/json.h"
#include "core/shared/json/text_reader.h"
#include "core/utils/logger.h"

#include <exception>
#include <memory>
#include <optional>

namespace tolvi {

// One entry of a cached list of records (the menu), decoded the way the
// store reads it: "Raw JSON String: " + the entry, then "Decoded JSON: " +
// the decoded object written compactly, both at warning level in the store's
// category; an entry that is not a JSON object fails the read (DecodeError)
// after its raw line.
//
// The record is read straight from the text (text_reader.h). The lines are
// only handed to `lines` with the stored text: the raw line is made on the
// logging thread, and the decoded line is the stored text itself when that is
// exactly what writing the decoded object gives, else it is re-encoded there.
// Entries the text reader declines go through the JSON tree, with the same
// lines and the same errors.
template <typename Model> class CachedEntryDecoder {
public:
    CachedEntryDecoder(const CacheKeys::Key &key, Log::Batch &lines)
        : m_key(key), m_lines(lines), m_logDecoded(Log::isEnabled(Log::Channel::Warning, lcStore())) {}

    // The entry's record, read from the entry as it is stored (UTF-8). A
    // record that the JSON object does not make (DecodeError) goes to
    // `recordError` when one is given, so that a caller can log every entry
    // before it reports the first such error; without one it is thrown at
    // once.
    std::optional<Model> decode(const QByteArray &utf8, std::exception_ptr *recordError = nullptr) {
        m_lines.addLater(Log::Channel::Warning, lcStore(),
                         [utf8] { return QStringLiteral("Raw JSON String: ") + QString::fromUtf8(utf8); });
        bool compact = false;
        if (std::optional<Model> record =
                readTextRecord<Model>(QByteArrayView(utf8), m_logDecoded ? &compact : nullptr)) {
            m_lines.addLater(Log::Channel::Warning, lcStore(), [utf8, compact] {
                return QStringLiteral("Decoded JSON: ") +
                       (compact ? QString::fromUtf8(utf8) : dumpJson(parseJson(utf8)));
            });
            return record;
        }
        // Declined (text that is not valid UTF-8 among them): the tree reads
        // the text as the store's text reading gives it.
        auto json = std::make_shared<const Json>(parseJson(QString::fromUtf8(utf8)));
        if (!json->is_object())
            throw DecodeError("cached entry under " + std::string(m_key.name) + " is not a JSON object");
        m_lines.addLater(Log::Channel::Warning, lcStore(),
                         [json] { return QStringLiteral("Decoded JSON: ") + dumpJson(*json); });
        try {
            return Model::fromJson(*json);
        } catch (const DecodeError &) {
            if (!recordError)
                throw;
            if (!*recordError)
                *recordError = std::current_exception();
            return std::nullopt;
        }
    }
    std::optional<Model> decode(const QString &text, std::exception_ptr *recordError = nullptr) {
        return decode(text.toUtf8(), recordError);
    }

private:
    const CacheKeys::Key &m_key;
    Log::Batch &m_lines;
    bool m_logDecoded;
};

} // namespace tolvi
