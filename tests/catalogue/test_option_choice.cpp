// SPDX-License-Identifier: Apache-2.0
// The product details screen driven through its own controls: option rows,
// the quantity stepper and "Continue", with what ends up in the cart.

#include "core/shared/models/product_model.h"
#include "core/utils/app_locale.h"
#include "core/utils/dimensions.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/product/presentation/manager/price_text.h"
#include "features/product/presentation/manager/product_cubit.h"
#include "features/product/presentation/pages/product_details.h"
#include "features/product/presentation/widgets/order_btn_container.h"
#include "features/product/presentation/widgets/specs_list.h"
#include "generated/s.h"
#include "support/fake_navigator.h"
#include "support/test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace tolvi;

namespace {

// A: a required single choice (2, 3), optional extras (1.5, 2, 0) and an
// optional single choice (0.5, no price). B: a required multiple choice.
// C: no option groups.
ProductEntity dish(const QString &name) {
    // Scripts address rows by position, not by Id: o1_2 is the third option of the second group,
    // Free sauce with Id 23. Free sauce has a price of 0 while Plain has no "Price" key at all, so
    // the two cases stay apart.
    const char *a = R"({"ProductID": 900, "ProductName": "Test Dish", "SalePrice": 10, "EstametedCostPrice": 4,
        "SalesTaxID": 2, "FilePath": null, "ProductDescription": "A dish to test with",
        "Specifications": [
          {"Id": 1, "Name": "Size", "Required": true, "NumberCanAdded": 1, "SpecificationDetails": [
            {"Id": 11, "Name": "Two", "Price": 2, "SpecificationId": 1},
            {"Id": 12, "Name": "Three", "Price": 3, "SpecificationId": 1}]},
          {"Id": 2, "Name": "Extras", "Required": false, "NumberCanAdded": 3, "SpecificationDetails": [
            {"Id": 21, "Name": "Cheese", "Price": 1.5, "SpecificationId": 2},
            {"Id": 22, "Name": "Olives", "Price": 2, "SpecificationId": 2},
            {"Id": 23, "Name": "Free sauce", "Price": 0, "SpecificationId": 2}]},
          {"Id": 3, "Name": "Dip", "Required": false, "NumberCanAdded": 1, "SpecificationDetails": [
            {"Id": 31, "Name": "Garlic", "Price": 0.5, "SpecificationId": 3},
            {"Id": 32, "Name": "Plain", "SpecificationId": 3}]}]})";
    // Both options cost 1, so the running price goes from 8 to 9 to 10 as they are checked.
    const char *b = R"({"ProductID": 901, "ProductName": "Platter", "SalePrice": 8,
        "Specifications": [{"Id": 4, "Name": "Both sides", "Required": true, "NumberCanAdded": 2,
          "SpecificationDetails": [{"Id": 41, "Name": "Rice", "Price": 1}, {"Id": 42, "Name": "Salad", "Price": 1}]}]})";
    const char *c = R"({"ProductID": 902, "ProductName": "Water", "SalePrice": 20})";
    // Any name other than "A" or "B" gives the dish without groups, so a misspelt product column
    // would run against Water.
    const char *text = name == QLatin1String("A") ? a : name == QLatin1String("B") ? b : c;
    // The text goes through ProductModel rather than a hand-built entity, so the screen gets what
    // the parser makes of a null, a zero or an absent key.
    return ProductModel::fromJson(parseJson(QByteArray(text))).toEntity();
}

// Flattens the nested lists into one text, so {{22}, {12}, {21}} becomes "22,12,21". The inner
// boundaries are lost here; choice() compares the outer size with chosenOptions() separately.
QString idsText(const std::vector<std::vector<Number>> &ids) {
    QStringList parts;
    for (const auto &entry : ids)
        for (const Number &n : entry)
            parts << n.toText();
    return parts.join(QLatin1Char(','));
}

