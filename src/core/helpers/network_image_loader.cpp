// SPDX-License-Identifier: Apache-2.0
#include "core/helpers/network_image_loader.h"

#include "core/utils/process_wide.h"

#include "core/utils/logger.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkCacheMetaData>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTimer>

namespace tolvi {

namespace {
// A failed picture is asked for again after this long.
constexpr qint64 kRetryAfterMs = 30000;
// Limits a stall, not the whole download: the transfer is aborted when no bytes arrive for this
// long.
constexpr int kTransferTimeoutMs = 30000;
constexpr qint64 kDiskCacheBytes = 256LL * 1024 * 1024;
// Counted in decoded bytes, as settle() works them out: a 1000 x 1000 picture at 4 bytes a pixel
// takes 4,000,000 of them, however small its file is.
constexpr qint64 kMemoryBytes = 96LL * 1024 * 1024;
} // namespace

NetworkImageLoader::NetworkImageLoader(const QString &cacheDir, QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)) {
    m_images.setMaxCost(kMemoryBytes);
    // With an empty directory there is no disk cache, and loadFromDisk() and finish() skip their
    // disk steps.
    if (!cacheDir.isEmpty()) {
        QDir().mkpath(cacheDir);
        m_diskCache = new QNetworkDiskCache(this);
        m_diskCache->setCacheDirectory(cacheDir);
        m_diskCache->setMaximumCacheSize(kDiskCacheBytes);
        m_network->setCache(m_diskCache); // the manager does not own it: this does
    }
    m_clock.start();
}

NetworkImageLoader::~NetworkImageLoader() {
    for (const QPointer<QNetworkReply> &reply : std::as_const(m_running)) {
        if (reply) {
            // Disconnected first because abort() emits finished at once, which would run finish()
            // and change m_running while this loop walks it.
            reply->disconnect(this);
            reply->abort();
        }
    }
}

NetworkImageLoader &NetworkImageLoader::instance() {
    return ProcessWide<NetworkImageLoader>::require();
}

QString NetworkImageLoader::defaultCacheDir() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return dir.isEmpty() ? QString() : QDir(dir).filePath(QStringLiteral("pictures"));
}

QUrl NetworkImageLoader::pictureUrl(const QString &text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QUrl url(trimmed, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    // A relative text such as "images/a.png" has no base to resolve against, so it gives the empty
    // URL, which request() answers as Failed.
    if (!url.isValid() || url.isRelative())
        return {};
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (url.host().isEmpty())
            return {};
        return url;
    }
    if (scheme == QLatin1String("file") || scheme == QLatin1String("qrc"))
        return url;
    return {};
}

NetworkImageLoader::Picture NetworkImageLoader::peek(const QUrl &url) const {
    Picture picture;
    const auto it = m_entries.constFind(url);
    if (it == m_entries.constEnd())
        return picture;
    picture.status = it->status;
    picture.received = it->received;
    picture.expected = it->expected;
    // The entry and the image live apart: m_images may evict a picture to stay within its limit
    // while the entry still says Ready.
    if (it->status == Status::Ready) {
        if (const QImage *image = m_images.object(url))
            picture.image = *image;
        else
            picture.status = Status::None; // dropped from memory: ask again
    }
    return picture;
}

NetworkImageLoader::Picture NetworkImageLoader::request(const QUrl &url) {
    if (url.isEmpty() || !url.isValid()) {
        Picture failed;
        failed.status = Status::Failed;
        return failed;
    }
    Picture picture = peek(url);
    switch (picture.status) {
    case Status::Ready:
    case Status::Loading: return picture;
    case Status::Queued: {
        // Asked again: it is on screen now, so it goes first.
        auto it = std::find(m_queue.begin(), m_queue.end(), url);
        // pump() serves the queue from its back, so going first means moving to the end; a URL
        // already there is left alone.
        if (it != m_queue.end() && it + 1 != m_queue.end()) {
            m_queue.erase(it);
            m_queue.push_back(url);
        }
        return picture;
    }
    case Status::Failed:
        // A picture that failed at 10000 ms is still answered as Failed at 25000 ms; from 40000 ms
        // on it is queued again.
        if (m_clock.elapsed() - m_entries.value(url).failedAtMs < kRetryAfterMs)
            return picture;
        break;
    case Status::None: break;
    }
    Entry &entry = m_entries[url];
    // Starts from a blank entry, so the failure time and progress of an earlier attempt do not
    // carry over.
    entry = Entry{};
    entry.status = Status::Queued;
    m_queue.push_back(url);
    schedulePump();
    picture.status = Status::Queued;
    picture.image = QImage();
    return picture;
}

void NetworkImageLoader::dropQueued(const QSet<QUrl> &urls) {
    if (urls.isEmpty())
        return;
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        if (!urls.contains(*it)) {
            ++it;
            continue;
        }
        // The entry goes together with the queue place. If it stayed Queued, a later request would
        // find it waiting and never put it back in the queue.
        m_entries.remove(*it);
        it = m_queue.erase(it);
    }
}

void NetworkImageLoader::clearMemory() {
    m_images.clear();
    // Forgets the disk misses as well, so the next request looks in the disk cache again.
    m_notOnDisk.clear();
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // Queued and Loading entries stay, since the queue and the running replies still work on
        // them.
        if (it->status == Status::Ready || it->status == Status::Failed)
            it = m_entries.erase(it);
        else
            ++it;
    }
}

void NetworkImageLoader::schedulePump() {
    if (m_pumpScheduled)
        return;
    m_pumpScheduled = true;
    // The zero timer gathers all requests of one event-loop turn into a single pump, and keeps
    // updated() from being emitted inside request().
    QTimer::singleShot(0, this, &NetworkImageLoader::pump);
}

