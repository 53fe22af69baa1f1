// The presentation model of one content item: the texts of a content card with their colours,
// the source line with its avatar, the date line, the content tag, the picture to load and the
// icons, texts and visibility of the tool bar. The stored texts are a snapshot of the item when
// the model is made; the tool-bar values read the item each time, so they follow the member's
// reactions. Each content form has a subclass, made through `make` by the class name the item
// names.
#pragma once

#include "Views/ContentViewModelProtocol.h"

#include <memory>

namespace ferrolin {

class ZRFeedContentItem;
class ZRFeedItem;

class FeedContentCardViewModel : public ContentViewModelProtocol {
public:
    explicit FeedContentCardViewModel(std::shared_ptr<ZRFeedContentItem> item);

    /// The model of the class `item` names for its form, or null when the item is no content
    /// item or its kind has no card model.
    static std::shared_ptr<FeedContentCardViewModel> make(const std::shared_ptr<ZRFeedItem>& item);

    /// `text` after a lock and a space when the item cannot be shared, with kern -0.2; `font`
    /// only places the lock.
    static ui::AttributedString attributedTitle(const ZRFeedContentItem& item, const QString& text,
                                                const ui::Font& font);
    static ui::AttributedString attributedSource(const ZRFeedContentItem& item,
                                                 const ui::Font& font);
    static QString likesCountText(const ZRFeedContentItem& item);

    const std::shared_ptr<ZRFeedContentItem>& item() const override { return item_; }
    bool viewed() const { return viewed_; }
    const ui::AttributedString& title() const { return title_; }
    ui::Color titleColor() const { return titleColor_; }
    virtual const ui::AttributedString& description() const { return description_; }
    void setDescription(const ui::AttributedString& description) { description_ = description; }
    ui::Color descriptionColor() const { return descriptionColor_; }
    bool hasContentTagLabel() const { return hasContentTagLabel_; }
    const QString& contentTagLabel() const { return contentTagLabel_; }
    bool hasImage() const { return hasImage_; }

    // The source row.
    ui::AttributedString source() const override { return source_; }
    std::optional<QUrl> sourceImageUrl() const override { return sourceImageUrl_; }
    ui::Color sourceBackgroundColor() const override { return sourceBackgroundColor_; }
    ui::AttributedString date() const override { return date_; }

    // The tool bar.
    bool isShareHidden() const override;
    ui::Color shareTintColor() const override;
    ui::Image shareImage() const override;
    ui::Image shareHighlightedImage() const override;
    QString likesCountText() const override;
    ui::Image likeImage() const override;
    ui::Image likeHighlightedImage() const override;
    ui::Image bookmarkImage() const override;
    ui::Image bookmarkHighlightedImage() const override;
    ui::Color iconTintColor() const override;
    ui::Image commentImage() const override;
    std::optional<QString> commentsCountText() const override;
    bool isCommentHidden() const override;

    bool isHudVisible() const override;
    /// The height of the tag row above the card's content: 35 with a tag, else 0.
    virtual int contentTagHeight() const;
    ui::Color contentTagColor() const override;

    // Image loading: the item's background image.
    std::shared_ptr<webimage::ImageOperation> imageDownloadOperation() const override {
        return imageDownloadOperation_.lock();
    }
    void setImageDownloadOperation(std::shared_ptr<webimage::ImageOperation> operation) override {
        imageDownloadOperation_ = operation;
    }
    std::optional<QUrl> imageUrl() const override;

private:
    std::shared_ptr<ZRFeedContentItem> item_;
    std::weak_ptr<webimage::ImageOperation> imageDownloadOperation_;
    bool viewed_ = false;
    ui::AttributedString title_;
    ui::Color titleColor_;
    ui::AttributedString description_;
    ui::Color descriptionColor_;
    ui::AttributedString source_;
    std::optional<QUrl> sourceImageUrl_;
    ui::Color sourceBackgroundColor_;
    ui::AttributedString date_;
    bool hasContentTagLabel_ = false;
    QString contentTagLabel_;
    bool hasImage_ = false;
};

} // namespace ferrolin
