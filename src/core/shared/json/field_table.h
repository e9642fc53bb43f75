// SPDX-License-Identifier: Apache-2.0
#pragma once

// The one list of a record's fields. A record names each field once, with
// its JSON key and the name its text form shows:
//
//   struct OptionRecord {
//       std::optional<Number> id;
//       std::optional<QString> name;
//       static constexpr auto fieldTable = std::tuple{
//           field("Id", "id", &OptionRecord::id),
//           field("Name", "name", &OptionRecord::name),
//       };
//   };
//
// and reading, writing, the text reader's table (record_fields.h), equality
// (equalFields here), the hash (field_hash.h) and the text form
// (record_text.h) all walk that list, in its order, which is the order
// written. The kind of a field follows from the type of its member. A field
// that is not always written as it is, that is written but never read, that
// takes no part in equality or whose text form is not its value's says so in
// the table: field(...).ifPresent(), .readOnly(), .writeOnly(),
// .notCompared(), .shownAs(textOf).

#include <QString>

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace tolvi {

// One field: its JSON key, its name in the text form, and where it lives.
template <typename R, typename T> struct FieldOf {
    enum class Write : unsigned char {
        Always,    // null when there is no value
        IfPresent, // left out when there is no value
        Never,     // read, never written back
    };

    const char *key;
    const char *name;
    T R::*member;
    Write write = Write::Always;
    bool read = true;     // the readers fill it
    bool compared = true; // takes part in == and the hash
    // Its text form in the record's (record_text.h); none: the value's own.
    QString (*text)(const T &value) = nullptr;

    constexpr FieldOf ifPresent() const {
        FieldOf f = *this;
        f.write = Write::IfPresent;
        return f;
    }
    constexpr FieldOf readOnly() const {
        FieldOf f = *this;
        f.write = Write::Never;
        return f;
    }
    // Written (as the table says), never read: a request's field.
    constexpr FieldOf writeOnly() const {
        FieldOf f = *this;
        f.read = false;
        return f;
    }
    constexpr FieldOf notCompared() const {
        FieldOf f = *this;
        f.compared = false;
        return f;
    }
    constexpr FieldOf shownAs(QString (*textOf)(const T &value)) const {
        FieldOf f = *this;
        f.text = textOf;
        return f;
    }
};

template <typename R, typename T> constexpr FieldOf<R, T> field(const char *key, const char *name, T R::*member) {
    return {key, name, member};
}
// A field whose text form shows it under its JSON key.
template <typename R, typename T> constexpr FieldOf<R, T> field(const char *key, T R::*member) {
    return {key, key, member};
}

// A key that is read and must hold a value of T's kind when present, but
// is kept nowhere: the readers check it in its place in the table, and
// everything else passes it over.
template <typename T> struct CheckedKey { const char *key; };
template <typename T> constexpr CheckedKey<T> checkedKey(const char *key) {
    return {key};
}

template <typename R>
concept HasFieldTable = requires {
    std::tuple_size<std::remove_cvref_t<decltype(R::fieldTable)>>::value;
};

// Calls visit(entry) for every entry of the record's table, checked keys
// included, in order.
template <typename R, typename Visit> void forEachEntry(Visit &&visit) {
    std::apply([&](const auto &...f) { (visit(f), ...); }, R::fieldTable);
}

// Calls visit(field, value) for every field of record, in table order;
// field is its FieldOf entry and value a reference to the member (const when
// record is).
template <typename R, typename Visit> void forEachField(R &record, Visit &&visit) {
    forEachEntry<std::remove_const_t<R>>([&](const auto &f) {
        if constexpr (requires { f.member; })
            visit(f, record.*(f.member));
    });
}

// Equality over the fields the table compares, in table order.
template <HasFieldTable R> bool equalFields(const R &a, const R &b) {
    bool equal = true;
    forEachField(a, [&](const auto &f, const auto &value) {
        if (equal && f.compared)
            equal = value == b.*(f.member);
    });
    return equal;
}

// Copies every field of one record into another whose table lists fields of
// the same types in the same order (an option of the menu into a cart line).
template <HasFieldTable From, HasFieldTable To> void copyFields(const From &from, To &to) {
    constexpr std::size_t n = std::tuple_size_v<std::remove_cvref_t<decltype(From::fieldTable)>>;
    static_assert(n == std::tuple_size_v<std::remove_cvref_t<decltype(To::fieldTable)>>);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((to.*(std::get<I>(To::fieldTable).member) = from.*(std::get<I>(From::fieldTable).member)), ...);
    }
    (std::make_index_sequence<n>{});
}

// The record that reads and writes E as JSON (record_fields.h): E itself
// unless a model's header names another.
template <typename E> struct JsonFormOf { using type = E; };

// A record's name as a template argument, for records that differ only in
// the name their text form and error texts carry:
//   template <RecordName Name> struct OptionRecord { ... };
//   using CartOption = OptionRecord<"CartOption">;
template <std::size_t N> struct RecordName {
    char text[N]{};
    constexpr RecordName(const char (&s)[N]) { std::copy_n(s, N, text); }
    constexpr const char *c_str() const { return text; }
};

} // namespace tolvi
