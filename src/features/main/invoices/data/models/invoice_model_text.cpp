// SPDX-License-Identifier: Apache-2.0
// Reading an invoice straight from its JSON text.
//
// A queue of ten thousand invoices is read whenever the offline or pending
// tab opens; building a JSON tree for each entry and then looking its keys up
// costs several allocations per value. This reader walks the text once and
// fills the record as it goes. It takes on only what it can decode exactly as
// the tree path would; for anything else (a value of the wrong kind, a
// duplicate key, a number beyond 64 bits, a date that does not read, text that
// is not JSON) it hands the text to the tree path, which then gives the same
// record or the same DecodeError as before.

#include "features/main/invoices/data/models/invoice_model.h"

#include "core/shared/json/json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace tolvi {

namespace {

// The reader met something it leaves to the tree path.
struct Unhandled {};

[[noreturn]] void unhandled() {
    throw Unhandled{};
}

constexpr int kMaxDepth = 64;

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
bool isDigit(char16_t c) {
    return c >= '0' && c <= '9';
}

int hexValue(char16_t c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool sameKey(QStringView key, std::string_view name) {
    if (key.size() != qsizetype(name.size()))
        return false;
    const char16_t *k = key.utf16();
    for (size_t i = 0; i < name.size(); ++i)
        if (k[i] != char16_t(name[i]))
            return false;
    return true;
}

// The keys of one record, in the order its encoder writes them, so that a
// record written by this program finds each key at the first try.
template <size_t N> struct KeyTable {
    std::string_view names[N];

    // The key's index, or -1. `hint` is where the search starts.
    int find(QStringView key, int hint) const {
        for (size_t n = 0; n < N; ++n) {
            const size_t i = (size_t(hint) + n) % N;
            if (sameKey(key, names[i]))
                return int(i);
        }
        return -1;
    }
};

constexpr KeyTable<20> kInvoiceKeys{{"DicountPrecentage",
                                     "EmployeeID",
                                     "OfflineNO",
                                     "CustomerID",
                                     "PointOfSale",
                                     "Comment",
                                     "ListInvoiceDetailsVM",
                                     "ListPayment",
                                     "customer",
                                     "NoPointLoyalty",
                                     "InvoiceDate",
                                     "totalAfterDiscount",
                                     "Discount",
                                     "totalIncludeTax",
                                     "totalTax",
                                     "invoiceId",
                                     "InvoiceId",
                                     "InvoiceSerial",
                                     "TotalPay",
                                     "TotalRemaining"}};
constexpr KeyTable<6> kLineKeys{{"ProductID", "ProductName", "Quantity", "Price", "TaxID", "ProductSpecifications"}};
constexpr KeyTable<4> kSpecKeys{{"ProductId", "name", "price", "SpecificationDetailId"}};
constexpr KeyTable<5> kPaymentKeys{
    {"PaymentMethodId", "PaymentMethodName", "CustomerId", "PointOfSaleIdId", "PaymentAmount"}};
constexpr KeyTable<5> kCustomerKeys{
    {"Customer_Id", "Customer_Name", "Customer_Phone", "balance", "IdentificationNumber"}};

class TextReader {
public:
    explicit TextReader(QStringView text) : m_p(text.utf16()), m_end(text.utf16() + text.size()) {}

    // Whether the text is exactly what dumpJson writes for it: no spaces,
    // numbers and escapes in the writer's form, no key twice in an object.
    bool compact() const { return m_compact; }

    InvoiceModel readInvoice() {
        skipSpace();
        InvoiceModel m;
        readRecord(kInvoiceKeys, 0, [&](int index, int depth) {
            switch (index) {
            case 0: readNumber(m.dicountPrecentage); break;
            case 1: readNumber(m.employeeId); break;
            case 2: readText(m.offlineNo); break;
            case 3: readNumber(m.customerId); break;
            case 4: readNumber(m.pointOfSale); break;
            case 5: readText(m.comment); break;
            case 6:
                readList(m.listInvoiceDetailsVm, depth, [&](ListInvoiceDetailsVmEntity &e) { readLine(e, depth); });
                break;
            case 7: readList(m.listPayment, depth, [&](ListPaymentEntity &e) { readPayment(e, depth); }); break;
            case 8:
                if (acceptNull()) {
                    m.customer.reset();
                } else {
                    if (!peek('{'))
                        unhandled();
                    CustomerEntity customer;
                    readCustomer(customer, depth);
                    m.customer = std::move(customer);
                }
                break;
            case 9: readNumber(m.noPointLoyalty); break;
            case 10: readDate(m.invoiceDate); break;
            case 11: readNumber(m.totalAfterDiscount); break;
            case 12: readNumber(m.discount); break;
            case 13: readNumber(m.totalIncludeTax); break;
            case 14: readNumber(m.totalTax); break;
            case 15: readNumber(m.lowerCaseInvoiceId); break;
            case 16: readNumber(m.invoiceId); break;
            case 17: readText(m.invoiceSerial); break;
            case 18: readNumber(m.totalPay); break;
            case 19: readNumber(m.totalRemaining); break;
            }
        });
        skipSpace();
        if (m_p != m_end)
            unhandled();
        return m;
    }

private:
    void readLine(ListInvoiceDetailsVmEntity &e, int depth) {
        readRecord(kLineKeys, depth, [&](int index, int inner) {
            switch (index) {
            case 0: readNumber(e.productId); break;
            case 1: readText(e.productName); break;
            case 2: readNumber(e.quantity); break;
            case 3: readNumber(e.price); break;
            case 4: readNumber(e.taxId); break;
            case 5:
                readList(e.productSpecifications, inner, [&](InvoiceProductSpecsEntity &s) { readSpec(s, inner); });
                break;
            }
        });
    }

    void readSpec(InvoiceProductSpecsEntity &e, int depth) {
        readRecord(kSpecKeys, depth, [&](int index, int) {
            switch (index) {
            case 0: readNumber(e.productId); break;
            case 1: readText(e.name); break;
            case 2: readNumber(e.price); break;
            case 3: readNumber(e.specificationDetailId); break;
            }
        });
    }

    void readPayment(ListPaymentEntity &e, int depth) {
        readRecord(kPaymentKeys, depth, [&](int index, int) {
            switch (index) {
            case 0: readNumber(e.paymentMethodId); break;
            case 1: readText(e.paymentMethodName); break;
            case 2: readNumber(e.customerId); break;
            case 3: readNumber(e.pointOfSaleIdId); break;
            case 4: readNumber(e.paymentAmount); break;
            }
        });
    }

    void readCustomer(CustomerEntity &e, int depth) {
        readRecord(kCustomerKeys, depth, [&](int index, int) {
            switch (index) {
            case 0: readNumber(e.customerId); break;
            case 1: readText(e.customerName); break;
            case 2: readText(e.customerPhone); break;
            case 3: readNumber(e.balance); break;
            case 4: readText(e.identificationNumber); break;
            }
        });
    }

    // An object whose known keys go to `field(index, depth)`; other keys are
    // checked and skipped. A known key given twice is left to the tree path
    // (there the last one counts, and only its kind is checked).
    template <size_t N, typename Field> void readRecord(const KeyTable<N> &keys, int depth, Field &&field) {
        static_assert(N <= 32);
        if (++depth > kMaxDepth)
            unhandled();
        expect('{');
        skipSpace();
        if (accept('}'))
            return;
        quint32 seen = 0;
        const size_t unknownMark = m_unknownKeys.size();
        int hint = 0;
        for (;;) {
            skipSpace();
            const QStringView key = readKey();
            skipSpace();
            expect(':');
            skipSpace();
            const int index = keys.find(key, hint);
            if (index >= 0) {
                if (seen & (1u << index))
                    unhandled();
                seen |= 1u << index;
                hint = index + 1;
                field(index, depth);
            } else {
                noteUnknownKey(key, unknownMark);
                skipValue(depth);
            }
            skipSpace();
            if (accept(','))
                continue;
            expect('}');
            break;
        }
        m_unknownKeys.resize(unknownMark);
    }

    // An array of objects of one record; null leaves no list. An element
    // that is not an object is left to the tree path.
    template <typename Entity, typename ReadElement>
    void readList(std::optional<std::vector<Entity>> &out, int depth, ReadElement &&readElement) {
        if (acceptNull()) {
            out.reset();
            return;
        }
        if (!accept('['))
            unhandled();
        if (depth + 1 > kMaxDepth)
            unhandled();
        std::vector<Entity> list;
        skipSpace();
        if (!accept(']')) {
            for (;;) {
                skipSpace();
                if (!peek('{'))
                    unhandled();
                list.emplace_back();
                readElement(list.back());
                skipSpace();
                if (accept(','))
                    continue;
                expect(']');
                break;
            }
        }
        out = std::move(list);
    }

    void readNumber(std::optional<Number> &out) {
        if (acceptNull()) {
            out.reset();
            return;
        }
        out = number();
    }

    void readText(std::optional<QString> &out) {
        if (acceptNull()) {
            out.reset();
            return;
        }
        if (!peek('"'))
            unhandled();
        out = string();
    }

    void readDate(std::optional<DateTime> &out) {
        if (acceptNull()) {
            out.reset();
            return;
        }
        if (!peek('"'))
            unhandled();
        // The date is read in place: no copy of its text is kept.
        const char16_t *start = m_p + 1;
        scanString(nullptr);
        const char16_t *end = m_p - 1;
        if (std::find(start, end, u'\\') != end)
            unhandled();
        const auto date = DateTime::tryParse(QString::fromRawData(reinterpret_cast<const QChar *>(start), end - start));
        if (!date)
            unhandled();
        out = *date;
    }

    // --- JSON text

    bool peek(char c) const { return m_p != m_end && *m_p == char16_t(c); }
    bool accept(char c) {
        if (!peek(c))
            return false;
        ++m_p;
        return true;
    }
    void expect(char c) {
        if (!accept(c))
            unhandled();
    }
    void skipSpace() {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t')) {
            m_compact = false;
            ++m_p;
        }
    }
    void literal(std::u16string_view word) {
        if (size_t(m_end - m_p) < word.size() || std::u16string_view(m_p, word.size()) != word)
            unhandled();
        m_p += word.size();
    }
    bool acceptNull() {
        if (!peek('n'))
            return false;
        literal(u"null");
        return true;
    }

    // A key without escapes, as a view into the text.
    QStringView readKey() {
        expect('"');
        const char16_t *start = m_p;
        for (;;) {
            if (m_p == m_end)
                unhandled();
            const char16_t c = *m_p;
            if (c == '"')
                break;
            if (c == '\\' || c < 0x20)
                unhandled();
            if (isHighSurrogate(c) && m_end - m_p > 1 && isLowSurrogate(m_p[1]))
                m_p += 2;
            else if (isHighSurrogate(c) || isLowSurrogate(c))
                unhandled();
            else
                ++m_p;
        }
        const QStringView key(start, m_p - start);
        ++m_p;
        return key;
    }

    // Keys that take no part in the record are remembered per object only to
    // tell whether one is given twice (the writer would write it once).
    void noteUnknownKey(QStringView key, size_t mark) {
        for (size_t i = mark; i < m_unknownKeys.size(); ++i)
            if (m_unknownKeys[i] == key)
                m_compact = false;
        m_unknownKeys.push_back(key);
    }

    // A string value; with `out`, its text is kept.
    QString string() {
        QString out;
        scanString(&out);
        return out;
    }

    void scanString(QString *out) {
        expect('"');
        const char16_t *start = m_p;
        // Most texts hold no escape: one copy of the span.
        for (;;) {
            if (m_p == m_end)
                unhandled();
            const char16_t c = *m_p;
            if (c == '"') {
                if (out)
                    *out = QString(reinterpret_cast<const QChar *>(start), m_p - start);
                ++m_p;
                return;
            }
            if (c == '\\')
                break;
            stepChar();
        }
        QString text;
        if (out)
            text = QString(reinterpret_cast<const QChar *>(start), m_p - start);
        for (;;) {
            if (m_p == m_end)
                unhandled();
            const char16_t c = *m_p;
            if (c == '"') {
                ++m_p;
                break;
            }
            if (c != '\\') {
                const char16_t *from = m_p;
                stepChar();
                if (out)
                    text.append(reinterpret_cast<const QChar *>(from), m_p - from);
                continue;
            }
            ++m_p;
            if (m_p == m_end)
                unhandled();
            const char16_t e = *m_p++;
            char16_t plain = 0;
            switch (e) {
            case '"': plain = '"'; break;
            case '\\': plain = '\\'; break;
            case '/':
                plain = '/';
                m_compact = false;
                break;
            case 'b': plain = '\b'; break;
            case 'f': plain = '\f'; break;
            case 'n': plain = '\n'; break;
            case 'r': plain = '\r'; break;
            case 't': plain = '\t'; break;
            case 'u': {
                const char16_t *digits = m_p;
                const char16_t unit = hexUnit();
                if (isLowSurrogate(unit))
                    unhandled();
                if (isHighSurrogate(unit)) {
                    if (!accept('\\') || !accept('u'))
                        unhandled();
                    const char16_t low = hexUnit();
                    if (!isLowSurrogate(low))
                        unhandled();
                    m_compact = false;
                    if (out) {
                        text.append(QChar(unit));
                        text.append(QChar(low));
                    }
                    continue;
                }
                // The writer escapes only control characters this way, in
                // lower-case hex; the others have their short forms.
                const bool shortForm = unit == '\b' || unit == '\f' || unit == '\n' || unit == '\r' || unit == '\t';
                bool lowerCase = true;
                for (int i = 0; i < 4; ++i)
                    if (digits[i] >= 'A' && digits[i] <= 'F')
                        lowerCase = false;
                if (unit >= 0x20 || shortForm || !lowerCase)
                    m_compact = false;
                if (out)
                    text.append(QChar(unit));
                continue;
            }
            default: unhandled();
            }
            if (out)
                text.append(QChar(plain));
        }
        if (out)
            *out = std::move(text);
    }

    // One character of a string that needs no escape: a surrogate pair, or
    // anything from U+0020 on but a lone surrogate.
    void stepChar() {
        const char16_t c = *m_p;
        if (c < 0x20)
            unhandled();
        if (isHighSurrogate(c)) {
            if (m_end - m_p < 2 || !isLowSurrogate(m_p[1]))
                unhandled();
            m_p += 2;
            return;
        }
        if (isLowSurrogate(c))
            unhandled();
        ++m_p;
    }

    char16_t hexUnit() {
        if (m_end - m_p < 4)
            unhandled();
        int value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexValue(m_p[i]);
            if (digit < 0)
                unhandled();
            value = value * 16 + digit;
        }
        m_p += 4;
        return char16_t(value);
    }

