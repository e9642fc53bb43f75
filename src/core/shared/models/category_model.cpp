// SPDX-License-Identifier: Apache-2.0
#include "core/shared/models/category_model.h"

#include "core/shared/json/record_layout.h"

namespace tolvi {

namespace {
// The JSON key of every field, in the order written.
template <typename Model, typename Visit> void visitFields(Model &m, Visit &&visit) {
    visit("page", m.page);
    visit("limit", m.limit);
    visit("CategoryID", m.categoryId);
    visit("CategoryCode", m.categoryCode);
    visit("CategoryImg", m.categoryImg);
    visit("CategoryName", m.categoryName);
    visit("FilePath", m.filePath);
}
} // namespace

CategoryModel CategoryModel::fromJson(const Json &json) {
    fields::requireObject(json, "CategoryModel");
    CategoryModel m;
    visitFields(m, [&json](const char *key, auto &field) { fields::read(json, key, field); });
    return m;
}

Json CategoryModel::toJson() const {
    Json json = Json::object();
    visitFields(*this, [&json](const char *key, const auto &field) { fields::write(json, key, field); });
    return json;
}

const RecordLayout &CategoryModel::textLayout() {
    static const RecordLayout layout =
        RecordLayout::of<CategoryModel>([](CategoryModel &m, auto &&visit) { visitFields(m, visit); });
    return layout;
}

CategoryEntity CategoryModel::toEntity() const {
    return {
        .page = page,
        .limit = limit,
        .categoryId = categoryId,
        .categoryCode = categoryCode,
        .categoryImg = categoryImg,
        .categoryName = categoryName,
        .filePath = filePath,
    };
}

CategoryModel CategoryModel::fromEntity(const CategoryEntity &e) {
    return {
        .page = e.page,
        .limit = e.limit,
        .categoryId = e.categoryId,
        .categoryCode = e.categoryCode,
        .categoryImg = e.categoryImg,
        .categoryName = e.categoryName,
        .filePath = e.filePath,
    };
}

} // namespace tolvi
