// SPDX-License-Identifier: Apache-2.0
#pragma once

// The JSON type by name only, for headers that pass it around without
// reading it; json.h has the whole of it.

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>

namespace tolvi {

// JSON of the backend and of the cache: keeps key order and the difference
// between integers and reals.
using Json = nlohmann::ordered_json;

// A JSON value that does not have the shape a record expects.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tolvi