// Gives the form used in the "cart" column, for example "13 x1 [12]". An option without an id
// still takes a place as "-", so the number of options remains readable.
QString lineText(const CartProductEntity &line) {
    QStringList ids;
    for (const auto &d : line.specDetails)
        ids << (d.id ? d.id->toText() : QStringLiteral("-"));
    return QStringLiteral("%1 x%2 [%3]")
        .arg(line.unitPrice.toText())
        .arg(line.quantity)
        .arg(ids.join(QLatin1Char(',')));
}

// The rows whose error text shows, as "group:option".
QString errorsShown(ProductDetails &page) {
    // The object names end in group and option index, so optionError_0_1 is reported as "0:1".
    // isVisibleTo(&page) asks whether the label would show along with the page, so a label hidden
    // itself or through a parent inside the page is left out.
    QStringList shown;
    const auto labels = page.findChildren<QWidget *>(QRegularExpression(QStringLiteral("^optionError_")));
    for (QWidget *label : labels)
        if (label->isVisibleTo(&page))
            shown << label->objectName()
                         .mid(QStringLiteral("optionError_").size())
                         .replace(QLatin1Char('_'), QLatin1Char(':'));
    // findChildren follows the object tree, not the screen, so sorting gives the expected text a
    // fixed order. It sorts as text, which matches the numeric order while the indexes have one
    // digit.
    shown.sort();
    return shown.join(QLatin1Char(' '));
}

} // namespace

