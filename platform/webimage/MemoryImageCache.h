// The decoded images kept in memory, by key, within a total cost.
//
// An image's cost is the bytes of its decoded pixels. When the total passes the cost limit,
// the images used least recently leave first, until the total fits again (an image that alone
// costs more than the limit does not stay). A limit of 0 means no limit. Main thread only.
#pragma once

#include "platform/ui/Image.h"

#include <QHash>
#include <QString>
#include <list>
#include <optional>

namespace webimage {

class MemoryImageCache {
public:
    /// The bytes of `image`'s decoded pixels.
    static qint64 costOf(const ui::Image& image);

    qint64 totalCostLimit() const { return totalCostLimit_; }
    /// Sets the limit and evicts at once what no longer fits.
    void setTotalCostLimit(qint64 limit);
    qint64 totalCost() const { return totalCost_; }
    int count() const { return int(entries_.size()); }

    /// The image kept for `key`, which then counts as the most recently used.
    std::optional<ui::Image> image(const QString& key);
    /// Keeps `image` for `key` (replacing what was there) as the most recently used.
    void insert(const QString& key, const ui::Image& image);
    void remove(const QString& key);
    void removeAll();

private:
    struct Entry {
        QString key;
        ui::Image image;
        qint64 cost = 0;
    };
    using Entries = std::list<Entry>; // most recently used first

    void evictToFit();

    Entries entries_;
    QHash<QString, Entries::iterator> index_;
    qint64 totalCost_ = 0;
    qint64 totalCostLimit_ = 0;
};

} // namespace webimage
