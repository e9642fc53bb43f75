// SPDX-License-Identifier: Apache-2.0
// Menu records: JSON in both directions, the model/entity round trip the
// product cache relies on, clean failures on wrongly typed input, and which
// fields make two entities equal.

#include "core/shared/models/category_model.h"
#include "core/shared/models/product_model.h"

#include <QFile>
#include <QSet>
#include <QtTest>

using namespace tolvi;

namespace {

// Decodes menu records from JSON, sends them through entities and back to text, and compares the
// results as text, as entities and as hashes. throughCache is the round trip shared by the product
// tests, while compareAs and decodeAs turn the kind named in a data row into a model type. The
// fixture product is loaded once in initTestCase, before the data functions that take parts of it,
// and tests that alter it work on a copy. Text comparison catches what entity equality lets
// through: key order, ignored fields and 12 against 12.0.
Json readFixture(const QString &path) {
    QFile f(path);
    // QVERIFY returns without a value, so it cannot be used in a function that returns Json; an
    // exception reports the missing file instead.
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open " + path.toStdString());
    return parseJson(f.readAll());
}

// Tests compare this text and not the Json values, because Json holds 12 and 12.0 to be equal and
// the text does not.
QString text(const Json &json) {
    return dumpJson(json);
}

// The cache's path: model -> entity -> model -> JSON text -> model.
ProductModel throughCache(const ProductModel &model) {
    // Going through the entity first shows up a field that toEntity or fromEntity drops; the text
    // step after it shows up one lost in writing or decoding.
    const ProductModel rebuilt = ProductModel::fromEntity(model.toEntity());
    return ProductModel::fromJson(parseJson(dumpJson(rebuilt.toJson())));
}

// The order counts as well as the names: keysOf results are compared with this list element by
// element. A key added to the product's JSON has to be added here at the place where it is
// written.
const QStringList kProductKeys = {"ProductID",
                                  "ProductName",
                                  "ProductCode",
                                  "ProductTypeID",
                                  "ProductType",
                                  "SalePrice",
                                  "EstametedCostPrice",
                                  "IsActive",
                                  "CategoryID",
                                  "CategoryName",
                                  "MeasuringUnitID",
                                  "MeasuringUnitName",
                                  "AvailableQuantity",
                                  "SalesTaxID",
                                  "SalesTaxName",
                                  "PurchaseTaxID",
                                  "PurchaseTaxName",
                                  "BarCodeText",
                                  "BarCode",
                                  "ActualCostPrice",
                                  "ProductQuantity",
                                  "StoreAvailableQuantity",
                                  "ProductDescription",
                                  "ProductMark",
                                  "DemandLimit",
                                  "Validity",
                                  "Notes",
                                  "MainImage",
                                  "ListOfProductFiles",
                                  "ListSliceProductVM",
                                  "ListProductCompoundVMs",
                                  "tax",
                                  "category",
                                  "unit",
                                  "FilePath",
                                  "SalesTaxPercentage",
                                  "Specifications"};

// Keys come in the object's own iteration order and are not sorted, which is what lets callers
// check the order of writing.
QStringList keysOf(const Json &object) {
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

// A different value of the same kind.
Json changed(const std::string &key, const Json &v) {
    // The type is kept so that the altered record still decodes and the test reaches the
    // comparison: 101 becomes 102, 11.75 becomes 12.0, true becomes false.
    switch (v.type()) {
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return v.get<qint64>() + 1;
    case Json::value_t::number_float: return v.get<double>() + 0.25;
    case Json::value_t::boolean: return !v.get<bool>();
    case Json::value_t::string:
        // An "x" added to a date would make decoding fail, so dates get another valid date. It
        // only works while the fixture does not use that same date.
        return key == "CreationDate" ? Json("2001-01-01T00:00:00.000Z") : Json(v.get<std::string>() + "x");
    // A filled array loses its last element, since the ones left still decode; adding 1 to a list
    // of groups would fail as a wrongly typed group. Only an empty array gets the 1, which suits
    // fields that take any value.
    case Json::value_t::array: {
        Json out = v;
        if (out.empty())
            out.push_back(1);
        else
            out.erase(out.size() - 1);
        return out;
    }
    case Json::value_t::object: {
        Json out = v;
        // The extra key makes a difference because fields holding any JSON value keep all their
        // keys, whereas a record drops the ones it does not know.
        out["extra"] = 1;
        return out;
    }
    default: return 1;
    }
}

// Decodes a record of the named kind and gives its entity's (equality, hash)
// against another decoded the same way.
struct Comparison {
    // True only when both x == y and y == x hold, so a lopsided operator cannot pass as equal.
    bool equal;
    // Taken with the fixed seed 0 on both sides, so the result does not hang on the seed Qt picks
    // for a process.
    bool sameHash;
};

// Both sides go through fromJson and toEntity, so a difference in the input that decoding removes,
// such as an unknown key, does not count.
template <typename Model> Comparison compareDecoded(const Json &a, const Json &b) {
    const auto x = Model::fromJson(a).toEntity();
    const auto y = Model::fromJson(b).toEntity();
    return {x == y && y == x, qHash(x, 0) == qHash(y, 0)};
}

// A kind that matches none of the names is compared as a category, so a misspelt kind in a data
// row is not reported as such.
Comparison compareAs(const QString &kind, const Json &a, const Json &b) {
    if (kind == QLatin1String("product"))
        return compareDecoded<ProductModel>(a, b);
    if (kind == QLatin1String("group"))
        return compareDecoded<SpecificationModel>(a, b);
    if (kind == QLatin1String("detail"))
        return compareDecoded<SpecificationDetailModel>(a, b);
    if (kind == QLatin1String("link"))
        return compareDecoded<ProductSpecificationModel>(a, b);
    return compareDecoded<CategoryModel>(a, b);
}

// The decoded record is thrown away; only whether fromJson throws matters. Unlike compareAs it
// knows no "detail" or "link": those would be decoded as categories.
void decodeAs(const QString &kind, const Json &json) {
    if (kind == QLatin1String("product"))
        ProductModel::fromJson(json);
    else if (kind == QLatin1String("group"))
        SpecificationModel::fromJson(json);
    else
        CategoryModel::fromJson(json);
}

// All seven keys have a value and stand in the order the model writes them. The round trip is
// compared with this text, and the equality test needs a value it can set to null.
const char *kCategoryJson = R"({"page":1,"limit":20,"CategoryID":7,"CategoryCode":"BRG",)"
                            R"("CategoryImg":"burgers.png","CategoryName":"Burgers",)"
                            R"("FilePath":"https://cdn.example.test/c/7.png"})";

} // namespace

// Slots ending in _data supply the rows for the slot of the same name, which then runs once for
// each row. The data slot of the equality test reads the fixture, so it depends on initTestCase
// having run.
class TestCatalogueRecords : public QObject {
    Q_OBJECT

private:
    // Its keys must stand in the order the models write them, because output is compared with it
    // as text.
    Json m_product;

private slots:
    void initTestCase();

