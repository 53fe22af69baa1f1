/*
 * Keeps the rules for one post in the making. The kind picks the starting texts and any
 * placeholder picture; mutateForImage, mutateForVideo and mutateForLinkPreview then replace the
 * content, each passing through takeContent, which ends loading and discards earlier encoded
 * bytes. For a photo, calculateMediaSize fills those bytes in again as a by-product of measuring,
 * so it has to finish before makeContent if the post is to carry them. makeContent copies the
 * state into a new SubmissionContent and leaves the model unchanged.
 */
#include "Modules/Submission/SubmissionViewModel.h"

#include "Extensions/ByteCountFormatter.h"
#include "Extensions/MediaUtilities.h"
#include "Extensions/V350.h"
#include "Modules/Submission/SubmissionText.h"

#include <QFileInfo>
#include <QStringList>

namespace ferrolin {

// An image gets no title text model and a note no change-content title, so callers must expect
// these optionals to be empty.
SubmissionViewModel::SubmissionViewModel(SubmissionContentType type, bool isLoading,
                                         bool inExtension)
    : type_(type), descriptionTextViewModel_(SubmissionTextViewModel::description()),
      hideChangeContent_(inExtension), isLoading_(isLoading) {
    switch (type) {
    case SubmissionContentType::image:
        changeContentTitle_ = V350::submissionContentChangeImage();
        contentImage = ui::Image::named(u"emptyImage"_qs);
        break;
    case SubmissionContentType::link:
        changeContentTitle_ = V350::submissionContentChangeUrl();
        titleTextViewModel_ = SubmissionTextViewModel::linkTitle();
        contentImage = ui::Image::named(u"emptyLink"_qs);
        break;
    case SubmissionContentType::video:
        changeContentTitle_ = V350::submissionContentChangeVideo();
        titleTextViewModel_ = SubmissionTextViewModel::title();
        contentImage = ui::Image::named(u"emptyVideo"_qs);
        break;
    case SubmissionContentType::note:
        titleTextViewModel_ = SubmissionTextViewModel::noteTitle();
        descriptionTextViewModel_ = SubmissionTextViewModel::noteDescription();
        // Only the index path is preset. selectedColorString stays empty, so an untouched note
        // does not count as mutated.
        selectedColorIndexPath = ui::IndexPath::forItem(0, 0);
        break;
    }
}

QString SubmissionViewModel::postButtonTitle() const {
    return V350::submissionPostButtonTitle();
}

// contentImage is left out on purpose: it can hold the constructor's placeholder before anything
// was picked. An empty channel list counts as no change.
bool SubmissionViewModel::mutated() const {
    return selectedColorString || SubmissionText::nonEmpty(userTitle) ||
           SubmissionText::nonEmpty(userDescription) ||
           (selectedChannels && !selectedChannels->isEmpty()) || contentTitle || videoPath;
}

// Chosen channels are not checked here; makeContent is the one that returns nothing without them.
bool SubmissionViewModel::isPostButtonEnabled() const {
    if (isLoading_)
        return false;
    switch (type_) {
    case SubmissionContentType::note:
        return SubmissionText::nonEmpty(userDescription);
    case SubmissionContentType::link:
        return SubmissionText::nonEmpty(userTitle) && contentTitle.has_value();
    case SubmissionContentType::image:
        // The picture alone does not show that one was picked, since the placeholder sits in the
        // same field. The title set by mutateForImage tells them apart.
        return contentImage.has_value() && SubmissionText::nonEmpty(contentTitle);
    case SubmissionContentType::video:
        return videoPath.has_value();
    }
    return false;
}

void SubmissionViewModel::takeContent() {
    isLoading_ = false;
    contentImageMode = ui::ContentMode::ScaleAspectFit;
    // The bytes of an earlier picture must never go out with this one.
    contentImageData.reset();
    // An encode still running holds the old number and so fails the comparison in
    // calculateMediaSize.
    ++imageGeneration_;
}

void SubmissionViewModel::mutateForImage(const std::optional<ui::Image>& image,
                                         const std::optional<QString>& imageName) {
    takeContent();
    contentImage = image;
    imageUrl_.reset();
    contentTitle = imageName;
}

void SubmissionViewModel::mutateForVideo(const std::optional<QUrl>& url,
                                         const std::optional<ui::Image>& preview,
                                         const std::optional<QString>& fileName) {
    takeContent();
    contentImage = preview;
    imageUrl_.reset();
    contentTitle = fileName;
    // The video it replaces is no longer part of any post.
    if (videoPath != url)
        MediaUtilities::removeVideoCopy(videoPath);
    // Assigned only after the comparison above, which needs the old path: taking the same URL
    // again must not remove the file still in use.
    videoPath = url;
    // The size belonged to the previous video; without this, calculateMediaSize would report it
    // for the new one.
    videoSize.reset();
}

// Replaces the member's title and description with the preview's, even when the preview has none.
// The link's text goes into contentTitle, where isPostButtonEnabled and makeContent look for it.
void SubmissionViewModel::mutateForLinkPreview(const ZRShareExtLinkPreviewModel& model) {
    cancelImageLoading();
    takeContent();
    contentImage.reset();
    imageUrl_ = model.croppedImageUrl;
    contentTitle = model.url.toString();
    userTitle = model.title;
    userDescription = model.description;
}

// The completion also runs when there is nothing to measure, when encoding fails and when the
// result is stale, each time with no text.
void SubmissionViewModel::calculateMediaSize(
    std::function<void(const std::optional<QString>&)> completion) {
    if (type_ == SubmissionContentType::image && contentImage && mutated()) {
        // Remembers which picture is being encoded. If picture 1 is still encoding when picture 2
        // arrives, the callback compares 2 with 1 and drops the bytes. The weak pointer lets the
        // model go away meanwhile.
        const int generation = imageGeneration_;
        const std::weak_ptr<SubmissionViewModel> weak = weak_from_this();
        MediaUtilities::getImageData(contentImage->toQImage())
            .map([weak, generation, completion](const QByteArray& data) {
                const auto self = weak.lock();
                // An encode of a picture that has since been replaced is dropped.
                if (!self || self->imageGeneration_ != generation) {
                    completion(std::nullopt);
                    return;
                }
                self->contentImageData = data;
                completion(ByteCountFormatter::string(data.size(),
                                                      ByteCountFormatter::CountStyle::binary));
            })
            .catchError([completion](const std::exception_ptr&) { completion(std::nullopt); });
        return;
    }
    if (type_ == SubmissionContentType::video && videoPath && mutated()) {
        // A size already known spares reading the file. Size and text are worked out before the
        // deferral, so the deferred step does not touch the model.
        const qint64 size = videoSize ? *videoSize : MediaUtilities::getFileSize(*videoPath);
        const QString text = ByteCountFormatter::string(size, ByteCountFormatter::CountStyle::file);
        async::Promise<void>::value().map([completion, text] { completion(text); });
        return;
    }
    completion(std::nullopt);
}

// Each call creates a new id, so two calls give two distinct posts even from the same state.
std::optional<SubmissionContent> SubmissionViewModel::makeContent() const {
    if (!selectedChannels)
        return std::nullopt;
    SubmissionContent content;
    content.id = QUuid::createUuid();
    content.type = type_;
    if (SubmissionText::nonEmpty(userTitle))
        content.title = userTitle;
    if (SubmissionText::nonEmpty(userDescription))
        content.description = userDescription;
    QStringList ids;
    for (const Channel& channel : *selectedChannels)
        ids.append(QString::number(channel.id));
    // Channels 4 and 7 become "4, 7"; a list that is present but empty gives an empty string.
    content.channelIds = ids.join(u", "_qs);
    if (contentImage)
        content.image = contentImage->toQImage();
    // Stays empty unless calculateMediaSize has delivered the bytes of the current picture.
    content.imageData = contentImageData;
    if (type_ == SubmissionContentType::link) {
        if (imageUrl_)
            content.imageThumbnailUrlString = imageUrl_->toString();
        // For a link, contentTitle is the address itself, so it is sent both here and as the file
        // name below.
        content.linkSubmissionUrlString = contentTitle;
    }
    if (type_ == SubmissionContentType::video)
        content.originalVideoPath = videoPath;
    content.fileName = contentTitle;
    content.noteColor = selectedColorString;
    return content;
}

} // namespace ferrolin
