// SPDX-License-Identifier: Apache-2.0
#include "admin.h"

#include "auth.h"
#include "catalogue.h"
#include "faults.h"
#include "held_connections.h"
#include "journal.h"

namespace sandbox {

namespace {
// Steers the running sandbox: its faults, journal, tokens, held connections and product prices. A
// call is picked by the text after this prefix together with the method, and each matching branch
// returns its own reply. Whatever matches no branch, a known name with another method included,
// falls through to the 404 at the end. handle cuts the prefix off by length without looking at it,
// so it expects paths for which isAdminPath is true.
const QString kPrefix = QStringLiteral("/__admin/");
}

Admin::Admin(FaultInjector &faults, Journal &journal, Auth &auth, HeldConnections &held, Catalogue &catalogue)
    : m_faults(faults), m_journal(journal), m_auth(auth), m_held(held), m_catalogue(catalogue) {}

bool Admin::isAdminPath(const QString &path) {
    return path.startsWith(kPrefix);
}

HttpReply Admin::handle(const HttpRequest &request) {
    const QString what = request.path.mid(kPrefix.size());
    const QByteArray &method = request.method;
    try {
        if (what == QLatin1String("faults") && method == "GET")
            return HttpReply::json(200, m_faults.toJson());
        if (what == QLatin1String("faults") && method == "POST") {
            // The last argument turns the parser's exceptions off: bad text gives a discarded
            // value, which is answered with a 400 in this code's own words.
            const Json body =
                Json::parse(request.body.constData(), request.body.constData() + request.body.size(), nullptr, false);
            if (body.is_discarded())
                throw BadRequest("The body is not JSON.");
            // Every rule is read before any is added, so a wrong one adds none.
            std::vector<FaultRule> rules;
            // A lone rule is wrapped into a list of one, so both body forms share the loop. A
            // throw from parse leaves through the catch below, before the first add.
            for (const Json &ruleJson : body.is_array() ? body : Json::array({body}))
                rules.push_back(FaultInjector::parse(ruleJson));
            Json added = Json::array();
            // The rules are moved out and not used again; the reply is built from what add
            // returns.
            for (FaultRule &rule : rules)
                added.push_back(m_faults.add(std::move(rule)).toJson());
            return HttpReply::json(201, added);
        }
        if (what == QLatin1String("reset") && method == "POST") {
            // The rules go before the connections are released, so a client that retries as soon
            // as its connection closes does not run into an old rule.
            m_faults.clear();
            return HttpReply::json(200, Json{{"released", m_held.releaseAll()}});
        }
        if (what == QLatin1String("expire-tokens") && method == "POST")
            return HttpReply::json(200, Json{{"expired", m_auth.expireAll()}});
        if (what == QLatin1String("journal") && method == "GET")
            return HttpReply::json(200, m_journal.toJson());
        if (what == QLatin1String("price") && method == "POST") {
            const Json body =
                Json::parse(request.body.constData(), request.body.constData() + request.body.size(), nullptr, false);
            // The order of the tests matters: reading a missing key of a const Json is undefined,
            // so each key is looked for before its value is read. An id of 3 passes while 3.0 is
            // refused, as it is not an integer; a price of 0 passes and -0.5 does not.
            if (!body.is_object() || !body.contains("ProductID") || !body["ProductID"].is_number_integer() ||
                !body.contains("SalePrice") || !body["SalePrice"].is_number() || body["SalePrice"] < 0)
                throw BadRequest("The body is {\"ProductID\": id, \"SalePrice\": a price of at least 0}.");
            const qint64 id = body["ProductID"].get<qint64>();
            if (!m_catalogue.setSalePrice(id, body["SalePrice"].get<double>()))
                return HttpReply::message(404, QStringLiteral("No product %1.").arg(id));
            return HttpReply::json(200, Json{{"ProductID", id}, {"SalePrice", body["SalePrice"]}});
        }
        if (what == QLatin1String("journal") && method == "DELETE") {
            m_journal.clear();
            return HttpReply::json(200, Json{{"cleared", true}});
        }
    } catch (const BadRequest &e) {
        return HttpReply::message(400, QString::fromStdString(e.what()));
    } catch (const std::exception &e) {
        return HttpReply::message(500, QString::fromStdString(e.what()));
    }
    return HttpReply::message(404,
                              QStringLiteral("No admin call %1 %2.").arg(QString::fromLatin1(method), request.path));
}

} // namespace sandbox
