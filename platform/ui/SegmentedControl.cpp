/*
 * Keeps a list of titles and one selected index, works out equal-width segment rectangles from the
 * control's bounds, and paints them in one of two looks. Layout, hit-testing and painting share
 * segmentRect and dividerWidth, so a tap lands on the segment drawn under it. Edits to the titles
 * keep the index on its segment or reset it to noSegment, then go through segmentsChanged to renew
 * both size and picture. Taps and the primary action store the new index first and then send
 * ValueChanged.
 */
#include "platform/ui/SegmentedControl.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {
constexpr double titlePadding = 12;
constexpr double outlineRadius = 4;
constexpr double defaultFontSize = 13;
} // namespace

SegmentedControl::SegmentedControl(const QStringList& items) : titles_(items) {
    // The size depends on titles_, which the initialiser list has already filled. A virtual call
    // made in a constructor resolves to this class's own version.
    setFrame(QRectF(QPointF(0, 0), intrinsicContentSize()));
}

void SegmentedControl::insertSegment(const QString& title, int index, bool) {
    index = std::clamp(index, 0, numberOfSegments());
    titles_.insert(index, title);
    // An insertion at or before the selected segment pushes it one place right: with 1 selected,
    // inserting at 1 makes the selection 2.
    if (selectedIndex_ != noSegment && index <= selectedIndex_)
        ++selectedIndex_;
    segmentsChanged();
}

void SegmentedControl::removeSegment(int index, bool) {
    if (index < 0 || index >= numberOfSegments())
        return;
    titles_.removeAt(index);
    // Removing the selected segment leaves nothing selected rather than picking a neighbour.
    // Removing an earlier one shifts the index, so 2 becomes 1 when segment 0 goes. With noSegment
    // (-1) neither branch applies, as index is at least 0 here.
    if (index == selectedIndex_)
        selectedIndex_ = noSegment;
    else if (index < selectedIndex_)
        --selectedIndex_;
    segmentsChanged();
}

void SegmentedControl::removeAllSegments() {
    titles_.clear();
    selectedIndex_ = noSegment;
    segmentsChanged();
}

QString SegmentedControl::titleForSegment(int index) const {
    return index >= 0 && index < numberOfSegments() ? titles_[index] : QString();
}

void SegmentedControl::setTitle(const QString& title, int index) {
    if (index < 0 || index >= numberOfSegments())
        return;
    titles_[index] = title;
    segmentsChanged();
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    selectedIndex_ = (index >= 0 && index < numberOfSegments()) ? index : noSegment;
    // A repaint is enough: intrinsicContentSize measures the titles in both the normal and the
    // selected font, so moving the selection leaves the wanted size alone.
    update();
}

void SegmentedControl::setTitleTextAttributes(const TextAttributes& attributes,
                                              ControlState state) {
    titleAttributes_[state] = attributes;
    segmentsChanged();
}

TextAttributes SegmentedControl::titleTextAttributes(ControlState state) const {
    const auto normal = titleAttributes_.find(ControlState::Normal);
    TextAttributes attributes =
        normal != titleAttributes_.end() ? normal->second : TextAttributes();
    const auto own = titleAttributes_.find(state);
    if (state != ControlState::Normal && own != titleAttributes_.end())
        attributes = attributes.mergedWith(own->second);
    // A font or colour still unset here gets its fallback from the user of the result: titleFont
    // supplies the font, draw the colour.
    return attributes;
}

void SegmentedControl::setBackgroundImage(const Image& image, ControlState state) {
    // A null image removes the entry instead of being stored, because drawsImages only asks
    // whether the map is empty. Clearing the last image thus brings the outline look back.
    if (image.isNull())
        backgroundImages_.erase(state);
    else
        backgroundImages_[state] = image;
    update();
}

Image SegmentedControl::backgroundImage(ControlState state) const {
    auto found = backgroundImages_.find(state);
    if (found == backgroundImages_.end())
        found = backgroundImages_.find(ControlState::Normal);
    return found != backgroundImages_.end() ? found->second : Image();
}

void SegmentedControl::setDividerImage(const Image& image, ControlState left, ControlState right) {
    if (image.isNull())
        dividerImages_.erase({left, right});
    else
        dividerImages_[{left, right}] = image;
    segmentsChanged();
}

Image SegmentedControl::dividerImage(ControlState left, ControlState right) const {
    auto found = dividerImages_.find({left, right});
    if (found == dividerImages_.end())
        found = dividerImages_.find({ControlState::Normal, ControlState::Normal});
    return found != dividerImages_.end() ? found->second : Image();
}

// In the image look only the normal/normal divider sets the width, so the gaps are equal and
// segments do not shift when the selection moves. The outline look uses 1 for its drawn line.
double SegmentedControl::dividerWidth() const {
    if (drawsImages()) {
        const Image divider = dividerImage(ControlState::Normal, ControlState::Normal);
        return divider.isNull() ? 0 : divider.size().width();
    }
    return 1;
}

Font SegmentedControl::titleFont(ControlState state) const {
    return titleTextAttributes(state).font.value_or(Font::system(defaultFontSize));
}

void SegmentedControl::segmentsChanged() {
    invalidateIntrinsicContentSize();
    update();
}

QRectF SegmentedControl::segmentRect(int index) const {
    const int count = numberOfSegments();
    if (index < 0 || index >= count)
        return QRectF();
    const double divider = dividerWidth();
    // The gaps come off first and the rest is shared: 131 points, two segments and a 1-point
    // divider give 65 each, the second starting at 66. Bounds narrower than the gaps give width 0,
    // not a negative one. The index check above also rules out a count of 0 in the division.
    const double segmentWidth = std::max(0.0, (bounds().width() - (count - 1) * divider) / count);
    return QRectF(index * (segmentWidth + divider), 0, segmentWidth, bounds().height());
}

