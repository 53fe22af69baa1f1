// What a call-to-action card shows of an item that recommends one channel: a heading, the
// item's title, the channel's follower count, a picture and the button to press. Made only for
// channel-follow items with a button whose channel is stored; the stored channel is read once.
#pragma once

#include "Lib/ImageLoadingProtocol.h"
#include "Models/ZRButtonModel.h"
#include "platform/ui/Image.h"

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace ferrolin {

class ZRFeedCallToActionItem;

class CallToActionCardViewModel : public ImageLoadingProtocol {
public:
    /// None for another subtype, an item without buttons, a subject id that is not a decimal
    /// integer, or a channel that is not stored.
    static std::shared_ptr<CallToActionCardViewModel> make(const ZRFeedCallToActionItem& item);

    /// The subject id as a channel id: a decimal integer with an optional sign.
    static std::optional<qint64> channelId(const QString& subjectId);

    std::shared_ptr<webimage::ImageOperation> imageDownloadOperation() const override {
        return imageDownloadOperation_.lock();
    }
    void setImageDownloadOperation(std::shared_ptr<webimage::ImageOperation> operation) override {
        imageDownloadOperation_ = operation;
    }
    std::optional<QUrl> imageUrl() const override { return imageUrl_; }

    QString headerTitle;
    ui::Image headerImage;
    QString titleText;
    QString descriptionText;
    bool hideGradientOnImage = false;
    ZRButtonModel buttonModel;

private:
    CallToActionCardViewModel() = default;

    std::weak_ptr<webimage::ImageOperation> imageDownloadOperation_;
    std::optional<QUrl> imageUrl_;
};

} // namespace ferrolin
