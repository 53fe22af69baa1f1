// A rectangle in a view's coordinates that takes part in layout like a view, without
// drawing or touches: the safe area, a controller's top and bottom layout guides, or a free
// guide placed by constraints (for spacing and grouping).
#pragma once

#include "platform/ui/LayoutAnchor.h"

#include <QObject>
#include <QRectF>
#include <functional>

namespace ui {

class View;

class LayoutGuide : public QObject {
    Q_OBJECT
public:
    /// A free guide of `owner`, placed by constraints; owned by the view.
    explicit LayoutGuide(View* owner);
    /// A guide whose frame `frame` gives (in the owner's coordinates) at every solve.
    LayoutGuide(View* owner, std::function<QRectF()> frame);

    View* owningView() const;
    /// The fixed frame, if the guide has one.
    bool isFixed() const { return bool(fixedFrame_); }
    QRectF fixedFrame() const { return fixedFrame_ ? fixedFrame_() : QRectF(); }
    /// The frame from the last layout pass, in the owner's coordinates.
    QRectF layoutFrame() const { return layoutFrame_; }
    void setLayoutFrame(const QRectF& frame) { layoutFrame_ = frame; }

    LayoutXAxisAnchor leadingAnchor() { return {this, LayoutAttribute::Leading}; }
    LayoutXAxisAnchor trailingAnchor() { return {this, LayoutAttribute::Trailing}; }
    LayoutXAxisAnchor leftAnchor() { return {this, LayoutAttribute::Left}; }
    LayoutXAxisAnchor rightAnchor() { return {this, LayoutAttribute::Right}; }
    LayoutXAxisAnchor centerXAnchor() { return {this, LayoutAttribute::CenterX}; }
    LayoutYAxisAnchor topAnchor() { return {this, LayoutAttribute::Top}; }
    LayoutYAxisAnchor bottomAnchor() { return {this, LayoutAttribute::Bottom}; }
    LayoutYAxisAnchor centerYAnchor() { return {this, LayoutAttribute::CenterY}; }
    LayoutDimension widthAnchor() { return {this, LayoutAttribute::Width}; }
    LayoutDimension heightAnchor() { return {this, LayoutAttribute::Height}; }

private:
    std::function<QRectF()> fixedFrame_;
    QRectF layoutFrame_;
};

} // namespace ui
