// The head of the profile edit form: the member's avatar as a 90-point square on the avatar's
// colour, a spinner while a picture loads, and an upload button over the picture's lower right
// corner. The button's tap goes to the delegate (the edit screen), which hands a prepared
// picture back through `setAvatar`; only a picture set that way counts as changed.
#pragma once

#include "Views/ImageViewLoad.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewHeaderFooterView.h"

#include <QPointer>
#include <QUrl>

#include <memory>
#include <optional>

namespace ferrolin {

class ProfileAvatarHeaderView;

class ProfileAvatarHeaderViewDelegate {
public:
    virtual ~ProfileAvatarHeaderViewDelegate() = default;
    virtual void avatarHeaderViewDidTapUpload(ProfileAvatarHeaderView* header) = 0;
};

// A section header of the edit table, so that the table keeps it (under `keptIdentifier`, which
// the screen registers) rather than deleting it when it scrolls out with a picked picture.
class ProfileAvatarHeaderView : public ui::TableViewHeaderFooterView {
    Q_OBJECT
public:
    struct Constants {
        static constexpr const char* keptIdentifier = "ProfileAvatarHeaderView";
        static constexpr double height = 146;
        static constexpr double avatarSize = 90;
        static constexpr double uploadButtonSize = 44;
    };

    /// Loads `avatarUrl` (the placeholder stays when there is none or the load fails) on the
    /// colour of the signed-in member's avatar.
    ProfileAvatarHeaderView(const std::optional<QUrl>& avatarUrl,
                            const std::shared_ptr<ProfileAvatarHeaderViewDelegate>& delegate);

    std::shared_ptr<ProfileAvatarHeaderViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<ProfileAvatarHeaderViewDelegate>& delegate) {
        delegate_ = delegate;
    }
    bool avatarWasChanged() const { return avatarWasChanged_; }
    /// The picture shown once one was set; none before, and while a new one loads.
    std::optional<ui::Image> changedAvatarImage() const;

    ui::ImageView* avatarImageView() const { return avatarImageView_; }
    ui::ActivityIndicatorView* avatarSpinner() const { return avatarSpinner_; }
    ui::Button* uploadButton() const { return uploadButton_; }

    /// Clears the picture and starts the spinner.
    void startLoading();
    void stopLoading();
    void setAvatar(const ui::Image& image);
    void uploadButtonTapped();

private:
    std::weak_ptr<ProfileAvatarHeaderViewDelegate> delegate_;
    bool avatarWasChanged_ = false;
    QPointer<ui::ImageView> avatarImageView_;
    QPointer<ui::ActivityIndicatorView> avatarSpinner_;
    QPointer<ui::Button> uploadButton_;
    ImageViewLoad avatarLoad_;
};

} // namespace ferrolin