    // A number as the tree path keeps it: digits alone are a 64-bit integer,
    // anything with a fraction or an exponent a finite double.
    Number number() {
        const char16_t *start = m_p;
        accept('-');
        if (accept('0')) {
        } else if (m_p != m_end && *m_p >= '1' && *m_p <= '9') {
            while (m_p != m_end && isDigit(*m_p))
                ++m_p;
        } else {
            unhandled();
        }
        bool real = false;
        if (accept('.')) {
            real = true;
            if (m_p == m_end || !isDigit(*m_p))
                unhandled();
            while (m_p != m_end && isDigit(*m_p))
                ++m_p;
        }
        if (accept('e') || accept('E')) {
            real = true;
            if (!accept('+'))
                accept('-');
            if (m_p == m_end || !isDigit(*m_p))
                unhandled();
            while (m_p != m_end && isDigit(*m_p))
                ++m_p;
        }
        char text[64];
        const qsizetype length = m_p - start;
        if (length >= qsizetype(sizeof text))
            unhandled();
        for (qsizetype i = 0; i < length; ++i)
            text[i] = char(start[i]);
        const char *last = text + length;
        if (!real) {
            qint64 value = 0;
            const auto [end, error] = std::from_chars(text, last, value);
            if (error != std::errc() || end != last)
                unhandled(); // beyond 64 bits: the tree path says what it is
            if (value == 0 && text[0] == '-')
                m_compact = false; // -0 is written 0
            return Number(value);
        }
        double value = 0;
        const auto [end, error] = std::from_chars(text, last, value);
        if (error != std::errc() || end != last || !std::isfinite(value))
            unhandled();
        if (m_compact) {
            char written[64];
            const char *writtenEnd = nlohmann::detail::to_chars(written, written + sizeof written, value);
            if (std::string_view(written, size_t(writtenEnd - written)) != std::string_view(text, size_t(length)))
                m_compact = false;
        }
        return Number(value);
    }