    void fullProductSurvivesTheCachePath();
    void fieldValuesSurviveTheCachePath_data();
    void fieldValuesSurviveTheCachePath();
    void datesSurviveTheCachePath_data();
    void datesSurviveTheCachePath();
    void absentValuesAreWrittenAsNull();
    void keysAreWrittenInTableOrder();
    void categoryQueryWritesAllKeys();

    void wronglyTypedInputFails_data();
    void wronglyTypedInputFails();

    void equalityCoversTheListedFields_data();
    void equalityCoversTheListedFields();
    void numbersAndDatesCompareByValue_data();
    void numbersAndDatesCompareByValue();
    void entitiesWorkAsHashKeys();
    void textFormForLogs();
};

void TestCatalogueRecords::initTestCase() {
    m_product = readFixture(QStringLiteral(TOLVI_RECORDS_DATA "/product_burger.json"));
    QVERIFY(m_product.is_object());
}

// Checks a few decoded fields by hand first, so that a decoder and a writer that are wrong in
// matching ways cannot pass on the round trip alone.
void TestCatalogueRecords::fullProductSurvivesTheCachePath() {
    const ProductModel model = ProductModel::fromJson(m_product);
    const ProductEntity entity = model.toEntity();

    QCOMPARE(*entity.productName, QStringLiteral("برجر لحم Beef burger"));
    // A price keeps whether it was written as an integer, while the tax percentage on the next
    // line is a plain real number.
    QVERIFY(entity.salePrice->isInteger());
    QCOMPARE(*entity.salesTaxPercentage, 15.0);
    // The list is tested for presence before its size, and a failed QVERIFY leaves the test, so
    // the at(1) below has an element to read.
    QVERIFY(entity.specifications && entity.specifications->size() == 2);
    const SpecificationEntity &extras = entity.specifications->at(1);
    QCOMPARE(*extras.name, QStringLiteral("Extras"));
    QVERIFY(extras.required == false);
    QVERIFY(extras.specificationDetails && extras.specificationDetails->size() == 3);
    // This date carries no zone in the fixture and must stay a local time, not turn into UTC.
    QVERIFY(!extras.specificationDetails->at(0).creationDate->isUtc());
    QVERIFY(extras.specificationDetails->at(1).price == Number(1));

    const ProductModel back = throughCache(model);
    QVERIFY(back.toEntity() == entity);
    // Every field survives, those outside equality and the "any" values
    // included: the JSON is the same text as the fixture's.
    QCOMPARE(text(back.toJson()), text(m_product));
    // The entity alone is enough to rebuild the full text, so it has to carry the fields its
    // equality ignores as well.
    QCOMPARE(text(ProductModel::fromEntity(entity).toJson()), text(m_product));
    QVERIFY(back.filePath == model.filePath);
    QVERIFY(back.salesTaxPercentage == model.salesTaxPercentage);
}

void TestCatalogueRecords::fieldValuesSurviveTheCachePath_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("written");
    // Input and expected output are raw JSON text, so strings keep their quotes and 15 can be told
    // from 15.0.
    auto row = [](const char *name, const char *key, const char *in, const char *out) {
        QTest::newRow(name) << QString::fromLatin1(key) << QByteArray(in) << QByteArray(out);
    };
    // The percentage is held as a real number, so 15 is written as 15.0; the sale price rows below
    // keep 12 and 12.0 as they came.
    row("tax percentage integer becomes real", "SalesTaxPercentage", "15", "15.0");
    row("tax percentage real", "SalesTaxPercentage", "15.5", "15.5");
    row("tax percentage zero", "SalesTaxPercentage", "0", "0.0");
    row("sale price integer stays", "SalePrice", "12", "12");
    row("sale price integral real stays real", "SalePrice", "12.0", "12.0");
    row("sale price real", "SalePrice", "12.75", "12.75");
    row("sale price float artefact", "SalePrice", "24.150000000000002", "24.150000000000002");
    // This is 2^53 + 1, which a double cannot hold: passing through one would give
    // 9007199254740992.
    row("id beyond 2^53", "ProductID", "9007199254740993", "9007199254740993");
    row("empty name", "ProductName", R"("")", R"("")");
    // Escapes for é and ب come back as the characters themselves, while tab and quotes must stay
    // escaped to be valid JSON.
    row("name with escapes", "ProductName", R"("tab\t \"q\" \u00e9 \u0628")", "\"tab\\t \\\"q\\\" é ب\"");
    row("active flag", "IsActive", "true", "true");
    row("active false", "IsActive", "false", "false");
    row("active integer", "IsActive", "1", "1");
    row("active real", "IsActive", "1.0", "1.0");
    row("active text", "IsActive", R"("Y")", R"("Y")");
    // Key order b, a is kept, and 2.50 comes back as 2.5 because the number is kept and not its
    // spelling.
    row("active object", "IsActive", R"({"b":[1,{"c":null}],"a":2.50})", R"({"b":[1,{"c":null}],"a":2.5})");
    row("active empty array", "IsActive", "[]", "[]");
    row("active empty object", "IsActive", "{}", "{}");
    row("active nested arrays", "IsActive", "[[[]],[1,[2,[3.0]]]]", "[[[]],[1,[2,[3.0]]]]");
    row("notes in Arabic", "Notes", R"("بدون بصل")", R"("بدون بصل")");
    row("slices keep key order", "ListSliceProductVM", R"([{"z":1,"a":2,"m":{"y":0,"b":1}}])",
        R"([{"z":1,"a":2,"m":{"y":0,"b":1}}])");
    // This is 2^64 - 1, too large for a signed 64-bit integer. A field taking any value keeps it;
    // the same number as a ProductID is an error.
    row("large unsigned in any", "tax", "18446744073709551615", "18446744073709551615");
    // Null and an empty list are different values, and neither may turn into the other.
    row("no groups", "Specifications", "null", "null");
    row("empty groups", "Specifications", "[]", "[]");
    // An empty group object is still a group: it is written with its twelve keys, all null, and
    // its two lists stay null instead of becoming empty.
    row("bare group", "Specifications", "[{}]",
        R"([{"SpecificationDetails":null,"ProductSpecifications":null,"Id":null,"Name":null,"Description":null,)"
        R"("Required":null,"NumberCanAdded":null,"TypeId":null,"CompanyId":null,"EmpId":null,"CreationDate":null,)"
        R"("StatusId":null}])");
    row("bare option and link", "Specifications", R"([{"SpecificationDetails":[{}],"ProductSpecifications":[{}]}])",
        R"([{"SpecificationDetails":[{"Id":null,"Name":null,"Description":null,"Price":null,"CreationDate":null,)"
        R"("StatusId":null,"SpecificationId":null}],"ProductSpecifications":[{"Id":null,"SpecificationId":null,)"
        R"("ProductId":null,"EmpId":null,"CreationDate":null,"StatusId":null}],"Id":null,"Name":null,)"
        R"("Description":null,"Required":null,"NumberCanAdded":null,"TypeId":null,"CompanyId":null,"EmpId":null,)"
        R"("CreationDate":null,"StatusId":null}])");
}

