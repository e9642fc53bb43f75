// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QCache>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkDiskCache;
class QNetworkReply;

namespace tolvi {

// Pictures loaded from network addresses (product and category pictures),
// shared by every screen that shows them. Answers come from, in order: the
// decoded pictures in memory, the disk cache (QNetworkDiskCache in the
// application's cache folder, also offline), the network. A picture on disk
// is used as it is, without asking the server whether it changed: menu
// pictures keep their address, and a terminal with thousands of dishes must
// not download them again at every start.
//
// Screens ask for the pictures they draw right now (request) and take back
// those that left the screen before their download started (dropQueued), so
// that a fast scroll through a long menu does not download every picture it
// passed. At most a few downloads
// run at a time; the most recently asked picture starts first.
class NetworkImageLoader : public QObject {
    Q_OBJECT
public:
    enum class Status { None, Queued, Loading, Ready, Failed };
    struct Picture {
        Status status = Status::None;
        QImage image;         // when Ready
        qint64 received = 0;  // while Loading
        qint64 expected = -1; // unknown: -1
    };

    // `cacheDir` empty: no disk cache.
    explicit NetworkImageLoader(const QString &cacheDir, QObject *parent = nullptr);
    ~NetworkImageLoader() override;

    // The loader in place as ProcessWide<NetworkImageLoader>: the program's
    // keeps its disk cache in defaultCacheDir(), the application's cache
    // folder's "pictures" (empty when the system names no cache folder).
    static NetworkImageLoader &instance();
    static QString defaultCacheDir();

    // A picture address from a record's text: absolute http(s), file or qrc
    // addresses only; anything else is no address (the logo is shown).
    static QUrl pictureUrl(const QString &text);

    // What is known of `url`, and asks for it when nothing is (a failed
    // picture is asked again after a while).
    Picture request(const QUrl &url);
    // What is known, without asking.
    Picture peek(const QUrl &url) const;
    // Drops the queued requests (not yet started) of these addresses.
    void dropQueued(const QSet<QUrl> &urls);

    // Limits: downloads at a time, memory for decoded pictures (bytes),
    // longest side a decoded picture keeps (larger ones are scaled down).
    void setMaxRunning(int n) { m_maxRunning = std::max(1, n); }
    void setMemoryLimit(qint64 bytes) { m_images.setMaxCost(bytes); }
    void setMaxSide(int px) { m_maxSide = px; }
    // Forgets decoded pictures and failures (the disk cache stays).
    void clearMemory();

    int runningCount() const { return int(m_running.size()); }
    int queuedCount() const { return int(m_queue.size()); }
    QNetworkDiskCache *diskCache() const { return m_diskCache; }
    // How many answers came from the disk cache / the network (for tests).
    int loadedFromCache() const { return m_fromCache; }
    int loadedFromNetwork() const { return m_fromNetwork; }

Q_SIGNALS:
    // Progress, arrival or failure of the picture at `url`.
    void updated(const QUrl &url);

private:
    struct Entry {
        Status status = Status::None;
        qint64 received = 0;
        qint64 expected = -1;
        qint64 failedAtMs = 0;
    };
    void pump();
    void schedulePump();
    // The picture from the disk cache; false when it is not there.
    bool loadFromDisk(const QUrl &url);
    void start(const QUrl &url);
    void finish(QNetworkReply *reply, const QUrl &url);
    QImage decode(const QByteArray &bytes, const QUrl &url) const;
    void settle(const QUrl &url, QImage image, bool fromCache);

    QNetworkAccessManager *m_network;
    QNetworkDiskCache *m_diskCache = nullptr;
    QHash<QUrl, Entry> m_entries;
    QCache<QUrl, QImage> m_images;
    std::vector<QUrl> m_queue; // newest last
    QHash<QUrl, QPointer<QNetworkReply>> m_running;
    QElapsedTimer m_clock;
    int m_maxRunning = 6;
    int m_maxSide = 1024;
    int m_fromCache = 0;
    int m_fromNetwork = 0;
    bool m_pumpScheduled = false;
    QSet<QUrl> m_notOnDisk; // looked for on disk already
};

} // namespace tolvi
