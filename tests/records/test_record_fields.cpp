// SPDX-License-Identifier: Apache-2.0
// The field kinds shared by every JSON record: numbers kept in their kind,
// ISO 8601 date-times, "any" values, and the readers that check kinds.

#include "core/shared/entities/record_text.h"
#include "core/shared/json/field_hash.h"
#include "core/shared/json/fields.h"
#include "core/shared/json/record_fields.h"
#include "core/shared/json/text_reader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QtTest>

#include <ctime>

using namespace tolvi;

namespace {

// The text ends at its first zero byte, as QByteArray takes a plain C string. Rows that hold a
// QByteArray can be passed too, through its conversion to const char *.
Json j(const char *text) {
    return parseJson(QByteArray(text));
}

// A minimal record for the list and object readers.
struct Item {
    std::optional<Number> id;
    // The object check comes first, so an element such as the 1 in [1] is refused as a whole
    // before a key is looked up in it. A missing or null "Id" is accepted and leaves id empty.
    static Item fromJson(const Json &json) {
        fields::requireObject(json, "Item");
        return Item{fields::readNumber(json, "Id")};
    }
    // An empty id is written as null and not left out, so Item{} becomes {"Id":null}; the writer
    // test relies on this.
    Json toJson() const {
        Json out = Json::object();
        fields::write(out, "Id", id);
        return out;
    }
};

} // namespace

// The records below live in the program's namespace, as every record does,
// for the lookups of their text form and hash.
namespace tolvi {

// A record with no JSON functions of its own, read and written through its
// model, as entities are.
struct TableChild {
    std::optional<Number> id;
    // The first name is the JSON key, the second the label in the text form: a child with id 2 is
    // written as {"Id":2} and shown as TableChild(id: 2).
    static constexpr auto fieldTable = std::tuple{field("Id", "id", &TableChild::id)};
    // Compares the optional ids, and Number compares by value, so ids 2 and 2.0 make equal
    // children.
    bool operator==(const TableChild &) const = default;
    QString toText() const { return recordText("TableChild", *this); }
};

// Adds JSON functions and no data, so turning a child into its model and back loses nothing. The
// field table is inherited, and its pointers to TableChild members work on the model as well.
struct TableChildModel : TableChild {
    TableChildModel() = default;
    // Deliberately not explicit: a plain TableChild converts to its model wherever the JSON form
    // is wanted.
    TableChildModel(TableChild child) : TableChild(child) {}
    static TableChildModel fromJson(const Json &json) {
        return fields::readRecordFields<TableChildModel>(json, "TableChildModel");
    }
    Json toJson() const { return fields::writeRecordFields(*this); }
};

// Lives in the same namespace as TableChild so that argument-dependent lookup finds it from
// templates. It must agree with operator==: children that compare equal have to give the same hash
// for the same seed.
inline size_t qHash(const TableChild &child, size_t seed = 0) noexcept {
    return fields::hashRecord(child, seed);
}

// Links the plain record to the type that reads and writes it. The specialization must be declared
// before anything instantiates JsonFormOf for TableChild, so it stands ahead of the records that
// hold one.
template <> struct JsonFormOf<TableChild> { using type = TableChildModel; };

// One field of each way a table can write, compare and check.
struct TableRecord {
    // A plain table entry: when empty it is still written, as null.
    std::optional<Number> always;
    std::optional<QString> ifPresent;
    // Read, compared, hashed and shown in the text form, but left out of the JSON output. A record
    // read back from its own output therefore has this field empty.
    std::optional<Number> readOnly;
    // Written when it has a value, but ignored by equality and by the hash; the two must ignore it
    // together, or equal records could hash differently.
    std::optional<DateTime> loose;
    // Empty and an empty list are different states: the first is written as null, the second as
    // [].
    std::optional<std::vector<TableChild>> children;
    std::optional<TableChild> child;

    // The order of the entries matters. It sets the order of the written keys and of the text
    // form, and it decides which error is reported when several keys are wrong. The checked key
    // has no member behind it: its value must be true, false, null or absent, and is then dropped.
    static constexpr auto fieldTable = std::tuple{
        field("Always", "always", &TableRecord::always),
        field("IfPresent", "ifPresent", &TableRecord::ifPresent).ifPresent(),
        checkedKey<bool>("Checked"),
        field("ReadOnly", "readOnly", &TableRecord::readOnly).readOnly(),
        field("Loose", "loose", &TableRecord::loose).ifPresent().notCompared(),
        field("Children", "children", &TableRecord::children),
        field("Child", "child", &TableRecord::child).ifPresent(),
    };

    // Goes through the table instead of being defaulted, because a defaulted comparison would also
    // compare loose.
    bool operator==(const TableRecord &other) const { return equalFields(*this, other); }
    // The name passed here begins the message when the input is not an object, as in "TableRecord:
    // expected a JSON object, found array".
    static TableRecord fromJson(const Json &json) { return fields::readRecordFields<TableRecord>(json, "TableRecord"); }
    Json toJson() const { return fields::writeRecordFields(*this); }
    QString toText() const { return recordText("TableRecord", *this); }
};

// The same fields without the checked key, for the text reader.
struct LayoutRecord {
    std::optional<Number> always;
    std::optional<std::vector<TableChild>> children;
    std::optional<TableChild> child;

