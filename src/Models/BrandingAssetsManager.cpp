/*
 * Downloads, stores and removes branding images, with all changes to the folder running as blocks
 * on one serial queue. `applyAssets` empties the folder and then fetches image after image,
 * blocking the queue's thread in a local event loop during each download. `resetAssets` reaches a
 * running chain through the atomic generation number, because its own block has to wait its turn.
 * Failures travel as exceptions inside a block and are handed to the completion on the main queue.
 */
#include "Models/BrandingAssetsManager.h"

#include "Models/ZRAPIError.h"
#include "platform/foundation/FileLocations.h"
#include "platform/net/NetworkError.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>

namespace ferrolin {

namespace {

// Used both when a chain is reset before it starts and when it is reset during a download, so
// callers see one kind of cancellation.
ZRAPIError brandingCancelledError() {
    return ZRAPIError(net::NetworkError::withCode(net::NetworkError::cancelled));
}

/// Writes `bytes` into `path` whole or not at all, creating its folder when missing.
void writeBrandingFile(const QString& path, const QByteArray& bytes) {
    // `QSaveFile` does not create folders, and `removeAssets` may just have deleted this one.
    // `mkpath` also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw ZRAPIError(u"Can't create the branding folder"_qs);
    // The bytes go to a temporary file that replaces `path` only on `commit`, so a failed write
    // leaves an earlier image untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ZRAPIError(u"Can't write the branding image"_qs);
}

bool decodesAsImage(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // `canRead` looks only at the start of the data; the full read also rejects bytes with a good
    // header but a picture that cannot be decoded.
    return reader.canRead() && !reader.read().isNull();
}

} // namespace

// Since the instance is never deleted, queued blocks can capture `this` without keeping it alive.
BrandingAssetsManager& BrandingAssetsManager::defaultManager() {
    // Its queue, like every named queue, finishes its work when the application object goes.
    static BrandingAssetsManager* instance = new BrandingAssetsManager();
    return *instance;
}

BrandingAssetsManager::BrandingAssetsManager() : queue_(u"branding-assets"_qs) {}

QUrl BrandingAssetsManager::documentDirectory() const {
    // The trailing slash matters because `resolved` replaces whatever follows the last slash:
    // without it, "branding-assets/" against "/home/Documents" would give
    // "/home/branding-assets/".
    return QUrl::fromLocalFile(foundation::FileLocations::documents() + u'/');
}

QUrl BrandingAssetsManager::assetsDirectoryPath() const {
    return documentDirectory().resolved(
        QUrl(QString::fromLatin1(Constants::assetsPathComponent) + u'/'));
}

void BrandingAssetsManager::removeAssets() const {
    // A missing folder is fine: there is nothing to remove.
    QDir(assetsDirectoryPath().toLocalFile()).removeRecursively();
}

void BrandingAssetsManager::applyAssets(const Program& program, Completion completion) {
    // Read when the call is made, not when the block runs, so a reset in between is noticed. A
    // chain queued at 4 finds 5 after one reset and stops.
    const int generation = generation_.load();
    queue_.async([this, program, completion, generation] {
        std::exception_ptr failure;
        try {
            // Checked before the removal, so a chain that was reset while waiting leaves the
            // folder alone.
            if (wasReset(generation))
                throw brandingCancelledError();
            removeAssets();
            downloadAsset(BrandedImage::splash, program.wallpaperImageUrl, generation);
            downloadAsset(BrandedImage::splashBlurred, program.blurredWallpaperImageUrl,
                          generation);
            downloadAsset(BrandedImage::icon, program.iconImageUrl, generation);
            downloadAsset(BrandedImage::sideMenuHeader, program.sideMenuHeaderImageUrl, generation);
        } catch (...) {
            // Kept as a pointer because the exception must not leave the block and has to cross to
            // the main queue.
            failure = std::current_exception();
        }
        foundation::DispatchQueue::main().async([completion, failure] {
            if (completion)
                completion(failure);
        });
    });
}

void BrandingAssetsManager::resetAssets() {
    // The number must rise before the removal is queued: that is what makes a running chain give
    // up the queue early. A later `applyAssets` reads the new number and is not affected.
    ++generation_;
    queue_.async([this] { removeAssets(); });
}

void BrandingAssetsManager::storeImages(const QList<std::pair<BrandedImage, QImage>>& images,
                                        Completion completion) {
    // No generation is captured, so a reset does not interrupt these writes; its removal simply
    // runs after them.
    queue_.async([images, completion] {
        std::exception_ptr failure;
        try {
            for (const auto& [image, picture] : images) {
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                if (picture.isNull() || !picture.save(&buffer, "PNG"))
                    throw ZRAPIError(u"Can't get PNG representation of image"_qs);
                writeBrandingFile(brandedFilePath(image).toLocalFile(), png);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (completion)
            foundation::DispatchQueue::main().async([completion, failure] { completion(failure); });
    });
}

std::optional<QNetworkRequest>
BrandingAssetsManager::imageRequest(const std::optional<QUrl>& url) const {
    // Only web addresses are fetched; anything else leaves the app's own image in place.
    if (!url || !url->isValid() || (url->scheme() != u"https"_qs && url->scheme() != u"http"_qs))
        return std::nullopt;
    QNetworkRequest request(*url);
    // A server that accepts the connection and never answers must not hold the chain.
    request.setTransferTimeout(downloadTimeout_.load());
    return request;
}

void BrandingAssetsManager::downloadAsset(BrandedImage image, const std::optional<QUrl>& url,
                                          int generation) const {
    const std::optional<QNetworkRequest> request = imageRequest(url);
    if (!request)
        return;
    // Created here because a network manager must be used on the thread it lives on; the event
    // loop below drives it on that thread.
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(*request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reset stops the download without waiting for it to end.
    QTimer resetWatch;
    QObject::connect(&resetWatch, &QTimer::timeout, &loop, [this, generation, reply] {
        if (wasReset(generation))
            reply->abort();
    });
    // The generation is polled every 20 ms, and the timer can fire only while the loop runs.
    resetWatch.start(20);
    // If the reply has already finished, its signal will not come again to end the loop.
    if (!reply->isFinished())
        loop.exec();
    reply->deleteLater();
    // Tested before the reply's own error, so an aborted download is reported as cancelled. It
    // also catches a reset that came after the last byte but before the file is written.
    if (wasReset(generation))
        throw brandingCancelledError();
    // Codes below `ContentAccessDenied` are connection and proxy failures and keep their network
    // code. An HTTP answer such as 404 has a higher code and is left to the status check.
    if (reply->error() != QNetworkReply::NoError &&
        reply->error() < QNetworkReply::ContentAccessDenied)
        throw ZRAPIError(net::NetworkError::withCode(net::NetworkError::codeFor(reply->error())));
    // Without a status the value is 0, which the range check rejects.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray bytes = reply->readAll();
    if (status < 200 || status > 299 || !decodesAsImage(bytes))
        throw ZRAPIError(u"The program's image could not be loaded"_qs);
    writeBrandingFile(brandedFilePath(image).toLocalFile(), bytes);
}

} // namespace ferrolin
