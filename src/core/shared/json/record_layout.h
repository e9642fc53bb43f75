// SPDX-License-Identifier: Apache-2.0
#pragma once

// Where each field of a record lives and what kind of JSON value it takes,
// as a table the text reader (text_reader.h) fills records by, without
// knowing the record's type. A record's table is made from the same visit
// function that lists its keys for the JSON-tree reader and the writer:
//
//   template <typename M, typename Visit> void visitFields(M &m, Visit &&visit) {
//       visit("ProductID", m.productId);
//       visit("Specifications", m.specifications); // a list of records
//   }
//   const RecordLayout &ProductModel::textLayout() {
//       static const RecordLayout layout = RecordLayout::of<ProductModel>(
//           [](ProductModel &m, auto &&visit) { visitFields(m, visit); });
//       return layout;
//   }
//
// A nested record or list element names its own table through a static
// textLayout() of its type, or explicitly as a third argument of visit (for
// a list of entities read through their model's table).

#include "core/shared/json/any_value.h"
#include "core/shared/json/date_time.h"
#include "core/shared/json/number.h"

#include <QString>

#include <concepts>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tolvi {

struct RecordLayout;
using LayoutOf = const RecordLayout &(*)();

template <typename R>
concept HasTextLayout = requires {
    { R::textLayout() } -> std::same_as<const RecordLayout &>;
};

struct RecordLayout {
    // The JSON kind a field takes, by the type of its std::optional.
    enum class Kind : unsigned char {
        Number, // std::optional<Number>
        Real,   // std::optional<double>: any number, as a double
        Text,   // std::optional<QString>
        Flag,   // std::optional<bool>
        Date,   // std::optional<DateTime>: an ISO 8601 text
        Any,    // std::optional<AnyValue>: any value but null
        Record, // std::optional<R>: an object of record R
        List,   // std::optional<std::vector<R>>: an array of objects of record R
    };

    struct Field {
        std::string_view key;
        Kind kind = Kind::Number;
        std::ptrdiff_t offset = 0; // of the std::optional within the record
        // Record and List only: the element's table, and how to make the
        // optional hold an empty value (an empty list, a record with no
        // field set) and, for lists, a new last element. Both answer the
        // element's address.
        LayoutOf nested = nullptr;
        void *(*engage)(void *field) = nullptr;
        void *(*append)(void *field) = nullptr;
    };

    std::vector<Field> fields; // in the order visited, which is the order written

    // The field of a key, or -1; the search starts at `hint` (the field after
    // the last one found), so that a record written by this program finds
    // each key at the first try.
    int find(std::string_view key, int hint) const {
        const int n = int(fields.size());
        for (int step = 0; step < n; ++step) {
            const int i = (hint + step) % n;
            if (fields[size_t(i)].key == key)
                return i;
        }
        return -1;
    }

    // The table of record R, made by calling visit(probe, builder) on a
    // default-made R.
    template <typename R, typename Visit> static RecordLayout of(Visit &&visit);

private:
    template <typename R> class Builder;
};

template <typename R> class RecordLayout::Builder {
public:
    explicit Builder(const R &probe) : m_base(reinterpret_cast<const char *>(&probe)) {}

    void operator()(const char *key, std::optional<Number> &f) { add(key, Kind::Number, &f); }
    void operator()(const char *key, std::optional<double> &f) { add(key, Kind::Real, &f); }
    void operator()(const char *key, std::optional<QString> &f) { add(key, Kind::Text, &f); }
    void operator()(const char *key, std::optional<bool> &f) { add(key, Kind::Flag, &f); }
    void operator()(const char *key, std::optional<DateTime> &f) { add(key, Kind::Date, &f); }
    void operator()(const char *key, std::optional<AnyValue> &f) { add(key, Kind::Any, &f); }

    template <typename E> void operator()(const char *key, std::optional<std::vector<E>> &f, LayoutOf nested) {
        Field &field = add(key, Kind::List, &f);
        field.nested = nested;
        field.engage = [](void *p) -> void * { return &static_cast<std::optional<std::vector<E>> *>(p)->emplace(); };
        field.append = [](void *p) -> void * {
            return &(*static_cast<std::optional<std::vector<E>> *>(p))->emplace_back();
        };
    }
    template <HasTextLayout E> void operator()(const char *key, std::optional<std::vector<E>> &f) {
        (*this)(key, f, &E::textLayout);
    }

    template <typename E> void operator()(const char *key, std::optional<E> &f, LayoutOf nested) {
        Field &field = add(key, Kind::Record, &f);
        field.nested = nested;
        field.engage = [](void *p) -> void * { return &static_cast<std::optional<E> *>(p)->emplace(); };
    }
    template <HasTextLayout E> void operator()(const char *key, std::optional<E> &f) {
        (*this)(key, f, &E::textLayout);
    }

    RecordLayout take() { return std::move(m_layout); }

private:
    Field &add(const char *key, Kind kind, const void *field) {
        Field f;
        f.key = key;
        f.kind = kind;
        f.offset = reinterpret_cast<const char *>(field) - m_base;
        m_layout.fields.push_back(f);
        return m_layout.fields.back();
    }

    const char *m_base;
    RecordLayout m_layout;
};

template <typename R, typename Visit> RecordLayout RecordLayout::of(Visit &&visit) {
    R probe{};
    Builder<R> builder(probe);
    visit(probe, builder);
    return builder.take();
}

} // namespace tolvi
