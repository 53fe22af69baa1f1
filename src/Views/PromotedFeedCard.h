// A feed card with a small heading row (an icon and a short caption) above content of its own,
// always 260 points high. Subclasses add their content in `setupViews` and `setupConstraints`
// and give the card a model of their heading's kind.
#pragma once

#include "Views/FeedCard.h"

#include <memory>

namespace ui {
class ImageView;
class Label;
} // namespace ui

namespace ferrolin {

class PromotedFeedCardViewModel;

class PromotedFeedCard : public FeedCard {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double cardHeight = 260;
        static constexpr double iconLeftInset = 10;
        static constexpr double iconTopInset = 28;
        static constexpr double titleSpacing = 5;
    };

    PromotedFeedCard(Style style, const QString& reuseIdentifier);

    static double height(const ZRFeedItem& item);

    const std::shared_ptr<PromotedFeedCardViewModel>& viewModel() const { return viewModel_; }
    /// Shows `viewModel`; none keeps what the card shows.
    void setViewModel(std::shared_ptr<PromotedFeedCardViewModel> viewModel);

    ui::Label* titleLabel() const { return titleLabel_; }
    ui::ImageView* titleIcon() const { return titleIcon_; }

protected:
    struct DeferSetup {};
    PromotedFeedCard(Style style, const QString& reuseIdentifier, DeferSetup);
    /// Runs the set-up of the card class being made; called once, by its constructor.
    void finishSetup();
    virtual void configure(const PromotedFeedCardViewModel& viewModel);
    virtual void setupViews();
    virtual void setupConstraints();

private:
    std::shared_ptr<PromotedFeedCardViewModel> viewModel_;
    ui::Label* titleLabel_;
    ui::ImageView* titleIcon_;
};

} // namespace ferrolin
