// One content item as a short-list row: its title (or description) on fixed 15-point lines,
// the source line with the lock of items that cannot be shared, the age after a dot, the
// picture, and for message items the message colour behind the picture area.
#pragma once

#include "Lib/ImageLoadingProtocol.h"
#include "Views/ShortList/ShortListItemViewModel.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

#include <memory>

namespace ferrolin {

class ZRFeedContentItem;

class ContentShortListItemViewModel : public ShortListItemViewModel, public ImageLoadingProtocol {
public:
    explicit ContentShortListItemViewModel(std::shared_ptr<ZRFeedContentItem> item);

    std::shared_ptr<webimage::ImageOperation> imageDownloadOperation() const override {
        return imageDownloadOperation_.lock();
    }
    /// Held weakly: the row does not keep a download alive.
    void setImageDownloadOperation(std::shared_ptr<webimage::ImageOperation> operation) override {
        imageDownloadOperation_ = operation;
    }
    std::optional<QUrl> imageUrl() const override { return imageUrl_; }

    const std::shared_ptr<ZRFeedContentItem> item;
    const ui::Font titleFont;
    const ui::AttributedString title;
    const ui::Color titleColor;
    std::optional<ui::AttributedString> source;
    const ui::Font sourceFont;
    ui::AttributedString date;
    const ui::Font dateFont;
    bool isMessageType = false;
    std::optional<ui::Color> messageBackgroundColor;

private:
    const std::optional<QUrl> imageUrl_;
    std::weak_ptr<webimage::ImageOperation> imageDownloadOperation_;
};

/// The row of the recent-activity list: its source line names the item's one channel, or how
/// many channels it is in.
class ActivityShortListItemViewModel : public ContentShortListItemViewModel {
public:
    explicit ActivityShortListItemViewModel(std::shared_ptr<ZRFeedContentItem> item);
};

} // namespace ferrolin
