// The collapsing header of a channel page. Expanded it is a 227-point dark band with the
// channel's background, title, description and a large follow button; as the feed scrolls up
// it shrinks to a bar of status-bar height plus 44 points with a back button, the title and a
// small follow button. Touches that miss its enabled buttons go to the feed table beneath.
#pragma once

#include "Views/ChannelBanner/ChannelBannerViewModel.h"
#include "Views/Section.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <memory>

namespace ui {
class ActivityIndicatorView;
class Button;
class Control;
class ImageView;
class Label;
class LayoutConstraint;
class StackView;
class TableView;
} // namespace ui

namespace ferrolin {

class ChannelBannerFollowButton;
class ChannelBannerView;

class ChannelBannerViewDelegate {
public:
    virtual ~ChannelBannerViewDelegate() = default;
    virtual void channelBannerViewDidTapBack(ChannelBannerView* banner) = 0;
    virtual void channelBannerViewDidTapFollow(ChannelBannerView* banner,
                                               bool fromNavigationBar) = 0;
};

class ChannelBannerView : public ui::View, public Section {
    Q_OBJECT
public:
    struct Constants {
        /// The status bar's height: none on this desktop.
        static constexpr double statusBarHeight = 0;
        static constexpr double navigationBarHeight = 44;
        static constexpr double expandedHeight = 227;
        static constexpr double collapsedHeight = statusBarHeight + navigationBarHeight;
        static constexpr double horizontalMargin = 16;
        static constexpr double smallSpacing = 5;
        static constexpr double navigationFollowButtonWidth = 50;
        static constexpr double buttonEnableThreshold = 0.3;
        static constexpr double minimumShadowAlpha = 0.85;
    };

    ChannelBannerView(ChannelBannerViewModel viewModel,
                      std::weak_ptr<ChannelBannerViewDelegate> delegate,
                      ui::TableView* passthroughTableView);

    const ChannelBannerViewModel& viewModel() const { return viewModel_; }
    void setViewModel(ChannelBannerViewModel viewModel);
    bool isLoading() const { return isLoading_; }
    void setLoading(bool loading);
    /// Collapses or expands to match the feed table's offset (only y counts).
    void update(const QPointF& contentOffset);
    void reload() { configure(viewModel_); }

    View* hitTest(const QPointF& point) override;

    ui::ImageView* backgroundImageView() const { return backgroundImageView_; }
    ui::View* backgroundShadowView() const { return backgroundShadowView_; }
    ui::View* navigationContainer() const { return navigationContainer_; }
    ui::Button* backButton() const { return backButton_; }
    ui::Label* navigationTitleLabel() const { return navigationTitleLabel_; }
    ui::Button* navigationFollowButton() const { return navigationFollowButton_; }
    ui::StackView* contentContainer() const { return contentContainer_; }
    ui::Label* titleLabel() const { return titleLabel_; }
    ui::Label* descriptionLabel() const { return descriptionLabel_; }
    ui::View* followButtonContainer() const { return followButtonContainer_; }
    ChannelBannerFollowButton* followButton() const { return followButton_; }
    ui::ActivityIndicatorView* navigationFollowButtonSpinner() const {
        return navigationFollowButtonSpinner_;
    }
    ui::ActivityIndicatorView* followButtonSpinner() const { return followButtonSpinner_; }
    double heightConstant() const;

protected:
    void didMoveToSuperview() override;

private:
    void configure(const ChannelBannerViewModel& viewModel);
    void setupSubviews();
    void setupConstraints();
    void backButtonTapped();
    void followButtonTapped(bool fromNavigationBar);

    std::weak_ptr<ChannelBannerViewDelegate> delegate_;
    QPointer<ui::TableView> passthroughTableView_;
    std::vector<ui::Control*> buttons_;
    ChannelBannerViewModel viewModel_;
    bool isLoading_ = false;
    ui::ImageView* backgroundImageView_;
    ui::View* backgroundShadowView_;
    ui::View* navigationContainer_;
    ui::Button* backButton_;
    ui::Label* navigationTitleLabel_;
    ui::Button* navigationFollowButton_;
    ui::StackView* contentContainer_;
    ui::Label* titleLabel_;
    ui::Label* descriptionLabel_;
    ui::View* followButtonContainer_;
    ChannelBannerFollowButton* followButton_;
    ui::ActivityIndicatorView* navigationFollowButtonSpinner_;
    ui::ActivityIndicatorView* followButtonSpinner_;
    std::shared_ptr<ui::LayoutConstraint> heightConstraint_;
};

} // namespace ferrolin