    // These entries give just the JSON key and the member. The layout test addresses them by
    // position, 0 to 2, so a new entry belongs at the end or the test's indexes must move with it.
    static constexpr auto fieldTable = std::tuple{
        field("Always", &LayoutRecord::always),
        field("Children", &LayoutRecord::children),
        field("Child", &LayoutRecord::child),
    };
    static LayoutRecord fromJson(const Json &json) {
        return fields::readRecordFields<LayoutRecord>(json, "LayoutRecord");
    }
    // Hands out a reference to one shared layout, so repeated calls give the same address.
    static const RecordLayout &textLayout() { return fields::textLayoutOf<LayoutRecord>(); }
};

} // namespace tolvi

// QtTest runs the private slots as test functions. A slot whose name ends in _data fills the rows
// for the slot of the same name without the suffix, which then runs once per row, so the two names
// must be kept in step.
class TestRecordFields : public QObject {
    Q_OBJECT

private slots:
    void numberKeepsItsKind_data();
    void numberKeepsItsKind();
    void numberRejects_data();
    void numberRejects();
    void numberEqualityByValue_data();
    void numberEqualityByValue();
    void numberArithmeticKeepsIntegers();

    void dateParsesAndWrites_data();
    void dateParsesAndWrites();
    void dateRejectsNonIso_data();
    void dateRejectsNonIso();
    void dateEqualityByInstantAndUtcFlag_data();
    void dateEqualityByInstantAndUtcFlag();
    void localTimesUseTheTerminalZone();

    void anyEqualityByValue_data();
    void anyEqualityByValue();

    void readersTakeAbsentAndNullAsNoValue();
    void readersRejectOtherKinds_data();
    void readersRejectOtherKinds();
    void writersPutNullOrLeaveOut();

    void fieldTableDrivesEveryForm_data();
    void fieldTableDrivesEveryForm();
    void fieldTableComparesAndHashesItsComparedFields();
    void fieldTableGivesTheTextReaderItsLayout();
};

// ---------------------------------------------------------------------------

void TestRecordFields::numberKeepsItsKind_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("isInteger");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("integer") << QByteArray("12") << true << QByteArray("12");
    QTest::newRow("negative integer") << QByteArray("-7") << true << QByteArray("-7");
    // A whole value does not make an integer: the fraction in the input makes it a real, and ".0"
    // is written so that the kind survives the next read.
    QTest::newRow("integral real") << QByteArray("12.0") << false << QByteArray("12.0");
    QTest::newRow("trailing zero dropped") << QByteArray("12.50") << false << QByteArray("12.5");
    QTest::newRow("shortest text") << QByteArray("0.1") << false << QByteArray("0.1");
    // An exponent alone makes a real, even with no decimal point, and the value is written out as
    // 100.0.
    QTest::newRow("exponent is a real") << QByteArray("1e2") << false << QByteArray("100.0");
    QTest::newRow("negative zero") << QByteArray("-0.0") << false << QByteArray("-0.0");
    QTest::newRow("sum artefact kept") << QByteArray("3.1500000000000004") << false << QByteArray("3.1500000000000004");
    QTest::newRow("largest integer") << QByteArray("9223372036854775807") << true << QByteArray("9223372036854775807");
    QTest::newRow("smallest integer") << QByteArray("-9223372036854775808") << true
                                      << QByteArray("-9223372036854775808");
    // This is 2^53 + 1, which a double cannot hold. Passing the integer through a double on the
    // way would write 9007199254740992.
    QTest::newRow("beyond 2^53") << QByteArray("9007199254740993") << true << QByteArray("9007199254740993");
    QTest::newRow("large real") << QByteArray("1e300") << false << QByteArray("1e+300");
}

void TestRecordFields::numberKeepsItsKind() {
    QFETCH(QByteArray, input);
    QFETCH(bool, isInteger);
    QFETCH(QByteArray, written);
    const Number n = Number::fromJson(parseJson(input));
    QCOMPARE(n.isInteger(), isInteger);
    // The exact text is compared, which catches a changed last digit or a lost ".0" that a
    // comparison by value would let through.
    QCOMPARE(QByteArray::fromStdString(n.toJson().dump()), written);
    // What is written reads back as the same number of the same kind.
    const Number back = Number::fromJson(parseJson(written));
    QCOMPARE(back.isInteger(), isInteger);
    QVERIFY(back == n);
    // QCOMPARE on doubles allows a small relative difference, so this checks the conversion
    // roughly; exactness rests on the text comparison above.
    QCOMPARE(n.toDouble(), parseJson(input).get<double>());
}

void TestRecordFields::numberRejects_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("text") << QByteArray("\"12\"");
    QTest::newRow("flag") << QByteArray("true");
    QTest::newRow("null") << QByteArray("null");
    QTest::newRow("array") << QByteArray("[1]");
    // One more than the largest signed 64-bit value. It is valid JSON, so it has to be refused for
    // its range and must not wrap to a negative number.
    QTest::newRow("beyond signed 64 bits") << QByteArray("9223372036854775808");
    QTest::newRow("largest unsigned") << QByteArray("18446744073709551615");
}

