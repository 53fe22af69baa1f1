// What every cell of the assistant's conversation screens is configured with: the row's id
// and text and, for a row that shows a notification's subject, its title, picture and link.
// The kinds of cell that show more (results, suggestions, recent searches, a single item)
// derive from it.
#pragma once

#include "Lib/ImageLoadingProtocol.h"
#include "Models/AssistantCollectionViewRow.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace ferrolin {

class AssistantCollectionCellViewModel : public ImageLoadingProtocol {
public:
    explicit AssistantCollectionCellViewModel(const AssistantCollectionViewRow& row);

    QString id;
    std::optional<QString> message;
    /// The subject's title; none without a subject.
    std::optional<QString> content;
    std::optional<QUrl> endpoint;

    std::optional<QUrl> imageUrl() const override { return imageUrl_; }
    std::shared_ptr<webimage::ImageOperation> imageDownloadOperation() const override {
        return imageDownloadOperation_;
    }
    void setImageDownloadOperation(std::shared_ptr<webimage::ImageOperation> operation) override {
        imageDownloadOperation_ = std::move(operation);
    }

private:
    std::optional<QUrl> imageUrl_;
    std::shared_ptr<webimage::ImageOperation> imageDownloadOperation_;
};

} // namespace ferrolin
