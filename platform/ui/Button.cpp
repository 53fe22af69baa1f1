/*
 * Shows an image and a title side by side, with values that can differ by control state. Setters
 * store a value and call refresh, which copies what applies to the current state into the image
 * view and label and asks for layout. layoutSubviews then places them, using the same measurements
 * that contentSize uses for the intrinsic size. The background image has no subview: draw paints
 * it.
 */
#include "platform/ui/Button.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ui {

Button::Button(const QRectF& frame) : Control(frame) {
    imageView_ = new ImageView();
    imageView_->setContentMode(ContentMode::Center);
    titleLabel_ = new Label();
    titleLabel_->setFont(Font::system(15));
    addSubview(imageView_);
    addSubview(titleLabel_);
    titleColors_[ControlState::Normal] = Color::whiteColor();
    // Comes last because it writes to both subviews and reads the Normal title colour.
    refresh();
}

template <typename T>
std::optional<T> Button::lookup(const std::map<ControlState, T>& values, ControlState state) {
    // A state without its own value borrows that of Normal; the result is empty when Normal has
    // none either.
    auto found = values.find(state);
    if (found == values.end())
        found = values.find(ControlState::Normal);
    if (found == values.end())
        return std::nullopt;
    return found->second;
}

void Button::setTitle(const QString& title, ControlState state) {
    // A null title removes the entry, so the state falls back to Normal. An empty but non-null
    // title is stored and hides Normal's.
    if (title.isNull())
        titles_.erase(state);
    else
        titles_[state] = title;
    refresh();
}

QString Button::title(ControlState state) const {
    return lookup(titles_, state).value_or(QString());
}

void Button::setAttributedTitle(const std::optional<AttributedString>& title, ControlState state) {
    if (title)
        attributedTitles_[state] = *title;
    else
        attributedTitles_.erase(state);
    refresh();
}

void Button::setTitleColor(const Color& color, ControlState state) {
    titleColors_[state] = color;
    refresh();
}

Color Button::titleColor(ControlState state) const {
    return lookup(titleColors_, state).value_or(Color::whiteColor());
}

void Button::setImage(const Image& image, ControlState state) {
    if (image.isNull())
        images_.erase(state);
    else
        images_[state] = image;
    refresh();
}

Image Button::image(ControlState state) const {
    return lookup(images_, state).value_or(Image());
}

void Button::setBackgroundImage(const Image& image, ControlState state) {
    if (image.isNull())
        backgroundImages_.erase(state);
    else
        backgroundImages_[state] = image;
    // The background is not held by a subview, so a new size and a repaint are enough and refresh
    // is not needed.
    invalidateIntrinsicContentSize();
    update();
}

Image Button::backgroundImage(ControlState state) const {
    return lookup(backgroundImages_, state).value_or(Image());
}

QString Button::currentTitle() const {
    // An attributed title wins over a plain one, even if it is set just for Normal and the plain
    // one for the current state.
    if (auto attributed = lookup(attributedTitles_, state()))
        return attributed->string();
    return title(state());
}

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
    contentInsets_ = insets;
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

