// The state of the one post a member is composing, shared by the module controller and the
// composer: its kind, the picked picture or video or the link's preview, the member's texts,
// the chosen channels and a note's colour. It decides what the composer shows and whether the
// post can be sent, and builds the finished post (`makeContent`).
//
// Changing the picture drops its encoded bytes, and an encode started for an earlier picture
// is dropped when it arrives, so the bytes that are sent are always those of the picture
// shown. Main thread only.
#pragma once

#include "Lib/ImageLoadingProtocol.h"
#include "Models/Channel.h"
#include "Models/SubmissionContent.h"
#include "Models/ZRShareExtLinkPreviewModel.h"
#include "Modules/Submission/SubmissionTextViewModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class SubmissionViewModel : public ImageLoadingProtocol,
                            public std::enable_shared_from_this<SubmissionViewModel> {
public:
    static constexpr double descriptionTextViewMinimumHeight = 100;

    explicit SubmissionViewModel(SubmissionContentType type = SubmissionContentType::image,
                                 bool isLoading = false, bool inExtension = false);

    SubmissionContentType type() const { return type_; }
    QString postButtonTitle() const;
    const std::optional<QString>& changeContentTitle() const { return changeContentTitle_; }
    const std::optional<SubmissionTextViewModel>& titleTextViewModel() const {
        return titleTextViewModel_;
    }
    const SubmissionTextViewModel& descriptionTextViewModel() const {
        return descriptionTextViewModel_;
    }
    bool hideChangeContent() const { return hideChangeContent_; }
    bool isLoading() const { return isLoading_; }

    std::optional<ui::Image> contentImage;
    std::optional<QByteArray> contentImageData;
    ui::ContentMode contentImageMode = ui::ContentMode::Center;
    std::optional<QString> contentTitle;
    std::optional<QString> userTitle;
    std::optional<QString> userDescription;
    std::optional<QList<Channel>> selectedChannels;
    std::optional<QUrl> videoPath;
    std::optional<qint64> videoSize;
    std::optional<ui::IndexPath> selectedColorIndexPath;
    std::optional<QString> selectedColorString;

    /// Whether the member has changed anything worth asking about before it is discarded.
    bool mutated() const;
    bool isPostButtonEnabled() const;
    bool isLoadingViewHidden() const { return !isLoading_; }
    bool isContentViewHidden() const { return isLoading_ || type_ == SubmissionContentType::note; }
    bool isColorSelectorViewHidden() const { return type_ != SubmissionContentType::note; }
    bool isTitleHidden() const { return type_ == SubmissionContentType::image || isLoading_; }
    bool isDescriptionHidden() const { return isLoading_; }

    void mutateForImage(const std::optional<ui::Image>& image,
                        const std::optional<QString>& imageName);
    void mutateForVideo(const std::optional<QUrl>& url, const std::optional<ui::Image>& preview,
                        const std::optional<QString>& fileName);
    void mutateForLinkPreview(const ZRShareExtLinkPreviewModel& model);
    void mutateForLoading() { isLoading_ = true; }

    /// The text of the media size, none for none; a photo's JPEG bytes are kept on the way.
    /// Runs later on the main queue for photos and videos, at once otherwise.
    void calculateMediaSize(std::function<void(const std::optional<QString>&)> completion);

    /// The post as it stands, with a new id; none until channels were chosen.
    std::optional<SubmissionContent> makeContent() const;

    std::shared_ptr<webimage::ImageOperation> imageDownloadOperation() const override {
        return imageDownloadOperation_;
    }
    void setImageDownloadOperation(std::shared_ptr<webimage::ImageOperation> operation) override {
        imageDownloadOperation_ = std::move(operation);
    }
    std::optional<QUrl> imageUrl() const override { return imageUrl_; }

private:
    void takeContent();

    SubmissionContentType type_;
    std::optional<QString> changeContentTitle_;
    std::optional<SubmissionTextViewModel> titleTextViewModel_;
    SubmissionTextViewModel descriptionTextViewModel_;
    bool hideChangeContent_;
    bool isLoading_;
    std::optional<QUrl> imageUrl_;
    std::shared_ptr<webimage::ImageOperation> imageDownloadOperation_;
    /// Counts the pictures taken in; an encode of an earlier one is dropped.
    int imageGeneration_ = 0;
};

} // namespace ferrolin