void TestRecordFields::numberRejects() {
    QFETCH(QByteArray, input);
    QVERIFY_THROWS_EXCEPTION(DecodeError, Number::fromJson(parseJson(input)));
}

void TestRecordFields::numberEqualityByValue_data() {
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("10 and 10.0") << QByteArray("10") << QByteArray("10.0") << true;
    QTest::newRow("10 and 10.5") << QByteArray("10") << QByteArray("10.5") << false;
    QTest::newRow("0 and -0.0") << QByteArray("0") << QByteArray("-0.0") << true;
    QTest::newRow("0.0 and -0.0") << QByteArray("0.0") << QByteArray("-0.0") << true;
    // 2^53 is exactly representable as a double, so the integer and the real are the same value.
    // The next row goes one step higher, where that stops being true.
    QTest::newRow("2^53 both kinds") << QByteArray("9007199254740992") << QByteArray("9007199254740992.0") << true;
    // 2^53 + 1 has no double: a conversion of the integer would call them equal.
    QTest::newRow("2^53+1 and 2^53 real")
        << QByteArray("9007199254740993") << QByteArray("9007199254740992.0") << false;
    QTest::newRow("reals") << QByteArray("12.25") << QByteArray("12.25") << true;
    QTest::newRow("integers") << QByteArray("-3") << QByteArray("-3") << true;
    // 9.3e18 lies above the largest qint64, about 9.22e18. Casting such a real to an integer is
    // undefined in C++, so a comparison has to deal with the range before it converts.
    QTest::newRow("real beyond int64") << QByteArray("9223372036854775807") << QByteArray("9.3e18") << false;
}

void TestRecordFields::numberEqualityByValue() {
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, equal);
    const Number x = Number::fromJson(parseJson(a));
    const Number y = Number::fromJson(parseJson(b));
    QCOMPARE(x == y, equal);
    // Equality is checked both ways round, since the integer may stand on either side of the real.
    QCOMPARE(y == x, equal);
    // Equal numbers must share a hash whatever their kind, so 10 and 10.0 have to meet. Unequal
    // rows are not checked, because different values may collide.
    if (equal)
        QCOMPARE(qHash(x, 7), qHash(y, 7));
}

void TestRecordFields::numberArithmeticKeepsIntegers() {
    QCOMPARE(QString::fromStdString((Number(10) * Number(2)).toJson().dump()), QStringLiteral("20"));
    QCOMPARE(QString::fromStdString((Number(10) + Number(2.5)).toJson().dump()), QStringLiteral("12.5"));
    // One real operand makes the result real even when the value is whole: 12.5 * 2 is written as
    // 25.0, not 25.
    QCOMPARE(QString::fromStdString((Number(12.5) * Number(2)).toJson().dump()), QStringLiteral("25.0"));
    QCOMPARE(QString::fromStdString((Number(7) - Number(10)).toJson().dump()), QStringLiteral("-3"));
    // An integer result that does not fit 64 bits becomes a real, not a wrapped integer.
    const Number big = Number(std::numeric_limits<qint64>::max()) + Number(1);
    QVERIFY(big.isReal());
    // The sum is 2^63, about 9.223e18, so it passes; a wrapped sum would be negative and fail.
    QVERIFY(big.toDouble() > 9.2e18);
}

// ---------------------------------------------------------------------------

