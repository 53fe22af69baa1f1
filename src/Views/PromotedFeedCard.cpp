/*
 * Builds the heading row of a promoted card and fills it from a view model. Set-up is split from
 * construction so that a subclass can have its own `setupViews` and `setupConstraints` run: it
 * calls the `DeferSetup` constructor and then `finishSetup` from its own constructor. A model set
 * later passes through the virtual `configure`.
 */
#include "Views/PromotedFeedCard.h"

#include "Extensions/ColorPalette.h"
#include "Views/PromotedFeedCardViewModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

// Virtual calls made here reach this class's versions, not a subclass's, because the subclass part
// does not exist yet. A subclass that used this constructor and then called `finishSetup` would
// run the set-up twice.
PromotedFeedCard::PromotedFeedCard(Style style, const QString& reuseIdentifier)
    : PromotedFeedCard(style, reuseIdentifier, DeferSetup()) {
    finishSetup();
}

PromotedFeedCard::PromotedFeedCard(Style style, const QString& reuseIdentifier, DeferSetup)
    : FeedCard(style, reuseIdentifier), titleLabel_(new ui::Label()),
      titleIcon_(new ui::ImageView()) {
    titleLabel_->setFont(ui::Font::system(11).condensed());
    titleLabel_->setTextColor(ui::Color::black().withAlpha(0.6));
    titleIcon_->setContentMode(ui::ContentMode::ScaleAspectFit);
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ColorPalette::feedSpacer);
}

// The item plays no part, so a table can ask for the height before any card exists.
double PromotedFeedCard::height(const ZRFeedItem&) {
    return Constants::cardHeight;
}

void PromotedFeedCard::finishSetup() {
    // Views go in first: the constraints tie them to the content view, which needs them in the
    // same tree.
    setupViews();
    setupConstraints();
}

void PromotedFeedCard::setViewModel(std::shared_ptr<PromotedFeedCardViewModel> viewModel) {
    // Stored even when null, so `viewModel()` can be empty while the old heading still shows.
    viewModel_ = std::move(viewModel);
    if (viewModel_)
        configure(*viewModel_);
}

// Copies the values once; a later change to the model shows only after it is set again. An
// override has to call this version to keep the heading filled.
void PromotedFeedCard::configure(const PromotedFeedCardViewModel& viewModel) {
    titleLabel_->setText(viewModel.title);
    titleIcon_->setImage(viewModel.titleIcon);
}

void PromotedFeedCard::setupViews() {
    contentView()->addSubview(titleLabel_);
    contentView()->addSubview(titleIcon_);
}

void PromotedFeedCard::setupConstraints() {
    ui::View* content = contentView();
    ui::LayoutConstraint::activate({
        titleIcon_->leftAnchor().constraintEqualTo(content->leftAnchor(), Constants::iconLeftInset),
        titleIcon_->topAnchor().constraintEqualTo(content->topAnchor(), Constants::iconTopInset),
        titleLabel_->centerYAnchor().constraintEqualTo(titleIcon_->centerYAnchor()),
        titleLabel_->leftAnchor().constraintEqualTo(titleIcon_->rightAnchor(),
                                                    Constants::titleSpacing),
    });
}

} // namespace ferrolin
