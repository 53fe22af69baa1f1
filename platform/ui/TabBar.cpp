/*
 * Paints all the tabs itself and lays a control over each one to catch taps. Painting and controls
 * both take their places from itemRect, so what is seen and what is tapped stay together. A tap
 * only reports its index through onItemTapped; the highlight moves when setSelectedIndex is
 * called.
 */
#include "platform/ui/TabBar.h"

#include "platform/ui/Font.h"

#include <QPainter>

namespace ui {

TabBar::TabBar(const QRectF& frame) : View(frame) {}

void TabBar::setItems(std::vector<TabBarItem*> items) {
    // Set before the controls are made, because itemRect divides the bar by the number of items.
    // The bar keeps plain pointers and deletes no item, so the items must live as long as it shows
    // them.
    items_ = std::move(items);
    for (Control* control : itemControls_) {
        control->removeFromSuperview();
        // Deleted later, not at once: a tap handler may call setItems while the action of one of
        // these controls is still running.
        control->deleteLater();
    }
    itemControls_.clear();
    for (int index = 0; index < int(items_.size()); ++index) {
        TabBarItem* item = items_[size_t(index)];
        item->onChange = [this] { update(); };
        auto* control = new Control(itemRect(index));
        control->setAccessibilityLabel(
            item->accessibilityLabel().isEmpty() ? item->title() : item->accessibilityLabel());
        control->addAction(ControlEvent::TouchUpInside, [this, index] {
            if (onItemTapped)
                onItemTapped(index);
        });
        addSubview(control);
        itemControls_.push_back(control);
    }
    update();
}

void TabBar::layoutSubviews() {
    View::layoutSubviews();
    for (int index = 0; index < int(itemControls_.size()); ++index)
        itemControls_[size_t(index)]->setFrame(itemRect(index));
}

void TabBar::setSelectedIndex(int index) {
    // Not checked against the items: an index that matches none, such as the initial -1, leaves
    // every tab unselected.
    selectedIndex_ = index;
    update();
}

void TabBar::setBarTintColor(const Color& color) {
    barTintColor_ = color;
    update();
}

void TabBar::setUnselectedItemTintColor(const Color& color) {
    unselectedTint_ = color;
    update();
}

QRectF TabBar::itemRect(int index) const {
    if (items_.empty())
        return QRectF();
    // Equal shares of the width: with 5 items in a bar 320 wide each gets 64, and item 2 spans 128
    // to 192.
    const double width = bounds().width() / double(items_.size());
    return QRectF(index * width, 0, width, bounds().height());
}

void TabBar::draw(QPainter& painter, const QRectF& rect) {
    painter.fillRect(rect, barTintColor_.toQColor());
    painter.fillRect(QRectF(0, 0, rect.width(), 0.5), Color::white(0, 0.3).toQColor());
    for (int index = 0; index < int(items_.size()); ++index) {
        const TabBarItem* item = items_[index];
        const bool selected = index == selectedIndex_;
        const QRectF area = itemRect(index);
        const Image& image =
            selected && !item->selectedImage().isNull() ? item->selectedImage() : item->image();
        const Color tint = selected ? tintColor() : unselectedTint_;
        QRectF imageArea(QPointF(0, 0), image.size());
        const double titleSpace = item->title().isEmpty() ? 0 : 12;
        // A title lifts the image by 6 from the middle to leave room for the text below; without
        // one the image is centred.
        imageArea.moveCenter(area.center() - QPointF(0, titleSpace / 2));
        imageArea = item->imageInsets().inset(
            imageArea.adjusted(-item->imageInsets().left, -item->imageInsets().top, 0, 0));
        // An image marked Original keeps its own colours; any other mode is drawn as a template,
        // so it takes the tint.
        image
            .withRenderingMode(image.renderingMode() == Image::RenderingMode::Original
                                   ? Image::RenderingMode::Original
                                   : Image::RenderingMode::Template)
            .draw(painter, imageArea, &tint);
        if (!item->title().isEmpty()) {
            painter.setPen(tint.toQColor());
            painter.setFont(Font::system(10, Font::Weight::Medium).toQFont());
            painter.drawText(QRectF(area.left(), area.bottom() - 16, area.width(), 14),
                             Qt::AlignHCenter | Qt::AlignVCenter, item->title());
        }
        if (item->badgeValue()) {
            const QString text = *item->badgeValue();
            const Font font = Font::system(13);
            // Leaves 5 on each side of the text but is never narrower than it is high: a text 7
            // wide gives a circle of 18, one 20 wide a pill of 30.
            const double width = std::max(18.0, font.metrics().horizontalAdvance(text) + 10);
            // Hangs on the image's top right corner, overlapping it by 6 and rising 4 above it, so
            // it moves with the image.
            const QRectF badge(imageArea.right() - 6, imageArea.top() - 4, width, 18);
            painter.setPen(Qt::NoPen);
            painter.setBrush(item->badgeColor().value_or(Color::rgb255(255, 59, 48)).toQColor());
            painter.drawRoundedRect(badge, 9, 9);
            painter.setPen(Qt::white);
            painter.setFont(font.toQFont());
            painter.drawText(badge, Qt::AlignCenter, text);
        }
    }
}

} // namespace ui
