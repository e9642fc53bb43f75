// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

namespace tolvi {

// The registry of the program's objects: a type maps to the way of making it.
//   - registerReady:     made during the registry set-up, handed in ready;
//   - registerSingleton: made at the first request, then the same object;
//   - registerFactory:   made anew at each request (state holders); the caller
//                        owns it.
// An interface type is registered with a maker of its implementation.
class Registry {
public:
    template <typename T> void registerReady(std::shared_ptr<T> object) {
        m_entries[typeid(T)] = Entry{Kind::Ready, std::move(object), {}};
    }
    template <typename T> void registerSingleton(std::function<std::shared_ptr<T>()> make) {
        m_entries[typeid(T)] = Entry{Kind::Singleton, {}, [make = std::move(make)]() -> std::any { return make(); }};
    }
    template <typename T> void registerFactory(std::function<std::unique_ptr<T>()> make) {
        m_entries[typeid(T)] = Entry{Kind::Factory, std::move(make), {}};
    }

    template <typename T> bool isRegistered() const { return m_entries.count(typeid(T)) > 0; }

    // Notes that something (a route's page) will ask for T. verify() then
    // fails at start-up when T was never registered, instead of the page
    // failing when it is first opened.
    template <typename T> void expect() { m_expected.emplace(typeid(T)); }
    // Throws a logic_error naming every expected type that has no
    // registration.
    void verify() const;

    // A ready or singleton object.
    template <typename T> std::shared_ptr<T> get() {
        Entry &e = entry<T>();
        if (e.kind == Kind::Factory)
            throw std::logic_error(std::string("registry: ") + typeid(T).name() + " is made anew; use create()");
        if (!e.object.has_value())
            e.object = e.make();
        return std::any_cast<std::shared_ptr<T>>(e.object);
    }

    // A new object of a factory registration.
    template <typename T> std::unique_ptr<T> create() {
        Entry &e = entry<T>();
        if (e.kind != Kind::Factory)
            throw std::logic_error(std::string("registry: ") + typeid(T).name() + " is a single instance; use get()");
        return std::any_cast<std::function<std::unique_ptr<T>()> &>(e.object)();
    }

    void reset() {
        m_entries.clear();
        m_expected.clear();
    }

private:
    enum class Kind { Ready, Singleton, Factory };
    struct Entry {
        Kind kind;
        std::any object;
        std::function<std::any()> make;
    };
    template <typename T> Entry &entry() {
        auto it = m_entries.find(typeid(T));
        if (it == m_entries.end())
            throw std::logic_error(std::string("registry: nothing registered for ") + typeid(T).name());
        return it->second;
    }
    std::unordered_map<std::type_index, Entry> m_entries;
    std::unordered_set<std::type_index> m_expected;
};

// The process-wide registry: the one in place as ProcessWide<Registry> (the
// program's, set by the composition root, or a test's).
Registry &di();

} // namespace tolvi
