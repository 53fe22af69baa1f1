// What a row of the programs list shows of one program: its name, its brand and its icon.
#pragma once

#include "Lib/ImageLoadingProtocol.h"
#include "Models/Program.h"

#include <QString>

#include <memory>
#include <optional>

namespace ferrolin {

class ProgramTableViewCellViewModel : public ImageLoadingProtocol {
public:
    /// Absent name and brand become empty texts.
    explicit ProgramTableViewCellViewModel(const Program& program);

    std::optional<QUrl> imageUrl() const override { return imageUrl_; }
    void setImageUrl(const std::optional<QUrl>& url) { imageUrl_ = url; }
    std::shared_ptr<webimage::ImageOperation> imageDownloadOperation() const override {
        return imageDownloadOperation_.lock();
    }
    void setImageDownloadOperation(std::shared_ptr<webimage::ImageOperation> operation) override {
        imageDownloadOperation_ = operation;
    }

    const QString programName;
    const std::optional<QString> brandName;

private:
    std::optional<QUrl> imageUrl_;
    std::weak_ptr<webimage::ImageOperation> imageDownloadOperation_;
};

} // namespace ferrolin
