// The card of a text-only post: its headline in capitals and its body in a serif face, centred
// in a speech bubble tinted with the item's border colour, the poster's row under the bubble
// and the tool bar at the bottom. A tap on the card opens the item and also opens or closes a
// body too long for the bubble.
#pragma once

#include "Views/FeedContentCard.h"

namespace ferrolin {

class MessageContentCard : public FeedContentCard {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double bubbleInset = 8;
        static constexpr double sourceInset = 16;
        static constexpr double textInset = 19;
        static constexpr double textBottom = 20;
        static constexpr double sourceSpacing = 6;
        /// The source row's distance from the card's bottom over the tool bar, and without it.
        static constexpr double bottomWithHud = 41;
        static constexpr double bottomWithoutHud = 16;
    };

    MessageContentCard(Style style, const QString& reuseIdentifier);
    ~MessageContentCard() override;

    void setViewModel(std::shared_ptr<FeedContentCardViewModel> viewModel) override;

    ui::View* bubbleContainer() const { return bubbleContainer_; }
    ui::ImageView* bubbleBackgroundImage() const { return bubbleBackgroundImage_; }
    ContentCardSourceView* sourceView() const { return sourceView_; }

protected:
    void setupViews() override;
    void setupConstraints() override;
    void configure(const std::shared_ptr<FeedContentCardViewModel>& viewModel) override;
    void setHudVisible(bool visible) override;
    void cardTapped() override;

private:
    std::shared_ptr<ui::LayoutConstraint> sourceViewBottomConstraint_;
    std::shared_ptr<ui::LayoutConstraint> bubbleTopConstraint_;
    std::shared_ptr<ui::LayoutConstraint> descriptionTopConstraint_;
    ui::View* bubbleContainer_;
    ui::ImageView* bubbleBackgroundImage_;
    ContentCardSourceView* sourceView_;
};

} // namespace ferrolin
