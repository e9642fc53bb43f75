// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/state/text_form.h"

#include <QString>

namespace tolvi {

// Builds a record's text form for the logs:
//   RecordText("ProductEntity").field("productId", productId).done()
//   -> "ProductEntity(productId: 1)"
class RecordText {
public:
    explicit RecordText(const char *recordName) : m_text(QString::fromUtf8(recordName) + QLatin1Char('(')) {}

    template <typename T> RecordText &field(const char *name, const T &value) {
        if (!m_first)
            m_text += QStringLiteral(", ");
        m_first = false;
        m_text += QString::fromUtf8(name) + QStringLiteral(": ") + toText(value);
        return *this;
    }

    QString done() const { return m_text + QLatin1Char(')'); }

private:
    QString m_text;
    bool m_first = true;
};

} // namespace tolvi
