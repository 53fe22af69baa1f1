// The card of an image post: the picture (still or animated) across the card's top, the post's
// text in a speech bubble over the picture's lower edge, the poster's row under the bubble and
// the tool bar at the bottom. The picture's state lives in the model, so the card can be laid
// out again from the model alone.
#pragma once

#include "Views/FeedContentCard.h"

namespace ferrolin {

class ContentCardSourceView;
class ImageContentCardViewModel;

class ImageContentCard : public FeedContentCard {
    Q_OBJECT
public:
    ImageContentCard(Style style, const QString& reuseIdentifier);
    ~ImageContentCard() override;

    void setViewModel(std::shared_ptr<FeedContentCardViewModel> viewModel) override;

    ui::View* bubbleContainer() const { return bubbleContainer_; }
    ContentCardSourceView* sourceView() const { return sourceView_; }

protected:
    void setupViews() override;
    void setupConstraints() override;
    void configure(const std::shared_ptr<FeedContentCardViewModel>& viewModel) override;
    void setHudVisible(bool visible) override;

private:
    void updateImageLayout(const ImageContentCardViewModel& viewModel);

    std::shared_ptr<ui::LayoutConstraint> sourceViewBottomConstraint_;
    std::shared_ptr<ui::LayoutConstraint> bubbleTopConstraint_;
    std::shared_ptr<ui::LayoutConstraint> sourceViewTopConstraint_;
    std::vector<std::shared_ptr<ui::LayoutConstraint>> imageConstraints_;
    ui::View* bubbleContainer_;
    ui::ImageView* bubbleBackgroundImage_;
    ContentCardSourceView* sourceView_;
};

} // namespace ferrolin
