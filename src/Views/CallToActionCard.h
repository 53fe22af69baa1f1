// The card of a call-to-action item that recommends one channel: a small heading, then a
// white panel with the channel's picture on the left and its title, follower count and follow
// button on the right. The card follows the stored channel: a follow, an unfollow or a feed
// refresh that changes the record redraws it. The follow button follows or unfollows through
// the card actions and shows the stored follow state; a tap elsewhere on the panel opens the
// channel.
#pragma once

#include "Views/FeedCard.h"
#include "platform/objectdb/NotificationToken.h"

#include <memory>
#include <optional>

namespace ui {
class ActivityIndicatorView;
class ImageView;
class Label;
} // namespace ui

namespace ferrolin {

class CallToActionCardViewModel;
class GradientView;
class FollowSingleChannelButton;
class ZRFeedCallToActionItem;

class CallToActionCard : public FeedCard {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double containerHeight = 140;
        static constexpr double headerTop = 35;
        static constexpr double containerBottom = 50;
        static constexpr double sideInset = 16;
        static constexpr double imageWidthShare = 0.4;
        static constexpr double headerHeight = 12;
        static constexpr double buttonHeight = 36;
    };

    CallToActionCard(Style style, const QString& reuseIdentifier);
    ~CallToActionCard() override;

    /// A showable call-to-action item replaces what the card shows and starts following its
    /// channel; any other item changes nothing.
    void setItem(std::shared_ptr<ZRFeedItem> item) override;
    void prepareForReuse() override;

    void followButtonTap();
    void cardTapped();

    const std::shared_ptr<CallToActionCardViewModel>& viewModel() const { return viewModel_; }
    bool isObserving() const { return notificationToken_.has_value(); }
    ui::ImageView* headerImageView() const { return headerImageView_; }
    ui::Label* headerTitleLabel() const { return headerTitleLabel_; }
    ui::View* containerView() const { return containerView_; }
    ui::ImageView* mainImageView() const { return mainImageView_; }
    ui::ActivityIndicatorView* spinner() const { return spinner_; }
    /// Made on first use.
    GradientView* imageGradientView();
    ui::Label* titleLabel() const { return titleLabel_; }
    ui::Label* descriptionLabel() const { return descriptionLabel_; }
    FollowSingleChannelButton* ctaButton() const { return ctaButton_; }

private:
    void configure(const CallToActionCardViewModel& viewModel);
    void observe(const std::shared_ptr<ZRFeedCallToActionItem>& item);
    void channelChanged(const std::shared_ptr<ZRFeedCallToActionItem>& item);

    ui::ImageView* headerImageView_;
    ui::Label* headerTitleLabel_;
    ui::View* containerView_;
    ui::ActivityIndicatorView* spinner_;
    GradientView* imageGradientView_ = nullptr;
    ui::ImageView* mainImageView_;
    ui::Label* titleLabel_;
    ui::Label* descriptionLabel_;
    FollowSingleChannelButton* ctaButton_;
    std::shared_ptr<CallToActionCardViewModel> viewModel_;
    std::optional<objectdb::NotificationToken> notificationToken_;
};

} // namespace ferrolin
