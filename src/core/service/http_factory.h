// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/service/http_client.h"
#include "core/utils/app_config.h"

#include <memory>

namespace tolvi {

// Builds the one HTTP client of the process: the configured base address,
// the default headers, three time-outs from the configuration and the two
// error stages for an expired or refused sign-in (401, 403), which report it
// to ProcessWide<SessionExpiry> and leave the reaction to the application.
class HttpFactory {
public:
    // The client of the process: the one in place as ProcessWide<HttpClient>
    // (ProcessWide<HttpClient>::require()), which the composition root made
    // with processClient. The pointer does not own it.
    static std::shared_ptr<HttpClient> getClient();

    // A new client with the settings of `config` and both error stages.
    static std::shared_ptr<HttpClient> buildClient(const AppConfig &config);
    // The same, owned by `owner` (the application object, so that the
    // process's client goes with the event loop and not during static
    // destruction).
    static HttpClient *processClient(const AppConfig &config, QObject *owner);
    static HttpClientOptions clientOptions(const AppConfig &config);

    // First stage: a 401 or 403 reports the expired session and rejects the
    // request with an error of kind unknown carrying the classified Failure;
    // other errors pass on.
    static void errorInterceptor(HttpClient &client);
    // Second stage: on 401 or 403 the same report; every error passes on.
    static void handelUnauthorizedToken(HttpClient &client);
};

} // namespace tolvi
