// SPDX-License-Identifier: Apache-2.0
#include "invoices.h"

#include "catalogue.h"
#include "money.h"
#include "storage.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace sandbox {

namespace {

// Slack for the discount limit check in create, so a percentage that equals the permitted one is
// not refused over floating-point noise. With a limit of 10, a posted 10.0000000001 passes and
// 10.001 is refused.
constexpr double kEpsilon = 1e-9;
// Largest quantity one line may carry, itself included. Fractions such as 0.5 are accepted.
constexpr double kMaxQuantity = 100000;

// Reading of the posted invoice: each helper names the key it refuses.
class Reader {
public:
    explicit Reader(std::string where) : m_where(std::move(where)) {}

    // The value under key, or nullptr when absent or null.
    const Json *find(const Json &object, const char *key) const {
        // Absent and null are folded into one case here, so the typed readers below need only a
        // single test for a field that was not given.
        auto it = object.find(key);
        // The pointer leads into the parsed body and is not a copy, so it holds only while that
        // Json lives unchanged. In create the body is a const local that outlasts its readers.
        return it == object.end() || it->is_null() ? nullptr : &*it;
    }
    // Returns nullptr for a missing field instead of refusing it, so a required field needs its
    // own check in the caller. What comes back non-null can be read with get<double>() without a
    // type error.
    const Json *number(const Json &object, const char *key) const {
        const Json *v = find(object, key);
        if (v && !v->is_number())
            refuse(std::string("\"") + key + "\" must be a number");
        return v;
    }
    const Json *text(const Json &object, const char *key) const {
        const Json *v = find(object, key);
        if (v && !v->is_string())
            refuse(std::string("\"") + key + "\" must be a text");
        return v;
    }
    // Checks the elements as well as the list itself, so the loops in create can hand each one to
    // a Reader as an object. An empty list passes; create refuses it separately where at least one
    // entry is needed.
    const Json *array(const Json &object, const char *key) const {
        const Json *v = find(object, key);
        if (v && !v->is_array())
            refuse(std::string("\"") + key + "\" must be a list");
        if (v) {
            for (const Json &element : *v) {
                if (!element.is_object())
                    refuse(std::string("every element of \"") + key + "\" must be an object");
            }
        }
        return v;
    }
    const Json *object(const Json &parent, const char *key) const {
        const Json *v = find(parent, key);
        if (v && !v->is_object())
            refuse(std::string("\"") + key + "\" must be an object");
        return v;
    }
    // Leaves by exception, and callers rely on that: they dereference pointers right after a
    // failed check without an else branch. In create the refusals come before the transaction
    // opens, so a refused invoice has written nothing.
    [[noreturn]] void refuse(const std::string &what) const {
        throw BadRequest("Invalid invoice: " + m_where + what + ".");
    }

private:
    std::string m_where;
};

// Keeps "not given" apart from zero: a missing number becomes an invalid QVariant, while a posted
// 0 stays 0.
QVariant stored(const Json *value) {
    return value ? toVariant(*value) : QVariant();
}
// A missing text becomes a null QString. The value must already have passed Reader::text, because
// get<std::string>() throws on any other JSON type.
QString storedText(const Json *value) {
    return value ? toQString(value->get<std::string>()) : QString();
}

// Filled by position in create as product, detail, name, price. Three of the four fields share the
// type QVariant, so reordering them would still compile and would swap stored values.
struct Option {
    QVariant productId;
    QVariant detailId;
    QString name;
    QVariant price;
};

// One checked invoice line, held between validation and insertion. Quantity and price stay as
// posted for storage, while cost and subtotal are the unrounded doubles that feed the totals.
struct Line {
    qint64 productId = 0;
    QString name;
    QVariant quantity;
    QVariant price;
    QVariant taxId;
    // Cost of the whole line, not of one unit: the catalogue's cost price times the quantity.
    double cost = 0;
    // Tells a line posted with an empty option list from one posted without a list. The vector is
    // empty in both cases, yet invoiceJson answers [] for the first and null for the second.
    bool hasOptions = false;
    std::vector<Option> options;
    double subtotal = 0; // price × quantity
};

// Also filled by position in create, so the field order matters. The amount is kept as posted even
// when the payments add up to more than the total; only the invoice's own paid figure is capped.
struct Payment {
    QVariant methodId;
    QString methodName;
    QVariant customerId;
    QVariant pointOfSaleId;
    QVariant amount;
};

// Four 32-bit words make 16 bytes, which toHex writes as 32 lower-case hex digits. page accepts
// exactly that shape, so a change of length or alphabet here must be matched there. The words come
// from the operating system's generator because the key alone opens the public page.
QString newPublicKey() {
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

// UTC with milliseconds, so the time part reads like 10:20:30.123Z and carries its zone.
QString nowText() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// Date texts are kept as the terminal sent them once they read as ISO 8601.
bool isIsoDate(const QString &text) {
    // Checks digits and separators only; seconds, fraction and zone are optional. A month of 13
    // still fits this pattern and is caught by the date parsing at the end.
    static const QRegularExpression shape(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}(:\\d{2}(\\.\\d{1,7})?)?(Z|[+-]\\d{2}:?\\d{2})?$"));
    if (!shape.match(text).hasMatch())
        return false;
    // The fraction is adjusted in a copy, so the caller's text is stored with its digits
    // untouched.
    QString probe = text;
    static const QRegularExpression fraction(QStringLiteral("\\.(\\d{1,7})"));
    // The fraction is padded with two zeros and cut to three digits: ".5" becomes ".500" and
    // ".1234567" becomes ".123".
    const auto m = fraction.match(probe);
    if (m.hasMatch()) // Qt reads milliseconds only; the digits after them carry no date.
        probe.replace(m.capturedStart(), m.capturedLength(),
                      QLatin1Char('.') + (m.captured(1) + QStringLiteral("00")).left(3));
    // The real calendar check: text of the right shape that names an impossible day or hour gives
    // an invalid QDateTime.
    return QDateTime::fromString(probe, Qt::ISODateWithMs).isValid();
}

Json money(double v) {
    return roundMoney(v);
}

// The customer record as the invoice was posted with it (null when none).
Json storedCustomer(const QString &text) {
    // Empty text is what create stores when no customer was posted, so it maps back to null. With
    // exceptions turned off, text that does not parse yields a discarded value instead of
    // throwing.
    return text.isEmpty() ? Json(nullptr) : Json::parse(text.toStdString(), nullptr, false);
}

// Turns characters with a meaning in HTML, such as < and &, into entities, so that stored names
// and addresses show as text in page and do not become markup.
QString html(const QString &text) {
    return text.toHtmlEscaped();
}

} // namespace

// Only references are kept, so the storage, the catalogue and the URLs must outlive this object.
Invoices::Invoices(Storage &storage, Catalogue &catalogue, const SiteUrls &urls)
    : m_storage(storage), m_catalogue(catalogue), m_urls(urls) {}

// Works in stages: read and check the whole body, work out the totals, write the invoice with its
// lines, options and payments in one transaction, then answer from the stored rows. New checks
// belong before the transaction, so that a refusal has nothing to undo.
HttpReply Invoices::create(const HttpRequest &request, const Session &session) {
    // Compares only the start, in lower case, so "Application/JSON; charset=utf-8" is accepted
    // too.
    if (!request.header("Content-Type").trimmed().toLower().startsWith("application/json"))
        return HttpReply::message(
            415, QStringLiteral("The request entity's media type is not supported; send application/json."));
    // Parsing with exceptions off reports malformed JSON as a discarded value, which the next
    // check turns into the same refusal as a body that is not an object.
    const Json body =
        Json::parse(request.body.constData(), request.body.constData() + request.body.size(), nullptr, false);
    if (body.is_discarded() || !body.is_object())
        throw BadRequest("Invalid invoice: the body must be a JSON object.");

    const Reader top("");
    const Json *discountPercent = top.number(body, "DicountPrecentage");
    const Json *employeeId = top.number(body, "EmployeeID");
    const Json *offlineNo = top.text(body, "OfflineNO");
    const Json *customerId = top.number(body, "CustomerID");
    const Json *pointOfSale = top.number(body, "PointOfSale");
    const Json *comment = top.text(body, "Comment");
    const Json *lines = top.array(body, "ListInvoiceDetailsVM");
    const Json *payments = top.array(body, "ListPayment");
    const Json *customer = top.object(body, "customer");
    const Json *loyalty = top.number(body, "NoPointLoyalty");
    const Json *invoiceDate = top.text(body, "InvoiceDate");
    // The client's own totals are checked for type and then dropped. The stored figures are worked
    // out from the lines below.
    for (const char *key :
         {"TotalPay", "TotalRemaining", "totalAfterDiscount", "Discount", "totalIncludeTax", "totalTax"})
        top.number(body, key);

    // Compared as doubles, so 3 and 3.0 both match. A missing field passes, because the id that
    // gets stored is taken from the session and not from the body.
    if (pointOfSale && pointOfSale->get<double>() != double(session.pointOfSaleId))
        top.refuse("\"PointOfSale\" is not the signed-in cashier's point of sale");
    if (employeeId && employeeId->get<double>() != double(session.employeeId))
        top.refuse("\"EmployeeID\" is not the signed-in cashier");
    // The check runs on the same text that is stored later; a missing date is filled with the
    // current time at the insert.
    if (invoiceDate && !isIsoDate(storedText(invoiceDate)))
        top.refuse("\"InvoiceDate\" is not an ISO 8601 date");
    if (!lines || lines->empty())
        top.refuse("\"ListInvoiceDetailsVM\" needs at least one line");

    QSqlQuery permission =
        m_storage.run(QStringLiteral("SELECT discount_total FROM employee WHERE id = ?"), {session.employeeId});
    // An employee without a row gets a limit of 0, which leaves only an undiscounted invoice
    // possible.
    const double maxDiscount = permission.next() ? permission.value(0).toDouble() : 0;
    const double percent = discountPercent ? discountPercent->get<double>() : 0;
    if (percent < 0 || percent > maxDiscount + kEpsilon)
        top.refuse("\"DicountPrecentage\" must be between 0 and the permitted " +
                   QString::number(maxDiscount).toStdString() + " %");

    std::vector<Line> parsedLines;
    int index = 0;
    for (const Json &l : *lines) {
        // The counter goes up here, so messages count lines from 1. The option messages further
        // down reuse the value without raising it again.
        const Reader r("line " + std::to_string(++index) + ": ");
        const Json *productId = r.number(l, "ProductID");
        const Json *name = r.text(l, "ProductName");
        const Json *quantity = r.number(l, "Quantity");
        const Json *price = r.number(l, "Price");
        const Json *taxId = r.number(l, "TaxID");
        const Json *options = r.array(l, "ProductSpecifications");
        // Demands a JSON integer: 5 passes, while 5.0 is refused before it could be cut to an id.
        if (!productId || !productId->is_number_integer())
            r.refuse("\"ProductID\" must be a product id");
        // The catalogue entry supplies the fallback name, the cost price and the option ids this
        // line is checked against.
        const auto facts = m_catalogue.product(productId->get<qint64>());
        if (!facts)
            r.refuse("there is no product " + std::to_string(productId->get<qint64>()));
        // The null test has to come first, since the later parts dereference the pointer. The
        // readers let a missing field through as nullptr.
        if (!quantity || quantity->get<double>() <= 0 || quantity->get<double>() > kMaxQuantity)
            r.refuse("\"Quantity\" must be more than 0");
        // A price of 0 is allowed, so free items can be sold; a missing price is not replaced by
        // one from the catalogue.
        if (!price || price->get<double>() < 0)
            r.refuse("\"Price\" must be a number of at least 0");

        Line line;
        line.productId = productId->get<qint64>();
        // The posted name is stored with the line. The catalogue's name steps in only when the
        // field is absent or null; a posted empty text stays empty.
        line.name = name ? storedText(name) : facts->name;
        line.quantity = stored(quantity);
        line.price = stored(price);
        line.taxId = stored(taxId);
        // Cost comes from the catalogue, while the sales price two lines above is the posted one.
        line.cost = facts->costPrice * quantity->get<double>();
        // Left unrounded until the lines are summed. Option prices are stored but not added here,
        // because the unit price already includes them and they would count twice.
        line.subtotal = price->get<double>() * quantity->get<double>();
        line.hasOptions = options != nullptr;
        if (options) {
            int optionIndex = 0;
            for (const Json &o : *options) {
                const Reader ro("line " + std::to_string(index) + ", option " + std::to_string(++optionIndex) + ": ");
                const Json *detailId = ro.number(o, "SpecificationDetailId");
                const Json *optionPrice = ro.number(o, "price");
                const Json *optionName = ro.text(o, "name");
                const Json *optionProduct = ro.number(o, "ProductId");
                // The id must belong to this line's product, not merely exist. The integer test
                // stands before get<qint64>() so that a fraction is not cut to a valid id.
                if (!detailId || !detailId->is_number_integer() || !facts->optionIds.contains(detailId->get<qint64>()))
                    ro.refuse("\"SpecificationDetailId\" is not an option of product " +
                              std::to_string(line.productId));
                // An option price may be missing and is then stored as null; only a negative one
                // is refused.
                if (optionPrice && optionPrice->get<double>() < 0)
                    ro.refuse("\"price\" must be at least 0");
                line.options.push_back(
                    {stored(optionProduct), stored(detailId), storedText(optionName), stored(optionPrice)});
            }
        }
        parsedLines.push_back(std::move(line));
    }

    std::vector<Payment> parsedPayments;
    double paid = 0;
    if (payments) {
        // The line counter is reused and restarted, so payment messages count from 1 as well.
        index = 0;
        for (const Json &p : *payments) {
            const Reader r("payment " + std::to_string(++index) + ": ");
            const Json *methodId = r.number(p, "PaymentMethodId");
            const Json *methodName = r.text(p, "PaymentMethodName");
            const Json *payer = r.number(p, "CustomerId");
            const Json *pos = r.number(p, "PointOfSaleIdId");
            const Json *amount = r.number(p, "PaymentAmount");
            if (!amount || amount->get<double>() < 0)
                r.refuse("\"PaymentAmount\" must be a number of at least 0");
            // Sums the amounts as posted. Rounding and the cap at the invoice total come later.
            paid += amount->get<double>();
            parsedPayments.push_back(
                {stored(methodId), storedText(methodName), stored(payer), stored(pos), stored(amount)});
        }
    }

    // Totals in cents: each reported figure is rounded once and the others follow from it.
    double rawSubtotal = 0;
    double cost = 0;
    for (const Line &line : parsedLines) {
        rawSubtotal += line.subtotal;
        cost += line.cost;
    }
    const double subtotal = roundMoney(rawSubtotal);
    // Each step starts from the rounded figure before it, so the reported amounts add up. A
    // subtotal of 100 with 10 % off gives a discount of 10, 90 after it, 13.50 tax at 15 % and a
    // total of 103.50.
    const double discount = roundMoney(subtotal * percent / 100.0);
    const double afterDiscount = roundMoney(subtotal - discount);
    const double tax = roundMoney(afterDiscount * kVatRate);
    const double total = roundMoney(afterDiscount + tax);
    // An overpayment is capped so that it does not turn the remaining sum negative. With a total
    // of 103.50, payments of 120 count as 103.50 and leave 0, while payments of 50 leave 53.50.
    const double totalPay = roundMoney(std::min(paid, total));
    const double remaining = roundMoney(total - totalPay);

    // Opened before the number is looked up, because the lookup and the insert that uses it belong
    // together. The rows written below become final as a unit at the commit.
    Storage::Transaction tx(m_storage);
    // Numbering runs separately for each point of sale. MAX over no rows is NULL, which COALESCE
    // turns into 0, so the first invoice gets number 1.
    QSqlQuery next = m_storage.run(QStringLiteral("SELECT COALESCE(MAX(number), 0) + 1 FROM invoice WHERE pos_id = ?"),
                                   {session.pointOfSaleId});
    // An aggregate query without GROUP BY gives exactly one row, even for an empty table, so the
    // query is simply moved onto it.
    next.next();
    const qint64 number = next.value(0).toLongLong();
    // The number is padded to six digits: point of sale 3 and number 42 give INV-3-000042. Longer
    // numbers are not cut.
    const QString serial = QStringLiteral("INV-%1-%2").arg(session.pointOfSaleId).arg(number, 6, 10, QLatin1Char('0'));
    // Values are bound by position, so the column list and the value list must change together.
    // Point of sale and employee come from the session, the amounts from the calculation above.
    // The invoice date may be the client's, while created_at is the server's own time.
    QSqlQuery insert = m_storage.run(
        QStringLiteral(
            "INSERT INTO invoice (pos_id, number, serial, public_key, employee_id, customer_id, offline_no, comment,"
            " invoice_date, discount_percentage, no_point_loyalty, customer_json, created_at, subtotal, discount,"
            " total_after_discount, total_tax, total_incl_tax, total_pay, total_remaining, total_cost)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {session.pointOfSaleId,
         number,
         serial,
         newPublicKey(),
         session.employeeId,
         stored(customerId),
         storedText(offlineNo),
         storedText(comment),
         invoiceDate ? storedText(invoiceDate) : nowText(),
         discountPercent ? toVariant(*discountPercent) : QVariant(0),
         stored(loyalty),
         customer ? QString::fromStdString(customer->dump()) : QString(),
         nowText(),
         subtotal,
         discount,
         afterDiscount,
         tax,
         total,
         totalPay,
         remaining,
         roundMoney(cost)});
    // The generated id ties the line and payment rows below to this invoice.
    const qint64 invoiceId = insert.lastInsertId().toLongLong();
    // Positions count from 0 in posted order, and the readers sort by them, so lines come back in
    // the order they were sent.
    int position = 0;
    for (const Line &line : parsedLines) {
        QSqlQuery l = m_storage.run(
            QStringLiteral("INSERT INTO invoice_line (invoice_id, position, product_id, product_name,"
                           " quantity, price, tax_id, cost, has_options) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {invoiceId, position++, line.productId, line.name, line.quantity, line.price, line.taxId, line.cost,
             line.hasOptions ? 1 : 0});
        // Options hang on the line's row and not on the invoice, so this id is needed before they
        // can be inserted.
        const qint64 lineId = l.lastInsertId().toLongLong();
        int optionPosition = 0;
        for (const Option &o : line.options) {
            m_storage.run(
                QStringLiteral("INSERT INTO invoice_line_option (line_id, position, product_id, detail_id, name, price)"
                               " VALUES (?, ?, ?, ?, ?, ?)"),
                {lineId, optionPosition++, o.productId, o.detailId, o.name, o.price});
        }
    }
    // Payments live in their own table with their own order, so counting starts again.
    position = 0;
    for (const Payment &p : parsedPayments) {
        m_storage.run(
            QStringLiteral("INSERT INTO invoice_payment (invoice_id, position, method_id, method_name, customer_id,"
                           " pos_id, amount) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {invoiceId, position++, p.methodId, p.methodName, p.customerId, p.pointOfSaleId, p.amount});
    }
    tx.commit();

    // Built from the stored rows after the commit, so the caller gets the same record that list
    // returns later.
    Json answer = invoiceJson(invoiceId);
    // "msg" sits between the customer's fields and the ids, where the invoice record has it.
    Json ordered;
    // Copies the record key by key and slips the message in just before "invoiceId". The
    // comparison is case-sensitive, so the later "InvoiceId" does not set it a second time.
    for (auto it = answer.begin(); it != answer.end(); ++it) {
        if (it.key() == "invoiceId")
            ordered["msg"] = "Invoice " + serial.toStdString() + " saved.";
        ordered[it.key()] = it.value();
    }
    return HttpReply::json(200, ordered);
}

// Rebuilds the record under the field names in which it was posted and adds ids, serial and
// totals; both create and list answer with it. It does not check who is asking, so callers must
// settle that first. Columns are read by index, so the SELECT order and the value numbers must
// change together.
Json Invoices::invoiceJson(qint64 id) {
    QSqlQuery q = m_storage.run(
        QStringLiteral(
            "SELECT discount_percentage, employee_id, offline_no, customer_id, pos_id, comment, customer_json,"
            " no_point_loyalty, serial, invoice_date, total_pay, total_remaining, total_after_discount, discount,"
            " total_incl_tax, total_tax FROM invoice WHERE id = ?"),
        {id});
    // An unknown id gives JSON null and no exception.
    if (!q.next())
        return nullptr;
    Json lines = Json::array();
    QSqlQuery l =
        m_storage.run(QStringLiteral("SELECT id, product_id, product_name, quantity, price, tax_id, has_options"
                                     " FROM invoice_line WHERE invoice_id = ? ORDER BY position"),
                      {id});
    while (l.next()) {
        // Restores what was posted: null when the line came without an option list, [] when the
        // list was empty. create writes option rows only for lines with the flag set.
        Json options = l.value(6).toInt() ? Json::array() : Json(nullptr);
        QSqlQuery o = m_storage.run(QStringLiteral("SELECT product_id, name, price, detail_id FROM invoice_line_option"
                                                   " WHERE line_id = ? ORDER BY position"),
                                    {l.value(0)});
        while (o.next()) {
            options.push_back(Json{{"ProductId", fromVariant(o.value(0))},
                                   {"name", fromVariant(o.value(1))},
                                   {"price", fromVariant(o.value(2))},
                                   {"SpecificationDetailId", fromVariant(o.value(3))}});
        }
        lines.push_back(Json{{"ProductID", fromVariant(l.value(1))},
                             {"ProductName", fromVariant(l.value(2))},
                             {"Quantity", fromVariant(l.value(3))},
                             {"Price", fromVariant(l.value(4))},
                             {"TaxID", fromVariant(l.value(5))},
                             {"ProductSpecifications", options}});
    }
    Json payments = Json::array();
    // Shares its query with detailsJson; the indexes below follow the column order fixed in
    // paymentRows.
    QSqlQuery p = paymentRows(id);
    while (p.next()) {
        payments.push_back(Json{{"PaymentMethodId", fromVariant(p.value(0))},
                                {"PaymentMethodName", fromVariant(p.value(1))},
                                {"CustomerId", fromVariant(p.value(2))},
                                {"PointOfSaleIdId", fromVariant(p.value(3))},
                                {"PaymentAmount", fromVariant(p.value(4))}});
    }
    const QString customer = q.value(6).toString();
    // create looks for the exact key "invoiceId" to place its message, so renaming that key here
    // would drop "msg" from the answer.
    return Json{{"DicountPrecentage", fromVariant(q.value(0))},
                {"EmployeeID", fromVariant(q.value(1))},
                {"OfflineNO", fromVariant(q.value(2))},
                {"CustomerID", fromVariant(q.value(3))},
                {"PointOfSale", fromVariant(q.value(4))},
                {"Comment", fromVariant(q.value(5))},
                {"ListInvoiceDetailsVM", lines},
                {"ListPayment", payments},
                {"customer", storedCustomer(customer)},
                {"NoPointLoyalty", fromVariant(q.value(7))},
                {"invoiceId", id},
                {"InvoiceId", id},
                {"InvoiceSerial", fromVariant(q.value(8))},
                {"InvoiceDate", fromVariant(q.value(9))},
                {"TotalPay", money(q.value(10).toDouble())},
                {"TotalRemaining", money(q.value(11).toDouble())},
                {"totalAfterDiscount", money(q.value(12).toDouble())},
                {"Discount", money(q.value(13).toDouble())},
                {"totalIncludeTax", money(q.value(14).toDouble())},
                {"totalTax", money(q.value(15).toDouble())}};
}

// The point of sale must be named in the query and must also be the cashier's own. Both checks run
// before any invoice is read.
HttpReply Invoices::list(const HttpRequest &request, const Session &session) {
    const std::optional<qint64> pos = request.integerQuery(u"POSId");
    if (!pos)
        throw BadRequest("The POSId parameter is required.");
    if (*pos != session.pointOfSaleId)
        return HttpReply::message(403,
                                  QStringLiteral("The signed-in cashier does not work at point of sale %1.").arg(*pos));
    Json list = Json::array();
    // Ids grow with each insert, so descending ids put the newest first. The order follows when
    // invoices were saved and not the invoice date, which the client may set.
    QSqlQuery q = m_storage.run(QStringLiteral("SELECT id FROM invoice WHERE pos_id = ? ORDER BY id DESC"), {*pos});
    while (q.next())
        list.push_back(invoiceJson(q.value(0).toLongLong()));
    return HttpReply::json(200, list);
}

// Embeds the picture in the answer as a data URL, such as data:image/png;base64,..., so no second
// request is needed to show it. The result is empty when there is no company row or no picture
// bytes.
QString Invoices::companyLogoDataUrl() {
    QSqlQuery q = m_storage.run(QStringLiteral("SELECT logo FROM company LIMIT 1"));
    if (!q.next())
        return {};
    QByteArray mediaType;
    // The media type comes back through the pointer and is needed for the URL's prefix.
    const QByteArray bytes = m_catalogue.pictureBytes(q.value(0).toString(), &mediaType);
    if (bytes.isEmpty())
        return {};
    // Passing both texts in one arg call replaces the markers in a single pass, so a "%2" inside
    // the first text would not be taken for a marker.
    return QStringLiteral("data:%1;base64,%2")
        .arg(QString::fromLatin1(mediaType), QString::fromLatin1(bytes.toBase64()));
}

// invoiceJson and detailsJson both read this result by column number, so a new column belongs at
// the end. The query comes back standing before its first row, and the caller must call next() to
// reach it.
QSqlQuery Invoices::paymentRows(qint64 invoiceId) {
    return m_storage.run(
        QStringLiteral("SELECT method_id, method_name, customer_id, pos_id, amount FROM invoice_payment"
                       " WHERE invoice_id = ? ORDER BY position"),
        {invoiceId});
}

// Builds the detailed record that details sends and page renders. Invoice totals are the stored
// ones, while the figures per line are worked out again from price, quantity and percentage. It
// does no access check: details compares the point of sale first, and page finds the invoice by
// its key.
Json Invoices::detailsJson(qint64 id) {
    QSqlQuery q = m_storage.run(
        QStringLiteral(
            "SELECT i.id, i.serial, i.subtotal, i.discount, i.total_after_discount, i.total_tax, i.total_incl_tax,"
            " i.total_pay, i.total_cost, i.discount_percentage, i.invoice_date, i.customer_id, i.comment, i.offline_no,"
            " i.customer_json, i.public_key, i.employee_id, e.name, c.name, c.address, c.phone, c.vat_number, i.pos_id"
            " FROM invoice i JOIN employee e ON e.id = i.employee_id JOIN point_of_sale p ON p.id = i.pos_id"
            " JOIN company c ON c.id = p.company_id WHERE i.id = ?"),
        {id});
    // The query uses inner joins, so null comes back not only for an unknown id but also when the
    // employee, point of sale or company row is gone.
    if (!q.next())
        return nullptr;
    const double subtotal = q.value(2).toDouble();
    const double discount = q.value(3).toDouble();
    const double afterDiscount = q.value(4).toDouble();
    const double tax = q.value(5).toDouble();
    const double total = q.value(6).toDouble();
    const double percent = q.value(9).toDouble();
    const Json date = fromVariant(q.value(10));
    const QString customer = q.value(14).toString();

    Json lines = Json::array();
    QSqlQuery l = m_storage.run(QStringLiteral("SELECT id, product_id, product_name, tax_id, price, quantity, cost"
                                               " FROM invoice_line WHERE invoice_id = ? ORDER BY position"),
                                {id});
    while (l.next()) {
        // Rounded for each line, unlike in create, where the sum is rounded. At 10 % off, a line
        // of 2 × 100 shows 200, a discount of 20, a tax of 27 and a total of 207.
        const double lineSubtotal = roundMoney(l.value(4).toDouble() * l.value(5).toDouble());
        const double lineDiscount = roundMoney(lineSubtotal * percent / 100.0);
        const double lineTax = roundMoney((lineSubtotal - lineDiscount) * kVatRate);
        // Always a list here, even for a line posted without options, where invoiceJson answers
        // null. page iterates over it.
        Json options = Json::array();
        QSqlQuery o =
            m_storage.run(QStringLiteral("SELECT detail_id, name, price FROM invoice_line_option WHERE line_id = ?"
                                         " ORDER BY position"),
                          {l.value(0)});
        while (o.next()) {
            options.push_back(Json{{"Id", fromVariant(o.value(0))},
                                   {"Name", fromVariant(o.value(1))},
                                   {"Price", fromVariant(o.value(2))}});
        }
        lines.push_back(Json{{"Id", l.value(0).toLongLong()},
                             {"BatchId", 0},
                             {"ProductID", fromVariant(l.value(1))},
                             {"ProductName", fromVariant(l.value(2))},
                             {"TaxID", fromVariant(l.value(3))},
                             {"ProductTaxAmount", lineTax},
                             {"ProductTaxName", "VAT 15%"},
                             {"ReversdeOrderDate", date},
                             {"ProductPrice", fromVariant(l.value(4))},
                             {"DiscountAmount", lineDiscount},
                             {"Detail_Total_Cost", roundMoney(l.value(6).toDouble())},
                             {"Quantity", fromVariant(l.value(5))},
                             {"SubTotalProduct", lineSubtotal},
                             {"SubTotalProductBeforeTaxAndDiscount", lineSubtotal},
                             {"Total", roundMoney(lineSubtotal - lineDiscount + lineTax)},
                             {"TotalProductTax", lineTax},
                             {"OrderId", id},
                             {"Specifications", options}});
    }
    Json payments = Json::array();
    QSqlQuery p = paymentRows(id);
    while (p.next()) {
        payments.push_back(Json{{"PaymentMethodId", fromVariant(p.value(0))},
                                {"PaymentMethodName", fromVariant(p.value(1))},
                                {"InvoiceId", id},
                                {"CustomerId", fromVariant(p.value(2))},
                                {"PointOfSaleIdId", fromVariant(p.value(3))},
                                {"PaymentAmount", p.value(4).toDouble()}});
    }

    // page picks its values from this object by key, through a const reference for which a missing
    // key is undefined behaviour in the JSON library. Renaming or dropping a key such as
    // "TotalNet" or "CompanyName" therefore needs a matching change there.
    return Json{{"Id", id},
                {"OrderId", id},
                {"StoreId", q.value(22).toLongLong()},
                {"QRNumber", id},
                {"OrderNumber", fromVariant(q.value(1))},
                {"BarcodeData", Json{{"Seller", fromVariant(q.value(18))},
                                     {"VatNo", fromVariant(q.value(21))},
                                     {"dTime", date},
                                     {"Total", total},
                                     {"Tax", tax}}},
                {"TotalProductsTaxAmount", tax},
                {"TotalExtraTaxAmount", 0},
                {"TotalDiscountAmount", discount},
                {"SubTotal", subtotal},
                {"PaidAmount", q.value(7).toDouble()},
                {"TotalTax", tax},
                {"EmployeeID", fromVariant(q.value(16))},
                {"Invoice_State", 1},
                {"TotalAfterDiscount", afterDiscount},
                {"TotalCost", q.value(8).toDouble()},
                {"TotaBeforeDiscountAndTax", subtotal},
                {"TotalAfterDiscountAndTax", total},
                {"TotalNet", total},
                {"DicountAmount", discount},
                {"DicountPrecentage", fromVariant(q.value(9))},
                {"TaxID", 1},
                {"OrderDate", date},
                {"CustomeId", fromVariant(q.value(11))},
                {"CustomerName", nullptr},
                {"CustomerMobile", nullptr},
                {"CustomerEmail", nullptr},
                {"EmployeeName", fromVariant(q.value(17))},
                {"Comment", fromVariant(q.value(12))},
                {"ExtraTaxName", ""},
                {"ProductTaxName", "VAT 15%"},
                {"CompanyLogo", textOrNull(companyLogoDataUrl())},
                {"CompanyName", fromVariant(q.value(18))},
                {"CompanyAdress", fromVariant(q.value(19))},
                {"CompanyPhone", fromVariant(q.value(20))},
                {"CompanyTaxNymber", fromVariant(q.value(21))},
                {"CustomerTaxNumber", nullptr},
                {"CustomerPhone", nullptr},
                {"OrderDetailsVM", lines},
                {"paymentList", payments},
                {"Customer", storedCustomer(customer)},
                {"OfflineNO", fromVariant(q.value(13))},
                {"urlOfInvoice", m_urls.invoicePage(q.value(15).toString()).toStdString()}};
}

// Looks up the owner first and builds the record only when it matches the session. An unknown id
// and a foreign one get the same 404 text, so the answer does not tell them apart.
HttpReply Invoices::details(const HttpRequest &request, const Session &session) {
    const std::optional<qint64> id = request.integerQuery(u"invoiceId");
    if (!id)
        throw BadRequest("The invoiceId parameter is required.");
    QSqlQuery q = m_storage.run(QStringLiteral("SELECT pos_id FROM invoice WHERE id = ?"), {*id});
    // Another point of sale's invoices are not there for this cashier.
    if (!q.next() || q.value(0).toLongLong() != session.pointOfSaleId)
        return HttpReply::message(404, QStringLiteral("No invoice was found with id %1.").arg(*id));
    return HttpReply::json(200, detailsJson(*id));
}

// Takes no session: whoever holds the key sees the invoice. The page is filled from detailsJson,
// so it shows the same figures as the details call.
HttpReply Invoices::page(const QString &key) {
    // The shape newPublicKey produces. Anything else is turned away without a database query.
    static const QRegularExpression keyShape(QStringLiteral("^[0-9a-f]{32}$"));
    QSqlQuery q;
    if (keyShape.match(key).hasMatch())
        q = m_storage.run(QStringLiteral("SELECT id FROM invoice WHERE public_key = ?"), {key});
    // A query that was never run is not active, so the first test covers a malformed key and the
    // second an unknown one. Both end in the same 404 page.
    if (!q.isActive() || !q.next())
        return HttpReply::text(404, "text/html; charset=utf-8",
                               "<!DOCTYPE html><html><body><h1>404 - Invoice not found</h1></body></html>");
    const Json d = detailsJson(q.value(0).toLongLong());
    // Returns the text already escaped, so its result goes into the page as it is; escaping it
    // again would show entities such as &amp;amp; to the reader. Null or a number gives an empty
    // text.
    auto t = [&d](const char *key) {
        return d[key].is_string() ? html(toQString(d[key].get<std::string>())) : QString();
    };
    // Amounts print with two decimals, 7.5 as 7.50; anything that is not a number prints as 0.00.
    auto n = [](const Json &v) { return QString::number(v.is_number() ? v.get<double>() : 0.0, 'f', 2); };

    QString rows;
    for (const Json &line : d["OrderDetailsVM"]) {
        // Names are escaped one by one before they are joined, so the separator stays plain.
        QStringList options;
        for (const Json &o : line["Specifications"])
            options << html(o["Name"].is_string() ? toQString(o["Name"].get<std::string>()) : QString());
        const QString name =
            line["ProductName"].is_string() ? toQString(line["ProductName"].get<std::string>()) : QString();
        // The quantity is printed without fixed decimals, so 2 shows as 2 and 0.5 as 0.5. It is
        // read without a type test because create refuses a line that has no numeric quantity.
        rows += QStringLiteral("<tr><td>") + html(name) + QStringLiteral("<div class=o>") +
                options.join(QStringLiteral(", ")) + QStringLiteral("</div></td><td>") +
                QString::number(line["Quantity"].get<double>()) + QStringLiteral("</td><td>") +
                n(line["ProductPrice"]) + QStringLiteral("</td><td>") + n(line["SubTotalProduct"]) +
                QStringLiteral("</td></tr>");
    }
    // Built by concatenation: texts that came from a terminal may contain "%1".
    const QString page =
        QStringLiteral("<!DOCTYPE html><html lang=\"ar\"><head><meta charset=\"utf-8\"><title>") + t("OrderNumber") +
        QStringLiteral("</title><style>body{font-family:sans-serif;max-width:40em;margin:2em auto}"
                       "table{width:100%;border-collapse:collapse}td,th{border-bottom:1px solid #ccc;padding:.3em;"
                       "text-align:start}.o{color:#666;font-size:.85em}</style></head><body><h1>") +
        t("CompanyName") + QStringLiteral("</h1><p>") + t("CompanyAdress") + QStringLiteral("<br>") +
        t("CompanyPhone") + QStringLiteral("<br>VAT No. / الرقم الضريبي: ") + t("CompanyTaxNymber") +
        QStringLiteral("</p><h2>Simplified Tax Invoice / فاتورة ضريبية مبسطة</h2><p>No. / رقم: ") + t("OrderNumber") +
        QStringLiteral("<br>Date / التاريخ: ") + t("OrderDate") +
        QStringLiteral("</p><table><tr><th>Item / الصنف</th><th>QTY / الكمية</th><th>Price / السعر</th>"
                       "<th>Subtotal / المجموع</th></tr>") +
        rows + QStringLiteral("</table><p>Subtotal / الإجمالي: ") + n(d["SubTotal"]) +
        QStringLiteral("<br>Discount / الخصم: ") + n(d["DicountAmount"]) + QStringLiteral("<br>VAT 15% / الضريبة: ") +
        n(d["TotalTax"]) + QStringLiteral("<br><b>Total / الإجمالي شامل الضريبة: ") + n(d["TotalNet"]) +
        QStringLiteral("</b></p></body></html>");
    // The bytes must be UTF-8 to agree with the charset named in the header and the meta tag, as
    // the page mixes Latin and Arabic text.
    return HttpReply::text(200, "text/html; charset=utf-8", page.toUtf8());
}

} // namespace sandbox
