// SPDX-License-Identifier: Apache-2.0
#include "core/helpers/cache_helper.h"

#include "core/helpers/cached_entry_decoder.h"
#include "core/helpers/day_keys.h"

#include "core/shared/models/category_model.h"
#include "core/shared/models/pos_data.h"
#include "core/shared/models/product_model.h"
#include "core/utils/logger.h"
#include "core/utils/process_wide.h"

namespace tolvi {

namespace {
// Keeps the program's stored data behind static calls: preferences are read and written
// synchronously, credentials through coroutines. The typed getters go through getData and then
// checkType, so an absent key gives the caller's fallback while a value of the wrong type throws.
// Cached menu records are kept as JSON texts, written singly by appendJson or as a whole by
// replaceCachedMenu, and read back by decodeAll. Both stores must be installed before first use,
// because prefs() and secure() throw without them.
QString loadedAtText(const QDateTime &when) {
    return when.toUTC().toString(Qt::ISODateWithMs);
}

// The message names the stored type before the expected one, the reverse of the parameter order.
// All three texts go in through one arg call, so a key that itself contains "%2" is not
// substituted again.
QString typeMismatch(const QString &key, StoredType expected, StoredType actual) {
    return QStringLiteral("CacheHelper: %1 holds a %2, not a %3")
        .arg(key, storedTypeName(actual), storedTypeName(expected));
}
} // namespace

// Asks ProcessWide directly, because prefs() and secure() would throw where this has to answer
// false.
bool CacheHelper::isInstalled() {
    return ProcessWide<LocalStore>::get() && ProcessWide<SecureStore>::get();
}

// The store is looked up on each call, so one replaced by a test is picked up at the next access;
// a reference kept from earlier would still point to the old one.
LocalStore &CacheHelper::prefs() {
    LocalStore *store = ProcessWide<LocalStore>::get();
    if (!store)
        throw StoreError("CacheHelper: the preferences store is not open");
    return *store;
}

SecureStore &CacheHelper::secure() {
    SecureStore *store = ProcessWide<SecureStore>::get();
    if (!store)
        throw SecureStoreError("CacheHelper: the credential store is not set up");
    return *store;
}

std::optional<StoredValue> CacheHelper::getData(const QString &key) {
    auto value = prefs().value(key);
    // An absent key is logged as "null" and answered as an empty optional, which the typed getters
    // turn into their fallback.
    Log::dev(lcStore(), QStringLiteral("CacheHelper: getData with key: ") + key + QStringLiteral(" & value: ") +
                            (value ? storedValueText(*value) : QStringLiteral("null")));
    return value;
}

void CacheHelper::setData(const QString &key, const StoredValue &value) {
    // Logged before the write, so the attempt is on record even when the store throws.
    Log::dev(lcStore(), QStringLiteral("CacheHelper: setData with key: ") + key + QStringLiteral(" & value: ") +
                            storedValueText(value));
    prefs().setValue(key, value);
}

void CacheHelper::setData(const QString &key, const QVariant &value) {
    switch (value.typeId()) {
    // Wrapping the value in StoredValue selects the other overload, which does the logging and the
    // write for each matched type.
    case QMetaType::QString: return setData(key, StoredValue(value.toString()));
    case QMetaType::Int:
    case QMetaType::LongLong:
    // The 32-bit types widen without loss, so an unsigned 4294967295 keeps its value. An unsigned
    // 64-bit number is not listed and ends in the default branch.
    case QMetaType::UInt: return setData(key, StoredValue(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float: return setData(key, StoredValue(value.toDouble()));
    case QMetaType::Bool: return setData(key, StoredValue(value.toBool()));
    case QMetaType::QStringList: return setData(key, StoredValue(value.toStringList()));
    default:
        Log::dev(lcStore(), QStringLiteral("CacheHelper: setData with key: ") + key + QStringLiteral(" & value: ") +
                                value.toString());
        // Nothing is written here, so a value stored earlier under the key stays as it was.
        Log::dev(lcStore(), QStringLiteral("CacheHelper: There's No Type Matched!"));
    }
}

// Unsent sales (both queues and the journal of sales in flight), the
// running invoice number and the printer choices survive a logout or a
// rejected token.
QStringList CacheHelper::keysKeptByClearData() {
    // durableKeys() brings in the trading-day keys too, so a key added to that list survives
    // clearData without a change here.
    return durableKeys() + printerKeys();
}

void CacheHelper::clearData() {
    Log::dev(lcStore(), QStringLiteral("CacheHelper: clearData"));
    // The kept keys are listed, not the emptied ones: a new preference is cleared unless it is
    // added to durableKeys() or printerKeys().
    prefs().clearExcept(keysKeptByClearData());
}

void CacheHelper::checkType(const CacheKeys::Key &key, const StoredValue &value) {
    const StoredType actual = storedTypeOf(value);
    const bool numeric = actual == StoredType::Integer || actual == StoredType::Real;
    const bool wantNumeric = key.type == StoredType::Integer || key.type == StoredType::Real;
    // Integer and Real stand in for each other, so a key declared Integer that holds 7.0 passes,
    // while one that holds the text "7" throws.
    if (actual == key.type || (numeric && wantNumeric))
        return;
    throw StoreTypeError(typeMismatch(key.str(), key.type, actual).toStdString());
}

bool CacheHelper::getFlag(const CacheKeys::Key &key, bool whenAbsent) {
    auto v = getData(key.str());
    if (!v)
        return whenAbsent;
    // The check compares the value with the key's declared type, not with bool, so the key has to
    // be a Flag key. With a Text key holding a text, the check passes and std::get<bool> throws
    // std::bad_variant_access.
    checkType(key, *v);
    return std::get<bool>(*v);
}

QString CacheHelper::getText(const CacheKeys::Key &key, const QString &whenAbsent) {
    auto v = getData(key.str());
    if (!v)
        return whenAbsent;
    checkType(key, *v);
    return std::get<QString>(*v);
}

double CacheHelper::getNumber(const CacheKeys::Key &key, double whenAbsent) {
    auto v = getData(key.str());
    if (!v)
        return whenAbsent;
    checkType(key, *v);
    // checkType lets both numeric types through, so the integer form is tried first and widened: a
    // stored 7 is answered as 7.0. Beyond 2^53 a double can no longer hold each integer exactly.
    if (auto *i = std::get_if<qint64>(&*v))
        return double(*i);
    return std::get<double>(*v);
}

QString CacheHelper::getAppLang() {
    const QString code = getText(CacheKeys::prefsLangKey, QString());
    // The fallback passed above is empty, so a key never written and one saved as an empty text
    // both give "en".
    return code.isEmpty() ? QStringLiteral("en") : code;
}

Language CacheHelper::getLocal() {
    const QString code = getAppLang();
    Log::dev(lcStore(), QStringLiteral("CacheHelper: saved language: ") + code);
    return AppLocale::fromCode(code);
}

void CacheHelper::changeAppLang(const QString &code) {
    // The comparison is exact: "ar" is saved as it is, while "AR", "ar_SA" or "fr" are all saved
    // as "en".
    setData(CacheKeys::prefsLangKey.str(),
            StoredValue(code == QLatin1String("ar") ? QStringLiteral("ar") : QStringLiteral("en")));
}

void CacheHelper::setLoadingSyncOffline(bool value) {
    setData(CacheKeys::loadingSyncOffline.str(), StoredValue(value));
}
void CacheHelper::setLoadingSyncPending(bool value) {
    setData(CacheKeys::loadingSyncPending.str(), StoredValue(value));
}
bool CacheHelper::getLoadingSyncOffline() {
    // The flag is not among the keys kept by clearData, so after a logout it reads as false again.
    return getFlag(CacheKeys::loadingSyncOffline, false);
}
bool CacheHelper::getLoadingSyncPending() {
    return getFlag(CacheKeys::loadingSyncPending, false);
}

void CacheHelper::appendJson(const CacheKeys::Key &key, const Json &record, const QString &logPrefix) {
    const QString text = dumpJson(record);
    // The record is appended before it is logged, so the info line appears only once the store has
    // taken it.
    prefs().append(key.str(), text);
    Log::info(lcStore(), logPrefix + text);
}

std::vector<Json> CacheHelper::readJsonList(const CacheKeys::Key &key) {
    const QStringList texts = prefs().list(key.str());
    std::vector<Json> out;
    out.reserve(size_t(texts.size()));
    for (const QString &text : texts) {
        Log::warning(lcStore(), QStringLiteral("Raw JSON String: ") + text);
        Json decoded = parseJson(text);
        // Texts such as 5 or [1] are valid JSON but not records. One of them fails the whole read,
        // and the entries decoded before it are discarded.
        if (!decoded.is_object())
            throw DecodeError("cached entry under " + std::string(key.name) + " is not a JSON object");
        Log::warning(lcStore(), QStringLiteral("Decoded JSON: ") + dumpJson(decoded));
        out.push_back(std::move(decoded));
    }
    return out;
}

bool CacheHelper::removeListEntry(const CacheKeys::Key &key, qsizetype position) {
    const bool removed = prefs().removeAt(key.str(), position);
    Log::info(lcStore(), QStringLiteral("CacheHelper: %1 entry %2 of %3")
                             .arg(removed ? QStringLiteral("removed") : QStringLiteral("no"))
                             .arg(position)
                             .arg(key.str()));
    return removed;
}

namespace {
// Every entry is logged (raw and decoded) before a record that does not
// decode is reported, the first one in stored order; an entry that is not a
// JSON object fails the read at once.
template <typename Model> std::vector<Model> decodeAll(const CacheKeys::Key &key) {
    const QList<QByteArray> texts = CacheHelper::prefs().listUtf8(key.str());
    std::vector<Model> out;
    out.reserve(size_t(texts.size()));
    Log::Batch lines;
    // The decoder keeps a reference to the batch, so the batch has to be declared first and
    // outlive it.
    CachedEntryDecoder<Model> decoder(key, lines);
    std::exception_ptr recordError;
    for (const QByteArray &text : texts)
        if (std::optional<Model> record = decoder.decode(text, &recordError))
            out.push_back(std::move(*record));
    // Posted before the rethrow, so that the lines of all entries reach the log even when a record
    // did not decode.
    lines.post();
    if (recordError)
        std::rethrow_exception(recordError);
    return out;
}
} // namespace

void CacheHelper::cacheProducts(const ProductModel &product) {
    // No earlier copy is looked for, so caching the same product twice appends it twice;
    // replaceCachedMenu is the call that starts a list afresh.
    appendJson(CacheKeys::cachedProductListKey, product.toJson(), QStringLiteral("product cached: "));
}

std::vector<ProductModel> CacheHelper::getCachedProducts() {
    return decodeAll<ProductModel>(CacheKeys::cachedProductListKey);
}

void CacheHelper::cachedCategories(const CategoryModel &category) {
    appendJson(CacheKeys::cachedCategoryListKey, category.toJson(), QStringLiteral("category cached: "));
}

std::vector<CategoryModel> CacheHelper::getCachedCategories() {
    return decodeAll<CategoryModel>(CacheKeys::cachedCategoryListKey);
}

void CacheHelper::replaceCachedMenu(const std::vector<CategoryModel> &categories,
                                    const std::vector<ProductModel> &products, const QDateTime &loadedAt) {
    // Both lists are turned into texts before the store is touched, so a failure while serialising
    // leaves the old menu in place.
    QStringList categoryTexts;
    categoryTexts.reserve(qsizetype(categories.size()));
    for (const CategoryModel &category : categories)
        categoryTexts.append(dumpJson(category.toJson()));
    QStringList productTexts;
    productTexts.reserve(qsizetype(products.size()));
    for (const ProductModel &product : products)
        productTexts.append(dumpJson(product.toJson()));
    // Both lists and the time travel in one call. Three separate writes could leave new categories
    // beside old products if a later one failed.
    prefs().setValues({{CacheKeys::cachedCategoryListKey.str(), StoredValue(categoryTexts)},
                       {CacheKeys::cachedProductListKey.str(), StoredValue(productTexts)},
                       {CacheKeys::menuLoadedAt.str(), StoredValue(loadedAtText(loadedAt))}});
    Log::info(lcStore(), QStringLiteral("menu replaced: %1 categories, %2 products, loaded at %3")
                             .arg(categories.size())
                             .arg(products.size())
                             .arg(loadedAtText(loadedAt)));
}

std::optional<QDateTime> CacheHelper::getMenuLoadedAt() {
    const QString text = getText(CacheKeys::menuLoadedAt, QString());
    if (text.isEmpty())
        return std::nullopt;
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    // A text that is not a date counts as an unknown time, not as an error; a value that is not a
    // text at all still throws from getText.
    if (!when.isValid())
        return std::nullopt;
    return when.toUTC();
}

void CacheHelper::setMenuLoadedAt(const QDateTime &loadedAt) {
    // Uses the same text form as replaceCachedMenu, so getMenuLoadedAt reads either. An invalid
    // QDateTime becomes an empty text, which reads back as none.
    setData(CacheKeys::menuLoadedAt.str(), StoredValue(loadedAtText(loadedAt)));
}

QStringList CacheHelper::durableKeys() {
    return QStringList{CacheKeys::cachedInvoiceListKey.str(), CacheKeys::cachedPendingInvoiceListKey.str(),
                       CacheKeys::inFlightInvoiceListKey.str(), CacheKeys::offlineNo.str()} +
           CacheKeys::dayKeys();
}

// showOnlyImage is not in this list, so unlike these choices it is emptied by clearData.
QStringList CacheHelper::printerKeys() {
    return {CacheKeys::isThermalPrint.str(),       CacheKeys::isMm58.str(),
            CacheKeys::isWithImage.str(),          CacheKeys::printKitchenInvoice.str(),
            CacheKeys::isPrintAutomatically.str(), CacheKeys::thermalPrinter.str(),
            CacheKeys::rememberedPrinter.str()};
}

// The key is taken by value so that the coroutine owns it: a reference could dangle once the call
// is suspended waiting for the store.
QCoro::Task<std::optional<QString>> CacheHelper::getSecuredString(QString key) {
    Log::info(lcStore(), QStringLiteral("CacheHelper: getSecuredString with key: ") + key);
    co_return co_await secure().read(key);
}

QCoro::Task<> CacheHelper::setSecuredString(QString key, QString value) {
    Log::info(lcStore(), QStringLiteral("CacheHelper: setSecuredString with key: ") + key);
    co_await secure().write(key, value);
}

QCoro::Task<> CacheHelper::savePosData(PosData posData) {
    const QString key = QString::fromLatin1(CacheKeys::posDataKey);
    // The record becomes text before the first suspension, so a failure to serialise it happens
    // before the credential store is asked for anything.
    const QString text = dumpJson(posData.toJson());
    co_await setSecuredString(key, text);
}

QCoro::Task<std::optional<PosData>> CacheHelper::getPosData() {
    const std::optional<QString> text = co_await getSecuredString(QString::fromLatin1(CacheKeys::posDataKey));
    if (!text)
        co_return std::nullopt;
    // The message names the key only: the saved text is a credential-store
    // value and stays out of logs.
    Json json;
    try {
        json = parseJson(*text);
    } catch (const DecodeError &) {
        throw DecodeError(std::string("the saved ") + CacheKeys::posDataKey + " is not JSON");
    }
    if (!json.is_object())
        throw DecodeError(std::string("the saved ") + CacheKeys::posDataKey + " is not a JSON object");
    // Catches std::exception and not just DecodeError, so whatever fromJson throws reaches the
    // caller as one error type, without a message that might quote the saved text.
    try {
        co_return PosData::fromJson(json);
    } catch (const std::exception &) {
        throw DecodeError(std::string("the saved ") + CacheKeys::posDataKey + " is not a point-of-sale record");
    }
}

} // namespace tolvi
