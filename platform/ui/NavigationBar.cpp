#include "platform/ui/NavigationBar.h"

#include <QPainter>

namespace ui {

namespace {
constexpr double barSideMargin = 8;
constexpr double itemSpacing = 8;
} // namespace

NavigationBar::NavigationBar(const QRectF& frame) : View(frame) {
    titleLabel_ = new Label();
    titleLabel_->setFont(Font::system(17, Font::Weight::Semibold));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(titleLabel_);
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
    rebuild();
}

void NavigationBar::rebuild() {
    for (View* view : leftViews_)
        if (view->superview() == this)
            view->removeFromSuperview(), view->deleteLater();
    for (View* view : rightViews_)
        if (view->superview() == this)
            view->removeFromSuperview(), view->deleteLater();
    leftViews_.clear();
    rightViews_.clear();
    // The title view stays its item's: it leaves the bar, undeleted, when another item shows.
    View* titleView = item_ ? item_->titleView() : nullptr;
    if (shownTitleView_ && shownTitleView_ != titleView && shownTitleView_->superview() == this)
        shownTitleView_->removeFromSuperview();
    shownTitleView_ = titleView;
    if (!item_) {
        titleLabel_->setText(QString());
        return;
    }
    auto viewFor = [this](const std::shared_ptr<BarButtonItem>& item) -> View* {
        if (item->customView())
            return item->customView();
        return makeBarButton(item, tintColor());
    };
    for (const auto& item : item_->leftBarButtonItems())
        leftViews_.push_back(viewFor(item));
    if (leftViews_.empty() && backItem_ && !item_->hidesBackButton()) {
        auto* back = new Button();
        const QString title = !backItem_->backButtonTitle().isEmpty() ? backItem_->backButtonTitle()
                              : !backItem_->title().isEmpty()         ? "‹ " + backItem_->title()
                                                                      : QStringLiteral("‹ Back");
        back->setTitle(title);
        back->setTitleColor(tintColor());
        back->titleLabel()->setFont(Font::system(17));
        back->addAction(ControlEvent::TouchUpInside, [this] {
            if (onBack)
                onBack();
        });
        leftViews_.push_back(back);
    }
    for (const auto& item : item_->rightBarButtonItems())
        rightViews_.push_back(viewFor(item));
    for (View* view : leftViews_)
        addSubview(view);
    for (View* view : rightViews_)
        addSubview(view);
    titleLabel_->setAttributedText(AttributedString(item_->title(), titleAttributes_));
    titleLabel_->setHidden(titleView != nullptr);
    if (titleView)
        addSubview(titleView);
    setNeedsLayout();
}

void NavigationBar::layoutSubviews() {
    const double h = bounds().height();
    double left = barSideMargin;
    for (View* view : leftViews_) {
        const QSizeF size =
            view->intrinsicContentSize().width() >= 0 ? view->intrinsicContentSize() : view->size();
        view->setFrame(QRectF(left, (h - size.height()) / 2, size.width(), size.height()));
        left += size.width() + itemSpacing;
    }
    double right = bounds().width() - barSideMargin;
    for (View* view : rightViews_) {
        const QSizeF size =
            view->intrinsicContentSize().width() >= 0 ? view->intrinsicContentSize() : view->size();
        right -= size.width();
        view->setFrame(QRectF(right, (h - size.height()) / 2, size.width(), size.height()));
        right -= itemSpacing;
    }
    // The title is centred on the bar, narrowed to stay clear of the buttons.
    const double inset = std::max(left, bounds().width() - right);
    const QRectF titleArea(inset, 0, std::max(0.0, bounds().width() - 2 * inset), h);
    if (item_ && item_->titleView()) {
        View* titleView = item_->titleView();
        QSizeF size = titleView->intrinsicContentSize();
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
    if (!shadowImage_)
        painter.fillRect(QRectF(0, rect.bottom() - 0.5, rect.width(), 0.5),
                         Color::white(0, 0.3).toQColor());
    else if (!shadowImage_->isNull())
        shadowImage_->draw(painter, QRectF(0, rect.bottom() - shadowImage_->size().height(),
                                           rect.width(), shadowImage_->size().height()));
}

} // namespace ui