void Button::setImageTitleSpacing(double spacing) {
    spacing_ = spacing;
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

void Button::setImageAfterTitle(bool after) {
    imageAfterTitle_ = after;
    // Swapping the two leaves their total size the same, so the intrinsic size stays valid.
    setNeedsLayout();
}

ActivityIndicatorView* Button::loadingIndicator() {
    // Made on first use and kept from then on, so later calls return the same indicator.
    if (!loadingIndicator_) {
        loadingIndicator_ = new ActivityIndicatorView(ActivityIndicatorView::Style::White);
        addSubview(loadingIndicator_);
        setNeedsLayout();
    }
    return loadingIndicator_;
}

void Button::setLoading(bool loading) {
    loading_ = loading;
    // contentSize does not ask whether the parts are hidden, so the button keeps its size while
    // loading.
    titleLabel_->setHidden(loading);
    imageView_->setHidden(loading);
    setUserInteractionEnabled(!loading);
    if (loading)
        loadingIndicator()->startAnimating();
    else if (loadingIndicator_)
        loadingIndicator_->stopAnimating();
    setNeedsLayout();
}

void Button::stateDidChange() {
    refresh();
    // refresh updates the subviews, but the background can change with the state too and needs a
    // repaint.
    update();
}

void Button::refresh() {
    const ControlState current = state();
    if (auto attributed = lookup(attributedTitles_, current)) {
        // The title colour is not applied here, which leaves colouring to the attributed text.
        titleLabel_->setAttributedText(*attributed);
    } else {
        titleLabel_->setText(title(current));
        titleLabel_->setTextColor(titleColor(current));
    }
    const Image shownImage = image(current);
    imageView_->setImage(shownImage);
    // Looks in images_ directly, since lookup would fall back to Normal and hide that Highlighted
    // has no image of its own. Without one the image is shown at half strength while pressed.
    const bool dim = adjustsWhenHighlighted_ && current == ControlState::Highlighted &&
                     !images_.count(ControlState::Highlighted);
    imageView_->setAlpha(dim ? 0.5 : 1.0);
    // A colour or attributed title set for Highlighted already shows the press, so the label then
    // stays at full strength. A plain title set for Highlighted does not count.
    if (current == ControlState::Highlighted && !titleColors_.count(ControlState::Highlighted) &&
        !attributedTitles_.count(ControlState::Highlighted))
        titleLabel_->setAlpha(0.5);
    else
        titleLabel_->setAlpha(1.0);
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

QSizeF Button::contentSize() const {
    const QSizeF imageSize = imageView_->image().size();
    const QSizeF titleSize =
        titleLabel_->text().isEmpty() ? QSizeF(0, 0) : titleLabel_->sizeThatFits(QSizeF(-1, 0));
    // The gap applies just when both parts have a width. An image of 20 x 20, a title of 60 x 18
    // and a spacing of 8 give 88 x 20; without the image the width is 60.
    const double spacing = (imageSize.width() > 0 && titleSize.width() > 0) ? spacing_ : 0;
    return QSizeF(imageSize.width() + spacing + titleSize.width(),
                  std::max(imageSize.height(), titleSize.height()));
}

QSizeF Button::intrinsicContentSize() const {
    const QSizeF content = contentSize();
    // The background image is drawn at least at its own size.
    const QSizeF background = backgroundImage(state()).size();
    // Each direction takes the larger need: content 88 wide with insets of 10 on both sides needs
    // 108, but a background 120 wide makes it 120.
    return QSizeF(
        std::max(content.width() + contentInsets_.left + contentInsets_.right, background.width()),
        std::max(content.height() + contentInsets_.top + contentInsets_.bottom,
                 background.height()));
}

QSizeF Button::sizeThatFits(const QSizeF&) const {
    return intrinsicContentSize();
}

double Button::firstBaselineOffset() const {
    // The label measures from its own top, so its frame's top is added. That frame is set by
    // layoutSubviews, so the result follows the last layout.
    return titleLabel_->frame().top() + titleLabel_->firstBaselineOffset();
}

void Button::layoutSubviews() {
    const QRectF area = contentInsets_.inset(bounds());
    const QSizeF imageSize = imageView_->image().size();
    QSizeF titleSize =
        titleLabel_->text().isEmpty() ? QSizeF(0, 0) : titleLabel_->sizeThatFits(QSizeF(-1, 0));
    const double spacing = (imageSize.width() > 0 && titleSize.width() > 0) ? spacing_ : 0;
    // The title gives way and the image keeps its size: in an area 100 wide, an image of 20 and a
    // spacing of 8 leave 72 for a title that wants 90. The lower bound of 0 stops the width going
    // negative in a very narrow button.
    titleSize.setWidth(
        std::min(titleSize.width(), std::max(0.0, area.width() - imageSize.width() - spacing)));
    // A title that may wrap takes the height of its lines at the width it is given.
    if (titleLabel_->numberOfLines() != 1 && titleSize.width() > 0)
        titleSize.setHeight(titleLabel_->sizeThatFits(QSizeF(titleSize.width(), 0)).height());
    // Centres image, gap and title as one group. In an area 200 wide starting at 0, widths 20, 8
    // and 60 total 88, so left is 56: the image goes to 56 and the title to 84, or with the image
    // last, the title to 56 and the image to 124.
    const double total = imageSize.width() + spacing + titleSize.width();
    const double left = area.left() + (area.width() - total) / 2;
    const double imageX = imageAfterTitle_ ? left + titleSize.width() + spacing : left;
    const double titleX = imageAfterTitle_ ? left : left + imageSize.width() + spacing;
    imageView_->setFrame(QRectF(imageX, area.center().y() - imageSize.height() / 2,
                                imageSize.width(), imageSize.height()));
    titleLabel_->setFrame(QRectF(titleX, area.center().y() - titleSize.height() / 2,
                                 titleSize.width(), titleSize.height()));
    if (loadingIndicator_) {
        const QSizeF size = loadingIndicator_->intrinsicContentSize();
        // Centred in the whole bounds, not in the inset area, so uneven content insets do not
        // shift it.
        loadingIndicator_->setFrame(
            QRectF(bounds().center() - QPointF(size.width(), size.height()) / 2, size));
    }
}

QRectF Button::focusArea() const {
    // With a background or border the button's full extent is visible, so the focus area is all of
    // it. Otherwise it is the union of the visible parts.
    if (!backgroundImage(state()).isNull() || backgroundColor().alpha() > 0 || borderWidth() > 0)
        return bounds();
    QRectF drawn;
    for (const View* part :
         {static_cast<const View*>(imageView_), static_cast<const View*>(titleLabel_)})
        if (!part->isHidden() && !part->frame().isEmpty())
            drawn |= part->frame();
    // Falls back to the bounds when nothing is drawn, as while loading, when image and title are
    // both hidden.
    return drawn.isEmpty() ? bounds() : drawn;
}

void Button::draw(QPainter& painter, const QRectF& rect) {
    const Image background = backgroundImage(state());
    if (background.isNull())
        return;
    // A rounded button is rounded whether or not it clips its subviews: its background image
    // keeps to the rounded outline.
    painter.save();
    // Intersecting keeps any clip the painter already has, and the surrounding save and restore
    // confine the rounded clip to the background.
    if (cornerRadius() > 0)
        painter.setClipPath(outlinePath(rect), Qt::IntersectClip);
    background.draw(painter, rect);
    painter.restore();
}

} // namespace ui
