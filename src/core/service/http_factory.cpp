// SPDX-License-Identifier: Apache-2.0
#include "core/service/http_factory.h"

#include "core/service/error_handler.h"
#include "core/service/session_expiry.h"
#include "core/utils/process_wide.h"

namespace tolvi {

namespace {

// Builds HTTP clients from the configuration and hooks two error stages into each, so that a
// refused sign-in is announced through SessionExpiry before the request fails. The test looks at
// the status alone, whatever the error's kind, so a time-out that struck after a 401 had begun to
// arrive counts too. getClient builds nothing and needs the process-wide client to be in place
// already.
bool isUnauthorized(const TransportError &error) {
    return error.response() && (error.response()->statusCode == 401 || error.response()->statusCode == 403);
}

// Says that the sign-in is no longer accepted; the application reacts.
void reportSessionExpired() {
    ProcessWide<SessionExpiry>::require().report();
}

// The two error stages, in their order.
void addErrorStages(HttpClient &client) {
    // The order matters: a reject ends the chain, so a 401 is reported once here. The other way
    // round, both stages would report it.
    HttpFactory::errorInterceptor(client);
    HttpFactory::handelUnauthorizedToken(client);
}

} // namespace

HttpClientOptions HttpFactory::clientOptions(const AppConfig &config) {
    HttpClientOptions options;
    options.baseUrl = config.backendBaseUrl;
    options.headers = {
        {"content-type", "application/x-www-form-urlencoded; charset=utf-8"},
        {"cache-control", "no-cache"},
        {"accept", "application/x-www-form-urlencoded; charset=utf-8"},
    };
    const std::chrono::milliseconds timeout(config.httpTimeoutMs);
    // Each phase gets the full interval, not a share: with 30000, connecting, sending and waiting
    // may take 30 seconds each.
    options.timeouts = HttpTimeouts{timeout, timeout, timeout};
    options.firstAcceptedStatus = 200;
    options.lastAcceptedStatus = 299;
    return options;
}

std::shared_ptr<HttpClient> HttpFactory::buildClient(const AppConfig &config) {
    auto client = std::make_shared<HttpClient>(clientOptions(config));
    addErrorStages(*client);
    return client;
}

HttpClient *HttpFactory::processClient(const AppConfig &config, QObject *owner) {
    auto *client = new HttpClient(clientOptions(config), owner);
    addErrorStages(*client);
    return client;
}

std::shared_ptr<HttpClient> HttpFactory::getClient() {
    // The empty deleter leaves the client alive when the last copy goes; a copy kept longer than
    // the client dangles.
    return std::shared_ptr<HttpClient>(&ProcessWide<HttpClient>::require(), [](HttpClient *) {});
}

void HttpFactory::errorInterceptor(HttpClient &client) {
    client.addErrorStage([](const TransportError &error) {
        if (!isUnauthorized(error))
            return ErrorStageDecision::next(error);
        reportSessionExpired();
        // Classified from the original error, because the replacement has kind unknown, for which
        // ErrorHandler gives only the default failure.
        const Failure failure = ErrorHandler::handle(error).failure;
        return ErrorStageDecision::reject(TransportError(TransportErrorKind::unknown, error.request(), error.response(),
                                                         failure, QStringLiteral("sign-in expired or refused")));
    });
}

void HttpFactory::handelUnauthorizedToken(HttpClient &client) {
    client.addErrorStage([](const TransportError &error) {
        if (isUnauthorized(error))
            reportSessionExpired();
        return ErrorStageDecision::next(error);
    });
}

} // namespace tolvi