void NetworkImageLoader::pump() {
    // Cleared before the work, so that a request made by a slot of updated() during this pass can
    // schedule the next one.
    m_pumpScheduled = false;
    // Pictures on disk are read here, a few milliseconds' worth at a time;
    // the others start downloading while there is room.
    QElapsedTimer budget;
    budget.start();
    // Filled newest first: a queue of a, b, c without room leaves c, b, a here, and the reversed
    // insert at the end restores a, b, c.
    std::vector<QUrl> waiting;
    while (!m_queue.empty()) {
        const QUrl url = m_queue.back();
        // Taken off before loading, because loadFromDisk() emits updated() and a slot may change
        // the queue meanwhile.
        m_queue.pop_back();
        if (loadFromDisk(url)) {
            // The time is checked after each picture found on disk, so at least one is handled per
            // pass; the rest wait for the next pass, letting the event loop run in between.
            if (budget.elapsed() >= 8 && !m_queue.empty()) {
                schedulePump();
                break;
            }
            continue;
        }
        if (int(m_running.size()) < m_maxRunning)
            start(url);
        else
            waiting.push_back(url);
    }
    // Those that found no room keep their order (newest last).
    m_queue.insert(m_queue.end(), waiting.rbegin(), waiting.rend());
}

bool NetworkImageLoader::loadFromDisk(const QUrl &url) {
    // m_notOnDisk remembers misses, so a picture waiting for a free download slot is not looked up
    // on disk again at each pump.
    if (!m_diskCache || m_notOnDisk.contains(url))
        return false;
    std::unique_ptr<QIODevice> data(m_diskCache->data(url));
    if (!data) {
        m_notOnDisk.insert(url);
        return false;
    }
    QImage image = decode(data->readAll(), url);
    // Releases the cached data before remove() deletes it below, as some platforms do not delete a
    // file that is still open.
    data.reset();
    if (image.isNull()) {
        m_diskCache->remove(url); // a damaged copy: download it again
        m_notOnDisk.insert(url);
        return false;
    }
    settle(url, std::move(image), true);
    return true;
}

QImage NetworkImageLoader::decode(const QByteArray &bytes, const QUrl &url) const {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The size is known before the pixels are decoded, so a large picture is scaled while being
    // read. If m_maxSide were 1000, 4000 x 3000 would become 1000 x 750. A format that reports no
    // size is read in full.
    if (size.isValid() && std::max(size.width(), size.height()) > m_maxSide)
        reader.setScaledSize(size.scaled(m_maxSide, m_maxSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        Log::dev(lcHttp(), QStringLiteral("picture %1 is not a picture: %2").arg(url.toString(), reader.errorString()));
    return image;
}

void NetworkImageLoader::settle(const QUrl &url, QImage image, bool fromCache) {
    Entry &entry = m_entries[url];
    if (image.isNull()) {
        entry.status = Status::Failed;
        entry.failedAtMs = m_clock.elapsed();
    } else {
        ++(fromCache ? m_fromCache : m_fromNetwork);
        entry.status = Status::Ready;
        // The cost is taken before the image is moved into the cache, as a moved-from image has no
        // bytes; the minimum of 1 keeps each picture counted.
        const qint64 cost = std::max<qint64>(1, image.sizeInBytes());
        m_images.insert(url, new QImage(std::move(image)), cost);
    }
    // Emitted last, so a slot that calls peek() finds the new status and image already in place.
    Q_EMIT updated(url);
}

void NetworkImageLoader::start(const QUrl &url) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, true);
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply *reply = m_network->get(request);
    m_running.insert(url, reply);
    Entry &entry = m_entries[url];
    entry.status = Status::Loading;
    entry.received = 0;
    // -1 stands for a length not yet known, the same value downloadProgress reports when the
    // server gives none.
    entry.expected = -1;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, url](qint64 received, qint64 total) {
        auto it = m_entries.find(url);
        // Progress counts only while the entry is Loading, so a late signal cannot alter a settled
        // picture or bring back a removed entry.
        if (it == m_entries.end() || it->status != Status::Loading)
            return;
        it->received = received;
        it->expected = total;
        Q_EMIT updated(url);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] { finish(reply, url); });
    Q_EMIT updated(url);
}

void NetworkImageLoader::finish(QNetworkReply *reply, const QUrl &url) {
    // Gives the download slot back before the pump scheduled below counts the running replies.
    m_running.remove(url);
    // Deleted later, not here, because this runs inside the reply's own finished signal and the
    // reply is still read below.
    reply->deleteLater();
    QImage image;
    if (reply->error() == QNetworkReply::NoError) {
        const QByteArray bytes = reply->readAll();
        image = decode(bytes, url);
        // Kept on disk even when the server sent no caching headers (the
        // network layer keeps only what it may reuse by HTTP's rules).
        if (!image.isNull() && m_diskCache && !m_diskCache->metaData(url).isValid()) {
            QNetworkCacheMetaData meta;
            meta.setUrl(url);
            meta.setSaveToDisk(true);
            // prepare() may answer null, for instance when the picture is too large for the cache;
            // it is then shown from memory only.
            if (QIODevice *out = m_diskCache->prepare(meta)) {
                out->write(bytes);
                m_diskCache->insert(out);
            }
        }
    } else {
        Log::dev(lcHttp(), QStringLiteral("picture %1 not loaded: %2").arg(url.toString(), reply->errorString()));
    }
    // The download may have left a copy on disk, so an earlier miss must not keep loadFromDisk()
    // from finding it once memory has dropped the picture.
    if (!image.isNull())
        m_notOnDisk.remove(url);
    settle(url, std::move(image), reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool());
    // Runs after failures too, so that one bad picture does not hold up those waiting for its
    // slot.
    schedulePump();
}

} // namespace tolvi
