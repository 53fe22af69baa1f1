// Content items for the card tests: the content fixture with members of its attributes
// replaced, as the service might send them.
#pragma once

#include "Models/ZRFeedContentItem.h"
#include "tests/app/ItemFixtures.h"

#include <memory>
#include <utility>
#include <vector>

namespace cardfixtures {

using Change = std::pair<QString, const char*>;

/// The item of fixture `name` with each change applied (a null JSON text removes the member).
inline std::shared_ptr<ferrolin::ZRFeedItem> item(const QString& name,
                                                  const std::vector<Change>& changes = {}) {
    QJsonObject envelope = itemfixtures::load(name);
    for (const auto& [path, json] : changes)
        envelope = itemfixtures::varied(envelope, path, json);
    return ferrolin::ZRFeedItem::item(envelope);
}

inline std::shared_ptr<ferrolin::ZRFeedContentItem>
content(const std::vector<Change>& changes = {}) {
    return std::dynamic_pointer_cast<ferrolin::ZRFeedContentItem>(
        item(u"content.json"_qs, changes));
}

} // namespace cardfixtures
