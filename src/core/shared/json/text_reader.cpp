// SPDX-License-Identifier: Apache-2.0
#include "core/shared/json/text_reader.h"

#include "core/shared/json/json.h"

#include <QStringEncoder>

#include <simdjson.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace tolvi::text_reader {

namespace {

namespace od = simdjson::ondemand;
using Kind = RecordLayout::Kind;

// The reader leaves the text to the tree.
struct Declined {};

[[noreturn]] void decline() {
    throw Declined{};
}

template <typename T, typename Result> T take(Result &&result) {
    T value;
    if (std::forward<Result>(result).get(value) != simdjson::SUCCESS)
        decline();
    return value;
}

// One parser and its buffers per thread, kept between texts: the parser
// grows to the largest text once.
struct Scratch {
    od::parser parser;
    std::string input;    // the text, UTF-8, with simdjson's padding after it
    std::string minified; // for the check for spaces
};

Scratch &scratch() {
    thread_local Scratch s;
    return s;
}

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// A number token as simdjson gives it, without the spaces after it.
std::string_view numberToken(od::value &value) {
    std::string_view token = value.raw_json_token();
    while (!token.empty() && isSpace(token.back()))
        token.remove_suffix(1);
    return token;
}

// The JSON-tree reader takes digits alone for an integer and anything with
// a fraction or an exponent for a real.
bool isIntegerToken(std::string_view token) {
    return token.find_first_of(".eE") == std::string_view::npos;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1; // upper case is not the writer's form
}

// Whether the escapes of a string token (quotes included) are those the
// writer makes: \" \\ \b \f \n \r \t, and \u00xx in lower case for the
// other control characters.
bool escapesAsWritten(std::string_view token) {
    for (size_t i = token.find('\\'); i != std::string_view::npos; i = token.find('\\', i)) {
        const char e = i + 1 < token.size() ? token[i + 1] : '\0';
        switch (e) {
        case '"':
        case '\\':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't': i += 2; continue;
        case 'u': {
            if (i + 6 > token.size() || token[i + 2] != '0' || token[i + 3] != '0')
                return false;
            const int high = hexDigit(token[i + 4]), low = hexDigit(token[i + 5]);
            if (high < 0 || high > 1 || low < 0)
                return false;
            const int unit = high * 16 + low;
            if (unit == '\b' || unit == '\f' || unit == '\n' || unit == '\r' || unit == '\t')
                return false;
            i += 6;
            continue;
        }
        default: return false;
        }
    }
    return true;
}

class Reader {
public:
    explicit Reader(bool trackCompact) : m_compact(trackCompact) {}

    bool compact() const { return m_compact; }

    void readRecord(od::object object, const RecordLayout &layout, char *record, int depth) {
        if (++depth > kMaxDepth)
            decline();
        const size_t unknownMark = m_unknownKeys.size();
        quint64 seen = 0;
        int hint = 0;
        for (auto result : object) {
            od::field field = take<od::field>(std::move(result));
            const std::string_view key = keyOf(field);
            const int index = layout.find(key, hint);
            if (index < 0) {
                noteUnknownKey(key, unknownMark);
                (void)anyValue(field.value(), depth); // checked as JSON, then dropped
                continue;
            }
            if (index >= 64 || (seen & (quint64(1) << index)))
                decline(); // a key given twice: the tree keeps the last one
            seen |= quint64(1) << index;
            hint = index + 1;
            const RecordLayout::Field &slot = layout.fields[size_t(index)];
            readField(field.value(), slot, record + slot.offset, depth);
        }
        m_unknownKeys.resize(unknownMark);
    }

private:
    void readField(od::value value, const RecordLayout::Field &slot, void *field, int depth) {
        if (take<bool>(value.is_null()))
            return; // null: no value
        switch (slot.kind) {
        case Kind::Number: *static_cast<std::optional<Number> *>(field) = number(value); return;
        case Kind::Real: *static_cast<std::optional<double> *>(field) = number(value).toDouble(); return;
        case Kind::Text: *static_cast<std::optional<QString> *>(field) = text(value); return;
        case Kind::Flag: *static_cast<std::optional<bool> *>(field) = take<bool>(value.get_bool()); return;
        case Kind::Date: {
            const auto date = DateTime::tryParse(text(value));
            if (!date)
                decline();
            *static_cast<std::optional<DateTime> *>(field) = *date;
            return;
        }
        case Kind::Any: *static_cast<std::optional<AnyValue> *>(field) = AnyValue(anyValue(value, depth)); return;
        case Kind::Record: {
            od::object object = take<od::object>(value.get_object());
            readRecord(object, slot.nested(), static_cast<char *>(slot.engage(field)), depth);
            return;
        }
        case Kind::List: {
            od::array array = take<od::array>(value.get_array());
            if (depth + 1 > kMaxDepth)
                decline();
            slot.engage(field);
            const RecordLayout &nested = slot.nested();
            for (auto result : array) {
                od::value element = take<od::value>(std::move(result));
                od::object object = take<od::object>(element.get_object());
                readRecord(object, nested, static_cast<char *>(slot.append(field)), depth + 1);
            }
            return;
        }
        }
    }

