// SPDX-License-Identifier: Apache-2.0
#include "faults.h"

#include <algorithm>

namespace sandbox {

namespace {

// Turns JSON descriptions of faults into rules and picks the rule, if there is one, that applies
// to a request. A rule passes through parse, which checks it and fills in defaults, and then add,
// which numbers it and puts it at the end of the list that decide walks. Each rule carries its own
// random state and counters, and decide changes them, so the outcome depends on the requests that
// came before. Nothing here waits or touches a connection: the decision names the action and
// delay, and the caller carries them out.
const QByteArray kJson = "application/json; charset=utf-8";
const QByteArray kHtml = "text/html; charset=utf-8";

// The names are matched exactly, including case, and have to stay in step with those in
// actionName.
std::optional<FaultAction> parseAction(const std::string &name) {
    if (name == "none")
        return FaultAction::None;
    if (name == "status")
        return FaultAction::Status;
    if (name == "html")
        return FaultAction::Html;
    if (name == "malformed")
        return FaultAction::Malformed;
    if (name == "drop")
        return FaultAction::Drop;
    if (name == "hang")
        return FaultAction::Hang;
    if (name == "truncate")
        return FaultAction::Truncate;
    return std::nullopt;
}

QByteArray defaultBody(FaultAction action) {
    switch (action) {
    case FaultAction::Status: return R"({"Message":"An error has occurred."})";
    case FaultAction::Html:
        return "<!DOCTYPE html><html><head><title>Server Error</title></head>"
               "<body><h1>Server Error</h1><p>The service is unavailable.</p></body></html>";
    // The text stops inside an open string and object, so a JSON parser has to fail on it.
    case FaultAction::Malformed: return R"({"Message": "this answer stops in the mid)";
    default: return {};
    }
}

// Malformed defaults to 200 so that a client gets past its status check and meets the broken body.
// The 0 marks actions that send no status of their own.
int defaultStatus(FaultAction action) {
    switch (action) {
    case FaultAction::Status:
    case FaultAction::Html: return 500;
    case FaultAction::Malformed: return 200;
    default: return 0;
    }
}

// xorshift32: the same seed gives the same sequence on every machine.
double nextUnit(quint32 &state) {
    // A state of 0 would stay 0 through all three steps, so it must not be 0 on entry. A nonzero
    // 32-bit state divided by 2^32 lies above 0 and below 1: state 1 becomes 270369, which gives
    // about 0.00006.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return double(state) / 4294967296.0;
}

[[noreturn]] void refuse(const std::string &what) {
    throw BadRequest("Invalid fault: " + what);
}

} // namespace

QString actionName(FaultAction action) {
    switch (action) {
    case FaultAction::None: return QStringLiteral("none");
    case FaultAction::Status: return QStringLiteral("status");
    case FaultAction::Html: return QStringLiteral("html");
    case FaultAction::Malformed: return QStringLiteral("malformed");
    case FaultAction::Drop: return QStringLiteral("drop");
    case FaultAction::Hang: return QStringLiteral("hang");
    case FaultAction::Truncate: return QStringLiteral("truncate");
    }
    return {};
}

// The "count" shown is what is left, so a rule added with 3 that has fired once shows 2. The
// output cannot go back into parse unchanged, since "id" and "fired" are unknown keys there.
Json FaultRule::toJson() const {
    Json j{{"id", id}, {"action", actionName(action).toStdString()}};
    if (action == FaultAction::Status || action == FaultAction::Html || action == FaultAction::Malformed) {
        j["status"] = status;
        j["body"] = body.toStdString();
    }
    j["path"] = path.toStdString();
    j["query"] = query.toStdString();
    j["method"] = method.toStdString();
    j["delay_ms"] = delayMs;
    j["count"] = remaining ? Json(*remaining) : Json(nullptr);
    j["rate"] = rate ? Json(*rate) : Json(nullptr);
    j["seed"] = seed;
    j["fired"] = fired;
    return j;
}

