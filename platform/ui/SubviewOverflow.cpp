#include "platform/ui/SubviewOverflow.h"

#include "platform/ui/View.h"

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

/// Draws the parts of `container`'s subviews that fall outside `inside` (the container's frame
/// in the painter's coordinates).
void drawPartsOutside(const View& container, const QRect& inside, QPainter& painter) {
    // The scale the painter draws at (a snapshot's, when rendered into an image).
    const double scale =
        std::max(painter.device()->devicePixelRatioF(), std::abs(painter.deviceTransform().m22()));
    for (View* child : container.subviews()) {
        const QRect area = child->geometry().translated(inside.topLeft());
        if (child->isHidden() || child->alpha() <= 0 || area.isEmpty() || inside.contains(area))
            continue;
        // Through an image of its own: a widget rendered straight into a painter that is
        // itself rendering loses parts of its region to the outer clip.
        QImage image(area.size() * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        child->render(&image, QPoint(), QRegion(child->rect()), QWidget::DrawChildren);
        painter.save();
        painter.setClipRegion(QRegion(area) - QRegion(inside), Qt::IntersectClip);
        painter.drawImage(area.topLeft(), image);
        painter.restore();
    }
}

} // namespace

void drawSubviewOverflow(const View& view, QPainter& painter) {
    for (const View* subview : view.subviews()) {
        if (!subview->clipsToBounds() && !subview->isHidden() && subview->alpha() > 0)
            drawPartsOutside(*subview, subview->geometry(), painter);
    }
}

namespace {

const char* const overflowLayerName = "subviewOverflowAboveSiblings";

// A child larger than its parent is cut to the parent: a layer this large covers its superview
// whatever size that takes, without following it.
constexpr int layerExtent = 1 << 20;

/// Draws what sticks out of `view_`'s subviews, from just above `view_` in its superview. It
/// covers the whole superview and works out at each paint where those parts are, so it follows
/// the view without watching it move; the views already ask the superview to redraw such
/// parts when they move or change (updateOverflow).
class OverflowLayer : public QWidget {
public:
    OverflowLayer(View& view, QWidget* parent) : QWidget(parent), view_(&view) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, layerExtent, layerExtent);
        show();
    }

    /// Stacks the layer just above the view, under whatever is above the view.
    void restack() {
        if (!view_ || parentWidget() != view_->parentWidget())
            return;
        bool afterView = false;
        for (QObject* sibling : parentWidget()->children()) {
            auto* widget = qobject_cast<QWidget*>(sibling);
            if (sibling == view_.data()) {
                afterView = true;
            } else if (afterView && widget && widget != this) {
                stackUnder(widget);
                return;
            }
        }
        raise();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!view_ || view_->isHidden() || view_->clipsToBounds() || view_->alpha() <= 0)
            return;
        QPainter painter(this);
        painter.setOpacity(view_->alpha());
        painter.setClipRegion(event->region());
        drawPartsOutside(*view_, view_->geometry(), painter);
    }

private:
    QPointer<View> view_;
};

/// Keeps the layer of one view in the view's superview, just above the view.
class OverflowFollower : public QObject {
public:
    explicit OverflowFollower(View& view) : QObject(&view), view_(&view), watched_(&view) {
        setObjectName(QString::fromLatin1(overflowLayerName));
        view.installEventFilter(this);
        place();
    }
    ~OverflowFollower() override { delete layer_.data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the view's own moves matter. Other events reach the filter while the view is
        // being destroyed too, when it is no View any more: those are left before view_ is read.
        const QEvent::Type type = event->type();
        if (watched != watched_ || (type != QEvent::ParentChange && type != QEvent::ZOrderChange))
            return false;
        if (type == QEvent::ParentChange)
            place();
        else if (layer_)
            layer_->restack();
        return false;
    }

private:
    /// Puts the layer into the view's superview, or takes it away while the view has none.
    void place() {
        QWidget* parent = view_ ? view_->parentWidget() : nullptr;
        if (layer_ && layer_->parentWidget() != parent)
            delete layer_.data();
        if (parent && !layer_)
            layer_ = new OverflowLayer(*view_, parent);
        if (layer_)
            layer_->restack();
    }

    QPointer<View> view_;
    const QObject* watched_; // the view, only compared
    QPointer<OverflowLayer> layer_;
};

} // namespace

void showSubviewOverflowAboveSiblings(View& view) {
    if (view.findChild<QObject*>(QString::fromLatin1(overflowLayerName),
                                 Qt::FindDirectChildrenOnly))
        return;
    new OverflowFollower(view);
}

} // namespace ui
