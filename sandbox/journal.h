// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "http_message.h"

#include <deque>
#include <optional>

namespace sandbox {

// Every request the sandbox received (admin calls aside), for tests to read.
// Kept in memory only; the oldest entries go once it holds 10000. Password
// values in form bodies are replaced by "***" (percent-encoded).
class Journal {
public:
    // Records a request; answers its sequence number.
    qint64 record(const HttpRequest &request);
    // What became of it: the status sent, or none, with the fault that acted.
    void setOutcome(qint64 seq, std::optional<int> status, const QString &outcome);
    void clear();
    // [{"seq", "time", "method", "path", "route", "query": {...}, "rawQuery", "headers": {...}, "body",
    //   "status", "outcome"}], oldest first.
    Json toJson() const;

private:
    std::deque<Json> m_entries;
    qint64 m_nextSeq = 1;
};

} // namespace sandbox