    // Any JSON value, checked as the tree path would check it.
    void skipValue(int depth) {
        if (m_p == m_end)
            unhandled();
        switch (*m_p) {
        case '"': scanString(nullptr); return;
        case 't': literal(u"true"); return;
        case 'f': literal(u"false"); return;
        case 'n': literal(u"null"); return;
        case '[': {
            if (++depth > kMaxDepth)
                unhandled();
            ++m_p;
            skipSpace();
            if (accept(']'))
                return;
            for (;;) {
                skipSpace();
                skipValue(depth);
                skipSpace();
                if (accept(','))
                    continue;
                expect(']');
                return;
            }
        }
        case '{': {
            if (++depth > kMaxDepth)
                unhandled();
            ++m_p;
            skipSpace();
            if (accept('}'))
                return;
            const size_t mark = m_unknownKeys.size();
            for (;;) {
                skipSpace();
                const QStringView key = readKey();
                noteUnknownKey(key, mark);
                skipSpace();
                expect(':');
                skipSpace();
                skipValue(depth);
                skipSpace();
                if (accept(','))
                    continue;
                expect('}');
                break;
            }
            m_unknownKeys.resize(mark);
            return;
        }
        default: number(); return;
        }
    }

    const char16_t *m_p;
    const char16_t *m_end;
    bool m_compact = true;
    std::vector<QStringView> m_unknownKeys;
};

} // namespace

InvoiceModel InvoiceModel::fromJsonText(QStringView text, bool *compact) {
    try {
        TextReader reader(text);
        InvoiceModel invoice = reader.readInvoice();
        if (compact)
            *compact = reader.compact();
        return invoice;
    } catch (const Unhandled &) {
        if (compact)
            *compact = false;
        return fromJson(parseJson(text.toUtf8()));
    }
}

} // namespace tolvi
