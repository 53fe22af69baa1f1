// The three views of a content item's presentation model, one per reader: the tool bar of a
// card or content screen reads the hud view, the source row of the image and message cards
// the source view, and the content screens the whole of it with image loading.
#pragma once

#include "Lib/ImageLoadingProtocol.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

namespace ferrolin {

class ZRFeedContentItem;

class ContentCardHudViewModelProtocol {
public:
    /// The alpha of the tint of a pressed tool-bar icon.
    static constexpr double highlightAlpha = 0.3;

    virtual ~ContentCardHudViewModelProtocol() = default;

    virtual const std::shared_ptr<ZRFeedContentItem>& item() const = 0;
    virtual bool isShareHidden() const = 0;
    virtual ui::Color shareTintColor() const = 0;
    virtual ui::Image shareImage() const = 0;
    virtual ui::Image shareHighlightedImage() const = 0;
    virtual QString likesCountText() const = 0;
    virtual ui::Image likeImage() const = 0;
    virtual ui::Image likeHighlightedImage() const = 0;
    virtual ui::Image bookmarkImage() const = 0;
    virtual ui::Image bookmarkHighlightedImage() const = 0;
    virtual ui::Color iconTintColor() const = 0;
    virtual ui::Image commentImage() const = 0;
    virtual std::optional<QString> commentsCountText() const = 0;
    virtual bool isCommentHidden() const = 0;
};

class ContentCardSourceViewModelProtocol {
public:
    virtual ~ContentCardSourceViewModelProtocol() = default;

    virtual ui::AttributedString source() const = 0;
    virtual std::optional<QUrl> sourceImageUrl() const = 0;
    virtual ui::Color sourceBackgroundColor() const = 0;
    virtual ui::AttributedString date() const = 0;
};

class ContentViewModelProtocol : public ContentCardHudViewModelProtocol,
                                 public ContentCardSourceViewModelProtocol,
                                 public ImageLoadingProtocol {
public:
    virtual bool isHudVisible() const = 0;
    virtual ui::Color contentTagColor() const = 0;
};

} // namespace ferrolin
