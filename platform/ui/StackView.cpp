#include "platform/ui/StackView.h"

namespace ui {

StackView::StackView(const std::vector<View*>& arrangedSubviews) {
    for (View* view : arrangedSubviews)
        addArrangedSubview(view);
}

StackView::~StackView() {
    // Subviews are deleted after this body; they must not call back into a half-gone stack.
    for (View* view : arranged_)
        disconnect(view, &QObject::destroyed, this, nullptr);
}

void StackView::addArrangedSubview(View* view) {
    insertArrangedSubview(view, int(arranged_.size()));
}

void StackView::insertArrangedSubview(View* view, int index) {
    if (!view)
        return;
    std::erase(arranged_, view);
    index = std::clamp(index, 0, int(arranged_.size()));
    arranged_.insert(arranged_.begin() + index, view);
    if (view->superview() != this)
        addSubview(view);
    connect(view, &QObject::destroyed, this, [this, view] {
        std::erase(arranged_, view);
        rebuild();
    });
    rebuild();
}

void StackView::removeArrangedSubview(View* view) {
    std::erase(arranged_, view);
    disconnect(view, &QObject::destroyed, this, nullptr);
    rebuild();
}

void StackView::setAxis(LayoutAxis axis) {
    axis_ = axis;
    rebuild();
}

void StackView::setDistribution(Distribution distribution) {
    distribution_ = distribution;
    rebuild();
}

void StackView::setAlignment(Alignment alignment) {
    alignment_ = alignment;
    rebuild();
}

void StackView::setSpacing(double spacing) {
    spacing_ = spacing;
    rebuild();
}

void StackView::subviewHiddenChanged(View* subview) {
    if (std::find(arranged_.begin(), arranged_.end(), subview) != arranged_.end())
        rebuild();
}

void StackView::rebuild() {
    LayoutConstraint::deactivate(constraints_);
    constraints_.clear();
    std::vector<View*> shown;
    for (View* view : arranged_)
        if (!view->isHidden() && view->superview() == this)
            shown.push_back(view);
    const bool row = axis_ == LayoutAxis::Horizontal;
    auto& out = constraints_;
    for (std::size_t index = 0; index < shown.size(); ++index) {
        View* view = shown[index];
        // Along the axis.
        if (row) {
            out.push_back(index == 0 ? view->leftAnchor().constraintEqualTo(leftAnchor())
                                     : view->leftAnchor().constraintEqualTo(
                                           shown[index - 1]->rightAnchor(), spacing_));
            if (index + 1 == shown.size())
                out.push_back(view->rightAnchor().constraintEqualTo(rightAnchor()));
            if (distribution_ == Distribution::FillEqually && index > 0)
                out.push_back(view->widthAnchor().constraintEqualTo(shown[0]->widthAnchor()));
        } else {
            out.push_back(index == 0 ? view->topAnchor().constraintEqualTo(topAnchor())
                                     : view->topAnchor().constraintEqualTo(
                                           shown[index - 1]->bottomAnchor(), spacing_));
            if (index + 1 == shown.size())
                out.push_back(view->bottomAnchor().constraintEqualTo(bottomAnchor()));
            if (distribution_ == Distribution::FillEqually && index > 0)
                out.push_back(view->heightAnchor().constraintEqualTo(shown[0]->heightAnchor()));
        }
        // Across the axis.
        auto start = [&](bool exact) {
            return row ? (exact ? view->topAnchor().constraintEqualTo(topAnchor())
                                : view->topAnchor().constraintGreaterThanOrEqualTo(topAnchor()))
                       : (exact ? view->leftAnchor().constraintEqualTo(leftAnchor())
                                : view->leftAnchor().constraintGreaterThanOrEqualTo(leftAnchor()));
        };
        auto end = [&](bool exact) {
            return row ? (exact ? view->bottomAnchor().constraintEqualTo(bottomAnchor())
                                : view->bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor()))
                       : (exact ? view->rightAnchor().constraintEqualTo(rightAnchor())
                                : view->rightAnchor().constraintLessThanOrEqualTo(rightAnchor()));
        };
        switch (alignment_) {
        case Alignment::Fill:
            out.push_back(start(true));
            out.push_back(end(true));
            break;
        case Alignment::Leading:
            out.push_back(start(true));
            out.push_back(end(false));
            break;
        case Alignment::Trailing:
            out.push_back(start(false));
            out.push_back(end(true));
            break;
        case Alignment::Center:
            out.push_back(row ? view->centerYAnchor().constraintEqualTo(centerYAnchor())
                              : view->centerXAnchor().constraintEqualTo(centerXAnchor()));
            out.push_back(start(false));
            out.push_back(end(false));
            break;
        }
    }
    // Hidden arranged views keep their own frames, out of the way.
    for (View* view : arranged_)
        if (view->isHidden())
            view->setTranslatesAutoresizingMaskIntoConstraints(true);
    LayoutConstraint::activate(constraints_);
    setNeedsUpdateConstraints();
    invalidateIntrinsicContentSize();
}

} // namespace ui