// Most of the cases are rows of choice(), which replays a short script of clicks on a new page and
// then checks the cubit, the cart, the error labels and the navigator together. The remaining
// tests cover what a script cannot express: price labels in two languages, group headers and the
// change of layout by width.
class TestOptionChoice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Language and screen size live in shared instances, so they are set once before all tests.
    // The expected texts such as "Required" and "choose 1" depend on English; later tests resize
    // only their own page.
    void initTestCase() {
        AppLocale::instance().setLanguage(Language::English);
        Dimensions::instance().setScreenSize(QSizeF(360, 800));
    }

    // Prices are compared as text, so a row also fixes whether the number is whole or real: "12"
    // and "12.0" are different results. The running price is for one unit and does not grow with
    // the stepper.
    void choice_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("script");       // o<group>_<option>, +, -, continue
        QTest::addColumn<QString>("runningPrice"); // after the script
        QTest::addColumn<QString>("chosenIds");
        QTest::addColumn<QString>("errors");   // rows showing "This field is required"
        QTest::addColumn<QStringList>("cart"); // lines: unitPrice xquantity [option ids]
        QTest::addColumn<int>("quantity");     // the stepper after the script

        // 10 + 2 gives 12; the second radio takes the 2 away again and adds 3, which leaves 13 and
        // only id 12.
        QTest::newRow("radio switch 2 to 3") << "A"
                                             << "o0_0 o0_1"
                                             << "13"
                                             << "12"
                                             << "" << QStringList{} << 1;
        // Tapping the chosen radio again neither clears it nor charges it twice: the price stays
        // 10 + 2 + 1.5, but id 11 moves behind 21.
        QTest::newRow("same radio again moves to the end") << "A"
                                                           << "o0_0 o1_0 o0_0"
                                                           << "13.5"
                                                           << "21,11"
                                                           << "" << QStringList{} << 1;
        // 10 + 1.5 + 2 - 1.5 is 12, written "12.0" because the sum became real with the first 1.5
        // and stays real after it is taken away.
        QTest::newRow("check 1.5 and 2, uncheck 1.5") << "A"
                                                      << "o1_0 o1_1 o1_0"
                                                      << "12.0"
                                                      << "22"
                                                      << "" << QStringList{} << 1;
        // A whole 0 is added, so the price keeps its whole form "10", yet the option is still
        // recorded as chosen.
        QTest::newRow("price 0 leaves the price") << "A"
                                                  << "o1_2"
                                                  << "10"
                                                  << "23"
                                                  << "" << QStringList{} << 1;
        // Garlic brings the price to 10.5 and Plain replaces it, taking the 0.5 away and adding
        // nothing. The trip through 10.5 is why the result reads "10.0" and not "10".
        QTest::newRow("no price counts 0") << "A"
                                           << "o2_0 o2_1"
                                           << "10.0"
                                           << "32"
                                           << "" << QStringList{} << 1;
        // An unanswered single choice marks both of its rows, and the cart stays empty. The cheese
        // already chosen is kept, so the price remains 11.5.
        QTest::newRow("required single unanswered") << "A"
                                                    << "o1_0 continue"
                                                    << "11.5"
                                                    << "21"
                                                    << "0:0 0:1" << QStringList{} << 1;
        QTest::newRow("optional groups may stay empty") << "A"
                                                        << "o0_1 continue"
                                                        << "13"
                                                        << "12"
                                                        << "" << QStringList{"13 x1 [12]"} << 1;
        // Choosing an option satisfies the group but does not touch the error labels; they are
        // judged again only by "continue".
        QTest::newRow("errors stay until the next continue") << "A"
                                                             << "continue o0_0"
                                                             << "12"
                                                             << "11"
                                                             << "0:0 0:1" << QStringList{} << 1;
        QTest::newRow("the next continue clears them") << "A"
                                                       << "continue o0_0 continue"
                                                       << "12"
                                                       << "11"
                                                       << "" << QStringList{"12 x1 [11]"} << 1;
        // 10 + 2 + 3 + 1.5 is 16.5. The ids follow the clicks across groups, not the order of the
        // menu, both in the cubit and in the cart line.
        QTest::newRow("options in the order chosen") << "A"
                                                     << "o1_1 o0_1 o1_0 continue"
                                                     << "16.5"
                                                     << "22,12,21"
                                                     << "" << QStringList{"16.5 x1 [22,12,21]"} << 1;
        // The choice survives a successful "continue", so the second one adds an equal line of its
        // own instead of raising the first line's quantity to 2.
        QTest::newRow("same dish twice, two lines") << "A"
                                                    << "o0_0 continue continue"
                                                    << "12"
                                                    << "11"
                                                    << "" << QStringList{"12 x1 [11]", "12 x1 [11]"} << 1;
        // Two minuses at 1 change nothing, so five pluses reach 6. The line takes the 6, and the
        // stepper is back at 1 after the successful "continue", as the last column shows.
        QTest::newRow("quantity floor 1, five pluses give 6") << "A"
                                                              << "- - + + + + + o0_0 continue"
                                                              << "12"
                                                              << "11"
                                                              << "" << QStringList{"12 x6 [11]"} << 1;
        // 1, 2, 3, then back to 2. Without "continue" nothing reaches the cart, and the price
        // stays that of one unit.
        QTest::newRow("quantity kept until continue") << "A"
                                                      << "+ + -"
                                                      << "10"
                                                      << ""
                                                      << "" << QStringList{} << 2;
        // Only the unchecked row is marked, unlike a required single choice, where both rows are.
        QTest::newRow("required multiple wants every option") << "B"
                                                              << "o0_0 continue"
                                                              << "9"
                                                              << "41"
                                                              << "0:1" << QStringList{} << 1;
        QTest::newRow("required multiple all checked") << "B"
                                                       << "o0_0 o0_1 continue"
                                                       << "10"
                                                       << "41,42"
                                                       << "" << QStringList{"10 x1 [41,42]"} << 1;
        // With no groups there is nothing to answer, so "continue" adds the line at once, with an
        // empty option list.
        QTest::newRow("no option groups") << "C"
                                          << "continue"
                                          << "20"
                                          << ""
                                          << "" << QStringList{"20 x1 []"} << 1;
    }
    void choice() {
        QFETCH(QString, product);
        QFETCH(QString, script);
        QFETCH(QString, runningPrice);
        QFETCH(QString, chosenIds);
        QFETCH(QString, errors);
        QFETCH(QStringList, cart);
        QFETCH(int, quantity);

        // The cart and the navigator are declared ahead of the page, so they are destroyed after
        // it.
        CartCubit cartCubit;
        test::FakeNavigator navigator;
        const ProductEntity entity = dish(product);
        ProductDetails page(entity, std::make_unique<ProductCubit>(nullptr), cartCubit);
        page.resize(360, 800);
        page.show();
        auto *price = page.findChild<QLabel *>(QStringLiteral("productPrice"));
        QVERIFY(price);
        // Read before the first click, to be compared again once the script has run.
        const QString shownPrice = price->text();
        QCOMPARE(shownPrice, PriceText::details(entity.salePrice));

        for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QWidget *target = nullptr;
            // Anything that is not a stepper sign or "continue" is taken as an option: "o1_0"
            // loses its first letter and becomes the row named option_1_0. The control is looked
            // up for each step, so no pointer is carried over from one click to the next.
            if (step == QLatin1String("+"))
                target = page.findChild<QToolButton *>(QStringLiteral("quantityPlus"));
            else if (step == QLatin1String("-"))
                target = page.findChild<QToolButton *>(QStringLiteral("quantityMinus"));
            else if (step == QLatin1String("continue"))
                target = page.findChild<QPushButton *>(QStringLiteral("continueButton"));
            else
                target = page.findChild<OptionRow *>(QStringLiteral("option_") + step.mid(1));
            // An unknown step or an absent control ends the row here, with the step printed,
            // before a null target could be clicked.
            QVERIFY2(target, qPrintable(step));
            QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        }

        QCOMPARE(page.cubit()->runningPrice().toText(), runningPrice);
        QCOMPARE(idsText(page.cubit()->chosenIds()), chosenIds);
        // The two lists run in parallel, with one entry of ids for each chosen option.
        QCOMPARE(page.cubit()->chosenIds().size(), page.cubit()->chosenOptions().size());
        QCOMPARE(errorsShown(page), errors);
        QStringList lines;
        for (const CartProductEntity &line : cartCubit.cartList()) {
            lines << lineText(line);
            QVERIFY(line.productId == entity.productId);
            // The tax belongs to one unit with its options and leaves the quantity out: a unit
            // price of 12 gives 1.8, also on the line with six units.
            QCOMPARE(line.unitTax, line.unitPrice.toDouble() * 0.15);
            // Sequences count from 1 in the order of the list. The dish without groups has no
            // entries, so the loop does not run for it.
            for (size_t k = 0; k < line.specs.size(); ++k)
                QCOMPARE(line.specs[k].sequence, int(k) + 1);
        }
        QCOMPARE(lines, cart);
        // Each line added comes with one push to the home route, so two successful "continue"
        // clicks expect two pushes and a refused one expects none.
        QStringList pushes;
        for (int i = 0; i < cart.size(); ++i)
            pushes << QStringLiteral("/bottomNavBar");
        QCOMPARE(navigator.pushes(), pushes);
        QCOMPARE(page.findChild<QLabel *>(QStringLiteral("quantityText"))->text(), QString::number(quantity));
        QCOMPARE(price->text(), shownPrice); // options never enter the price under the name
    }

    void priceLabels_data() {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("price"); // "" for none
        QTest::addColumn<QString>("label");
        QTest::newRow("5") << false << "5"
                           << "(+SAR 5)";
        QTest::newRow("2.5") << false << "2.5"
                             << "(+SAR 2.5)";
        // A zero gives no label in either form, whole or real, just as an absent price does.
        QTest::newRow("0") << false << "0"
                           << "";
        QTest::newRow("0.0") << false << "0.0"
                             << "";
        QTest::newRow("none") << false << ""
                              << "";
        QTest::newRow("arabic 5") << true << "5" << QString::fromUtf8("(+ريال 5)");
    }
    void priceLabels() {
        QFETCH(bool, arabic);
        QFETCH(QString, price);
        QFETCH(QString, label);
        AppLocale::instance().setLanguage(arabic ? Language::Arabic : Language::English);
        std::optional<Number> value;
        // A dot selects a real Number and its absence a whole one, which is what separates the
        // rows "0" and "0.0". An empty text leaves the value unset.
        if (!price.isEmpty())
            value = price.contains(QLatin1Char('.')) ? Number(price.toDouble()) : Number(price.toLongLong());
        QCOMPARE(PriceText::optionLabel(value, currentS()), label);
        // The row is built after the language switch, so its label can be compared with the one
        // from currentS(). The accessible name joins both parts, as in "Opt (+SAR 5)", and has no
        // trailing space when the label is empty.
        OptionRow row(nullptr, 0,
                      SpecificationDetailEntity{.id = Number(1), .name = QStringLiteral("Opt"), .price = value}, true,
                      false);
        QCOMPARE(row.priceLabel(), label);
        QCOMPARE(row.accessibleName(), label.isEmpty() ? QStringLiteral("Opt") : QStringLiteral("Opt ") + label);
        // The language is shared by all tests, and headersAndBadges() after this one compares
        // English text.
        AppLocale::instance().setLanguage(Language::English);
    }

    void headersAndBadges() {
        CartCubit cartCubit;
        ProductDetails page(dish(QStringLiteral("A")), std::make_unique<ProductCubit>(nullptr), cartCubit);
        page.resize(360, 800);
        page.show();
        auto *header = page.findChild<QWidget *>(QStringLiteral("groupHeader_0"));
        QVERIFY(header);
        // The labels are searched inside their header because each group uses the same object
        // names. The number comes from "NumberCanAdded" and the badge from "Required".
        QCOMPARE(header->findChild<QLabel *>(QStringLiteral("groupChoose"))->text(), QStringLiteral("choose 1"));
        QCOMPARE(header->findChild<QLabel *>(QStringLiteral("groupBadge"))->text(), QStringLiteral("Required"));
        auto *extras = page.findChild<QWidget *>(QStringLiteral("groupHeader_1"));
        QCOMPARE(extras->findChild<QLabel *>(QStringLiteral("groupChoose"))->text(), QStringLiteral("choose 3"));
        QCOMPARE(extras->findChild<QLabel *>(QStringLiteral("groupBadge"))->text(), QStringLiteral("Optional"));
    }

    // Above 600 pixels the tablet layout; the choice, the quantity and the
    // errors shown survive the change of layout.
    void layoutByWidthKeepsTheChoice() {
        CartCubit cartCubit;
        test::FakeNavigator navigator;
        ProductDetails page(dish(QStringLiteral("A")), std::make_unique<ProductCubit>(nullptr), cartCubit);
        // 600 is the last width of the narrow layout and 601 the first of the tablet one, so the
        // two sizes test the limit from both sides.
        page.resize(600, 800);
        page.show();
        QTRY_VERIFY(!page.isTabletLayout());
        // With nothing chosen this click is refused and marks both sizes. Olives then bring the
        // price to 12 and the plus brings the stepper to 2, so there are three kinds of state to
        // carry over.
        QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("continueButton")), Qt::LeftButton);
        QTest::mouseClick(page.findChild<OptionRow *>(QStringLiteral("option_1_1")), Qt::LeftButton);
        QTest::mouseClick(page.findChild<QToolButton *>(QStringLiteral("quantityPlus")), Qt::LeftButton);
        page.resize(601, 800);
        // The change of layout is waited for while events run. The controls are then looked up
        // afresh, since pointers from before the change may belong to the old layout.
        QTRY_VERIFY(page.isTabletLayout());
        QCOMPARE(page.findChild<QLabel *>(QStringLiteral("quantityText"))->text(), QStringLiteral("2"));
        QVERIFY(page.findChild<OptionRow *>(QStringLiteral("option_1_1"))->isChecked());
        QCOMPARE(errorsShown(page), QStringLiteral("0:0 0:1"));
        QCOMPARE(page.cubit()->runningPrice().toText(), QStringLiteral("12"));
    }

    void tabletWithoutGroupsHasAnEmptyOptionHalf() {
        CartCubit cartCubit;
        ProductDetails page(dish(QStringLiteral("C")), std::make_unique<ProductCubit>(nullptr), cartCubit);
        page.resize(1280, 800);
        page.show();
        QTRY_VERIFY(page.isTabletLayout());
        // There is no list of options to build, yet the scroll area meant for it must still exist,
        // so the half keeps its place.
        QVERIFY(!page.currentLayout()->specsList());
        QVERIFY(page.findChild<QWidget *>(QStringLiteral("detailsSpecsScroll")));
    }
};

QTEST_MAIN(TestOptionChoice)
#include "test_option_choice.moc"