void TestCatalogueRecords::fieldValuesSurviveTheCachePath() {
    QFETCH(QString, key);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, written);
    Json json = m_product;
    // Assigning to a key that exists keeps its place in the object, so the rest of the record is
    // still the fixture.
    json[key.toStdString()] = parseJson(input);

    const ProductModel model = ProductModel::fromJson(json);
    const ProductModel back = throughCache(model);
    const Json out = back.toJson();
    // The last argument leaves non-ASCII characters unescaped, which the Arabic rows need to match
    // their UTF-8 text.
    QCOMPARE(QByteArray::fromStdString(out.at(key.toStdString()).dump(-1, ' ', false)), written);
    QVERIFY(back.toEntity() == model.toEntity());
    QCOMPARE(qHash(back.toEntity()), qHash(model.toEntity()));
    // And a second pass changes nothing more.
    QCOMPARE(text(throughCache(back).toJson()), text(out));
}

void TestCatalogueRecords::datesSurviveTheCachePath_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("written");
    // A time without a zone is written without one, and the fraction is filled up to three digits.
    QTest::newRow("local") << "2024-05-01T10:00:00"
                           << "2024-05-01T10:00:00.000";
    // Six digits are written when milliseconds are not enough to hold the fraction.
    QTest::newRow("local microseconds") << "2024-05-01T10:00:00.654321"
                                        << "2024-05-01T10:00:00.654321";
    QTest::newRow("utc") << "2024-05-01T10:00:00Z"
                         << "2024-05-01T10:00:00.000Z";
    QTest::newRow("utc milliseconds") << "2024-05-01T10:00:00.120Z"
                                      << "2024-05-01T10:00:00.120Z";
    // Numeric offsets are not kept: 13:00 at +03:00 is written as 10:00 with Z, and the fraction
    // .5 becomes .500.
    QTest::newRow("numeric offset") << "2024-05-01T13:00:00.5+03:00"
                                    << "2024-05-01T10:00:00.500Z";
    // 22:30 plus four hours is 02:30 on the next day, so the date has to move too.
    QTest::newRow("negative offset crossing midnight") << "2024-05-01T22:30:00-04:00"
                                                       << "2024-05-02T02:30:00.000Z";
    // Digits past the sixth are cut off, not rounded: .1234567 gives .123456, where rounding would
    // give .123457.
    QTest::newRow("seven fraction digits") << "2024-05-01T10:00:00.1234567"
                                           << "2024-05-01T10:00:00.123456";
}

