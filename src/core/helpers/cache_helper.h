// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "core/helpers/store/local_store.h"
#include "core/helpers/store/secure_store.h"
#include "core/shared/json/json_fwd.h"
#include "core/utils/app_locale.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace tolvi {

struct ProductModel;
struct CategoryModel;
struct PosData;

// Every key of the two stores, declared once with its type.
namespace CacheKeys {
struct Key {
    const char *name;
    StoredType type;
    QString str() const { return QString::fromLatin1(name); }
};
// Preferences
inline constexpr Key prefsLangKey{"prefsLangKey", StoredType::Text};
inline constexpr Key showOnlyImage{"showOnlyImage", StoredType::Flag};
inline constexpr Key printKitchenInvoice{"printKitchenInvoice", StoredType::Flag};
inline constexpr Key isPrintAutomatically{"isPrintAutomatically", StoredType::Flag};
inline constexpr Key isThermalPrint{"isThermalPrint", StoredType::Flag};
inline constexpr Key isWithImage{"isWithImage", StoredType::Flag};
inline constexpr Key isMm58{"isMm58", StoredType::Flag};
// The thermal printer (transport and addresses) as one JSON object text.
inline constexpr Key thermalPrinter{"thermalPrinter", StoredType::Text};
// The print service's printer chosen with "print to this printer without
// asking".
inline constexpr Key rememberedPrinter{"rememberedPrinter", StoredType::Text};
inline constexpr Key offlineNo{"offlineNo", StoredType::Integer}; // a number: integer or real
inline constexpr Key loadingSyncOffline{"loadingSyncOffline", StoredType::Flag};
inline constexpr Key loadingSyncPending{"loadingSyncPending", StoredType::Flag};
inline constexpr Key cachedProductListKey{"cachedProductListKey", StoredType::TextList};
inline constexpr Key cachedCategoryListKey{"cachedCategoryListKey", StoredType::TextList};
// When the cached menu was loaded from the backend: UTC, ISO 8601 with
// milliseconds. Emptied with the menu by clearData.
inline constexpr Key menuLoadedAt{"menuLoadedAt", StoredType::Text};
inline constexpr Key cachedInvoiceListKey{"cachedInvoiceListKey", StoredType::TextList};
inline constexpr Key cachedPendingInvoiceListKey{"cachedPendingInvoiceListKey", StoredType::TextList};
// Sales whose invoice is being posted: written before the post, removed once
// the backend accepted it or it entered a queue.
inline constexpr Key inFlightInvoiceListKey{"inFlightInvoiceListKey", StoredType::TextList};
// Secure store (all texts)
inline constexpr const char *posDataKey = "posDataKey";
inline constexpr const char *usernameKey = "usernameKey";
inline constexpr const char *tokenKey = "tokenKey";
inline constexpr const char *expireDateKey = "expireDateKey";
inline constexpr const char *email = "email";
} // namespace CacheKeys

// The one facade through which the program keeps data on the terminal: the
// preferences store (LocalStore, SQLite) and the OS credential store
// (SecureStore). It has no state of its own: the two stores are the
// process-wide ProcessWide<LocalStore> and ProcessWide<SecureStore>, set by
// the start-up (or replaced by a test).
//
// Store calls are synchronous and applied in the order issued; the secure
// store answers asynchronously. Reading a key as another type than the one
// stored throws StoreTypeError; a broken store throws StoreError.
class CacheHelper {
public:
    static LocalStore &prefs();
    static SecureStore &secure();
    static bool isInstalled();

    // Generic access
    static std::optional<StoredValue> getData(const QString &key);
    static void setData(const QString &key, const StoredValue &value);
    // Any QVariant: texts, integers, reals, flags and lists of texts are
    // stored by their type; anything else stores nothing.
    static void setData(const QString &key, const QVariant &value);
    // Empties the preferences: language, settings, cached menu and
    // synchronisation flags. The two invoice queues, the journal of sales in
    // flight and "offlineNo" are kept (they hold sales the backend has not
    // accepted yet), and so are the printer choices (how this terminal
    // prints does not change with the cashier); the credential store is not
    // touched.
    static void clearData();
    static QStringList keysKeptByClearData();

    // Typed reads; a value of another type throws StoreTypeError.
    static bool getFlag(const CacheKeys::Key &key, bool whenAbsent);
    static QString getText(const CacheKeys::Key &key, const QString &whenAbsent);
    static double getNumber(const CacheKeys::Key &key, double whenAbsent);

    // Language
    static QString getAppLang();
    static Language getLocal();
    static void changeAppLang(const QString &code);

    // Synchronisation flags
    static void setLoadingSyncOffline(bool value);
    static void setLoadingSyncPending(bool value);
    static bool getLoadingSyncOffline();
    static bool getLoadingSyncPending();

    // Lists of JSON texts. appendJson logs logPrefix + the text at info
    // level; readJsonList decodes every entry (oldest first), logging the raw
    // and decoded forms at warning level, and throws DecodeError when an
    // entry is not a JSON object.
    static void appendJson(const CacheKeys::Key &key, const Json &record, const QString &logPrefix);
    static std::vector<Json> readJsonList(const CacheKeys::Key &key);
    // Removes the entry at position (oldest first); nothing when out of range.
    static bool removeListEntry(const CacheKeys::Key &key, qsizetype position);

    // Cached menu: one JSON object text per product / category, in the order
    // cached. A cached entry that does not decode makes the read throw
    // DecodeError.
    static void cacheProducts(const ProductModel &product);
    static std::vector<ProductModel> getCachedProducts();
    static void cachedCategories(const CategoryModel &category);
    static std::vector<CategoryModel> getCachedCategories();
    // Replaces the whole cached menu (both lists and the time it was
    // loaded) in one transaction: afterwards the store holds either the new
    // menu or, when this throws (StoreFullError on a full disk), the old one
    // whole. Logs one line at info level with the counts.
    static void replaceCachedMenu(const std::vector<CategoryModel> &categories,
                                  const std::vector<ProductModel> &products, const QDateTime &loadedAt);
    // When the cached menu was loaded; none when unknown (nothing cached
    // yet, or a menu cached before the time was kept).
    static std::optional<QDateTime> getMenuLoadedAt();
    static void setMenuLoadedAt(const QDateTime &loadedAt);

    // Keys written with a full sync to disk: both invoice queues, the journal
    // of sales in flight and the running invoice number. (The queues
    // themselves are kept by the invoices feature, over this store.)
    static QStringList durableKeys();
    // The printer choices: they belong to the terminal, not to the cashier,
    // and are kept by clearData like the queues.
    static QStringList printerKeys();

    // Credential store. Reads and writes are logged with the key only.
    static QCoro::Task<std::optional<QString>> getSecuredString(QString key);
    static QCoro::Task<> setSecuredString(QString key, QString value);
    // The cashier's point-of-sale details as JSON text under "posDataKey".
    // getPosData answers none when nothing is saved and throws DecodeError
    // when the saved text is not a PosData object.
    static QCoro::Task<> savePosData(PosData posData);
    static QCoro::Task<std::optional<PosData>> getPosData();

private:
    static void checkType(const CacheKeys::Key &key, const StoredValue &value);
};

} // namespace tolvi