void TestRecordFields::dateParsesAndWrites_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("utc");
    auto row = [](const char *name, const char *in, const char *out, bool utc) {
        QTest::newRow(name) << QString::fromUtf8(in) << QString::fromUtf8(out) << utc;
    };
    // Text without a zone is kept as local time and is written without a "Z". The fraction is
    // filled up to three digits.
    row("local, no zone", "2024-05-01T10:00:00", "2024-05-01T10:00:00.000", false);
    row("utc milliseconds", "2024-05-01T13:45:10.123Z", "2024-05-01T13:45:10.123Z", true);
    row("utc microseconds", "2024-05-01T13:45:10.123456Z", "2024-05-01T13:45:10.123456Z", true);
    // Six digits are written only when the microseconds need them: .123000 shrinks to .123, while
    // .123456 keeps its length.
    row("microseconds of zero", "2024-05-01T13:45:10.123000Z", "2024-05-01T13:45:10.123Z", true);
    row("one fraction digit", "2024-05-01T13:45:10.5Z", "2024-05-01T13:45:10.500Z", true);
    row("local microsecond", "2024-05-01T13:45:10.000001", "2024-05-01T13:45:10.000001", false);
    row("seven digits cut", "2024-05-01T13:45:10.1234567Z", "2024-05-01T13:45:10.123456Z", true);
    // Rounding the seventh digit would carry through the seconds, minutes and hours and give
    // midnight of 2 May.
    row("cut, not rounded", "2024-05-01T23:59:59.9999999Z", "2024-05-01T23:59:59.999999Z", true);
    row("positive offset", "2024-05-01T13:45:10+03:00", "2024-05-01T10:45:10.000Z", true);
    // A negative offset is added to reach UTC: 13:45:10 plus 5:30 is 19:15:10. The offset itself
    // is not kept; the result is plain UTC.
    row("negative half-hour offset", "2024-05-01T13:45:10-05:30", "2024-05-01T19:15:10.000Z", true);
    row("offset without colon", "2024-05-01T13:45:10+0300", "2024-05-01T10:45:10.000Z", true);
    row("offset hours only", "2024-05-01T13:45:10+03", "2024-05-01T10:45:10.000Z", true);
    row("offset with fraction", "2024-05-01T13:45:10.25+03:00", "2024-05-01T10:45:10.250Z", true);
    // Taking three hours from 01:00 on 1 January gives 22:00 on 31 December, so the offset must
    // carry into the day, month and year.
    row("offset crosses the year", "2024-01-01T01:00:00+03:00", "2023-12-31T22:00:00.000Z", true);
    row("offset crosses a leap day", "2024-02-29T23:30:00-01:00", "2024-03-01T00:30:00.000Z", true);
    row("lower-case z", "2024-05-01T13:45:10.25z", "2024-05-01T13:45:10.250Z", true);
    row("space separator", "2024-05-01 13:45:10", "2024-05-01T13:45:10.000", false);
    row("no seconds", "2024-05-01T13:45", "2024-05-01T13:45:00.000", false);
    // A date alone means local midnight, not UTC midnight.
    row("date only", "2024-05-01", "2024-05-01T00:00:00.000", false);
    row("basic form", "20240501T134510Z", "2024-05-01T13:45:10.000Z", true);
    row("basic form, comma, offset", "20240501T134510,5+0300", "2024-05-01T10:45:10.500Z", true);
    // One microsecond before the epoch, a count of -1. Splitting a negative count into date and
    // time has to round down; division that truncates towards zero would land in 1970.
    row("before 1970", "1969-12-31T23:59:59.999999Z", "1969-12-31T23:59:59.999999Z", true);
    // Year 0 is valid in ISO 8601, but QDate has no such year, so a conversion through QDate could
    // not produce this row.
    row("year zero", "0000-01-01T00:00:00Z", "0000-01-01T00:00:00.000Z", true);
    row("expanded year", "+012024-05-01T00:00:00Z", "+012024-05-01T00:00:00.000Z", true);
    row("negative year", "-000001-12-31T00:00:00Z", "-000001-12-31T00:00:00.000Z", true);
}

void TestRecordFields::dateParsesAndWrites() {
    QFETCH(QString, input);
    QFETCH(QString, written);
    QFETCH(bool, utc);
    const DateTime d = DateTime::parse(input);
    QCOMPARE(d.isUtc(), utc);
    QCOMPARE(d.toIso8601(), written);
    QCOMPARE(QString::fromStdString(d.toJson().get<std::string>()), written);
    // The written text reads back as the same date.
    QVERIFY(DateTime::parse(written) == d);
}

void TestRecordFields::dateRejectsNonIso_data() {
    QTest::addColumn<QString>("input");
    // Most rows sit just past a limit (month 13, hour 24, second 60, offset +24:00), or mix the
    // dashed and the compact forms, or have stray spaces. The last one is well formed, but its
    // year is some 3.1e19 microseconds after 1970, more than a signed 64-bit count can hold.
    const char *rows[] = {"",
                          "yesterday",
                          "2024-13-01T00:00:00",
                          "2024-00-10T00:00:00",
                          "2023-02-29T00:00:00",
                          "2024-04-31",
                          "2024-05-01T24:00:00",
                          "2024-05-01T10:60:00",
                          "2024-05-01T10:00:60",
                          "2024-05-01T10:00:00+24:00",
                          "2024-05-01T10:00:00+03:60",
                          "2024-05-01T10:00:00+3",
                          "2024-05-01T10:00:00.Z",
                          "2024-05-01T10:00:00Z+03:00",
                          "2024-05-01T10:00:00 ",
                          " 2024-05-01T10:00:00",
                          "2024-5-1",
                          "2024-0501",
                          "2024-05-01T1000",
                          "20240501T10:00",
                          "2024-05-01T10:00.5",
                          "2024-05-01Z",
                          "2024/05/01",
                          "01/05/2024",
                          "Mon, 15 Dec 2025 09:30:00 GMT",
                          "\xd9\xa2\xd9\xa0\xd9\xa2\xd9\xa4-05-01", // Arabic-Indic digits
                          "+999999-01-01T00:00:00Z"};
    for (const char *r : rows)
        QTest::newRow(r[0] ? r : "empty") << QString::fromUtf8(r);
}

void TestRecordFields::dateRejectsNonIso() {
    QFETCH(QString, input);
    // The two entry points must agree on what is valid: tryParse reports a failure through an
    // empty result, parse through an exception.
    QVERIFY(!DateTime::tryParse(input));
    QVERIFY_THROWS_EXCEPTION(DecodeError, DateTime::parse(input));
}

