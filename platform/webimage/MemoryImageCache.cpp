/*
 * Keeps the entries in a list ordered by use and a hash from key to list position, so finding one,
 * moving it to the front and evicting from the back take no search through the list. The list, the
 * hash and totalCost_ must change together whenever an entry comes or goes.
 */
#include "platform/webimage/MemoryImageCache.h"

#include <algorithm>

namespace webimage {

qint64 MemoryImageCache::costOf(const ui::Image& image) {
    return image.toQImage().sizeInBytes();
}

void MemoryImageCache::setTotalCostLimit(qint64 limit) {
    totalCostLimit_ = std::max<qint64>(0, limit);
    evictToFit();
}

std::optional<ui::Image> MemoryImageCache::image(const QString& key) {
    const auto found = index_.constFind(key);
    if (found == index_.constEnd())
        return std::nullopt;
    // splice relinks the node without copying it, so the iterator held in index_ stays valid.
    entries_.splice(entries_.begin(), entries_, *found);
    return entries_.front().image;
}

void MemoryImageCache::insert(const QString& key, const ui::Image& image) {
    remove(key);
    const qint64 cost = costOf(image);
    entries_.push_front({key, image, cost});
    index_.insert(key, entries_.begin());
    totalCost_ += cost;
    evictToFit();
}

void MemoryImageCache::remove(const QString& key) {
    const auto found = index_.find(key);
    if (found == index_.end())
        return;
    totalCost_ -= (*found)->cost;
    entries_.erase(*found);
    index_.erase(found);
}

void MemoryImageCache::removeAll() {
    entries_.clear();
    index_.clear();
    totalCost_ = 0;
}

void MemoryImageCache::evictToFit() {
    while (totalCostLimit_ > 0 && totalCost_ > totalCostLimit_ && !entries_.empty()) {
        const Entry& oldest = entries_.back();
        totalCost_ -= oldest.cost;
        // oldest refers into the list, so its key is used before pop_back destroys it.
        index_.remove(oldest.key);
        entries_.pop_back();
    }
}

} // namespace webimage
