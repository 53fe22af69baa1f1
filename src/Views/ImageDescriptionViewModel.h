// What the caption of an image item shows: the source's name and picture, and the item's title
// (its description when the title is blank, a placeholder text when both are).
#pragma once

#include "Lib/ImageLoadingProtocol.h"

#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

namespace ferrolin {

class ZRFeedContentItem;

class ImageDescriptionViewModel : public ImageLoadingProtocol {
public:
    explicit ImageDescriptionViewModel(const ZRFeedContentItem& item);

    std::shared_ptr<webimage::ImageOperation> imageDownloadOperation() const override {
        return imageDownloadOperation_.lock();
    }
    void setImageDownloadOperation(std::shared_ptr<webimage::ImageOperation> operation) override {
        imageDownloadOperation_ = operation;
    }
    /// The source's picture.
    std::optional<QUrl> imageUrl() const override { return imageUrl_; }

    const QString& title() const { return title_; }
    const QString& description() const { return description_; }

private:
    std::weak_ptr<webimage::ImageOperation> imageDownloadOperation_;
    QString title_;
    QString description_;
    std::optional<QUrl> imageUrl_;
};

} // namespace ferrolin
