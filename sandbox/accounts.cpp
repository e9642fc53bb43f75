// SPDX-License-Identifier: Apache-2.0
#include "accounts.h"

#include "storage.h"

namespace sandbox {

// Answers the two account calls from the SQL storage. Removing an account keeps the employee row
// and marks it removed; the details lookup filters on that mark, so a removed cashier gets a 404
// there. The cashier's tokens are revoked through Auth along with the mark. Storage, Auth and the
// URLs are held by reference and must outlive this object.
Accounts::Accounts(Storage &storage, Auth &auth, const SiteUrls &urls)
    : m_storage(storage), m_auth(auth), m_urls(urls) {}

HttpReply Accounts::posDetails(const HttpRequest &request) {
    // Trimmed and lowercased just as Auth::signIn does it, so " Ann@Shop " and "ann@shop" look up
    // the same employee in both calls.
    const QString userName = request.queryValue(u"userName").value_or(QString()).trimmed().toLower();
    if (userName.isEmpty())
        return HttpReply::message(400, QStringLiteral("The userName parameter is required."));
    // The reply reads these columns by position, so the list and the indexes below must change
    // together: 0 to 10 fill the main object, 11 to 17 the permission. The joins are inner ones,
    // so an employee without a point of sale, or one whose point of sale has no company, yields no
    // row and gets the 404.
    QSqlQuery q = m_storage.run(
        QStringLiteral(
            "SELECT p.id, p.name, c.name, c.vat_number, c.logo, e.name, e.id, p.description, p.note, p.address,"
            " p.phone, e.discount_total, e.discount_for_item, e.change_price, e.qty_arb, e.qty_eng, e.item_eng,"
            " e.item_arb FROM employee e JOIN point_of_sale p ON p.id = e.pos_id JOIN company c ON c.id = p.company_id"
            " WHERE e.email = ? AND e.removed = 0"),
        {userName});
    if (!q.next())
        return HttpReply::message(404, QStringLiteral("No point of sale is linked to this user."));

    const Json permission{{"DiscountTotal", fromVariant(q.value(11))}, {"DiscountForItem", fromVariant(q.value(12))},
                          {"ChangePrice", q.value(13).toInt() != 0},   {"QTYArb", fromVariant(q.value(14))},
                          {"QTYEng", fromVariant(q.value(15))},        {"ItemEng", fromVariant(q.value(16))},
                          {"ItemArb", fromVariant(q.value(17))}};
    return HttpReply::json(200, Json{{"PointOfSaleId", q.value(0).toLongLong()},
                                     {"PointOfSaleName", fromVariant(q.value(1))},
                                     {"companyName", fromVariant(q.value(2))},
                                     {"TaxNumber", fromVariant(q.value(3))},
                                     {"Companylogo", m_urls.picture(q.value(4).toString()).toStdString()},
                                     {"EmployeeName", fromVariant(q.value(5))},
                                     {"EmployeeId", q.value(6).toLongLong()},
                                     {"Description", fromVariant(q.value(7))},
                                     {"Note", fromVariant(q.value(8))},
                                     {"Address", fromVariant(q.value(9))},
                                     {"Phone", fromVariant(q.value(10))},
                                     {"salesPeremtion", permission}});
}

HttpReply Accounts::removeAccount(const HttpRequest &request, const Session &session) {
    bool ok = false;
    // A missing EmpId becomes an empty text, which fails to convert just like "abc" does, so both
    // end in the 400 below.
    const qint64 employeeId = request.queryValue(u"EmpId").value_or(QString()).trimmed().toLongLong(&ok);
    if (!ok)
        return HttpReply::message(400, QStringLiteral("The EmpId parameter must be a number."));
    // The session's id comes from the token, so the parameter can only confirm whose account is
    // meant, not choose another.
    if (employeeId != session.employeeId)
        return HttpReply::message(403, QStringLiteral("A cashier can only remove their own account."));
    // The mark and the revoking share one transaction, so they take effect together at the commit.
    Storage::Transaction tx(m_storage);
    m_storage.run(QStringLiteral("UPDATE employee SET removed = 1 WHERE id = ?"), {employeeId});
    m_auth.revokeFor(employeeId);
    tx.commit();
    return HttpReply::json(200, Json{{"msg", "The account has been removed."}});
}

} // namespace sandbox
