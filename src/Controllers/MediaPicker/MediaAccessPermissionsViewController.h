// The pre-permission card: before the member is asked for access to the media library or a
// camera, a card over the current screen says why the app needs it. "ALLOW ACCESS" asks
// (MediaAccessPermissionsController::requestAccess), closes the card and, once access is
// granted, runs the caller's action; the close button only closes the card.
#pragma once

#include "Controllers/MediaPicker/MediaSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <functional>
#include <optional>

namespace ferrolin {

class SessionCache;

class MediaAccessPermissionsViewController : public ui::ViewController {
    Q_OBJECT
public:
    /// `session` gives the description the app's name and the button the program's colour.
    MediaAccessPermissionsViewController(MediaSource mediaSource,
                                         std::function<void()> successAction,
                                         const SessionCache* session = nullptr);

    /// Makes a card and presents it over `viewController`, which stays in place under it.
    static std::shared_ptr<MediaAccessPermissionsViewController>
    show(MediaSource mediaSource, ui::ViewController* viewController,
         std::function<void()> successAction, const SessionCache* session = nullptr);

    MediaSource mediaSource() const { return mediaSource_; }
    ui::View* containerView() const { return containerView_; }
    ui::ImageView* typeImageView() const { return typeImageView_; }
    ui::Label* titleLabel() const { return titleLabel_; }
    ui::Label* descriptionLabel() const { return descriptionLabel_; }
    ui::Button* allowButton() const { return allowButton_; }
    ui::Button* closeButton() const { return closeButton_; }

    void closeButtonTapped();
    void allowButtonTapped();

    void loadView() override;
    void viewDidLoad() override;

private:
    void setupView();

    MediaSource mediaSource_;
    std::function<void()> successAction_;
    std::optional<QString> appName_;
    std::optional<QString> secondaryColor_;
    QPointer<ui::View> containerView_;
    QPointer<ui::ImageView> typeImageView_;
    QPointer<ui::Label> titleLabel_;
    QPointer<ui::Label> descriptionLabel_;
    QPointer<ui::Button> allowButton_;
    QPointer<ui::Button> closeButton_;
};

} // namespace ferrolin
