// SPDX-License-Identifier: Apache-2.0
#include "core/dependency_injection/registry.h"

#include "core/utils/process_wide.h"

namespace tolvi {

void Registry::verify() const {
    std::string missing;
    // Goes through all expected types before throwing, so one failed start names every gap,
    // separated by commas. The names are those of type_info, which some compilers give in mangled
    // form.
    for (const std::type_index &type : m_expected)
        if (!m_entries.count(type))
            missing += std::string(missing.empty() ? "" : ", ") + type.name();
    if (!missing.empty())
        throw std::logic_error("registry: nothing registered for " + missing);
}

Registry &di() {
    return ProcessWide<Registry>::require();
}

} // namespace tolvi
