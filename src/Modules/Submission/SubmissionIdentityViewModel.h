// What the name screen shows: its texts and fonts, the member's avatar and the two names being
// edited.
#pragma once

#include "Lib/ImageLoadingProtocol.h"
#include "Models/ProfileModel.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

#include <optional>

namespace ferrolin {

class SubmissionIdentityViewModel : public ImageLoadingProtocol {
public:
    /// The names and avatar of `profile`; the avatar's colour is the cached profile's.
    SubmissionIdentityViewModel(const ProfileModel& profile,
                                const std::optional<ProfileModel>& cachedProfile);

    QString nextButtonTitle() const;
    QString title() const;
    QString subTitle() const;
    QString firstNamePlaceholder() const;
    QString lastNamePlaceholder() const;
    ui::Font titleFont() const { return ui::Font::boldSystem(20); }
    ui::Font subTitleFont() const { return ui::Font::system(16); }
    const ui::Color& imageBackgroundColor() const { return imageBackgroundColor_; }
    static ui::Color nextButtonBackgroundColor(bool isEnabled);

    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<ui::Image> image;

    std::shared_ptr<webimage::ImageOperation> imageDownloadOperation() const override {
        return imageDownloadOperation_;
    }
    void setImageDownloadOperation(std::shared_ptr<webimage::ImageOperation> operation) override {
        imageDownloadOperation_ = std::move(operation);
    }
    std::optional<QUrl> imageUrl() const override { return imageUrl_; }

private:
    std::optional<QUrl> imageUrl_;
    ui::Color imageBackgroundColor_;
    std::shared_ptr<webimage::ImageOperation> imageDownloadOperation_;
};

} // namespace ferrolin
