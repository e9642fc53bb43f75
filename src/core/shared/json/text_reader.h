// SPDX-License-Identifier: Apache-2.0
#pragma once

// Records read straight from their JSON text, with no JSON tree in between
// (simdjson's on-demand parser): the stored menu is thousands of texts read
// at once, and a tree of each costs several allocations per value before the
// record is even made.
//
// The reader is exact or declines. For every text it takes on it makes the
// record that R::fromJson(parseJson(text)) makes, number kinds included; it
// declines anything it cannot read exactly so (text that is not JSON or not
// an object, a record key given twice, a value of another kind than its field
// takes, a number beyond 64-bit integers, a date that does not read, an
// escaped key, nesting deeper than kMaxDepth), and the caller then reads the
// text through the tree, which gives the same record or the same DecodeError
// as ever. Keys a record does not know are checked as JSON and skipped.
//
// It also tells whether the text is exactly what dumpJson writes for the JSON
// it holds (no spaces, numbers and escapes in the writer's form, no key twice
// in an object): such a text stands for its re-encoded form in the logs.

#include "core/shared/json/record_layout.h"

#include <QByteArrayView>
#include <QStringView>

#include <optional>

namespace tolvi {

namespace text_reader {

// Nesting the reader takes on; anything deeper is left to the tree.
inline constexpr int kMaxDepth = 64;

// Fills `record`, a default-made record of `layout`, from the text. Answers
// false when it declines; the record is then half filled and must be thrown
// away. With `compact`, sets it as above (false when declining).
bool read(const RecordLayout &layout, void *record, QStringView text, bool *compact = nullptr);
// The same from UTF-8 bytes (text that is not valid UTF-8 is declined).
bool read(const RecordLayout &layout, void *record, QByteArrayView utf8, bool *compact = nullptr);

} // namespace text_reader

// The record of type R read from the text, or none when the reader declines.
template <HasTextLayout R, typename Text> std::optional<R> readTextRecord(Text text, bool *compact = nullptr) {
    std::optional<R> record(std::in_place);
    if (!text_reader::read(R::textLayout(), &*record, text, compact))
        record.reset();
    return record;
}

} // namespace tolvi
