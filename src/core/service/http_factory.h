// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/service/http_client.h"
#include "core/utils/app_config.h"

#include <memory>

namespace tolvi {

class NavigatorHandle;

// Builds the one HTTP client of the process: the configured base address,
// the default headers, three time-outs from the configuration and the two
// error stages for an expired or refused sign-in (401, 403).
class HttpFactory {
public:
    // The client of the process; the first call builds it from
    // AppConfig::current(), later calls return the same one.
    static std::shared_ptr<HttpClient> getClient();

    // A new client with the settings of `config` and both error stages
    // (getClient builds the process's one with this).
    static std::shared_ptr<HttpClient> buildClient(const AppConfig &config);
    static HttpClientOptions clientOptions(const AppConfig &config);

    // The handle on the application's navigator (null before the root
    // attaches it).
    static NavigatorHandle *navigatorKey();

    // First stage: a 401 or 403 empties the preferences, replaces the current
    // page with the login screen and rejects the request with an error of
    // kind unknown carrying the classified Failure; other errors pass on.
    static void errorInterceptor(HttpClient &client);
    // Second stage: on 401 or 403 the same two steps; every error passes on.
    static void handelUnauthorizedToken(HttpClient &client);
};

} // namespace tolvi