int SegmentedControl::segmentAt(const QPointF& point) const {
    for (int index = 0; index < numberOfSegments(); ++index) {
        const QRectF rect = segmentRect(index);
        // A point on a divider counts for the segment on its left.
        if (point.x() >= rect.left() && point.x() < rect.right() + dividerWidth() &&
            point.y() >= 0 && point.y() < bounds().height())
            return index;
    }
    return noSegment;
}

QSizeF SegmentedControl::intrinsicContentSize() const {
    const int count = numberOfSegments();
    if (count == 0)
        return QSizeF(0, height);
    const QFontMetricsF normal = titleFont(ControlState::Normal).metrics();
    const QFontMetricsF selected = titleFont(ControlState::Selected).metrics();
    double widest = 0;
    for (const QString& title : titles_)
        widest =
            std::max({widest, normal.horizontalAdvance(title), selected.horizontalAdvance(title)});
    // The widest title in either font sets the width for all segments. If it measures 40.3,
    // rounding up gives 41 and the padding 65, so two segments with a 1-point divider ask for 131.
    const double segmentWidth = std::ceil(widest) + 2 * titlePadding;
    return QSizeF(count * segmentWidth + (count - 1) * dividerWidth(), height);
}

void SegmentedControl::touchesEnded(const Touch& touch) {
    int tapped = noSegment;
    if (isTracking() && touchIsInside(touch.locationInWindow))
        tapped = segmentAt(convertFrom(touch.locationInWindow, nullptr));
    // A ValueChanged handler may delete this control; the guard then turns null and the base call
    // is skipped. The index is stored before sending so that handlers read the new selection.
    QPointer<SegmentedControl> guard(this);
    if (tapped != noSegment && tapped != selectedIndex_) {
        selectedIndex_ = tapped;
        update();
        sendActions(ControlEvent::ValueChanged);
    }
    if (guard)
        Control::touchesEnded(touch);
}

void SegmentedControl::performPrimaryAction() {
    const int count = numberOfSegments();
    if (count == 0)
        return;
    QPointer<SegmentedControl> guard(this);
    // Steps to the next segment and wraps after the last: of three segments, 2 is followed by 0.
    // As noSegment is -1, the first activation without a selection picks 0.
    selectedIndex_ = (selectedIndex_ + 1) % count;
    update();
    sendActions(ControlEvent::ValueChanged);
    if (guard)
        Control::performPrimaryAction();
}

void SegmentedControl::draw(QPainter& painter, const QRectF& rect) {
    const int count = numberOfSegments();
    if (count == 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const Color tint = tintColor();
    auto segmentState = [this](int index) {
        if (!isEnabled())
            return ControlState::Disabled;
        return index == selectedIndex_ ? ControlState::Selected : ControlState::Normal;
    };

    if (drawsImages()) {
        for (int index = 0; index < count; ++index) {
            const Image background = backgroundImage(segmentState(index));
            if (!background.isNull())
                background.draw(painter, segmentRect(index));
            if (index + 1 < count) {
                const Image divider = dividerImage(segmentState(index), segmentState(index + 1));
                // The divider fills the gap to the right of this segment. The gap's width comes
                // from the normal/normal image, whichever image was found for this pair of states.
                const QRectF left = segmentRect(index);
                if (!divider.isNull())
                    divider.draw(painter, QRectF(left.right(), 0, dividerWidth(), rect.height()));
            }
        }
    } else {
        // A 1-point pen is centred on its path, so half a point of inset keeps the whole stroke
        // inside the rectangle.
        const QRectF outline = rect.adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(outline, outlineRadius, outlineRadius);
        if (selectedIndex_ != noSegment) {
            painter.save();
            // The clip rounds the fill's corners at the first and last segments. Save and restore
            // keep it from cutting the outline and lines drawn next.
            painter.setClipPath(path);
            painter.fillRect(segmentRect(selectedIndex_).adjusted(-1, 0, 1, 0), tint.toQColor());
            painter.restore();
        }
        painter.setPen(QPen(tint.toQColor(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        for (int index = 0; index + 1 < count; ++index) {
            // The centre of the 1-point gap after the segment, so the line covers just that gap.
            const double x = segmentRect(index).right() + 0.5;
            painter.drawLine(QPointF(x, 0), QPointF(x, rect.height()));
        }
    }

    for (int index = 0; index < count; ++index) {
        const ControlState state = segmentState(index);
        const TextAttributes attributes = titleTextAttributes(state);
        const Color fallback = state == ControlState::Selected ? Color::whiteColor() : tint;
        Color colour = attributes.foregroundColor.value_or(fallback);
        // Only the fallback tint is dimmed; a colour set for the disabled state, or taken over
        // from the normal one, is used as given.
        if (state == ControlState::Disabled && !attributes.foregroundColor)
            colour = colour.withAlpha(colour.alpha() * 0.5);
        const Font font = titleFont(state);
        const QRectF area = segmentRect(index).adjusted(4, 0, -4, 0);
        painter.setFont(font.toQFont());
        painter.setPen(colour.toQColor());
        painter.drawText(area, Qt::AlignCenter,
                         font.metrics().elidedText(titles_[index], Qt::ElideRight, area.width()));
    }
}

} // namespace ui
