// The card of a content item that is not in portrait orientation: from the top, the tag row,
// a full-width picture of a fixed aspect ratio, the title, the source and date line, the
// description and the tool bar. While the picture loads its area keeps its height and shows a
// spinner; when it fails the area collapses and the title moves up.
#pragma once

#include "Views/FeedContentCard.h"

namespace ferrolin {

class LandscapeContentCardViewModel;

class LandscapeContentCard : public FeedContentCard {
    Q_OBJECT
public:
    LandscapeContentCard(Style style, const QString& reuseIdentifier);

protected:
    void setupConstraints() override;
    void configure(const std::shared_ptr<FeedContentCardViewModel>& viewModel) override;
    void setHudVisible(bool visible) override;

private:
    /// Shows the picture state of `viewModel` and moves the title under it.
    void updateImage(const LandscapeContentCardViewModel& viewModel);

    std::shared_ptr<ui::LayoutConstraint> descriptionBottomConstraint_;
    std::shared_ptr<ui::LayoutConstraint> titleTopConstraint_;
    std::vector<std::shared_ptr<ui::LayoutConstraint>> imageConstraints_;
};

} // namespace ferrolin