void TestRecordFields::dateEqualityByInstantAndUtcFlag_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("same instant, other offsets") << "2024-05-01T13:45:10+03:00"
                                                 << "2024-05-01T10:45:10Z" << true;
    QTest::newRow("same instant, other forms") << "20240501T104510.000Z"
                                               << "2024-05-01T10:45:10.000000Z" << true;
    // With the fixed zone, local 10:45:10 is 07:45:10 UTC, so here the instants differ as well as
    // the flags.
    QTest::newRow("local and utc of one reading") << "2024-05-01T10:45:10"
                                                  << "2024-05-01T10:45:10Z" << false;
    QTest::newRow("local times") << "2024-05-01T10:45:10"
                                 << "2024-05-01T10:45:10.000" << true;
    QTest::newRow("a microsecond apart") << "2024-05-01T10:45:10.000001Z"
                                         << "2024-05-01T10:45:10Z" << false;
}

void TestRecordFields::dateEqualityByInstantAndUtcFlag() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    const DateTime x = DateTime::parse(a);
    const DateTime y = DateTime::parse(b);
    QCOMPARE(x == y, equal);
    if (equal)
        QCOMPARE(qHash(x, 3), qHash(y, 3));
}

void TestRecordFields::localTimesUseTheTerminalZone() {
    // main() puts the process in a fixed zone three hours east of UTC.
    const DateTime local = DateTime::parse(QStringLiteral("2024-05-01T13:00:00.000250"));
    const DateTime utc = DateTime::parse(QStringLiteral("2024-05-01T10:00:00.000250Z"));
    // The instants are compared as counts because == would say no: one date is local and the other
    // UTC. 13:00 in the test zone is 10:00 UTC.
    QCOMPARE(local.microsecondsSinceEpoch(), utc.microsecondsSinceEpoch());
    QVERIFY(local.toUtc() == utc);
    QVERIFY(utc.toLocal() == local);
    QCOMPARE(utc.toLocal().toIso8601(), QStringLiteral("2024-05-01T13:00:00.000250"));

    // QDateTime stops at milliseconds, so the 250 microseconds are dropped and the time below is
    // exactly 13:00.
    const QDateTime q = local.toQDateTime();
    QCOMPARE(q.timeSpec(), Qt::LocalTime);
    QCOMPARE(q.date(), QDate(2024, 5, 1));
    QCOMPARE(q.time(), QTime(13, 0));
    QVERIFY(DateTime::fromQDateTime(QDateTime(QDate(2024, 5, 1), QTime(13, 0), Qt::LocalTime)) ==
            DateTime::parse(QStringLiteral("2024-05-01T13:00:00")));
    // The offset is in seconds: 13:00 at one hour east is 12:00 UTC. A QDateTime with a fixed
    // offset becomes a UTC date, while the local one above stays local.
    QVERIFY(DateTime::fromQDateTime(QDateTime(QDate(2024, 5, 1), QTime(13, 0), Qt::OffsetFromUTC, 3600)) ==
            DateTime::parse(QStringLiteral("2024-05-01T12:00:00Z")));

    const DateTime now = DateTime::now();
    QVERIFY(!now.isUtc());
    // The count is brought from microseconds to milliseconds before the comparison. The two clock
    // readings happen one after the other, so a difference of up to a minute is allowed.
    QVERIFY(qAbs(now.microsecondsSinceEpoch() / 1000 - QDateTime::currentMSecsSinceEpoch()) < 60 * 1000);
}

// ---------------------------------------------------------------------------

void TestRecordFields::anyEqualityByValue_data() {
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("equal");
    // Members are matched by key and not by position, and numbers inside arrays compare by value,
    // so 2 and 2.0 agree.
    QTest::newRow("key order") << QByteArray(R"({"a":1,"b":[1,2]})") << QByteArray(R"({"b":[1,2.0],"a":1})") << true;
    QTest::newRow("deep numbers") << QByteArray(R"({"x":{"y":[{"z":1.0}]}})") << QByteArray(R"({"x":{"y":[{"z":1}]}})")
                                  << true;
    QTest::newRow("array order") << QByteArray("[1,2]") << QByteArray("[2,1]") << false;
    QTest::newRow("text and number") << QByteArray("\"1\"") << QByteArray("1") << false;
    QTest::newRow("flag and number") << QByteArray("true") << QByteArray("1") << false;
    // A member holding null still counts as a member. This differs from the field readers, which
    // treat null and absent alike.
    QTest::newRow("null member and none") << QByteArray(R"({"a":null})") << QByteArray("{}") << false;
    QTest::newRow("texts") << QByteArray("\"نعم\"") << QByteArray("\"نعم\"") << true;
    // Number refuses this value as too large for a signed 64-bit integer, but an "any" value has
    // to carry it.
    QTest::newRow("huge unsigned") << QByteArray("18446744073709551615") << QByteArray("18446744073709551615") << true;
    // Both values round to 2^64 as doubles, so a comparison through double would wrongly find them
    // equal.
    QTest::newRow("huge unsigned neighbours")
        << QByteArray("18446744073709551615") << QByteArray("18446744073709551614") << false;
    QTest::newRow("empty object and array") << QByteArray("{}") << QByteArray("[]") << false;
}

void TestRecordFields::anyEqualityByValue() {
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, equal);
    const AnyValue x(parseJson(a));
    const AnyValue y(parseJson(b));
    QCOMPARE(x == y, equal);
    QCOMPARE(y == x, equal);
    // The hash has to be blind to what equality ignores: the order of keys, and whether a number
    // was written as 1 or 1.0.
    if (equal)
        QCOMPARE(qHash(x, 11), qHash(y, 11));
    // Kept exactly as read.
    QCOMPARE(dumpJson(x.toJson()), dumpJson(parseJson(a)));
}

