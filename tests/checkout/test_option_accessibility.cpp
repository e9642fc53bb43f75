// SPDX-License-Identifier: Apache-2.0
// Option rows as assistive technology sees them: radio buttons in a
// single-choice group and check boxes otherwise; their Toggle action (as a
// screen reader triggers it) records the choice, so "Continue" accepts it;
// "This field is required" is read with its row.

#include "core/shared/json/json.h"
#include "core/shared/models/product_model.h"
#include "core/utils/app_locale.h"
#include "features/payment/presentation/manager/cart_cubit.h"
#include "features/product/presentation/manager/product_cubit.h"
#include "features/product/presentation/pages/product_details.h"
#include "features/product/presentation/widgets/specs_list.h"
#include "support/fake_navigator.h"

#include <QAccessible>
#include <QtTest>

using namespace tolvi;

namespace {
ProductEntity dish() {
    const char *text = R"({"ProductID": 900, "ProductName": "Test Dish", "SalePrice": 10,
        "Specifications": [
          {"Id": 1, "Name": "Size", "Required": true, "NumberCanAdded": 1, "SpecificationDetails": [
            {"Id": 11, "Name": "Two", "Price": 2, "SpecificationId": 1},
            {"Id": 12, "Name": "Three", "Price": 3, "SpecificationId": 1}]},
          {"Id": 2, "Name": "Extras", "Required": false, "NumberCanAdded": 3, "SpecificationDetails": [
            {"Id": 21, "Name": "Cheese", "Price": 1.5, "SpecificationId": 2}]}]})";
    return ProductModel::fromJson(parseJson(QByteArray(text))).toEntity();
}
} // namespace

class TestOptionAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppLocale::instance().setLanguage(Language::English); }

    void rolesAndToggle() {
        CartCubit cart;
        test::FakeNavigator navigator;
        ProductDetails page(dish(), std::make_unique<ProductCubit>(nullptr), cart);
        page.resize(360, 800);
        page.show();
        auto *size = page.findChild<OptionRow *>(QStringLiteral("option_0_1"));
        auto *extra = page.findChild<OptionRow *>(QStringLiteral("option_1_0"));
        QVERIFY(size && extra);
        QAccessibleInterface *sizeA11y = QAccessible::queryAccessibleInterface(size);
        QAccessibleInterface *extraA11y = QAccessible::queryAccessibleInterface(extra);
        QCOMPARE(sizeA11y->role(), QAccessible::RadioButton);
        QCOMPARE(extraA11y->role(), QAccessible::CheckBox);
        QVERIFY(sizeA11y->state().checkable);
        QVERIFY(!sizeA11y->state().checked);

        // "Continue" with the required group unanswered: the error is read
        // with each of its rows.
        QVERIFY(!page.pressContinue());
        QCOMPARE(sizeA11y->text(QAccessible::Description), QString("This field is required"));
        QCOMPARE(extraA11y->text(QAccessible::Description), QString());

        // A screen reader's Toggle chooses the option for real.
        QVERIFY(sizeA11y->actionInterface());
        QVERIFY(sizeA11y->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        sizeA11y->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(sizeA11y->state().checked);
        extraA11y->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(extraA11y->state().checked);
        QVERIFY(page.pressContinue());
        QCOMPARE(cart.cartList().size(), size_t(1));
        QCOMPARE(cart.cartList()[0].unitPrice.toText(), QString("14.5")); // 10 + 3 + 1.5
    }
};

QTEST_MAIN(TestOptionAccessibility)
#include "test_option_accessibility.moc"
