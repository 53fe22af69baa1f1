// The stories of the seeded data, by id: every item of a list (a feed page, a member's bookmarks
// or posts, a summary) in the data folder, so that a read of one item answers with that item
// (`feed/<id>`, opened from a search result, a notification or a post link) and a list that
// gains an item (the member's bookmarks) shows the item as the feeds do.
#pragma once

#include <QJsonObject>

#include <map>
#include <optional>
#include <string>

namespace testservice {

class SeededItems {
public:
    /// Reads every JSON file under `dataDir`; files that are not JSON lists are passed over.
    void load(const std::string& dataDir);
    /// The element (its "type" and "attributes") of the item whose content id is `id`, else of
    /// the one whose feed item id is `id`; none when the data holds neither.
    std::optional<QJsonObject> find(qint64 id) const;
    /// The element of the item whose page ("content_url") has the path `path`, ".html" or not
    /// ("/news/quarterly-results-city"); none when no item has that page.
    std::optional<QJsonObject> findByPage(const QString& path) const;
    /// The answer to a read of one item, "/api/v2/feed/<id>" or ".../<id>/show_contents": a
    /// feed of that one item, or none when the path is no such read or the item is unknown.
    std::optional<QJsonObject> singleItemFeed(const std::string& path) const;

private:
    std::map<qint64, QJsonObject> byContentId_;
    std::map<qint64, QJsonObject> byFeedItemId_;
};

} // namespace testservice
