#include "platform/ui/NavigationBar.h"

#include <QPainter>

namespace ui {

namespace {
constexpr double barSideMargin = 8;
constexpr double itemSpacing = 8;
} // namespace

NavigationBar::NavigationBar(const QRectF& frame) : View(frame) {
    m_titleLabel = new Label();
    m_titleLabel->setFont(Font::system(17, Font::Weight::Semibold));
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    addSubview(m_titleLabel);
}

void NavigationBar::setItems(NavigationItem* item, NavigationItem* backItem) {
    m_item = item;
    m_backItem = backItem;
    rebuild();
}

void NavigationBar::setBarTintColor(const Color& color) {
    m_barTintColor = color;
    update();
}

void NavigationBar::setShadowImage(const std::optional<Image>& image) {
    m_shadowImage = image;
    update();
}

void NavigationBar::setBackgroundImage(const Image& image) {
    m_backgroundImage = image;
    update();
}

void NavigationBar::setTitleTextAttributes(const TextAttributes& attributes) {
    m_titleAttributes = attributes;
    rebuild();
}

void NavigationBar::rebuild() {
    for (View* view : m_leftViews)
        if (view->superview() == this)
            view->removeFromSuperview(), view->deleteLater();
    for (View* view : m_rightViews)
        if (view->superview() == this)
            view->removeFromSuperview(), view->deleteLater();
    m_leftViews.clear();
    m_rightViews.clear();
    if (!m_item) {
        m_titleLabel->setText(QString());
        return;
    }
    auto viewFor = [this](const std::shared_ptr<BarButtonItem>& item) -> View* {
        if (item->customView())
            return item->customView();
        return makeBarButton(item, tintColor());
    };
    for (const auto& item : m_item->leftBarButtonItems())
        m_leftViews.push_back(viewFor(item));
    if (m_leftViews.empty() && m_backItem && !m_item->hidesBackButton()) {
        auto* back = new Button();
        const QString title = !m_backItem->backButtonTitle().isEmpty()
                                  ? m_backItem->backButtonTitle()
                              : !m_backItem->title().isEmpty() ? "‹ " + m_backItem->title()
                                                               : QStringLiteral("‹ Back");
        back->setTitle(title);
        back->setTitleColor(tintColor());
        back->titleLabel()->setFont(Font::system(17));
        back->addAction(ControlEvent::TouchUpInside, [this] {
            if (onBack)
                onBack();
        });
        m_leftViews.push_back(back);
    }
    for (const auto& item : m_item->rightBarButtonItems())
        m_rightViews.push_back(viewFor(item));
    for (View* view : m_leftViews)
        addSubview(view);
    for (View* view : m_rightViews)
        addSubview(view);
    m_titleLabel->setAttributedText(AttributedString(m_item->title(), m_titleAttributes));
    m_titleLabel->setHidden(m_item->titleView() != nullptr);
    if (View* titleView = m_item->titleView())
        addSubview(titleView);
    setNeedsLayout();
}

void NavigationBar::layoutSubviews() {
    const double h = bounds().height();
    double left = barSideMargin;
    for (View* view : m_leftViews) {
        const QSizeF size =
            view->intrinsicContentSize().width() >= 0 ? view->intrinsicContentSize() : view->size();
        view->setFrame(QRectF(left, (h - size.height()) / 2, size.width(), size.height()));
        left += size.width() + itemSpacing;
    }
    double right = bounds().width() - barSideMargin;
    for (View* view : m_rightViews) {
        const QSizeF size =
            view->intrinsicContentSize().width() >= 0 ? view->intrinsicContentSize() : view->size();
        right -= size.width();
        view->setFrame(QRectF(right, (h - size.height()) / 2, size.width(), size.height()));
        right -= itemSpacing;
    }
    // The title is centred on the bar, narrowed to stay clear of the buttons.
    const double inset = std::max(left, bounds().width() - right);
    const QRectF titleArea(inset, 0, std::max(0.0, bounds().width() - 2 * inset), h);
    if (m_item && m_item->titleView()) {
        View* titleView = m_item->titleView();
        QSizeF size = titleView->intrinsicContentSize();
        if (size.width() < 0)
            size = titleView->size();
        size.setWidth(std::min(size.width(), titleArea.width()));
        titleView->setFrame(
            QRectF(titleArea.center() - QPointF(size.width(), size.height()) / 2, size));
    }
    m_titleLabel->setFrame(titleArea);
}

void NavigationBar::draw(QPainter& painter, const QRectF& rect) {
    if (!m_backgroundImage.isNull())
        m_backgroundImage.draw(painter, rect);
    else
        painter.fillRect(rect, m_barTintColor.toQColor());
    if (!m_shadowImage)
        painter.fillRect(QRectF(0, rect.bottom() - 0.5, rect.width(), 0.5),
                         Color::white(0, 0.3).toQColor());
    else if (!m_shadowImage->isNull())
        m_shadowImage->draw(painter, QRectF(0, rect.bottom() - m_shadowImage->size().height(),
                                            rect.width(), m_shadowImage->size().height()));
}

} // namespace ui
