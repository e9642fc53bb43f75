// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/shared/json/field_table.h"
#include "core/state/text_form.h"

#include <QString>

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
// the names given there: "OptionRecord(id: 1, name: Large)".
template <HasFieldTable R> QString recordText(const char *recordName, const R &record) {
    RecordText text(recordName);
    forEachField(record, [&text](const auto &f, const auto &value) { text.field(f.name, value); });
    return text.done();
}

} // namespace tolvi
