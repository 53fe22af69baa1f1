/*
 * Builds a bar of six buttons and refills them from a view model. The constructor creates the
 * buttons, wires their taps and activates the constraints that stay fixed; configure sets images,
 * texts, tints and visibility, and places the comment button, which has no position before the
 * first model. A tap runs the other way: its action calls report, which passes the controller and
 * the model to a small lambda that calls the matching controller method. Both are read at tap
 * time, so the actions are added once and still follow a later change of model.
 */
#include "Views/ContentCardHudView.h"

#include "Extensions/ImageZR.h"
#include "Views/ContentViewModelProtocol.h"
#include "Views/ToolBarActionsController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

ContentCardHudView::ContentCardHudView()
    : likesListButton_(new ui::Button()), shareButton_(new ui::Button()),
      likeButton_(new ui::Button()), commentButton_(new ui::Button()),
      drawerButton_(new ui::Button()), bookmarkButton_(new ui::Button()) {
    for (ui::Button* counter : {likesListButton_, commentButton_}) {
        counter->titleLabel()->setFont(ui::Font::system(13));
        counter->setTitleColor(ui::Color::black());
        counter->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    }
    commentButton_->setContentEdgeInsets({0, 0, 0, 7});
    commentButton_->setImageTitleSpacing(7);
    const ui::Image drawer = ui::Image::named(u"drawer_icon"_qs);
    drawerButton_->setImage(drawer);
    // If tinting yields no image, the plain icon serves for the highlighted state too.
    drawerButton_->setImage(
        ImageZR::tinted(drawer, ui::Color::black().withAlpha(0.3)).value_or(drawer),
        ui::ControlState::Highlighted);
    drawerButton_->setContentEdgeInsets({0, -10, 0, 0});
    for (ui::Button* button : {drawerButton_, shareButton_, bookmarkButton_, likeButton_,
                               likesListButton_, commentButton_})
        addSubview(button);

    using Report = void (*)(ContentCardHudView&);
    // Each outer lambda captures nothing and so converts to the plain function pointer Report; the
    // bar comes in as an argument.
    const std::pair<ui::Button*, Report> actions[] = {
        {drawerButton_,
         [](ContentCardHudView& bar) {
             bar.report([](auto& actions, auto& model) { actions.menuTapped(model.item()); });
         }},
        {likeButton_,
         [](ContentCardHudView& bar) {
             // This action also passes on the button itself. Capturing bar by reference is enough,
             // as report runs the lambda before it returns.
             bar.report([&bar](auto& actions, auto& model) {
                 actions.likeTapped(*bar.likeButton_, model.item());
             });
         }},
        {likesListButton_,
         [](ContentCardHudView& bar) {
             bar.report([](auto& actions, auto& model) { actions.likesListTapped(model.item()); });
         }},
        {shareButton_,
         [](ContentCardHudView& bar) {
             bar.report([](auto& actions, auto& model) { actions.shareTapped(model.item()); });
         }},
        {bookmarkButton_,
         [](ContentCardHudView& bar) {
             bar.report([](auto& actions, auto& model) { actions.bookmarkTapped(model.item()); });
         }},
        {commentButton_,
         [](ContentCardHudView& bar) {
             bar.report([](auto& actions, auto& model) { actions.commentTapped(model.item()); });
         }},
    };
    // The pointer is copied into the closure, because the table is a local array that is gone when
    // a tap arrives.
    for (const auto& [button, action] : actions)
        button->addAction(ui::ControlEvent::TouchUpInside,
                          [this, action = action] { action(*this); });

    const double side = Constants::sideButtonWidth;
    std::vector<std::shared_ptr<ui::LayoutConstraint>> constraints{
        heightAnchor().constraintEqualToConstant(height)};
    // Offsets are measured from the bar's right edge, not from the neighbouring button, so hiding
    // the share button moves none of the others.
    const std::pair<ui::Button*, double> rightButtons[] = {
        {drawerButton_, 0},
        {bookmarkButton_, Constants::bookmarkRightOffset},
        {shareButton_, Constants::shareRightOffset}};
    for (const auto& [button, offset] : rightButtons) {
        constraints.push_back(button->widthAnchor().constraintEqualToConstant(side));
        constraints.push_back(button->rightAnchor().constraintEqualTo(rightAnchor(), offset));
    }
    for (ui::Button* button : {drawerButton_, bookmarkButton_, shareButton_})
        constraints.push_back(button->centerYAnchor().constraintEqualTo(centerYAnchor()));
    // These two sit at centerOffset from the middle, and configure gives the comment button the
    // same offset, which keeps the three in line.
    for (ui::Button* button : {likeButton_, likesListButton_})
        constraints.push_back(
            button->centerYAnchor().constraintEqualTo(centerYAnchor(), Constants::centerOffset));
    for (ui::Button* button : {drawerButton_, bookmarkButton_, shareButton_, likeButton_,
                               likesListButton_, commentButton_})
        constraints.push_back(button->heightAnchor().constraintEqualTo(heightAnchor()));
    constraints.push_back(
        likeButton_->widthAnchor().constraintEqualToConstant(Constants::likeButtonWidth));
    constraints.push_back(likeButton_->leftAnchor().constraintEqualTo(leftAnchor()));
    // The list button gets no width constraint here, so its title sets the width, and a comment
    // button placed after it shifts as the count grows.
    constraints.push_back(likesListButton_->leftAnchor().constraintEqualTo(
        likeButton_->rightAnchor(), Constants::likesListOffset));
    ui::LayoutConstraint::activate(constraints);
}

