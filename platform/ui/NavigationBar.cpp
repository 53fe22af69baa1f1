/*
 * Fills a bar from the current item and the one under it, then places and paints the result. New
 * items or title attributes go through one rebuild, which collects the button views anew and sorts
 * out which old ones leave; the layout pass then works from both edges inwards and gives the title
 * the middle. The items are plain pointers read again at layout, so they must stay valid until
 * replaced through setItems.
 */
#include "platform/ui/NavigationBar.h"

#include <QPainter>

namespace ui {

namespace {
constexpr double barSideMargin = 8;
constexpr double itemSpacing = 8;

NavigationBar::BackItemMaker& backItemMaker() {
    // Created on the first call, so a maker can be set even while other statics are still being
    // initialised.
    static NavigationBar::BackItemMaker maker;
    return maker;
}
} // namespace

void NavigationBar::setBackItemMaker(BackItemMaker maker) {
    backItemMaker() = std::move(maker);
}

NavigationBar::NavigationBar(const QRectF& frame) : View(frame) {
    titleLabel_ = new Label();
    titleLabel_->setFont(Font::system(17, Font::Weight::Semibold));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(titleLabel_);
}

NavigationBar::~NavigationBar() {
    for (const auto* views : {&leftViews_, &rightViews_})
        for (const BarItemView& shown : *views)
            shown.release(this);
}

void NavigationBar::setItems(NavigationItem* item, NavigationItem* backItem) {
    item_ = item;
    backItem_ = backItem;
    rebuild();
}

void NavigationBar::setBarTintColor(const Color& color) {
    barTintColor_ = color;
    update();
}

void NavigationBar::setShadowImage(const std::optional<Image>& image) {
    shadowImage_ = image;
    update();
}

void NavigationBar::setBackgroundImage(const Image& image) {
    backgroundImage_ = image;
    update();
}

void NavigationBar::setTitleTextAttributes(const TextAttributes& attributes) {
    titleAttributes_ = attributes;
    // The attributes go into the label's text during a rebuild, so a repaint alone would not show
    // them.
    rebuild();
}

void NavigationBar::rebuild() {
    // The old views are set aside until the new lists exist, so the two can be compared and a view
    // in both need not leave the bar.
    std::vector<BarItemView> shownBefore = std::move(leftViews_);
    shownBefore.insert(shownBefore.end(), rightViews_.begin(), rightViews_.end());
    leftViews_.clear();
    rightViews_.clear();
    // The title view stays its item's: it leaves the bar, undeleted, when another item shows.
    View* titleView = item_ ? item_->titleView() : nullptr;
    if (shownTitleView_ && shownTitleView_ != titleView && shownTitleView_->superview() == this)
        shownTitleView_->removeFromSuperview();
    shownTitleView_ = titleView;
    if (!item_) {
        takeDownViewsNoLongerShown(shownBefore, {}, this);
        titleLabel_->setText(QString());
        return;
    }
    for (const auto& item : item_->leftBarButtonItems())
        leftViews_.push_back(BarItemView::forItem(item, tintColor()));
    ownBackItem_.reset();
    // The item's own left buttons take the back button's place. makeBackButton relies on this
    // check for a non-null backItem_.
    if (leftViews_.empty() && backItem_ && !item_->hidesBackButton())
        leftViews_.push_back(makeBackButton());
    for (const auto& item : item_->rightBarButtonItems())
        rightViews_.push_back(BarItemView::forItem(item, tintColor()));
    const std::vector<View*> shown = shownItemViews();
    takeDownViewsNoLongerShown(shownBefore, shown, this);
    for (View* view : shown)
        addSubview(view);
    titleLabel_->setAttributedText(AttributedString(item_->title(), titleAttributes_));
    titleLabel_->setHidden(titleView != nullptr);
    if (titleView)
        addSubview(titleView);
    setNeedsLayout();
}

BarItemView NavigationBar::makeBackButton() {
    const QString title = !backItem_->backButtonTitle().isEmpty() ? backItem_->backButtonTitle()
                          : !backItem_->title().isEmpty()         ? backItem_->title()
                                                                  : QStringLiteral("Back");
    // onBack is looked up at the tap, so it may be set or replaced after the button is made.
    const auto back = [this] {
        if (onBack)
            onBack();
    };
    if (backItemMaker()) {
        ownBackItem_ = backItemMaker()(*this, back);
        // A back title that the screen under the top one set is shown beside the app's image.
        if (!backItem_->backButtonTitle().isEmpty())
            ownBackItem_->setTitle(backItem_->backButtonTitle());
        // Escape goes back, as the button does.
        ownBackItem_->setRespondsToEscape(true);
        // The title still names where the button goes, for those who cannot see the image.
        if (ownBackItem_->accessibilityLabel().isEmpty())
            ownBackItem_->setAccessibilityLabel(title);
        return BarItemView::forItem(ownBackItem_, tintColor());
    }
    auto* button = new Button();
    // With no back title set, a screen titled Inbox gives "‹ Inbox" and an untitled one "‹ Back";
    // an explicit back title is shown as it is, without the arrow.
    button->setTitle(backItem_->backButtonTitle().isEmpty() ? QStringLiteral("‹ ") + title : title);
    button->setTitleColor(tintColor());
    button->titleLabel()->setFont(Font::system(17));
    button->addAction(ControlEvent::TouchUpInside, back);
    button->setRespondsToEscape(true);
    return BarItemView::ownedByBar(button);
}

std::vector<View*> NavigationBar::shownItemViews() const {
    std::vector<View*> views;
    for (const auto* side : {&leftViews_, &rightViews_})
        for (const BarItemView& shown : *side)
            if (shown.view())
                views.push_back(shown.view());
    return views;
}

void NavigationBar::layoutSubviews() {
    const double h = bounds().height();
    double left = barSideMargin;
    for (const BarItemView& shown : leftViews_) {
        View* view = shown.view();
        if (!view)
            continue;
        // A negative intrinsic width means the view has none, so it keeps its present size.
        const QSizeF size =
            view->intrinsicContentSize().width() >= 0 ? view->intrinsicContentSize() : view->size();
        view->setFrame(QRectF(left, (h - size.height()) / 2, size.width(), size.height()));
        left += size.width() + itemSpacing;
    }
    double right = bounds().width() - barSideMargin;
    // Right items run inwards from the edge, so the first in the list is the outermost.
    for (const BarItemView& shown : rightViews_) {
        View* view = shown.view();
        if (!view)
            continue;
        const QSizeF size =
            view->intrinsicContentSize().width() >= 0 ? view->intrinsicContentSize() : view->size();
        right -= size.width();
        view->setFrame(QRectF(right, (h - size.height()) / 2, size.width(), size.height()));
        right -= itemSpacing;
    }
    // The title is centred on the bar, narrowed to stay clear of the buttons.
    const double inset = std::max(left, bounds().width() - right);
    // In a 320 wide bar, a 60 wide left item makes left 76 and a 40 wide right item makes right
    // 264. The inset is the larger of 76 and 56, so the title gets 168, starting at 76. The lower
    // bound of 0 covers buttons that leave no room.
    const QRectF titleArea(inset, 0, std::max(0.0, bounds().width() - 2 * inset), h);
    if (item_ && item_->titleView()) {
        View* titleView = item_->titleView();
        QSizeF size = titleView->intrinsicContentSize();
        // Say the owner made the view 200 wide and the room is 100: it is laid out at 100 while
        // 200 stays remembered. At the next layout its size still equals titleViewLaidOut_, so 100
        // is not taken for the owner's choice, and it returns to 200 once there is room.
        if (size.width() < 0) {
            // A size other than the one the bar gave it last is its owner's.
            if (titleView != titleView_ || titleView->size() != titleViewLaidOut_)
                titleViewSize_ = titleView->size();
            titleView_ = titleView;
            size = titleViewSize_;
        }
        size.setWidth(std::min(size.width(), titleArea.width()));
        titleView->setFrame(
            QRectF(titleArea.center() - QPointF(size.width(), size.height()) / 2, size));
        titleViewLaidOut_ = titleView->size();
    }
    titleLabel_->setFrame(titleArea);
}

void NavigationBar::draw(QPainter& painter, const QRectF& rect) {
    if (!backgroundImage_.isNull())
        backgroundImage_.draw(painter, rect);
    else
        painter.fillRect(rect, barTintColor_.toQColor());
    // No value and a null image differ here: the first draws the thin standard line, the second
    // draws nothing.
    if (!shadowImage_)
        painter.fillRect(QRectF(0, rect.bottom() - 0.5, rect.width(), 0.5),
                         Color::white(0, 0.3).toQColor());
    else if (!shadowImage_->isNull())
        shadowImage_->draw(painter, QRectF(0, rect.bottom() - shadowImage_->size().height(),
                                           rect.width(), shadowImage_->size().height()));
}

} // namespace ui
