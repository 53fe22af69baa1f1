// The typed item models built from a stored feed item and its decoded element: every model
// tells its id; content-like models also tell the member's flags.
#pragma once

#include <QtGlobal>

namespace ferrolin {

class FeedItem {
public:
    virtual ~FeedItem() = default;
    virtual qint64 id() const = 0;
};

class ContentItem : public FeedItem {
public:
    virtual bool viewed() const = 0;
    virtual bool liked() const = 0;
    virtual bool bookmarked() const = 0;
    virtual bool shared() const = 0;
};

} // namespace ferrolin
