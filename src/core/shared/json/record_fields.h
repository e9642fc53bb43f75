// SPDX-License-Identifier: Apache-2.0
#pragma once

// Reading, writing and the text reader's table of a record, all from its one
// field table (field_table.h):
//
//   Model Model::fromJson(const Json &j) { return fields::readRecordFields<Model>(j, "Model"); }
//   Json Model::toJson() const { return fields::writeRecordFields(*this); }
//   const RecordLayout &Model::textLayout() { return fields::textLayoutOf<Model>(); }
//
// A field may hold a record (or a list of records) that has a field table
// but no JSON functions of its own, an entity whose model adds them. The
// model's header names it:
//
//   template <> struct JsonFormOf<CustomerEntity> { using type = CustomerModel; };
//
// and such a field is read and written through the model, which must be made
// from the entity and hand it back by slicing (a model that derives from its
// entity and adds nothing).

#include "core/shared/json/field_table.h"
#include "core/shared/json/fields.h"
#include "core/shared/json/record_layout.h"

#include <type_traits>
#include <utility>

namespace tolvi {

namespace fields {

template <HasFieldTable R> const RecordLayout &textLayoutOf();

namespace detail {

// A record that reads and writes itself through another type.
template <typename E>
concept ThroughForm = HasFieldTable<E> && !JsonReadable<E>;

template <typename T> struct ListElement { using type = void; };
template <typename E> struct ListElement<std::vector<E>> { using type = E; };

template <typename T> void readField(const Json &json, const char *key, std::optional<T> &out) {
    using Element = typename ListElement<T>::type;
    if constexpr (ThroughForm<Element>) {
        using Form = typename JsonFormOf<Element>::type;
        std::optional<std::vector<Form>> list = readList<Form>(json, key);
        if (!list) {
            out.reset();
            return;
        }
        T elements;
        elements.reserve(list->size());
        for (Form &m : *list)
            elements.push_back(Element(std::move(m)));
        out = std::move(elements);
    } else if constexpr (ThroughForm<T>) {
        using Form = typename JsonFormOf<T>::type;
        if (auto m = readRecord<Form>(json, key))
            out = T(std::move(*m));
        else
            out.reset();
    } else {
        read(json, key, out);
    }
}

template <typename T> Json fieldJson(const T &value) {
    using Element = typename ListElement<T>::type;
    if constexpr (ThroughForm<Element>) {
        using Form = typename JsonFormOf<Element>::type;
        Json array = Json::array();
        for (const Element &e : value)
            array.push_back(Form(e).toJson());
        return array;
    } else if constexpr (ThroughForm<T>) {
        return typename JsonFormOf<T>::type(value).toJson();
    } else {
        return toJson(value);
    }
}

template <typename Field, typename T> void writeField(Json &json, const Field &f, const std::optional<T> &value) {
    switch (f.write) {
    case Field::Write::Always: json[f.key] = value ? fieldJson(*value) : Json(nullptr); break;
    case Field::Write::IfPresent:
        if (value)
            json[f.key] = fieldJson(*value);
        break;
    case Field::Write::Never: break;
    }
}

template <typename T> T checkedKind(const CheckedKey<T> &);

// Hands one field to the layout builder, naming the table of a nested record
// that has a field table.
template <typename Visit, typename T> void visitLayout(Visit &visit, const char *key, std::optional<T> &value) {
    using Element = typename ListElement<T>::type;
    if constexpr (HasFieldTable<Element>)
        visit(key, value, &textLayoutOf<Element>);
    else if constexpr (HasFieldTable<T>)
        visit(key, value, &textLayoutOf<T>);
    else
        visit(key, value);
}

} // namespace detail

// Throws DecodeError unless json is an object (what names the record in the
// message) or when a key holds a value of another kind. Keys are read in
// table order, so that of two wrong values the first listed is named;
// write-only fields are not read.
template <HasFieldTable R> R readRecordFields(const Json &json, const char *what) {
    requireObject(json, what);
    R record{};
    forEachEntry<R>([&json, &record](const auto &f) {
        if constexpr (requires { f.member; }) {
            if (f.read)
                detail::readField(json, f.key, record.*(f.member));
        } else {
            std::optional<decltype(detail::checkedKind(f))> ignored;
            read(json, f.key, ignored);
        }
    });
    return record;
}

// The keys in table order: null for no value, left out or never written as
// the table says.
template <HasFieldTable R> Json writeRecordFields(const R &record) {
    Json json = Json::object();
    forEachField(record, [&json](const auto &f, const auto &value) { detail::writeField(json, f, value); });
    return json;
}

// The record's table for the text reader (text_reader.h), made once, of the
// fields that are read. A table with a checked key has none: the text reader would pass the key
// over unchecked where the tree reader rejects a value of another kind.
template <HasFieldTable R> const RecordLayout &textLayoutOf() {
    static_assert(std::apply([](const auto &...f) { return (requires { f.member; } && ...); }, R::fieldTable),
                  "a record with a checked key has no text reader table");
    static const RecordLayout layout = RecordLayout::of<R>([](R &record, auto &&visit) {
        forEachField(record, [&visit](const auto &f, auto &value) {
            if (f.read)
                detail::visitLayout(visit, f.key, value);
        });
    });
    return layout;
}

} // namespace fields
} // namespace tolvi
