/*
 * Draws the tool bar below an area left to subclasses and repaints it as the item's stored record
 * changes. The constructor picks a view model, viewDidLoad lays out the views and then starts the
 * observation, and a reported change replaces the item and its view model before the bar is drawn
 * again. Taps pass on the item held at that moment, so the actions work on the latest one read.
 * Each button is made once and kept in its own slot, which lets layout, drawing and taps share the
 * same objects.
 */
#include "Controllers/ContentViewController.h"

#include "Extensions/BoundToContext.h"
#include "Models/FeedItemObject.h"
#include "Models/ZRFeedContentItem.h"
#include "Views/FeedContentCardViewModel.h"
#include "Views/ImageContentViewModel.h"
#include "Views/ToolBarActionsController.h"
#include "platform/objectdb/Database.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toolbar.h"

namespace ferrolin {
namespace {
// Never returns null: when make gives no model for the item, a plain FeedContentCardViewModel is
// built from it.
std::shared_ptr<ContentViewModelProtocol>
contentScreenViewModel(const std::shared_ptr<ZRFeedContentItem>& item) {
    if (std::shared_ptr<FeedContentCardViewModel> model = FeedContentCardViewModel::make(item))
        return model;
    return std::make_shared<FeedContentCardViewModel>(item);
}

// The flexible kind takes up the free width, which parts the like and comment group from the
// share, bookmark and drawer group.
std::shared_ptr<ui::BarButtonItem> contentScreenSpace(bool flexible) {
    if (flexible)
        return ui::BarButtonItem::flexibleSpace();
    // A narrow spacer that keeps neighbouring buttons close together.
    return std::make_shared<ui::BarButtonItem>(new ui::View(QRectF(0, 0, 2, 1)));
}
} // namespace

// Needs a non-null item, whose type is read at once. The view model is built from item_, not from
// the moved-out parameter, so item_ has to stay declared before viewModel_ in the class.
ContentViewController::ContentViewController(
    std::shared_ptr<ZRFeedContentItem> item,
    std::shared_ptr<ToolBarActionsController> toolBarActionsController,
    StorageProtocol::Store store)
    : toolBarActionsController_(std::move(toolBarActionsController)), item_(std::move(item)),
      viewModel_(item_->type == ZRFeedItemType::content_image
                     ? std::make_shared<ImageContentViewModel>(item_)
                     : contentScreenViewModel(item_)),
      store_(std::move(store)) {}

ContentViewController::~ContentViewController() {
    notificationToken_.invalidate();
}

// viewDidLoad asks this once to choose the layout; updateToolBar changes the look of the buttons,
// not whether there is a bar.
bool ContentViewController::showsToolBar() const {
    return viewModel_->isHudVisible();
}

void ContentViewController::loadView() {
    setView(new ui::View(QRectF(QPointF(), ui::Screen::current().size)));
}

void ContentViewController::viewDidLoad() {
    ui::View* root = view();
    root->setBackgroundColor(ui::Color::whiteColor());
    contentArea_ = new ui::View;
    root->addSubview(contentArea_);
    // The bottom edge is left open here, because it depends on the bar: the content ends at the
    // bar's top when there is one, else at the bottom of the root view.
    ui::LayoutConstraint::activate({
        contentArea_->leftAnchor().constraintEqualTo(root->leftAnchor()),
        contentArea_->rightAnchor().constraintEqualTo(root->rightAnchor()),
        contentArea_->topAnchor().constraintEqualTo(root->topAnchor()),
    });
    if (showsToolBar()) {
        setupToolBar();
        ui::LayoutConstraint::activate(
            {contentArea_->bottomAnchor().constraintEqualTo(toolBar_->topAnchor())});
    } else {
        ui::LayoutConstraint::activate(
            {contentArea_->bottomAnchor().constraintEqualTo(root->bottomAnchor())});
    }
    // Started last, so the bar and its buttons are in place before a stored change asks for a
    // repaint.
    observeStoredItem();
}

// Lays out like, likes text and the optional comment button on the left, then the optional share
// button, bookmark and drawer on the right. The bar is added to the view before its constraints
// are made, since they tie it to that view.
void ContentViewController::setupToolBar() {
    toolBar_ = new ui::Toolbar;
    toolBar_->setBackgroundColor(ui::Color::whiteColor());
    view()->addSubview(toolBar_);
    ui::LayoutConstraint::activate({
        toolBar_->leftAnchor().constraintEqualTo(view()->leftAnchor()),
        toolBar_->rightAnchor().constraintEqualTo(view()->rightAnchor()),
        toolBar_->bottomAnchor().constraintEqualTo(view()->bottomAnchor()),
        toolBar_->heightAnchor().constraintEqualToConstant(Constants::toolBarHeight),
    });
    auto item = [](ui::Button* button) { return std::make_shared<ui::BarButtonItem>(button); };
    std::vector<std::shared_ptr<ui::BarButtonItem>> items{
        contentScreenSpace(false), item(likeButton()), contentScreenSpace(false),
        item(likesTextButton())};
    if (!viewModel_->isCommentHidden()) {
        items.push_back(contentScreenSpace(false));
        items.push_back(item(commentButton()));
    }
    items.push_back(contentScreenSpace(true));
    if (!viewModel_->isShareHidden()) {
        items.push_back(item(shareButton()));
        items.push_back(contentScreenSpace(false));
    }
    items.push_back(item(bookmarkButton()));
    items.push_back(contentScreenSpace(false));
    items.push_back(item(drawerButton()));
    items.push_back(contentScreenSpace(false));
    toolBar_->setItems(std::move(items));
    // Has to follow the choice of buttons above: updateToolBar fills the comment and share buttons
    // only if they have been made, so an earlier call would leave them without pictures.
    updateToolBar();
}

// Opens the default store only when the caller gave none. If the store cannot be opened or holds
// no record under the item's id, the method ends without an observation and the screen goes on
// with the item it has.
void ContentViewController::observeStoredItem() {
    try {
        if (!store_)
            store_ = objectdb::Database::open();
        const std::optional<objectdb::Object> record =
            store_->object(QString::fromLatin1(FeedItemObject::typeName), item_->Id);
        if (!record)
            return;
        notificationToken_ =
            record->observe(boundTo(this, [this](const objectdb::ObjectChange& change) {
                // Other kinds of change are ignored, so the bar keeps its last look when the
                // record is deleted.
                if (change.kind == objectdb::ObjectChange::Kind::Changed)
                    storedItemChanged();
            }));
    } catch (const std::exception&) {
        // No store: the screen shows the item as it was given.
    }
}

// Reads the record again by id instead of using the change itself. A missing or invalidated
// record, or one that does not yield a content item, leaves the present item and view model
// untouched.
void ContentViewController::storedItemChanged() {
    const std::optional<objectdb::Object> record =
        store_->object(QString::fromLatin1(FeedItemObject::typeName), item_->Id);
    if (!record || record->isInvalidated())
        return;
    auto fresh =
        std::dynamic_pointer_cast<ZRFeedContentItem>(ZRFeedItem::item(FeedItemObject(*record)));
    if (!fresh)
        return;
    // The order matters: the view model is built from the new item_, and the bar is drawn from the
    // new view model. The item is replaced, not altered, so other holders of the earlier object
    // see no change.
    item_ = fresh;
    viewModel_ = contentScreenViewModel(item_);
    updateToolBar();
}

// Copies the view model's state onto the buttons and may be run any number of times. The counts
// take the icon tint at half opacity.
void ContentViewController::updateToolBar() {
    const ui::Color tint = viewModel_->iconTintColor();
    likesTextButton()->setTitle(viewModel_->likesCountText());
    likesTextButton()->setTitleColor(tint.withAlpha(0.5));
    likeButton()->setImage(viewModel_->likeImage());
    likeButton()->setImage(viewModel_->likeHighlightedImage(), ui::ControlState::Highlighted);
    likeButton()->setTintColor(tint);
    // The comment and share buttons exist only when the bar shows them: a button made here
    // would belong to no view and never be freed.
    if (commentButton_) {
        commentButton_->setImage(viewModel_->commentImage());
        commentButton_->setTintColor(tint);
        // A missing comment count becomes an empty title, which also clears a count shown before.
        commentButton_->setTitle(viewModel_->commentsCountText().value_or(QString()));
        commentButton_->setTitleColor(tint.withAlpha(0.5));
    }
    bookmarkButton()->setImage(viewModel_->bookmarkImage());
    bookmarkButton()->setImage(viewModel_->bookmarkHighlightedImage(),
                               ui::ControlState::Highlighted);
    bookmarkButton()->setTintColor(tint);
    if (shareButton_) {
        shareButton_->setTintColor(viewModel_->shareTintColor());
        shareButton_->setImage(viewModel_->shareImage());
        shareButton_->setImage(viewModel_->shareHighlightedImage(), ui::ControlState::Highlighted);
        shareButton_->setImage(viewModel_->shareHighlightedImage(), ui::ControlState::Disabled);
    }
    drawerButton()->setTintColor(tint);
}

// `slot` is a reference to the member that keeps the button, so the first call fills it and later
// calls return the same one. The action is therefore added once, and a tap runs it once. For
// example, the likes text button is 30 wide and 44 high, the others 44 by 44.
ui::Button* ContentViewController::makeButton(ui::Button*& slot, double width,
                                              void (ContentViewController::*action)()) {
    if (slot)
        return slot;
    slot = new ui::Button(QRectF(0, 0, width, Constants::buttonSize));
    slot->addAction(ui::ControlEvent::TouchUpInside,
                    boundTo(this, [this, action] { (this->*action)(); }));
    return slot;
}

ui::Button* ContentViewController::likesTextButton() {
    // Checked here as well as in makeButton, so that the font is set only when the button is new.
    if (!likesTextButton_) {
        makeButton(likesTextButton_, 30, &ContentViewController::likesTextButtonTapped);
        likesTextButton_->titleLabel()->setFont(ui::Font::system(12));
    }
    return likesTextButton_;
}

ui::Button* ContentViewController::likeButton() {
    return makeButton(likeButton_, Constants::buttonSize, &ContentViewController::likeButtonTapped);
}

ui::Button* ContentViewController::commentButton() {
    if (!commentButton_) {
        makeButton(commentButton_, Constants::buttonSize,
                   &ContentViewController::commentButtonTapped);
        commentButton_->titleLabel()->setFont(ui::Font::system(12));
    }
    return commentButton_;
}

ui::Button* ContentViewController::bookmarkButton() {
    return makeButton(bookmarkButton_, Constants::buttonSize,
                      &ContentViewController::bookmarkButtonTapped);
}

ui::Button* ContentViewController::shareButton() {
    return makeButton(shareButton_, Constants::buttonSize,
                      &ContentViewController::shareButtonTapped);
}

ui::Button* ContentViewController::drawerButton() {
    if (!drawerButton_) {
        makeButton(drawerButton_, Constants::buttonSize,
                   &ContentViewController::drawerButtonTapped);
        drawerButton_->setImage(ui::Image::named(u"drawer_icon"_qs));
        // A starting colour only; updateToolBar puts the view model's tint over it.
        drawerButton_->setTintColor(ui::Color::black());
    }
    return drawerButton_;
}

void ContentViewController::likeButtonTapped() {
    // Without actions nothing will change the stored record, so the bar is redrawn here from the
    // unchanged view model.
    if (!toolBarActionsController_) {
        updateToolBar();
        return;
    }
    // The like action also receives the button it came from; the other actions get just the item.
    toolBarActionsController_->likeTapped(*likeButton(), item_);
}

void ContentViewController::likesTextButtonTapped() {
    if (toolBarActionsController_)
        toolBarActionsController_->likesListTapped(item_);
}

void ContentViewController::commentButtonTapped() {
    if (toolBarActionsController_)
        toolBarActionsController_->commentTapped(item_);
}

void ContentViewController::bookmarkButtonTapped() {
    if (toolBarActionsController_)
        toolBarActionsController_->bookmarkTapped(item_);
}

void ContentViewController::shareButtonTapped() {
    if (toolBarActionsController_)
        toolBarActionsController_->shareTapped(item_);
}

void ContentViewController::drawerButtonTapped() {
    if (toolBarActionsController_)
        toolBarActionsController_->menuTapped(item_);
}

} // namespace ferrolin
