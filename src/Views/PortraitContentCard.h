// The card of a portrait content item: its text down the left side and its picture as a
// fixed block (40 % of the width, 180 points high) in the top right corner, the tool bar along
// the bottom.
#pragma once

#include "Views/FeedContentCard.h"

namespace ferrolin {

class PortraitContentCard : public FeedContentCard {
    Q_OBJECT
public:
    PortraitContentCard(Style style, const QString& reuseIdentifier);

protected:
    void setupConstraints() override;
    void configure(const std::shared_ptr<FeedContentCardViewModel>& viewModel) override;
    void setHudVisible(bool visible) override;

private:
    std::shared_ptr<ui::LayoutConstraint> descriptionBottomConstraint_;
    std::shared_ptr<ui::LayoutConstraint> imageBottomConstraint_;
    std::shared_ptr<ui::LayoutConstraint> titleTopConstraint_;
    std::shared_ptr<ui::LayoutConstraint> imageTopConstraint_;
};

} // namespace ferrolin