void TestCatalogueRecords::datesSurviveTheCachePath() {
    QFETCH(QString, input);
    QFETCH(QString, written);
    const std::string d = input.toStdString();
    Json json = Json::object();
    // The same date goes into a group, one of its options and one of its links, because each of
    // the three records decodes and writes its own CreationDate.
    json["Specifications"] = Json::array({Json{{"CreationDate", d},
                                               {"SpecificationDetails", Json::array({Json{{"CreationDate", d}}})},
                                               {"ProductSpecifications", Json::array({Json{{"CreationDate", d}}})}}});

    const ProductModel model = ProductModel::fromJson(json);
    const ProductModel back = throughCache(model);
    QVERIFY(back.toEntity() == model.toEntity());
    // Taken after the round trip, so the texts checked below have been parsed, written and parsed
    // again.
    const Json group = back.toJson().at("Specifications").at(0);
    const std::string w = written.toStdString();
    QCOMPARE(group.at("CreationDate").get<std::string>(), w);
    QCOMPARE(group.at("SpecificationDetails").at(0).at("CreationDate").get<std::string>(), w);
    QCOMPARE(group.at("ProductSpecifications").at(0).at("CreationDate").get<std::string>(), w);
    // The instant is kept.
    QCOMPARE(back.specifications->at(0).creationDate->microsecondsSinceEpoch(),
             DateTime::parse(input).microsecondsSinceEpoch());
}

