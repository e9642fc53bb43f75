// SPDX-License-Identifier: Apache-2.0
// The records owned by the backend access: point-of-sale details, the
// sign-in form and answer, the account-removal record.

#include "core/shared/models/delete_account_model.h"
#include "core/shared/models/login_model.h"
#include "core/shared/models/pos_data.h"

#include <QtTest>

using namespace tolvi;

namespace {
// Gives a value to each field. Companylogo is an object, Description an array and Note a number,
// since these fields may hold JSON of different kinds.
const Json kPosJson = Json::parse(R"({
  "PointOfSaleId": 1, "PointOfSaleName": "Main", "companyName": "Co", "TaxNumber": "310",
  "Companylogo": {"file": "logo.png"}, "EmployeeName": "Sara", "EmployeeId": 7, "Description": ["a", 1],
  "Note": 2.5, "Address": "Riyadh", "Phone": "+966",
  "salesPeremtion": {"DiscountTotal": 10, "DiscountForItem": 5.5, "ChangePrice": false, "QTYArb": "الكمية",
                     "QTYEng": "Qty", "ItemEng": "Item", "ItemArb": "الصنف"}})");
} // namespace

// Works on the records alone, without a server: JSON goes in, and the fields, the JSON written
// back and the text form are compared.
class TestBackendRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void posDataRoundTrip_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("every field") << QString::fromStdString(kPosJson.dump());
        // One field is null and most are absent; the test expects both cases to be written back as
        // null.
        QTest::newRow("no permissions") << R"({"PointOfSaleId": 2, "salesPeremtion": null})";
        QTest::newRow("empty") << "{}";
    }
    void posDataRoundTrip() {
        QFETCH(QString, json);
        const PosData read = PosData::fromJson(parseJson(json));
        const Json written = read.toJson();
        // Names and order the written object must have. The same twelve keys are expected for the
        // row "{}", so unset fields are written, not omitted.
        const std::vector<std::string> keys = {"PointOfSaleId", "PointOfSaleName", "companyName", "TaxNumber",
                                               "Companylogo",   "EmployeeName",    "EmployeeId",  "Description",
                                               "Note",          "Address",         "Phone",       "salesPeremtion"};
        std::vector<std::string> writtenKeys;
        for (const auto &[key, value] : written.items())
            writtenKeys.push_back(key);
        // Comparing vectors makes the order count, which depends on the JSON type keeping keys in
        // insertion order.
        QVERIFY(writtenKeys == keys);
        QCOMPARE(PosData::fromJson(written), read);
        // The source is parsed again because the record itself no longer tells which keys were
        // missing or null.
        const Json source = parseJson(json);
        for (const auto &key : keys) {
            // The key is looked up only after contains() has confirmed it. For salesPeremtion the
            // result must be a plain null, not an object full of nulls.
            if (!source.contains(key) || source[key].is_null())
                QVERIFY2(written[key].is_null(), key.c_str());
        }
    }

    void posDataReadsWhatTheBackendSends() {
        const PosData pos = PosData::fromJson(kPosJson);
        QCOMPARE(pos.employeeId, std::optional<Number>(7));
        QCOMPARE(pos.companylogo->json(), Json({{"file", "logo.png"}}));
        QCOMPARE(pos.salesPeremtion->discountForItem, std::optional<Number>(5.5));
        QCOMPARE(pos.salesPeremtion->qTYArb, std::optional<QString>(QStringLiteral(u"الكمية")));
        // Changing one nested field of the copy must make the two unequal. This shows that
        // equality looks inside the permissions and that the copy does not share them with the
        // original.
        PosData other = pos;
        other.salesPeremtion->itemArb.reset();
        QVERIFY(other != pos);
        QVERIFY(pos.toText().startsWith(QLatin1String("PosData(pointOfSaleId: 1, ")));
        // A value of the wrong kind throws instead of being read as unset, at the top level, for
        // the nested record and for the document itself.
        QVERIFY_THROWS_EXCEPTION(DecodeError, PosData::fromJson(Json{{"EmployeeId", "seven"}}));
        QVERIFY_THROWS_EXCEPTION(DecodeError, PosData::fromJson(Json{{"salesPeremtion", "yes"}}));
        QVERIFY_THROWS_EXCEPTION(DecodeError, PosData::fromJson(Json::array()));
    }

    void loginFormHasExactlyThreeFields() {
        LoginModel form;
        form.username = QStringLiteral("a@b.c");
        form.password = QStringLiteral("secret");
        form.grantType = QStringLiteral("password");
        // Set on purpose: an answer field that is filled must still stay out of the form and the
        // JSON.
        form.accessToken = QStringLiteral("not sent");
        const QList<QPair<QString, QString>> want = {
            {"username", "a@b.c"}, {"password", "secret"}, {"grant_type", "password"}};
        QCOMPARE(form.toFormFields(), want);
        QCOMPARE(form.toJson().dump(),
                 std::string(R"({"username":"a@b.c","password":"secret","grant_type":"password"})"));
        // Neither the password nor the access token may show up in the text form.
        QVERIFY(!form.toText().contains(QLatin1String("secret")));
        QVERIFY(!form.toText().contains(QLatin1String("not sent")));
    }

    // Reading and writing are deliberately uneven: EmpId is only written and msg is only read, so
    // this record does not survive a round trip.
    void deleteAccountWritesEmpIdReadsMsg() {
        DeleteAccountModel request;
        request.EmpId = Number(7);
        request.msg = QStringLiteral("not written");
        QCOMPARE(request.toJson().dump(), std::string(R"({"EmpId":7})"));
        // An unset id is written as an explicit null; the key is not left out.
        QCOMPARE(DeleteAccountModel().toJson().dump(), std::string(R"({"EmpId":null})"));
        const DeleteAccountModel answer = DeleteAccountModel::fromJson(Json{{"EmpId", 7}, {"msg", "removed"}});
        QVERIFY(!answer.EmpId);
        QCOMPARE(answer.msg, std::optional<QString>(QStringLiteral("removed")));
        // An empty object is acceptable and leaves both fields unset.
        QCOMPARE(DeleteAccountModel::fromJson(Json::object()), DeleteAccountModel());
    }
};

QTEST_GUILESS_MAIN(TestBackendRecords)
#include "test_backend_records.moc"
