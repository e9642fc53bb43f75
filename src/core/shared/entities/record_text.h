// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/field_table.h"
#include "core/state/text_form.h"

#include <QString>

#include <optional>

namespace tolvi {

// Builds a record's text form for the logs:
//   RecordText("ProductEntity").field("productId", productId).done()
//   -> "ProductEntity(productId: 1)"
class RecordText {
public:
    explicit RecordText(const char *recordName) : m_text(QLatin1String(recordName) + QLatin1Char('(')) {}

    template <typename T> RecordText &field(const char *name, const T &value) {
        if (!m_first)
            m_text += QStringLiteral(", ");
        m_first = false;
        m_text += QLatin1String(name); // field names are plain ASCII
        m_text += QLatin1String(": ");
        m_text += toText(value);
        return *this;
    }

    QString done() const { return m_text + QLatin1Char(')'); }

private:
    QString m_text;
    bool m_first = true;
};

// The text form of every field of the record's table (field_table.h), by
// the names given there and as it shows them: "OptionRecord(id: 1, name: Large)".
template <HasFieldTable R> QString recordText(const char *recordName, const R &record) {
    RecordText text(recordName);
    forEachField(record, [&text](const auto &f, const auto &value) {
        if (f.text)
            text.field(f.name, f.text(value));
        else
            text.field(f.name, value);
    });
    return text.done();
}

// The text form of a secret (a password, a token): only whether it is there.
inline QString hiddenText(const std::optional<QString> &secret) {
    return secret ? QStringLiteral("<hidden>") : QStringLiteral("null");
}

} // namespace tolvi
