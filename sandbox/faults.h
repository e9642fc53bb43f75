// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "http_message.h"

#include <optional>
#include <vector>

namespace sandbox {

// What a fault does to a request it catches.
enum class FaultAction {
    None,      // answer normally (with the rule's delay)
    Status,    // an error status with a JSON body
    Html,      // an error status with an HTML page
    Malformed, // status 200 with a body that is not the expected JSON
    Drop,      // close the connection without an answer
    Hang,      // read the request, never answer, keep the connection open
    Truncate,  // the normal answer's status and headers, half its body, then close
};

// One fault rule. JSON form (every key optional):
//   {"action": "none"|"status"|"html"|"malformed"|"drop"|"hang"|"truncate",
//    "status": 503, "body": <JSON for "status", text for "html"/"malformed", or any JSON to send as is>,
//    "path": "GetAllCategories" (substring of the request path), "method": "GET",
//    "query": "Page=2" (substring of the raw query string),
//    "delay_ms": 250, "count": 2 (fire this many times, then retire), "rate": 0.3, "seed": 7}
struct FaultRule {
    int id = 0;
    FaultAction action = FaultAction::None;
    int status = 0;
    QByteArray contentType;
    QByteArray body;
    QString path;
    QByteArray query;
    QByteArray method;
    int delayMs = 0;
    std::optional<int> remaining;
    std::optional<double> rate;
    quint32 seed = 0;
    quint32 rngState = 0;
    int fired = 0;

    Json toJson() const;
};

// The outcome for one caught request.
struct FaultDecision {
    int ruleId = 0;
    FaultAction action = FaultAction::None;
    int delayMs = 0;
    HttpReply reply; // for Status, Html and Malformed
};

QString actionName(FaultAction action);

// The active fault rules, checked in the order they were added; the first
// rule that matches the request and fires decides.
class FaultInjector {
public:
    // Reads a rule from its JSON form; throws BadRequest when the form is wrong.
    static FaultRule parse(const Json &ruleJson);
    // Adds a rule and gives it its id.
    const FaultRule &add(FaultRule rule);
    std::optional<FaultDecision> decide(const HttpRequest &request);
    void clear();
    Json toJson() const;

private:
    std::vector<FaultRule> m_rules;
    int m_nextId = 1;
};

} // namespace sandbox
