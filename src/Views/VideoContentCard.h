// The card of an embedded video: a dimmed preview across the card with a play symbol and the
// duration, then the title, source and date, the description and the tool bar. A tap opens
// the item; the card plays nothing itself. The in-place player card derives from it and
// keeps its layout and configuration.
#pragma once

#include "Views/FeedContentCard.h"

namespace ferrolin {

class VideoContentCard : public FeedContentCard {
    Q_OBJECT
public:
    VideoContentCard(Style style, const QString& reuseIdentifier);

    ui::View* previewContainer() const { return previewContainer_; }
    ui::ImageView* playImageView() const { return playImageView_; }
    ui::View* overlayView() const { return overlayView_; }
    ui::Label* durationLabel() const { return durationLabel_; }

protected:
    /// For cards that derive from this one: they finish the set-up themselves.
    struct DeferSetup {};
    VideoContentCard(Style style, const QString& reuseIdentifier, DeferSetup);

    void setupViews() override;
    void setupConstraints() override;
    void configure(const std::shared_ptr<FeedContentCardViewModel>& viewModel) override;
    void setHudVisible(bool visible) override;

    const std::shared_ptr<ui::LayoutConstraint>& descriptionBottomConstraint() const {
        return descriptionBottomConstraint_;
    }

private:
    std::shared_ptr<ui::LayoutConstraint> descriptionBottomConstraint_;
    std::vector<std::shared_ptr<ui::LayoutConstraint>> previewConstraints_;
    ui::View* previewContainer_;
    ui::ImageView* playImageView_;
    ui::View* overlayView_;
    ui::Label* durationLabel_;
};

} // namespace ferrolin
