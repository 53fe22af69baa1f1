// The base of every card that shows a content item. It owns the views all content cards
// share (a white container, the picture with its spinner, the tag row, the source, date and
// title labels, the expandable description and the tool bar), turns its item into the model
// of the item's form and shows it, and reports taps on the card and on "more" to the screen's
// card actions. It places only the container, the tag row and the tool bar; each form places
// the rest in `setupConstraints` and `configure`.
//
// Set-up runs `setupViews` and then `setupConstraints` of the form being made. A virtual call
// reaches only the class whose constructor runs, so each form that is made finishes the set-up
// in its own constructor (`finishSetup`), and a form that others derive from has a protected
// constructor that leaves it to them.
#pragma once

#include "Extensions/BoundToContext.h"
#include "Views/ContentCardDescriptionView.h"
#include "Views/FeedCard.h"

#include <memory>
#include <vector>

namespace ui {
class ActivityIndicatorView;
class LayoutConstraint;
class LayoutXAxisAnchor;
class ImageView;
class Label;
class TapGestureRecognizer;
} // namespace ui

namespace ferrolin {

class ContentCardHudView;
class ContentCardSourceView;
struct LoadImageResult;
class ContentTagContainer;
class FeedContentCardViewModel;
class LandscapeContentCardViewModel;
class ZRAnimatedImageView;

class FeedContentCard : public FeedCard, public ContentCardDescriptionViewDelegate {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double inset = 16;
        static constexpr double spacing = 20;
        static constexpr double contentTagHeight = 35;
        static constexpr double contentTagIconSide = 13;
        /// The main screen's width, read once: the pictures of the cards are sized by it.
        static double screenWidth();
    };

    const std::shared_ptr<FeedContentCardViewModel>& viewModel() const { return viewModel_; }
    /// Shows `viewModel` (when there is one) and gives it to the tool bar; none clears the
    /// tool bar's model.
    virtual void setViewModel(std::shared_ptr<FeedContentCardViewModel> viewModel);

    void setItem(std::shared_ptr<ZRFeedItem> item) override;
    void setExpanded(std::optional<bool> expanded) override;
    void setToolBarActionsController(std::shared_ptr<ToolBarActionsController> controller) override;

    void descriptionMoreTapped(ui::Button* button, ContentCardDescriptionView& view) override;
    void prepareForReuse() override;

    ui::View* mainContainer() const { return mainContainer_; }
    ZRAnimatedImageView* cardImageView() const { return cardImageView_; }
    /// Shows the model's picture (still or animated) in the card's image view, or hides it.
    void showCardImage(const LandscapeContentCardViewModel& viewModel);
    ui::ActivityIndicatorView* loadingSpinner() const { return loadingSpinner_; }
    ContentTagContainer* contentTagLabelContainer() const { return contentTagLabelContainer_; }
    ui::ImageView* contentTagIcon() const { return contentTagIcon_; }
    ui::Label* contentTagLabel() const { return contentTagLabel_; }
    ui::Label* sourceLabel() const { return sourceLabel_; }
    ui::Label* dateLabel() const { return dateLabel_; }
    ui::Label* titleLabel() const { return titleLabel_; }
    ContentCardDescriptionView* descriptionView() const { return descriptionView_; }
    ContentCardHudView* hudView() const { return hudView_; }

protected:
    FeedContentCard(Style style, const QString& reuseIdentifier);

    /// Loads the picture of `model` with the spinner running. When the load ends, `show` gets
    /// the model the card has by then (the card may show another item), if it is still a `Model`.
    template <typename Model, typename Card>
    static void loadCardImage(Card* card, Model& model, void (Card::*show)(const Model&)) {
        if (!model.hasImage())
            return;
        card->loadingSpinner()->startAnimating();
        model.loadCardImage(boundTo(card, [card, show](const auto&) {
            if (auto* current = dynamic_cast<Model*>(card->viewModel().get())) {
                (card->*show)(*current);
                card->loadingSpinner()->stopAnimating();
            }
        }));
    }

    /// The text column under the title: the source and date row 2 points below it and the
    /// description 8 points below that, from the title's left edge; the date keeps `gap` points
    /// left of `dateRight`. The title's own place and the description's right edge are the form's.
    std::vector<std::shared_ptr<ui::LayoutConstraint>>
    textColumnConstraints(const ui::LayoutXAxisAnchor& dateRight, double gap);
    /// The description's bottom `bottom` points above the container's, one step weaker than
    /// required so that a row measured before its text is known does not fail to solve.
    std::shared_ptr<ui::LayoutConstraint> makeDescriptionBottomConstraint(double bottom);
    /// Shows a loaded picture, still or animated, in the picture view; a failure shows none.
    void showLoadedPicture(const LoadImageResult& result);

    /// The speech bubble of the image and message cards, stretched to any size and drawn in
    /// its tint colour.
    static ui::ImageView* makeBubbleImageView();
    /// Makes a tap on the avatar of `sourceView` open the poster (not the item as well).
    void attachSourceView(ContentCardSourceView* sourceView);

    /// Adds the shared views to the card; forms add theirs after calling this.
    virtual void setupViews();
    /// Places the container, the tag row and the tool bar; forms place the rest.
    virtual void setupConstraints();
    /// Shows the model's texts, colours, tag row and tool bar.
    virtual void configure(const std::shared_ptr<FeedContentCardViewModel>& viewModel);
    virtual void setHudVisible(bool visible);
    /// The member tapped the card outside its controls: open the item.
    virtual void cardTapped();
    const std::shared_ptr<ui::TapGestureRecognizer>& cardTapGestureRecognizer() const {
        return cardTapGestureRecognizer_;
    }
    /// Runs the set-up of the form being made; called once, by that form's constructor.
    void finishSetup();

private:
    bool tapShouldBegin(const ui::GestureRecognizer& recognizer) const;

    std::shared_ptr<FeedContentCardViewModel> viewModel_;
    ContentCardHudView* hudView_;
    std::shared_ptr<ui::TapGestureRecognizer> cardTapGestureRecognizer_;
    ui::View* mainContainer_;
    ZRAnimatedImageView* cardImageView_;
    ui::ActivityIndicatorView* loadingSpinner_;
    ContentTagContainer* contentTagLabelContainer_;
    ui::ImageView* contentTagIcon_;
    ui::Label* contentTagLabel_;
    ui::Label* sourceLabel_;
    ui::Label* dateLabel_;
    ui::Label* titleLabel_;
    ContentCardDescriptionView* descriptionView_;
};

} // namespace ferrolin
