// What an empty feed shows in place of its cards: a picture, a title and a subtitle; and the
// three stock values the feed screens use.
#pragma once

#include "platform/ui/Image.h"

#include <QString>

namespace ferrolin {

struct EmptyFeedViewConfig {
    QString title;
    QString subTitle;
    /// A null image leaves the picture empty.
    ui::Image image;

    /// A feed without items: "There Is Nothing Here Right Now" over the empty-feed picture.
    static EmptyFeedViewConfig emptyFeed();
    /// A feed that failed to load: "Something’s Not Quite Right".
    static EmptyFeedViewConfig networkError();
    /// A single item that failed to load: the same title, and that the post is not available.
    static EmptyFeedViewConfig singleItemUnavailable();
};

} // namespace ferrolin