// ---------------------------------------------------------------------------

void TestRecordFields::readersTakeAbsentAndNullAsNoValue() {
    // Each reader is run on an object without the key and on one where the key is null; both must
    // give an empty optional and no exception.
    for (const Json &o : {j("{}"), j(R"({"k":null})")}) {
        QVERIFY(!fields::readNumber(o, "k"));
        QVERIFY(!fields::readReal(o, "k"));
        QVERIFY(!fields::readText(o, "k"));
        QVERIFY(!fields::readFlag(o, "k"));
        QVERIFY(!fields::readDate(o, "k"));
        QVERIFY(!fields::readAny(o, "k"));
        QVERIFY(!fields::readList<Item>(o, "k"));
        QVERIFY(!fields::readRecord<Item>(o, "k"));
    }
    // An empty list stays a list.
    const auto empty = fields::readList<Item>(j(R"({"k":[]})"), "k");
    QVERIFY(empty && empty->empty());
    // A real is read from any number.
    QCOMPARE(*fields::readReal(j(R"({"k":15})"), "k"), 15.0);
    // Empty text and false are values in their own right. The dereference relies on the reader
    // returning a filled optional for them.
    QCOMPARE(*fields::readText(j(R"({"k":""})"), "k"), QString());
    QCOMPARE(*fields::readFlag(j(R"({"k":false})"), "k"), false);
    // The last element, {}, is kept as an Item without an id, so the list still has three entries.
    const auto list = fields::readList<Item>(j(R"({"k":[{"Id":1},{"Id":2.5},{}]})"), "k");
    QVERIFY(list && list->size() == 3);
    QVERIFY(list->at(1).id == Number(2.5));
    QVERIFY(!list->at(2).id);
}

void TestRecordFields::readersRejectOtherKinds_data() {
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<QString>("where");
    auto row = [](const char *name, const char *reader, const char *object, const char *where) {
        QTest::newRow(name) << QString::fromLatin1(reader) << QByteArray(object) << QString::fromUtf8(where);
    };
    row("number from text", "number", R"({"k":"1"})", "\"k\"");
    row("number from flag", "number", R"({"k":true})", "\"k\"");
    // The range limit of Number applies through the reader too, and the error names the key.
    row("number out of range", "number", R"({"k":18446744073709551615})", "\"k\"");
    row("real from text", "real", R"({"k":"15"})", "\"k\"");
    row("text from number", "text", R"({"k":5})", "\"k\"");
    row("text from object", "text", R"({"k":{}})", "\"k\"");
    row("flag from text", "flag", R"({"k":"true"})", "\"k\"");
    row("flag from number", "flag", R"({"k":1})", "\"k\"");
    row("date from number", "date", R"({"k":20240501})", "\"k\"");
    row("date in another format", "date", R"({"k":"01/05/2024"})", "\"k\": not an ISO 8601 date");
    row("list from object", "list", R"({"k":{"Id":1}})", "\"k\"");
    row("list from text", "list", R"({"k":"[]"})", "\"k\"");
    row("list of numbers", "list", R"({"k":[1]})", "\"k\"[0]");
    // Null for the whole key means no value, but null as a list element is an error. Indexes count
    // from 0, so the second element is [1].
    row("list with a null element", "list", R"({"k":[{"Id":1},null]})", "\"k\"[1]");
    // The path is built from the outside in: the list's key and index, then the key inside the
    // element. A change in how nested errors are wrapped shows up here.
    row("list element of wrong kind", "list", R"({"k":[{"Id":1},{"Id":"2"}]})", "\"k\"[1]: \"Id\"");
    row("record from array", "record", R"({"k":[]})", "\"k\"");
    row("record of wrong kind", "record", R"({"k":{"Id":[]}})", "\"k\": \"Id\"");
}

void TestRecordFields::readersRejectOtherKinds() {
    QFETCH(QString, reader);
    QFETCH(QByteArray, object);
    QFETCH(QString, where);
    const Json o = parseJson(object);
    // A reader name that matches none of the branches falls through to the record reader, so a
    // misspelt name in a row would quietly test that one instead.
    try {
        if (reader == QLatin1String("number"))
            fields::readNumber(o, "k");
        else if (reader == QLatin1String("real"))
            fields::readReal(o, "k");
        else if (reader == QLatin1String("text"))
            fields::readText(o, "k");
        else if (reader == QLatin1String("flag"))
            fields::readFlag(o, "k");
        else if (reader == QLatin1String("date"))
            fields::readDate(o, "k");
        else if (reader == QLatin1String("list"))
            fields::readList<Item>(o, "k");
        else
            fields::readRecord<Item>(o, "k");
        // Reached only when the reader returned normally, that is, when it accepted a value of the
        // wrong kind.
        QFAIL("no DecodeError");
    } catch (const DecodeError &e) {
        const QString message = QString::fromUtf8(e.what());
        // Just the start of the message is fixed, so a row can give the path alone and leave the
        // wording after it open.
        QVERIFY2(message.startsWith(where), qPrintable(message));
    }
}