void TestCatalogueRecords::absentValuesAreWrittenAsNull() {
    // An empty object is a valid product; no field is required for decoding.
    const ProductModel empty = ProductModel::fromJson(Json::object());
    QVERIFY(!empty.specifications); // absent, not an empty list
    QVERIFY(!empty.toEntity().specifications);
    const Json out = throughCache(empty).toJson();
    // Absent fields are still written, each as null, so the set and order of keys do not depend on
    // the content.
    QCOMPARE(keysOf(out), kProductKeys);
    for (const Json &v : out)
        QVERIFY(v.is_null());

    // Null reads as no value, the same as absence.
    Json nulls = Json::object();
    // Every known key is set to null, the specifications included, to show that null and a missing
    // key decode to equal entities and the same text.
    for (const QString &k : kProductKeys)
        nulls[k.toStdString()] = nullptr;
    QVERIFY(ProductModel::fromJson(nulls).toEntity() == empty.toEntity());
    QCOMPARE(text(ProductModel::fromJson(nulls).toJson()), text(out));
}

void TestCatalogueRecords::keysAreWrittenInTableOrder() {
    // The backend's order does not matter, unknown keys are dropped.
    Json shuffled = Json::object();
    shuffled["Unknown"] = "dropped";
    // Keys go in from last to first, behind an unknown one, so output that merely copied the input
    // order would fail. at() throws if the fixture lacks one of the keys.
    for (auto it = kProductKeys.crbegin(); it != kProductKeys.crend(); ++it)
        shuffled[it->toStdString()] = m_product.at(it->toStdString());
    const Json out = ProductModel::fromJson(shuffled).toJson();
    QCOMPARE(keysOf(out), kProductKeys);
    // Equal text here also proves that the fixture itself is in the order of kProductKeys.
    QCOMPARE(text(out), text(m_product));

    const Json group = out.at("Specifications").at(0);
    // Nested records have their own fixed order; the two lists of a group come before its plain
    // fields.
    QCOMPARE(keysOf(group),
             QStringList({"SpecificationDetails", "ProductSpecifications", "Id", "Name", "Description", "Required",
                          "NumberCanAdded", "TypeId", "CompanyId", "EmpId", "CreationDate", "StatusId"}));
    QCOMPARE(keysOf(group.at("SpecificationDetails").at(0)),
             QStringList({"Id", "Name", "Description", "Price", "CreationDate", "StatusId", "SpecificationId"}));
    QCOMPARE(keysOf(group.at("ProductSpecifications").at(0)),
             QStringList({"Id", "SpecificationId", "ProductId", "EmpId", "CreationDate", "StatusId"}));
}

void TestCatalogueRecords::categoryQueryWritesAllKeys() {
    // With only the id given, the six other keys must still appear as null and not be left out; id
    // 0 is a value and is written as 0.
    const CategoryModel query(CategoryEntity{.categoryId = Number(0)});
    QCOMPARE(text(query.toJson()), QStringLiteral(R"({"page":null,"limit":null,"CategoryID":0,"CategoryCode":null,)"
                                                  R"("CategoryImg":null,"CategoryName":null,"FilePath":null})"));

    const Json category = parseJson(QByteArray(kCategoryJson));
    const CategoryModel model = CategoryModel::fromJson(category);
    // The same path as throughCache, spelt out here because that helper only handles products.
    const CategoryModel back =
        CategoryModel::fromJson(parseJson(dumpJson(CategoryModel::fromEntity(model.toEntity()).toJson())));
    QCOMPARE(text(back.toJson()), text(category));
    QVERIFY(back.toEntity() == model.toEntity());
}

// ---------------------------------------------------------------------------

