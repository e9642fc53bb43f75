// SPDX-License-Identifier: Apache-2.0
// The demo menu the menu benchmarks cache: dishes with two option groups,
// names in both languages, as the backend sends them.
#pragma once

#include "core/shared/json/json.h"

#include <string>

namespace tolvi::bench {

// demoProduct picks a name with i % 10, so this table must keep at least ten entries or that
// modulus must change with it.
inline const char *const kNames[] = {"Mixed Grill - مشاوي مشكلة",
                                     "Shish Tawook - شيش طاووق",
                                     "Chicken Shawarma - شاورما دجاج",
                                     "Falafel Wrap - لفائف فلافل",
                                     "Hummus - حمص",
                                     "Fattoush - فتوش",
                                     "Kunafa - كنافة",
                                     "Karak Tea - شاي كرك",
                                     "Grilled Half Chicken - نصف دجاج مشوي",
                                     "Lamb Mandi - مندي لحم"};

// Builds one option group together with the record that links it to a product. Ids are derived so
// that they don't collide: options take id * 10 + k, so group 7 holds 70, 71 and 72, which stays
// unique while a group has at most ten options.
inline Json group(int id, bool required, int numberCanAdded, int productId) {
    Json details = Json::array();
    // The first option is free and the others cost 2.5 and 5.0. The free one is written as an
    // integer and the others as floating point, so a reader of this menu meets both number forms
    // under the same key.
    for (int k = 0; k < 3; ++k)
        details.push_back(Json{{"Id", id * 10 + k},
                               {"Name", "Option " + std::to_string(k) + " - خيار"},
                               {"Description", nullptr},
                               {"Price", k == 0 ? Json(0) : Json(2.5 * k)},
                               {"CreationDate", "2024-01-10T08:30:00.250Z"},
                               {"StatusId", 1},
                               {"SpecificationId", id}});
    // The link's id is productId * 10 + id, so product 10004 gets 100041 for group 1 and 100047
    // for group 7. A group id of 10 or more would run into the next products' numbers. Json::array
    // keeps the single link a one-element list.
    return Json{{"SpecificationDetails", details},
                {"ProductSpecifications", Json::array({Json{{"Id", productId * 10 + id},
                                                            {"SpecificationId", id},
                                                            {"ProductId", productId},
                                                            {"EmpId", 3},
                                                            {"CreationDate", "2024-01-10T08:30:00"},
                                                            {"StatusId", 1}}})},
                {"Id", id},
                {"Name", "Group " + std::to_string(id) + " - مجموعة"},
                {"Description", "Choose - اختر"},
                {"Required", required},
                {"NumberCanAdded", numberCanAdded},
                {"TypeId", 1},
                {"CompanyId", 1},
                {"EmpId", 3},
                {"CreationDate", "2024-01-10T08:30:00"},
                {"StatusId", 1}};
}

// A product as the backend sends one: every key, two option groups.
inline Json demoProduct(int i) {
    // Everything in the record follows from i, so the same index gives the same product on every
    // run, and different indexes give different ids, codes, bar codes and image names.
    const int id = 10000 + i;
    // Products are dealt round eight categories numbered from 1: index 0 goes to category 1, index
    // 7 to category 8 and index 8 to category 1 again.
    const int category = 1 + i % 8;
    // Every third product has a fractional price between 12.5 and 18.5, the rest a whole one
    // between 10 and 59: index 3 costs 15.5 and index 4 costs 14. Names repeat every ten products,
    // so the index is appended to tell them apart. All products carry the same two groups, 1
    // (required, NumberCanAdded 1) and 7 (not required, NumberCanAdded 3), so option ids recur
    // across the menu and only the link records differ.
    return Json{{"ProductID", id},
                {"ProductName", std::string(kNames[i % 10]) + " " + std::to_string(i)},
                {"ProductCode", "P" + std::to_string(id)},
                {"ProductTypeID", 1},
                {"ProductType", "Sellable - قابل للبيع"},
                {"SalePrice", i % 3 == 0 ? Json(12.5 + i % 7) : Json(10 + i % 50)},
                {"EstametedCostPrice", 6},
                {"IsActive", true},
                {"CategoryID", category},
                {"CategoryName", "Category " + std::to_string(category)},
                {"MeasuringUnitID", 1},
                {"MeasuringUnitName", "Piece - حبة"},
                {"AvailableQuantity", 100},
                {"SalesTaxID", 1},
                {"SalesTaxName", "VAT 15%"},
                {"PurchaseTaxID", 1},
                {"PurchaseTaxName", "VAT 15%"},
                {"BarCodeText", "628100" + std::to_string(id)},
                {"BarCode", "628100" + std::to_string(id)},
                {"ActualCostPrice", 6},
                {"ProductQuantity", 1},
                {"StoreAvailableQuantity", 100},
                {"ProductDescription", "Served hot with bread and salad - يقدم ساخنا مع الخبز والسلطة"},
                {"ProductMark", nullptr},
                {"DemandLimit", nullptr},
                {"Validity", nullptr},
                {"Notes", nullptr},
                {"MainImage", "p" + std::to_string(id) + ".png"},
                {"ListOfProductFiles", Json::array()},
                {"ListSliceProductVM", Json::array()},
                {"ListProductCompoundVMs", Json::array()},
                {"tax", Json{{"SalesTaxID", 1}, {"SalesTaxName", "VAT 15%"}, {"Percentage", 15}}},
                {"category", Json{{"CategoryID", category}, {"CategoryName", "Category"}}},
                {"unit", Json{{"MeasuringUnitID", 1}, {"MeasuringUnitName", "Piece"}}},
                {"FilePath", "http://127.0.0.1:9/images/p" + std::to_string(id) + ".png"},
                {"SalesTaxPercentage", 15},
                {"Specifications", Json::array({group(1, true, 1, id), group(7, false, 3, id)})}};
}

} // namespace tolvi::bench