void TestRecordFields::writersPutNullOrLeaveOut() {
    Json o = Json::object();
    fields::write(o, "a", std::optional<Number>());
    // A double stays a real in the output even when it is whole, hence 15.0 in the expected text.
    fields::write(o, "b", std::optional<double>(15));
    fields::write(o, "c", std::optional<QString>(QStringLiteral("x")));
    fields::write(o, "d", std::optional<DateTime>(DateTime::parse(QStringLiteral("2024-05-01T10:00:00"))));
    fields::write(o, "e", std::optional<std::vector<Item>>());
    fields::write(o, "f", std::optional<std::vector<Item>>(std::vector<Item>{Item{Number(1)}}));
    fields::writeIfPresent(o, "g", std::optional<Number>());
    // The optional holds an Item, so "h" is written even though the Item itself is empty. "g"
    // above has no value and leaves no key behind.
    fields::writeIfPresent(o, "h", std::optional<Item>(Item{}));
    // The whole text is compared, so the keys must also come out in the order in which they were
    // written.
    QCOMPARE(dumpJson(o), QStringLiteral(R"({"a":null,"b":15.0,"c":"x","d":"2024-05-01T10:00:00.000","e":null,)"
                                         R"("f":[{"Id":1}],"h":{"Id":null}})"));
}

// ---------------------------------------------------------------------------
// Records driven by their field table

void TestRecordFields::fieldTableDrivesEveryForm_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("written"); // or empty when reading fails
    QTest::addColumn<QString>("text");    // the text form, or the DecodeError
    // "Checked" and "ReadOnly" are accepted but missing from the written text, and the unknown key
    // "msg" is ignored. ReadOnly still shows as 7.0 in the text form. The child read from {} is
    // written with an explicit null id.
    QTest::newRow("every field")
        << QByteArray(R"({"Always":1,"IfPresent":"x","Checked":true,"ReadOnly":7.0,)"
                      R"("Loose":"2024-05-01T10:00:00.000Z","Children":[{"Id":2},{}],"Child":{"Id":3},"msg":[]})")
        << QStringLiteral(R"({"Always":1,"IfPresent":"x","Loose":"2024-05-01T10:00:00.000Z",)"
                          R"("Children":[{"Id":2},{"Id":null}],"Child":{"Id":3}})")
        << QStringLiteral("TableRecord(always: 1, ifPresent: x, readOnly: 7.0, loose: 2024-05-01T10:00:00.000Z, "
                          "children: [TableChild(id: 2), TableChild(id: null)], child: TableChild(id: 3))");
    // Only the entries without ifPresent or readOnly appear, as nulls; the text form lists each
    // member whether or not it has a value.
    QTest::newRow("nothing") << QByteArray("{}") << QStringLiteral(R"({"Always":null,"Children":null})")
                             << QStringLiteral("TableRecord(always: null, ifPresent: null, readOnly: null, "
                                               "loose: null, children: null, child: null)");
    QTest::newRow("nulls") << QByteArray(R"({"Always":null,"IfPresent":null,"Checked":null,"Children":[]})")
                           << QStringLiteral(R"({"Always":null,"Children":[]})")
                           << QStringLiteral("TableRecord(always: null, ifPresent: null, readOnly: null, "
                                             "loose: null, children: [], child: null)");
    // The checked key stores nothing, yet a wrong kind still fails the whole record.
    QTest::newRow("checked key of another kind")
        << QByteArray(R"({"Checked":1})") << QString()
        << QStringLiteral(R"("Checked": expected true or false, found number)");
    QTest::newRow("read-only key of another kind") << QByteArray(R"({"ReadOnly":"7"})") << QString()
                                                   << QStringLiteral(R"("ReadOnly": expected a number, found string)");
    // The input names Child first, but the table puts Checked ahead of ReadOnly and Child, so the
    // error is about Checked. Keys are checked in table order, not in the order of the input.
    QTest::newRow("the first wrong key in table order")
        << QByteArray(R"({"Child":{"Id":"c"},"ReadOnly":"7","Checked":"y"})") << QString()
        << QStringLiteral(R"("Checked": expected true or false, found string)");
    QTest::newRow("inside a list element") << QByteArray(R"({"Children":[{"Id":1},{"Id":"b"}]})") << QString()
                                           << QStringLiteral(R"("Children"[1]: "Id": expected a number, found string)");
    // The inner name here is "element", not the name of the child type, since the list reader
    // checks the element itself.
    QTest::newRow("list element not an object")
        << QByteArray(R"({"Children":[3]})") << QString()
        << QStringLiteral(R"("Children"[0]: element: expected a JSON object, found number)");
    QTest::newRow("inside the nested record") << QByteArray(R"({"Child":{"Id":true}})") << QString()
                                              << QStringLiteral(R"("Child": "Id": expected a number, found boolean)");
    QTest::newRow("not an object") << QByteArray("[]") << QString()
                                   << QStringLiteral("TableRecord: expected a JSON object, found array");
}

