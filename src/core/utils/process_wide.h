// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace tolvi {

// Stops the program: nothing was put in place as ProcessWide<T> for the
// type `type`, whose name the message on the standard error gives.
[[noreturn]] void stopForMissingProcessWide(const std::type_info &type);

// The one way to reach, set and replace an object the whole process shares
// (the configuration, the interface language, the HTTP client, the registry,
// the stores, the root window, the navigator, the notifier, the cart, the
// picture loader, the state observer, the screens' clock, the print service,
// the web browser, the connection reading, the report of an expired sign-in).
//   - ProcessWide<T>::set(&object): the composition root puts the program's
//     object in place at start-up (nullptr takes it away again);
//   - ProcessWide<T>::get(): the object, or nullptr when none is set (for
//     the few that may be absent, such as the navigator before the window);
//   - ProcessWide<T>::require(): the object; when none is set the program
//     stops at once, naming T (a wiring mistake must be loud, never a silent
//     fallback, and no handler of errors can swallow it);
//   - ProcessWide<T>::Override o(&fake): a test puts its own object in place
//     for the scope of `o`; the previous one comes back when `o` ends.
template <typename T> class ProcessWide {
public:
    static T *get() { return slot(); }

    static T &require() {
        if (T *object = slot())
            return *object;
        stopForMissingProcessWide(typeid(T));
    }

    static void set(T *object) { slot() = object; }

    class Override {
    public:
        explicit Override(T *object) : m_previous(slot()) { slot() = object; }
        ~Override() { slot() = m_previous; }
        Override(const Override &) = delete;
        Override &operator=(const Override &) = delete;

    private:
        T *m_previous;
    };

private:
    static T *&slot() {
        static T *object = nullptr;
        return object;
    }
};

} // namespace tolvi