void TestCatalogueRecords::wronglyTypedInputFails_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("json");
    // The start of the expected message: the path to the faulty value, with positions counted from
    // 0.
    QTest::addColumn<QString>("where");
    auto row = [](const char *name, const char *kind, const char *json, const char *where) {
        QTest::newRow(name) << QString::fromLatin1(kind) << QByteArray(json) << QString::fromUtf8(where);
    };
    row("id as text", "product", R"({"ProductID":"101"})", R"("ProductID")");
    row("price as text", "product", R"({"SalePrice":"12.5"})", R"("SalePrice")");
    row("name as number", "product", R"({"ProductName":101})", R"("ProductName")");
    row("tax percentage as text", "product", R"({"SalesTaxPercentage":"15"})", R"("SalesTaxPercentage")");
    row("picture as flag", "product", R"({"FilePath":false})", R"("FilePath")");
    // 2^64 - 1 is a valid JSON number but does not fit a signed 64-bit id, so it must fail and not
    // wrap round to -1.
    row("id out of range", "product", R"({"ProductID":18446744073709551615})", R"("ProductID")");
    row("groups as object", "product", R"({"Specifications":{}})", R"("Specifications")");
    row("groups as text", "product", R"({"Specifications":"none"})", R"("Specifications")");
    row("group as number", "product", R"({"Specifications":[1]})", R"("Specifications"[0])");
    // A null field means no value, but a null element in the list of groups is an error. The good
    // group before it shows that the position is counted right.
    row("null group", "product", R"({"Specifications":[{"Id":50},null]})", R"("Specifications"[1])");
    row("required as text", "product", R"({"Specifications":[{"Required":"yes"}]})",
        R"("Specifications"[0]: "Required")");
    // Flags are strict: 1 does not stand for true, nor does a text.
    row("required as number", "product", R"({"Specifications":[{"Required":1}]})",
        R"("Specifications"[0]: "Required")");
    row("number of choices as flag", "product", R"({"Specifications":[{"NumberCanAdded":true}]})",
        R"("Specifications"[0]: "NumberCanAdded")");
    row("creation date in another format", "product", R"({"Specifications":[{"CreationDate":"01/05/2024"}]})",
        R"("Specifications"[0]: "CreationDate")");
    row("creation date as number", "product", R"({"Specifications":[{"CreationDate":1714557600}]})",
        R"("Specifications"[0]: "CreationDate")");
    // An empty text is not taken as a missing date; only null or an absent key is.
    row("empty creation date", "product", R"({"Specifications":[{"CreationDate":""}]})",
        R"("Specifications"[0]: "CreationDate")");
    row("options as object", "product", R"({"Specifications":[{"SpecificationDetails":{"Id":1}}]})",
        R"("Specifications"[0]: "SpecificationDetails")");
    // The fault sits in the second option of the second group, so both positions in the path are
    // 1. The empty objects before them decode without error.
    row("option price as text", "product", R"({"Specifications":[{},{"SpecificationDetails":[{},{"Price":"2.5"}]}]})",
        R"("Specifications"[1]: "SpecificationDetails"[1]: "Price")");
    // The date has the right shape but hour 25 does not exist, so the range is checked as well as
    // the format.
    row("link date impossible", "product",
        R"({"Specifications":[{"ProductSpecifications":[{"CreationDate":"2024-05-01T25:00:00"}]}]})",
        R"("Specifications"[0]: "ProductSpecifications"[0]: "CreationDate")");
    // When the record itself is not an object there is no key to name, so the message starts with
    // the model's name.
    row("product as array", "product", "[]", "ProductModel");
    row("product as text", "product", R"("product")", "ProductModel");
    row("group as array", "group", "[]", "SpecificationModel");
    row("group required as text", "group", R"({"Required":"false"})", R"("Required")");
    row("category id as text", "category", R"({"CategoryID":"0"})", R"("CategoryID")");
    row("page as text", "category", R"({"page":"1"})", R"("page")");
    row("category name as list", "category", R"({"CategoryName":["x"]})", R"("CategoryName")");
    row("category as null", "category", "null", "CategoryModel");
}

void TestCatalogueRecords::wronglyTypedInputFails() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, json);
    QFETCH(QString, where);
    try {
        // If nothing is thrown, the QFAIL after this ends the row as failed. Only DecodeError is
        // caught here, so another type of exception does not pass either.
        decodeAs(kind, parseJson(json));
        QFAIL("decoded without error");
    } catch (const DecodeError &e) {
        const QString message = QString::fromUtf8(e.what());
        // Only the path is fixed by the table; the wording after it may change without breaking
        // the test.
        QVERIFY2(message.startsWith(where), qPrintable(message));
    }
}