void TestRecordFields::fieldTableDrivesEveryForm() {
    QFETCH(QByteArray, input);
    QFETCH(QString, written);
    QFETCH(QString, text);
    try {
        const TableRecord record = TableRecord::fromJson(j(input));
        // A row with an empty written text expects an exception, so getting this far with one is a
        // failure.
        QVERIFY2(!written.isEmpty(), "decoded a record that should fail");
        QCOMPARE(dumpJson(record.toJson()), written);
        QCOMPARE(record.toText(), text);
        // What is written reads back as the same record, but for the field
        // that is never written.
        TableRecord back = TableRecord::fromJson(record.toJson());
        QVERIFY(!back.readOnly);
        // Put back by hand so that the text forms can match. The text is compared and not the
        // records, because == would overlook a lost loose value.
        back.readOnly = record.readOnly;
        QCOMPARE(back.toText(), text);
    } catch (const DecodeError &e) {
        // When a row that should decode throws instead, the decoder's own message becomes the
        // failure text.
        QVERIFY2(written.isEmpty(), e.what());
        QCOMPARE(QString::fromUtf8(e.what()), text);
    }
}

void TestRecordFields::fieldTableComparesAndHashesItsComparedFields() {
    const TableRecord a = TableRecord::fromJson(
        j(R"({"Always":10,"ReadOnly":1,"Loose":"2024-05-01T10:00:00Z","Children":[{"Id":2}],"Child":{"Id":3}})"));
    TableRecord b = a;
    b.always = Number(10.0); // numbers by value
    b.loose.reset();         // not compared
    QVERIFY(a == b);
    // The same seed is used on both sides, so changing only 10 to 10.0 and dropping loose must
    // leave the hash as it was.
    QCOMPARE(fields::hashRecord(a, 5), fields::hashRecord(b, 5));

    // Changes a copy and requires that both equality and the hash notice. The copy owns its own
    // list of children, so a is untouched and each call starts from the same record.
    const auto differs = [&a](auto change) {
        TableRecord c = a;
        change(c);
        return !(a == c) && fields::hashRecord(a, 5) != fields::hashRecord(c, 5);
    };
    QVERIFY(differs([](TableRecord &c) { c.always.reset(); }));
    QVERIFY(differs([](TableRecord &c) { c.readOnly = Number(2); }));
    QVERIFY(differs([](TableRecord &c) { c.children->front().id = Number(4); }));
    // Adds a child without an id, so the length of the list must count even when the new element
    // is empty.
    QVERIFY(differs([](TableRecord &c) { c.children->emplace_back(); }));
    QVERIFY(differs([](TableRecord &c) { c.child.reset(); }));
}

void TestRecordFields::fieldTableGivesTheTextReaderItsLayout() {
    const RecordLayout &layout = LayoutRecord::textLayout();
    QVERIFY(&layout == &LayoutRecord::textLayout()); // made once
    QCOMPARE(layout.fields.size(), size_t(3));
    QCOMPARE(layout.fields[0].key, std::string_view("Always"));
    // The kind follows from the member's type: a Number, a vector, or another record. The enum
    // values are compared as int, which QCOMPARE can print on failure.
    QCOMPARE(int(layout.fields[0].kind), int(RecordLayout::Kind::Number));
    QCOMPARE(int(layout.fields[1].kind), int(RecordLayout::Kind::List));
    QCOMPARE(int(layout.fields[2].kind), int(RecordLayout::Kind::Record));
    // nested holds the address of the function that gives the inner layout, not the layout itself.
    // It is the one for TableChild, not for its model, so the text reader fills the plain record
    // directly.
    QVERIFY(layout.fields[1].nested == &fields::textLayoutOf<TableChild>);

    // The text reader fills the entities of the list and the nested record
    // as the tree reader does through their model.
    const QString text = QStringLiteral(R"({"Always":1.5,"Children":[{"Id":2},{}],"Child":{"Id":3}})");
    const std::optional<LayoutRecord> read = readTextRecord<LayoutRecord>(QStringView(text));
    QVERIFY(read);
    const LayoutRecord tree = LayoutRecord::fromJson(j(text.toUtf8().constData()));
    // The written forms are compared, which would show a difference in number kind that ==
    // ignores.
    QCOMPARE(read->always->toText(), tree.always->toText());
    // Compares the lists element by element, including the second child, whose id is empty in
    // both.
    QVERIFY(read->children == tree.children);
    QCOMPARE(read->children->size(), size_t(2));
    QVERIFY(read->child == tree.child);
    QCOMPARE(read->child->id, std::optional<Number>(Number(3)));
}

// A fixed zone without summer time, three hours east of UTC, so that local
// times differ from UTC whatever the machine's own zone.
int main(int argc, char **argv) {
    // In a POSIX TZ string the sign is the reverse of ISO 8601: -3 means three hours east, the
    // same as an offset of +03:00.
    qputenv("TZ", "AST-3");
    // Makes the C library take up the new TZ value. Both calls come before the application object
    // and the tests, so no local time is worked out in the machine's zone first.
    tzset();
    QCoreApplication app(argc, argv);
    TestRecordFields test;
    // qExec returns a non-zero value when tests fail, and this becomes the exit code of the
    // process.
    return QTest::qExec(&test, argc, argv);
}

#include "test_record_fields.moc"