// A null model leaves the buttons looking as they were, but report then drops their taps.
void ContentCardHudView::setViewModel(std::shared_ptr<ContentCardHudViewModelProtocol> viewModel) {
    viewModel_ = std::move(viewModel);
    if (viewModel_)
        configure(*viewModel_);
}

// Sets both outcomes of every condition, so that a bar given a second model keeps nothing of the
// first, such as a hidden button or an old count.
void ContentCardHudView::configure(const ContentCardHudViewModelProtocol& viewModel) {
    shareButton_->setHidden(viewModel.isShareHidden());
    shareButton_->setTintColor(viewModel.shareTintColor());
    shareButton_->setImage(viewModel.shareImage());
    shareButton_->setImage(viewModel.shareHighlightedImage(), ui::ControlState::Highlighted);
    // The disabled share button borrows the highlighted image.
    shareButton_->setImage(viewModel.shareHighlightedImage(), ui::ControlState::Disabled);
    const QString likes = viewModel.likesCountText();
    likesListButton_->setTitle(likes);
    likeButton_->setImage(viewModel.likeImage());
    likeButton_->setImage(viewModel.likeHighlightedImage(), ui::ControlState::Highlighted);
    likeButton_->setTintColor(viewModel.iconTintColor());
    // An empty text means there is no count to show, and it also decides where the comment button
    // is attached below.
    likesListButton_->setHidden(likes.isEmpty());
    bookmarkButton_->setImage(viewModel.bookmarkImage());
    bookmarkButton_->setImage(viewModel.bookmarkHighlightedImage(), ui::ControlState::Highlighted);
    bookmarkButton_->setTintColor(viewModel.iconTintColor());
    drawerButton_->setTintColor(viewModel.iconTintColor());
    commentButton_->setImage(viewModel.commentImage());
    commentButton_->setTintColor(viewModel.iconTintColor());
    // A missing count becomes an empty title, which clears the number of an earlier model.
    commentButton_->setTitle(viewModel.commentsCountText().value_or(QString()));
    commentButton_->setHidden(viewModel.isCommentHidden());

    // The comment button follows the likes count when there is one, else the like button.
    ui::LayoutConstraint::deactivate(commentConstraints_);
    // The old pair must be inactive by now, or two left edges would compete. With likes "12" the
    // button starts commentSpacing after the count; with an empty text it starts right at the like
    // button's edge, since the hidden count would still take part in layout.
    commentConstraints_ = {
        commentButton_->centerYAnchor().constraintEqualTo(centerYAnchor(), Constants::centerOffset),
        likes.isEmpty() ? commentButton_->leftAnchor().constraintEqualTo(likeButton_->rightAnchor())
                        : commentButton_->leftAnchor().constraintEqualTo(
                              likesListButton_->rightAnchor(), Constants::commentSpacing),
    };
    ui::LayoutConstraint::activate(commentConstraints_);
}

// Common gate for all six taps: without a model or a controller the tap is ignored, so the lambdas
// can use both references unchecked.
void ContentCardHudView::report(
    const std::function<void(ToolBarActionsController&, const ContentCardHudViewModelProtocol&)>&
        action) {
    if (viewModel_ && toolBarActionsController_)
        action(*toolBarActionsController_, *viewModel_);
}

} // namespace ferrolin
