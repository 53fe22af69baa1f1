#include "platform/ui/Button.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

Button::Button(const QRectF& frame) : Control(frame) {
    m_imageView = new ImageView();
    m_imageView->setContentMode(ContentMode::Center);
    m_titleLabel = new Label();
    m_titleLabel->setFont(Font::system(15));
    addSubview(m_imageView);
    addSubview(m_titleLabel);
    m_titleColors[ControlState::Normal] = Color::whiteColor();
    refresh();
}

template <typename T>
std::optional<T> Button::lookup(const std::map<ControlState, T>& values, ControlState state) {
    auto found = values.find(state);
    if (found == values.end())
        found = values.find(ControlState::Normal);
    if (found == values.end())
        return std::nullopt;
    return found->second;
}

void Button::setTitle(const QString& title, ControlState state) {
    if (title.isNull())
        m_titles.erase(state);
    else
        m_titles[state] = title;
    refresh();
}

QString Button::title(ControlState state) const {
    return lookup(m_titles, state).value_or(QString());
}

void Button::setAttributedTitle(const std::optional<AttributedString>& title, ControlState state) {
    if (title)
        m_attributedTitles[state] = *title;
    else
        m_attributedTitles.erase(state);
    refresh();
}

void Button::setTitleColor(const Color& color, ControlState state) {
    m_titleColors[state] = color;
    refresh();
}

Color Button::titleColor(ControlState state) const {
    return lookup(m_titleColors, state).value_or(Color::whiteColor());
}

void Button::setImage(const Image& image, ControlState state) {
    if (image.isNull())
        m_images.erase(state);
    else
        m_images[state] = image;
    refresh();
}

Image Button::image(ControlState state) const {
    return lookup(m_images, state).value_or(Image());
}

void Button::setBackgroundImage(const Image& image, ControlState state) {
    if (image.isNull())
        m_backgroundImages.erase(state);
    else
        m_backgroundImages[state] = image;
    update();
}

Image Button::backgroundImage(ControlState state) const {
    return lookup(m_backgroundImages, state).value_or(Image());
}

QString Button::currentTitle() const {
    if (auto attributed = lookup(m_attributedTitles, state()))
        return attributed->string();
    return title(state());
}

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
    m_contentInsets = insets;
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

void Button::setImageTitleSpacing(double spacing) {
    m_spacing = spacing;
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

ActivityIndicatorView* Button::loadingIndicator() {
    if (!m_loadingIndicator) {
        m_loadingIndicator = new ActivityIndicatorView(ActivityIndicatorView::Style::White);
        addSubview(m_loadingIndicator);
        setNeedsLayout();
    }
    return m_loadingIndicator;
}

void Button::setLoading(bool loading) {
    m_loading = loading;
    m_titleLabel->setHidden(loading);
    m_imageView->setHidden(loading);
    setUserInteractionEnabled(!loading);
    if (loading)
        loadingIndicator()->startAnimating();
    else if (m_loadingIndicator)
        m_loadingIndicator->stopAnimating();
    setNeedsLayout();
}

void Button::stateDidChange() {
    refresh();
    update();
}

void Button::refresh() {
    const ControlState current = state();
    if (auto attributed = lookup(m_attributedTitles, current)) {
        m_titleLabel->setAttributedText(*attributed);
    } else {
        m_titleLabel->setText(title(current));
        m_titleLabel->setTextColor(titleColor(current));
    }
    const Image shownImage = image(current);
    m_imageView->setImage(shownImage);
    const bool dim = m_adjustsWhenHighlighted && current == ControlState::Highlighted &&
                     !m_images.count(ControlState::Highlighted);
    m_imageView->setAlpha(dim ? 0.5 : 1.0);
    if (current == ControlState::Highlighted && !m_titleColors.count(ControlState::Highlighted) &&
        !m_attributedTitles.count(ControlState::Highlighted))
        m_titleLabel->setAlpha(0.5);
    else
        m_titleLabel->setAlpha(1.0);
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

QSizeF Button::contentSize() const {
    const QSizeF imageSize = m_imageView->image().size();
    const QSizeF titleSize =
        m_titleLabel->text().isEmpty() ? QSizeF(0, 0) : m_titleLabel->sizeThatFits(QSizeF(-1, 0));
    const double spacing = (imageSize.width() > 0 && titleSize.width() > 0) ? m_spacing : 0;
    return QSizeF(imageSize.width() + spacing + titleSize.width(),
                  std::max(imageSize.height(), titleSize.height()));
}

QSizeF Button::intrinsicContentSize() const {
    const QSizeF content = contentSize();
    return QSizeF(content.width() + m_contentInsets.left + m_contentInsets.right,
                  content.height() + m_contentInsets.top + m_contentInsets.bottom);
}

QSizeF Button::sizeThatFits(const QSizeF&) const {
    return intrinsicContentSize();
}

double Button::firstBaselineOffset() const {
    return m_titleLabel->frame().top() + m_titleLabel->firstBaselineOffset();
}

void Button::layoutSubviews() {
    const QRectF area = m_contentInsets.inset(bounds());
    const QSizeF imageSize = m_imageView->image().size();
    QSizeF titleSize =
        m_titleLabel->text().isEmpty() ? QSizeF(0, 0) : m_titleLabel->sizeThatFits(QSizeF(-1, 0));
    const double spacing = (imageSize.width() > 0 && titleSize.width() > 0) ? m_spacing : 0;
    titleSize.setWidth(
        std::min(titleSize.width(), std::max(0.0, area.width() - imageSize.width() - spacing)));
    const double total = imageSize.width() + spacing + titleSize.width();
    double x = area.left() + (area.width() - total) / 2;
    m_imageView->setFrame(QRectF(x, area.center().y() - imageSize.height() / 2, imageSize.width(),
                                 imageSize.height()));
    x += imageSize.width() + spacing;
    m_titleLabel->setFrame(QRectF(x, area.center().y() - titleSize.height() / 2, titleSize.width(),
                                  titleSize.height()));
    if (m_loadingIndicator) {
        const QSizeF size = m_loadingIndicator->intrinsicContentSize();
        m_loadingIndicator->setFrame(
            QRectF(bounds().center() - QPointF(size.width(), size.height()) / 2, size));
    }
}

void Button::draw(QPainter& painter, const QRectF& rect) {
    const Image background = backgroundImage(state());
    if (background.isNull())
        return;
    // A rounded button is rounded whether or not it clips its subviews: its background image
    // keeps to the rounded outline.
    painter.save();
    if (cornerRadius() > 0)
        painter.setClipPath(outlinePath(rect), Qt::IntersectClip);
    background.draw(painter, rect);
    painter.restore();
}

} // namespace ui
