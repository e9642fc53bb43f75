// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace tolvi {

// The one way to reach, set and replace an object the whole process shares
// (the registry, the stores, the navigator, the notifier, the cart, the
// picture loader, the state observer).
//   - ProcessWide<T>::set(&object): the composition root puts the program's
//     object in place at start-up (nullptr takes it away again);
//   - ProcessWide<T>::get(): the object, or nullptr when none is set;
//   - ProcessWide<T>::require(): the object, or a logic_error naming T when
//     none is set (a wiring mistake must be loud, not a silent fallback);
//   - ProcessWide<T>::Override o(&fake): a test puts its own object in place
//     for the scope of `o`; the previous one comes back when `o` ends.
template <typename T> class ProcessWide {
public:
    static T *get() { return slot(); }

    static T &require() {
        if (T *object = slot())
            return *object;
        throw std::logic_error(std::string("no process-wide object set for ") + typeid(T).name());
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