// Each check ends in refuse, which throws, so the lines after it can rely on the type and range. A
// null "body", "count" or "rate" is treated as absent; null under the other keys is refused.
FaultRule FaultInjector::parse(const Json &ruleJson) {
    if (!ruleJson.is_object())
        refuse("a fault is a JSON object");
    FaultRule rule;
    // A status without an action implies the status action: {"status": 503} is enough, while {}
    // gives "none".
    const Json action = ruleJson.value("action", Json(ruleJson.contains("status") ? "status" : "none"));
    if (!action.is_string() || !parseAction(action.get<std::string>()))
        refuse("\"action\" is one of none, status, html, malformed, drop, hang, truncate");
    rule.action = *parseAction(action.get<std::string>());

    const Json status = ruleJson.value("status", Json(defaultStatus(rule.action)));
    if (!status.is_number_integer() ||
        (rule.action != FaultAction::None && rule.action != FaultAction::Drop && rule.action != FaultAction::Hang &&
         rule.action != FaultAction::Truncate && (status < 100 || status > 599)))
        refuse("\"status\" is an HTTP status code");
    rule.status = status.get<int>();

    rule.contentType = rule.action == FaultAction::Html ? kHtml : kJson;
    // A string is sent as its bare text without quotes, which allows bodies that are not JSON;
    // other values are sent as JSON text.
    if (ruleJson.contains("body") && !ruleJson["body"].is_null()) {
        const Json &body = ruleJson["body"];
        rule.body = body.is_string() ? QByteArray::fromStdString(body.get<std::string>()) : dump(body);
    } else {
        rule.body = defaultBody(rule.action);
    }
    if (ruleJson.contains("content_type")) {
        if (!ruleJson["content_type"].is_string())
            refuse("\"content_type\" is a text");
        rule.contentType = QByteArray::fromStdString(ruleJson["content_type"].get<std::string>());
    }

    const Json path = ruleJson.value("path", Json(""));
    const Json query = ruleJson.value("query", Json(""));
    const Json method = ruleJson.value("method", Json(""));
    if (!path.is_string() || !query.is_string() || !method.is_string())
        refuse("\"path\", \"query\" and \"method\" are texts");
    rule.path = toQString(path.get<std::string>());
    rule.query = QByteArray::fromStdString(query.get<std::string>());
    // Upper case lets "get" match in decide, where methods are compared exactly. Path and query
    // keep their case.
    rule.method = QByteArray::fromStdString(method.get<std::string>()).toUpper();

    const Json delay = ruleJson.value("delay_ms", Json(0));
    if (!delay.is_number_integer() || delay < 0 || delay > 600000)
        refuse("\"delay_ms\" is a number of milliseconds up to 600000");
    rule.delayMs = delay.get<int>();

    // Zero is refused because decide counts down before it compares with 0, so a rule starting at
    // 0 would go to -1 and not retire there.
    if (ruleJson.contains("count") && !ruleJson["count"].is_null()) {
        if (!ruleJson["count"].is_number_integer() || ruleJson["count"] < 1)
            refuse("\"count\" is a number of at least 1");
        rule.remaining = ruleJson["count"].get<int>();
    }
    if (ruleJson.contains("rate") && !ruleJson["rate"].is_null()) {
        if (!ruleJson["rate"].is_number() || ruleJson["rate"] < 0 || ruleJson["rate"] > 1)
            refuse("\"rate\" is a fraction from 0 to 1");
        rule.rate = ruleJson["rate"].get<double>();
    }
    const Json seed = ruleJson.value("seed", Json(1));
    if (!seed.is_number_integer() || seed < 0 || seed > 4294967295LL)
        refuse("\"seed\" is an unsigned 32-bit number");
    rule.seed = seed.get<quint32>();
    // The generator cannot leave 0, so seed 0 gets another starting state. The seed field itself
    // keeps the 0 for toJson.
    rule.rngState = rule.seed == 0 ? 0x9E3779B9u : rule.seed;

    // Refusing unknown keys makes a misspelt one such as "delay" show up as an error instead of
    // being ignored.
    for (const auto &[key, value] : ruleJson.items()) {
        static const std::vector<std::string> known{"action", "status",   "body",  "content_type", "path", "query",
                                                    "method", "delay_ms", "count", "rate",         "seed"};
        if (std::find(known.begin(), known.end(), key) == known.end())
            refuse("unknown key \"" + key + "\"");
    }
    return rule;
}

// The returned reference points into the vector, so it holds only until the rules next change. Ids
// go on counting after clear and are not reused.
const FaultRule &FaultInjector::add(FaultRule rule) {
    rule.id = m_nextId++;
    m_rules.push_back(std::move(rule));
    return m_rules.back();
}

// An empty method, path or query matches any request, and all three must match before the rate is
// tried.
std::optional<FaultDecision> FaultInjector::decide(const HttpRequest &request) {
    for (auto it = m_rules.begin(); it != m_rules.end(); ++it) {
        FaultRule &rule = *it;
        if (!rule.method.isEmpty() && rule.method != request.method)
            continue;
        if (!rule.path.isEmpty() && !request.path.contains(rule.path))
            continue;
        if (!rule.query.isEmpty() && !request.rawQuery.contains(rule.query))
            continue;
        // A number is drawn only for requests that passed the filters, so other traffic does not
        // shift the sequence. With rate 0.3 a draw of 0.25 fires and 0.3 does not; a miss moves on
        // to the next rule. Rate 0 blocks the rule and rate 1 lets it fire each time.
        if (rule.rate && nextUnit(rule.rngState) >= *rule.rate)
            continue;
        ++rule.fired;
        // The decision copies what it needs from the rule, because the erase below ends the rule's
        // life.
        FaultDecision decision{rule.id, rule.action, rule.delayMs,
                               HttpReply::text(rule.status, rule.contentType, rule.body)};
        // With a count of 2, the first firing leaves 1 and the second leaves 0 and removes the
        // rule. The erase invalidates the iterator, so the loop must be left straight after.
        if (rule.remaining && --*rule.remaining == 0)
            m_rules.erase(it);
        return decision;
    }
    return std::nullopt;
}

void FaultInjector::clear() {
    m_rules.clear();
}

Json FaultInjector::toJson() const {
    Json list = Json::array();
    for (const FaultRule &rule : m_rules)
        list.push_back(rule.toJson());
    return list;
}

} // namespace sandbox
