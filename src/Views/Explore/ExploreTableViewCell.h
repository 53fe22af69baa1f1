// One row of the explore list: the channel's blurred background under a darkening gradient,
// and over it the channel's name, its follower count, a "New Items" marker and a follow
// button.
//
// The row never talks to the service: a follow tap switches it to its loading look (button
// hidden, spinner turning) and hands the request to its owner; the row shows the new state
// when the owner configures it again. A background load that finishes after the row was given
// another channel is dropped, so a reused row only ever shows its own channel's background.
#pragma once

#include "Views/Explore/ExploreTableViewCellViewModel.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>
#include <memory>
#include <optional>

namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
} // namespace ui

namespace webimage {
class ImageManager;
class ImageOperation;
} // namespace webimage

namespace ferrolin {

class GradientView;

class ExploreTableViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    /// Suffix of the cache key of a background's blurred variant.
    static constexpr const char* blurredKeySuffix = "_blurred";
    static constexpr int blurRadius = 20;
    static constexpr int blurIterations = 2;
    static constexpr double fadeInDuration = 0.18;

    ExploreTableViewCell(Style style, const QString& reuseIdentifier);
    ~ExploreTableViewCell() override;

    const std::optional<ExploreTableViewCellViewModel>& viewModel() const { return viewModel_; }
    /// Configures the row with `viewModel`; none stores none and changes nothing else.
    void setViewModel(const std::optional<ExploreTableViewCellViewModel>& viewModel);
    void setFollowDelegate(std::weak_ptr<FollowChannelProtocol> delegate) {
        followDelegate_ = std::move(delegate);
    }
    /// The manager that loads and caches backgrounds; the shared one unless a test sets another.
    void setImageManager(std::shared_ptr<webimage::ImageManager> manager);

    void prepareForReuse() override;
    void layoutSubviews() override;
    void followTapped();

    ui::ImageView* backgroundImageView() const { return backgroundImageView_; }
    ui::Label* nameLabel() const { return nameLabel_; }
    ui::Label* newItemsLabel() const { return newItemsLabel_; }
    ui::Label* followersLabel() const { return followersLabel_; }
    GradientView* gradientView() const { return gradientView_; }
    ui::ActivityIndicatorView* spinner() const { return spinner_; }
    ui::Button* followButton() const { return followButton_; }

private:
    void configure(const ExploreTableViewCellViewModel& viewModel);
    void loadBackgroundImage(const QUrl& url);
    void showBackground(const QString& urlText, const ui::Image& image);

    ui::ImageView* backgroundImageView_;
    ui::Label* nameLabel_;
    ui::Label* newItemsLabel_;
    ui::Label* followersLabel_;
    GradientView* gradientView_;
    ui::ActivityIndicatorView* spinner_;
    ui::Button* followButton_;
    std::optional<ExploreTableViewCellViewModel> viewModel_;
    std::weak_ptr<FollowChannelProtocol> followDelegate_;
    std::shared_ptr<webimage::ImageManager> imageManager_;
    std::shared_ptr<webimage::ImageOperation> backgroundOperation_;
};

} // namespace ferrolin
