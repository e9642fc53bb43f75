#include "core/router/navigator_handle.h"

namespace tolvi {

namespace {
NavigatorHandle *g_navigator = nullptr;
}

NavigatorHandle *NavigatorHandle::current() { return g_navigator; }
void NavigatorHandle::attach(NavigatorHandle *navigator) { g_navigator = navigator; }

} // namespace tolvi