    // A key as a view into the text; an escaped key is unescaped (and the
    // text is then not as the writer writes it).
    std::string_view keyOf(od::field &field) {
        const char *start = field.key().raw();
        const char *end = start;
        while (*end != '"' && *end != '\\')
            ++end;
        if (*end == '"')
            return std::string_view(start, size_t(end - start));
        m_compact = false;
        return take<std::string_view>(field.unescaped_key());
    }

    // Keys no record field takes are remembered per object only to tell
    // whether one is given twice (the writer would write it once).
    void noteUnknownKey(std::string_view key, size_t mark) {
        if (!m_compact)
            return;
        for (size_t i = mark; i < m_unknownKeys.size(); ++i)
            if (m_unknownKeys[i] == key)
                m_compact = false;
        m_unknownKeys.push_back(key);
    }

    // A number as the tree keeps it: an integer when written with digits
    // alone, else a finite real.
    Number number(od::value &value) {
        const std::string_view token = numberToken(value);
        if (token.empty() || !(token[0] == '-' || (token[0] >= '0' && token[0] <= '9')))
            decline(); // not a number
        if (isIntegerToken(token)) {
            if (token == "-0") {
                m_compact = false; // written 0
                (void)take<int64_t>(value.get_int64());
                return Number(qint64(0));
            }
            return Number(qint64(take<int64_t>(value.get_int64())));
        }
        // simdjson checks the token; the value is read from it the way the
        // tree's reader reads it, correctly rounded whatever the number of
        // digits (simdjson's own reading of a long mantissa can be wrong).
        (void)take<double>(value.get_double());
        double real = 0;
        const char *const end = token.data() + token.size();
        const auto [stop, status] = std::from_chars(token.data(), end, real);
        if (status != std::errc() || stop != end || !std::isfinite(real))
            decline();
        noteRealForm(real, token);
        return Number(real);
    }

    // Whether the real is written as the writer writes it.
    void noteRealForm(double real, std::string_view token) {
        if (!m_compact)
            return;
        char written[64];
        const char *end = nlohmann::detail::to_chars(written, written + sizeof written, real);
        if (std::string_view(written, size_t(end - written)) != token)
            m_compact = false;
    }

    // A string's text, unescaped, valid until the next text is read.
    std::string_view string(od::value &value) {
        if (m_compact) {
            const std::string_view token = value.raw_json_token();
            if (token.find('\\') != std::string_view::npos && !escapesAsWritten(token))
                m_compact = false;
        }
        return take<std::string_view>(value.get_string());
    }

    QString text(od::value &value) {
        const std::string_view s = string(value);
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }

