// Loads a list of images into the cache ahead of need (the rows just below the screen), a few
// at a time, so that they show at once when their views come.
//
// A new list replaces the one under way (whose loads are cancelled). The completion hears,
// once every URL was tried, how many loaded and how many failed. Destroying the prefetcher
// cancels what it still loads. Main thread only.
#pragma once

#include "platform/webimage/ImageManager.h"

#include <QUrl>
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace webimage {

class ImagePrefetcher {
public:
    using Completion = std::function<void(int finishedCount, int skippedCount)>;

    explicit ImagePrefetcher(std::shared_ptr<ImageManager> manager = ImageManager::shared());
    ~ImagePrefetcher();
    ImagePrefetcher(const ImagePrefetcher&) = delete;
    ImagePrefetcher& operator=(const ImagePrefetcher&) = delete;

    /// How many images load at the same time (at least 1).
    int maxConcurrentPrefetchCount() const { return maxConcurrent_; }
    void setMaxConcurrentPrefetchCount(int count) { maxConcurrent_ = std::max(1, count); }

    void prefetchURLs(const std::vector<QUrl>& urls, Completion completion = {});
    /// Cancels the loads under way and forgets the rest of the list; the completion is not
    /// called.
    void cancelPrefetching();
    /// URLs of the current list not yet started or still loading.
    int pendingCount() const { return int(waiting_.size() + loading_.size()); }

private:
    void startNext();
    void loaded(const std::shared_ptr<ImageOperation>& operation, bool succeeded);

    std::shared_ptr<ImageManager> manager_;
    int maxConcurrent_ = 3;
    std::deque<QUrl> waiting_;
    std::vector<std::shared_ptr<ImageOperation>> loading_;
    Completion completion_;
    int finished_ = 0;
    int skipped_ = 0;
    /// Lets completions of loads tell whether this prefetcher still exists.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

} // namespace webimage
