/*
 * Passes each read to a frame reader that the plugin's factory makes for that one call. Length
 * lookups first consult a table shared by the whole process and guarded by a mutex.
 */
#include "platform/media/VideoStills.h"

#include "platform/foundation/PluginLibrary.h"
#include "platform/media/VideoTranscoder.h"

#include <QHash>

#include <mutex>

namespace media {

namespace {

VideoStill readWithPlugin(const QString& path, int maximumSide, double atSeconds = 0) {
    auto* factory = foundation::PluginLibrary::load<VideoTranscoderFactory>(
        QString::fromLatin1(VideoTranscoderFactory::pluginName));
    if (!factory)
        return {};
    return factory->makeFrameReader()->read(path, maximumSide, atSeconds);
}

} // namespace

double VideoStills::duration(const MediaAsset& asset) {
    static std::mutex mutex;
    static QHash<QString, double> known;
    const QString version = asset.localIdentifier + QLatin1Char('\n') +
                            QString::number(asset.fileSize) + QLatin1Char('\n') +
                            QString::number(asset.creationDate.toMSecsSinceEpoch());
    {
        std::lock_guard lock(mutex);
        if (const auto found = known.constFind(version); found != known.constEnd())
            return *found;
    }
    // The lock is not held while the file is read, so a slow file does not hold up other lookups.
    // Two threads that miss together both read it, and the later insert replaces the earlier one.
    const double seconds = readWithPlugin(asset.localIdentifier, 0).duration;
    std::lock_guard lock(mutex);
    known.insert(version, seconds);
    return seconds;
}

VideoStill VideoStills::read(const QString& path, int maximumSide, double atSeconds) {
    return readWithPlugin(path, maximumSide, atSeconds);
}

} // namespace media