// ---------------------------------------------------------------------------

void TestCatalogueRecords::equalityCoversTheListedFields_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("toNull");
    QTest::addColumn<bool>("staysEqual");

    // The records come from the fixture, so a key added there gets its rows without a change here.
    // A compared field must not be null in these records: its "null" row would then compare two
    // equal records and fail.
    const Json group = m_product.at("Specifications").at(0);
    const struct {
        const char *kind;
        Json record;
        // Keys whose value takes no part in equality. A field taken out of an entity's comparison
        // has to be listed here.
        QStringList ignored;
    } kinds[] = {
        {"product", m_product, {"FilePath", "SalesTaxPercentage"}},
        {"group", group, {"Required"}},
        {"detail", group.at("SpecificationDetails").at(1), {}},
        {"link", group.at("ProductSpecifications").at(0), {}},
        {"category", parseJson(QByteArray(kCategoryJson)), {"FilePath"}},
    };
    for (const auto &k : kinds) {
        for (auto it = k.record.begin(); it != k.record.end(); ++it) {
            const QString key = QString::fromStdString(it.key());
            const bool ignored = k.ignored.contains(key);
            // Two rows for each key: one with another value of the same type, one with null, so
            // that a comparison which mishandles missing values is noticed.
            for (bool toNull : {false, true})
                QTest::addRow("%s %s %s", k.kind, it.key().c_str(), toNull ? "null" : "changed")
                    << QString::fromLatin1(k.kind) << key << toNull << ignored;
        }
    }
}

void TestCatalogueRecords::equalityCoversTheListedFields() {
    QFETCH(QString, kind);
    QFETCH(QString, key);
    QFETCH(bool, toNull);
    QFETCH(bool, staysEqual);

    // The same positions as in the data function, since the rows list the keys of exactly these
    // records.
    const Json group = m_product.at("Specifications").at(0);
    Json original;
    if (kind == QLatin1String("product"))
        original = m_product;
    else if (kind == QLatin1String("group"))
        original = group;
    else if (kind == QLatin1String("detail"))
        original = group.at("SpecificationDetails").at(1);
    else if (kind == QLatin1String("link"))
        original = group.at("ProductSpecifications").at(0);
    else
        original = parseJson(QByteArray(kCategoryJson));

    const std::string k = key.toStdString();
    // Only one key differs between the two records, so the result can be put down to that field
    // alone.
    Json other = original;
    other[k] = toNull ? Json(nullptr) : changed(k, original.at(k));

    const Comparison c = compareAs(kind, original, other);
    QCOMPARE(c.equal, staysEqual);
    // Equal entities must share a hash or a hash container would lose them. Differing hashes are
    // not a general law, but with fixed data and a fixed seed they show that the field is hashed.
    if (staysEqual)
        QVERIFY(c.sameHash);
    else // every compared field also enters the hash
        QVERIFY(!c.sameHash);
}

void TestCatalogueRecords::numbersAndDatesCompareByValue_data() {
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("equal");
    // The two are written differently, as 10 and 10.0, yet they are equal as prices and must also
    // share a hash.
    QTest::newRow("price 10 and 10.0") << QByteArray(R"({"SalePrice":10})") << QByteArray(R"({"SalePrice":10.0})")
                                       << true;
    QTest::newRow("id 7 and 7.0") << QByteArray(R"({"ProductID":7})") << QByteArray(R"({"ProductID":7.0})") << true;
    QTest::newRow("option price 2 and 2.0")
        << QByteArray(R"({"Specifications":[{"SpecificationDetails":[{"Price":2}]}]})")
        << QByteArray(R"({"Specifications":[{"SpecificationDetails":[{"Price":2.0}]}]})") << true;
    QTest::newRow("any 1 and 1.0") << QByteArray(R"({"IsActive":1})") << QByteArray(R"({"IsActive":1.0})") << true;
    // Key order inside such a value is kept when writing but does not count when comparing.
    QTest::newRow("any objects in other key order")
        << QByteArray(R"({"tax":{"a":1,"b":2}})") << QByteArray(R"({"tax":{"b":2,"a":1}})") << true;
    // 13:00 at +03:00 and 10:00Z are the same moment, so the entities are equal.
    QTest::newRow("same instant, other offset")
        << QByteArray(R"({"Specifications":[{"CreationDate":"2024-05-01T13:00:00+03:00"}]})")
        << QByteArray(R"({"Specifications":[{"CreationDate":"2024-05-01T10:00:00Z"}]})") << true;
    // The same clock reading with and without Z is expected to differ whatever zone the machine is
    // set to, even UTC.
    QTest::newRow("local and utc reading")
        << QByteArray(R"({"Specifications":[{"CreationDate":"2024-05-01T10:00:00"}]})")
        << QByteArray(R"({"Specifications":[{"CreationDate":"2024-05-01T10:00:00Z"}]})") << false;
    QTest::newRow("group order matters") << QByteArray(R"({"Specifications":[{"Id":1},{"Id":2}]})")
                                         << QByteArray(R"({"Specifications":[{"Id":2},{"Id":1}]})") << false;
    // An absent list and an empty one stay different here too, in line with how they are written.
    QTest::newRow("no groups and empty groups")
        << QByteArray(R"({})") << QByteArray(R"({"Specifications":[]})") << false;
    QTest::newRow("text case matters") << QByteArray(R"({"ProductName":"Tea"})")
                                       << QByteArray(R"({"ProductName":"tea"})") << false;
}

