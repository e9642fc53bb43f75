// SPDX-License-Identifier: Apache-2.0
#include "core/utils/process_wide.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>

namespace tolvi {

// Names the missing type on standard error and aborts, flushing first because abort need not do
// so.
void stopForMissingProcessWide(const std::type_info &type) {
    int status = 0;
    // The demangler returns a malloc'ed buffer, so it is released with free. If demangling fails,
    // the raw type name is used.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    const std::string name = status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
    std::fprintf(stderr,
                 "tolvi: no process-wide object set for %s: the composition root "
                 "(putProcessObjectsInPlace) or the test must put one in place\n",
                 name.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace tolvi