    // Any JSON value as the tree holds it: non-negative integers unsigned,
    // negative ones signed, a key given twice keeping its first place and
    // its last value.
    Json anyValue(od::value value, int depth) {
        if (++depth > kMaxDepth)
            decline();
        switch (take<od::json_type>(value.type())) {
        case od::json_type::object: {
            Json object = Json::object();
            for (auto result : take<od::object>(value.get_object())) {
                od::field field = take<od::field>(std::move(result));
                const std::string key(keyOf(field));
                const size_t before = object.size();
                object[key] = anyValue(field.value(), depth);
                if (object.size() == before)
                    m_compact = false;
            }
            return object;
        }
        case od::json_type::array: {
            Json array = Json::array();
            for (auto result : take<od::array>(value.get_array()))
                array.push_back(anyValue(take<od::value>(std::move(result)), depth));
            return array;
        }
        case od::json_type::string: return Json(std::string(string(value)));
        case od::json_type::number: {
            const std::string_view token = numberToken(value);
            if (!isIntegerToken(token))
                return Json(number(value).toDouble());
            if (token[0] == '-')
                return Json(number(value).toInteger());
            return Json(take<uint64_t>(value.get_uint64()));
        }
        case od::json_type::boolean: return Json(take<bool>(value.get_bool()));
        case od::json_type::null:
            if (!take<bool>(value.is_null()))
                decline();
            return Json(nullptr);
        }
        decline();
    }

    bool m_compact;
    std::vector<std::string_view> m_unknownKeys;
};

// Reads the UTF-8 text in the scratch input buffer (padded).
bool readInput(const RecordLayout &layout, void *record, size_t length, bool *compact, bool compactSoFar) {
    Scratch &s = scratch();
    const bool trackCompact = compact && compactSoFar;
    try {
        // Nothing but spaces may follow the object: the text ends with a
        // closing brace, and simdjson finds nothing after the object's own.
        size_t last = length;
        while (last > 0 && isSpace(s.input[last - 1]))
            --last;
        if (last == 0 || s.input[last - 1] != '}')
            decline();
        od::document document;
        if (s.parser.iterate(simdjson::padded_string_view(s.input.data(), length, s.input.size())).get(document) !=
            simdjson::SUCCESS)
            decline();
        od::object object = take<od::object>(document.get_object());
        Reader reader(trackCompact);
        reader.readRecord(object, layout, static_cast<char *>(record), 0);
        const char *after = nullptr;
        if (document.current_location().get(after) != simdjson::OUT_OF_BOUNDS)
            decline();
        if (compact) {
            bool isCompact = reader.compact();
            if (isCompact) {
                // No spaces between the tokens.
                s.minified.resize(length);
                size_t minifiedLength = 0;
                isCompact =
                    simdjson::minify(s.input.data(), length, s.minified.data(), minifiedLength) == simdjson::SUCCESS &&
                    minifiedLength == length;
            }
            *compact = isCompact;
        }
        return true;
    } catch (const Declined &) {
        if (compact)
            *compact = false;
        return false;
    }
}

} // namespace

bool read(const RecordLayout &layout, void *record, QStringView text, bool *compact) {
    Scratch &s = scratch();
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    s.input.resize(size_t(toUtf8.requiredSpace(text.size())) + simdjson::SIMDJSON_PADDING);
    char *end = toUtf8.appendToBuffer(s.input.data(), text);
    // A lone surrogate: the tree's reader takes the text through
    // QString::toUtf8, which writes it otherwise than the encoder here (and
    // the encoder keeps one at the very end for a next piece of text, with
    // no error).
    if (toUtf8.hasError() || !text.isValidUtf16()) {
        if (compact)
            *compact = false;
        return false;
    }
    return readInput(layout, record, size_t(end - s.input.data()), compact, true);
}

bool read(const RecordLayout &layout, void *record, QByteArrayView utf8, bool *compact) {
    Scratch &s = scratch();
    const size_t length = size_t(utf8.size());
    s.input.resize(length + simdjson::SIMDJSON_PADDING);
    if (length > 0)
        std::memcpy(s.input.data(), utf8.data(), length);
    return readInput(layout, record, length, compact, true);
}

} // namespace tolvi::text_reader