void TestCatalogueRecords::numbersAndDatesCompareByValue() {
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, equal);
    const Comparison c = compareAs(QStringLiteral("product"), parseJson(a), parseJson(b));
    QCOMPARE(c.equal, equal);
    // Unequal values are allowed to share a hash, so the hash is only checked for the equal rows.
    if (equal)
        QVERIFY(c.sameHash);
}

void TestCatalogueRecords::entitiesWorkAsHashKeys() {
    const ProductEntity a = ProductModel::fromJson(m_product).toEntity();
    ProductEntity b = a;
    // Both fields changed in b lie outside equality, so b still counts as the same product as a.
    b.filePath = QStringLiteral("elsewhere.png");
    b.salesTaxPercentage = 5.0;
    ProductEntity c = a;
    // The id does take part in equality, so c is a product of its own.
    c.productId = Number(102);
    const QSet<ProductEntity> products{a, b, c};
    QVERIFY(products.contains(b));
    QVERIFY(products.contains(c));
    // Three entities go in and two stay: a and b fall together, c is separate.
    QCOMPARE(products.size(), 2);
}

void TestCatalogueRecords::textFormForLogs() {
    const ProductEntity product = ProductModel::fromJson(m_product).toEntity();
    const QString t = product.toText();
    // The text uses the entity's field names, not the JSON keys, and names the type in front.
    QVERIFY2(t.startsWith(QStringLiteral("ProductEntity(productId: 101, productName: برجر لحم Beef burger, "
                                         "productCode: BRG-101, productTypeId: 2, ")),
             qPrintable(t));
    // Numbers keep their kind here as well: 23 has no decimal point, while the tax percentage
    // further on prints as 15.0.
    QVERIFY(t.contains(QStringLiteral("salePrice: 23, estimatedCostPrice: 11.75, isActive: true, ")));
    // A field holding any JSON value is printed as compact JSON, with its keys in their own order.
    QVERIFY(t.contains(QStringLiteral("validity: {\"days\":1,\"chilled\":false}")));
    QVERIFY(t.contains(QStringLiteral("salesTaxPercentage: 15.0, specifications: [SpecificationEntity("
                                      "specificationDetails: [SpecificationDetailEntity(id: 501, name: Single, "
                                      "description: One patty, price: 0, creationDate: 2024-05-01T10:00:00.000Z, ")));
    // The brackets close the last group, the list and the product in turn, so specifications must
    // be the last field of the product and statusId the last of a group.
    QVERIFY(t.endsWith(QStringLiteral("statusId: 1)])")));

    const CategoryEntity query = CategoryModel(CategoryEntity{.categoryId = Number(0)}).toEntity();
    // Fields without a value are printed as null and not left out, so a log line has the same
    // fields for each category.
    QCOMPARE(query.toText(),
             QStringLiteral("CategoryEntity(page: null, limit: null, categoryId: 0, categoryCode: null, "
                            "categoryImg: null, categoryName: null, filePath: null)"));
}

// Needs no display: the application object is created without the GUI part of Qt.
QTEST_GUILESS_MAIN(TestCatalogueRecords)
#include "test_catalogue_records.moc"
