#include "core/dependency_injection/registry.h"

namespace tolvi {

Registry &di() {
    static Registry registry;
    return registry;
}

} // namespace tolvi
