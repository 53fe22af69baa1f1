/*
 * Works a list of URLs through two containers: startNext moves them from waiting_ to loading_
 * while slots are free, and loaded takes each finished load out, counts it and calls startNext
 * again. When both are empty, the completion gets the two counts. Late results of a cancelled list
 * match nothing in loading_ and are ignored.
 */
#include "platform/webimage/ImagePrefetcher.h"

#include <algorithm>

namespace webimage {

ImagePrefetcher::ImagePrefetcher(std::shared_ptr<ImageManager> manager)
    : manager_(std::move(manager)) {}

ImagePrefetcher::~ImagePrefetcher() {
    cancelPrefetching();
}

void ImagePrefetcher::prefetchURLs(const std::vector<QUrl>& urls, Completion completion) {
    cancelPrefetching();
    waiting_.assign(urls.begin(), urls.end());
    completion_ = std::move(completion);
    finished_ = 0;
    skipped_ = 0;
    if (waiting_.empty()) {
        if (const Completion done = std::exchange(completion_, {}))
            done(0, 0);
        return;
    }
    startNext();
}

void ImagePrefetcher::cancelPrefetching() {
    waiting_.clear();
    completion_ = {};
    // loading_ is emptied before the first cancel, so a completion that runs out of cancel finds
    // no entry there and can neither count nor start another load.
    for (const std::shared_ptr<ImageOperation>& operation : std::exchange(loading_, {}))
        operation->cancel();
}

void ImagePrefetcher::startNext() {
    while (!waiting_.empty() && int(loading_.size()) < maxConcurrent_) {
        const QUrl url = waiting_.front();
        waiting_.pop_front();
        const std::weak_ptr<int> alive = lifetime_;
        // The operation is known only once loadImage returns; the completion, which always
        // runs later, finds it through this holder.
        auto holder = std::make_shared<std::weak_ptr<ImageOperation>>();
        auto operation = manager_->loadImage(
            url, ImageManager::avoidAutoSetImage,
            [this, alive, holder](const ui::Image& image, const QByteArray&,
                                  const std::optional<net::NetworkError>&, ImageCache::CacheType,
                                  bool, const std::optional<QUrl>&) {
                // The prefetcher may be gone by now, so the token is checked before any member is
                // touched.
                if (alive.expired())
                    return;
                loaded(holder->lock(), !image.isNull());
            });
        *holder = operation;
        loading_.push_back(std::move(operation));
    }
}

void ImagePrefetcher::loaded(const std::shared_ptr<ImageOperation>& operation, bool succeeded) {
    const auto found = std::find(loading_.begin(), loading_.end(), operation);
    if (found == loading_.end())
        return;
    loading_.erase(found);
    ++(succeeded ? finished_ : skipped_);
    startNext();
    // The function is taken out of completion_ before the call, so it may itself start a new list
    // without being overwritten while it runs.
    if (loading_.empty() && waiting_.empty())
        if (const Completion done = std::exchange(completion_, {}))
            done(finished_, skipped_);
}

} // namespace webimage
