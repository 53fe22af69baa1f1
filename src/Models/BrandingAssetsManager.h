// Keeps the current program's branding images as files in one folder of the documents
// directory, where the screens read them without a request (see BrandedImage).
//
// Every change of the folder (a program's downloads, a reset, the login's splash writes) runs
// on one serial queue, one after the other, so they never interleave. A reset also stops a
// download chain that is running: the chain writes nothing more and the reset, queued behind
// it, removes what it wrote. A download is stored only when the answer is 2xx and its bytes
// decode as an image, and only from an http or https address; otherwise the app's own image
// stays in its place.
#pragma once

#include "Models/BrandedImage.h"
#include "Models/Program.h"
#include "platform/foundation/DispatchQueue.h"

#include <QImage>
#include <QList>
#include <QNetworkRequest>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace ferrolin {

class BrandingAssetsManager {
public:
    struct Constants {
        static constexpr const char* assetsPathComponent = "branding-assets";
        /// How long one image may take to arrive.
        static constexpr std::chrono::milliseconds downloadTimeout{30000};
    };
    /// Receives nothing on success, else the first failure.
    using Completion = std::function<void(std::exception_ptr error)>;

    /// The one manager of the process, created on first use and never released.
    static BrandingAssetsManager& defaultManager();

    BrandingAssetsManager(const BrandingAssetsManager&) = delete;
    BrandingAssetsManager& operator=(const BrandingAssetsManager&) = delete;

    /// The user's documents folder, as a folder URL (ending in "/"). Read on every call rather
    /// than kept: the folder never moves while the app runs, but the environment that names it
    /// here may change between tests.
    QUrl documentDirectory() const;
    /// `documentDirectory` with "branding-assets" appended as a folder. Nothing is created.
    QUrl assetsDirectoryPath() const;

    /// Removes the folder, then downloads the program's four images in order (splash, blurred
    /// splash, icon, side-menu header); an image without an address is skipped. `completion`
    /// runs once on the main queue: without an error when every image was stored, else with
    /// the first failure (images stored before it stay). A reset meanwhile ends the chain with
    /// a cancelled error.
    void applyAssets(const Program& program, Completion completion);
    /// Removes the folder, after stopping a download chain that is running.
    void resetAssets();
    /// Writes each picture as PNG into its image's file, in order, creating the folder when
    /// missing; the first failure ends the writes and goes to `completion` (on the main queue,
    /// also without a failure) when given. Queued like every other change of the folder, so a
    /// reset asked for afterwards removes what it wrote.
    void storeImages(const QList<std::pair<BrandedImage, QImage>>& images,
                     Completion completion = nullptr);

    /// The request of an image at `url`, limited to `downloadTimeout`; none when `url` is not
    /// a web address (http or https). Every download of branding images goes through it.
    std::optional<QNetworkRequest> imageRequest(const std::optional<QUrl>& url) const;
    std::chrono::milliseconds downloadTimeout() const {
        return std::chrono::milliseconds(downloadTimeout_.load());
    }
    void setDownloadTimeout(std::chrono::milliseconds timeout) {
        downloadTimeout_ = int(timeout.count());
    }

private:
    BrandingAssetsManager();

    void removeAssets() const;
    /// Downloads `url` into `image`'s file on the queue's thread; throws on failure or when
    /// the chain started in `generation` was reset meanwhile.
    void downloadAsset(BrandedImage image, const std::optional<QUrl>& url, int generation) const;
    bool wasReset(int generation) const { return generation_.load() != generation; }

    foundation::DispatchQueue queue_;
    /// Raised by every reset; a chain stops once it no longer sees the value it started with.
    std::atomic<int> generation_{0};
    std::atomic<int> downloadTimeout_{int(Constants::downloadTimeout.count())};
};

} // namespace ferrolin
