#include "platform/ui/StackView.h"

#include "platform/ui/LayoutEngine.h"

namespace ui {

StackView::StackView(const std::vector<View*>& arrangedSubviews) {
    addArrangedSubviews(arrangedSubviews);
}

StackView::~StackView() {
    // Subviews are deleted after this body; they must not call back into a half-gone stack.
    for (View* view : arranged_)
        disconnect(view, &QObject::destroyed, this, nullptr);
}

void StackView::addArrangedSubview(View* view) {
    insertArrangedSubviews({view}, int(arranged_.size()));
}

void StackView::insertArrangedSubview(View* view, int index) {
    insertArrangedSubviews({view}, index);
}

void StackView::addArrangedSubviews(const std::vector<View*>& views) {
    insertArrangedSubviews(views, int(arranged_.size()));
}

void StackView::insertArrangedSubviews(const std::vector<View*>& views, int index) {
    std::vector<View*> inserted;
    std::unordered_set<View*> given;
    for (View* view : views)
        if (view && given.insert(view).second)
            inserted.push_back(view);
    if (inserted.empty())
        return;
    std::unordered_set<View*> arranged;
    std::erase_if(arranged_, [&](View* view) {
        if (!given.count(view))
            return false;
        arranged.insert(view);
        return true;
    });
    index = std::clamp(index, 0, int(arranged_.size()));
    arranged_.insert(arranged_.begin() + index, inserted.begin(), inserted.end());
    for (View* view : inserted) {
        if (view->superview() != this)
            addSubview(view);
        if (arranged.count(view))
            continue;
        connect(view, &QObject::destroyed, this, [this, view] {
            std::erase(arranged_, view);
            std::erase_if(pins_, [view](const auto& pin) { return pin.first == view; });
            // Views taken out of the stack before they go (a list emptied to be filled again)
            // hold none of its constraints: the rest stays as it is.
            if (laidOut_.erase(view))
                rebuild();
        });
    }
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

void StackView::setPinsNaturalLengths(bool pins) {
    pinsNaturalLengths_ = pins;
    rebuild();
}

double StackView::crossExtent() const {
    return axis_ == LayoutAxis::Horizontal ? bounds().height() : bounds().width();
}

std::optional<double> StackView::naturalLength(View* view, double extent,
                                               const LayoutConstraint* pinned) const {
    const QSizeF intrinsic = view->intrinsicContentSize();
    if (axis_ == LayoutAxis::Horizontal) {
        if (intrinsic.width() >= 0)
            return intrinsic.width();
        return std::nullopt;
    }
    // Before the stack has a width, a row is measured as wide as it likes; the stack measures
    // it again once it is laid out.
    if (const auto fitted = LayoutEngine::fittingHeight(view, extent > 0 ? extent : 1e6, pinned))
        return fitted;
    if (intrinsic.height() >= 0)
        return extent > 0 ? view->sizeThatFits(QSizeF(extent, 0)).height() : intrinsic.height();
    return std::nullopt;
}

void StackView::layoutSubviews() {
    View::layoutSubviews();
    const double extent = crossExtent();
    for (const auto& [view, pin] : pins_) {
        // A changed length is solved again in the same layout pass.
        const std::optional<double> length = naturalLength(view, extent, pin.get());
        if (length && *length != pin->constant())
            pin->setConstant(*length);
    }
}

QSizeF StackView::intrinsicContentSize() const {
    // With nothing to show, nothing else tells the stack's length: left open, it is whatever
    // the rest of the layout leaves it, and in a column as tall as its content that can as
    // well be minus the rest of the content, with the column none tall and nothing shown.
    if (laidOut_.empty())
        return QSizeF(0, 0);
    return View::intrinsicContentSize();
}

void StackView::subviewHiddenChanged(View* subview) {
    if (std::find(arranged_.begin(), arranged_.end(), subview) != arranged_.end())
        rebuild();
}

void StackView::rebuild() {
    ++rebuildCount_;
    LayoutConstraint::deactivate(constraints_);
    constraints_.clear();
    std::vector<View*> shown;
    for (View* view : arranged_)
        if (!view->isHidden() && view->superview() == this)
            shown.push_back(view);
    laidOut_ = std::unordered_set<const View*>(shown.begin(), shown.end());
    const bool row = axis_ == LayoutAxis::Horizontal;
    auto& out = constraints_;
    // The lengths go first: each view's place then follows from a length already settled.
    pins_.clear();
    if (pinsNaturalLengths_) {
        const double extent = crossExtent();
        for (View* view : shown) {
            const std::optional<double> length = naturalLength(view, extent);
            if (!length)
                continue;
            auto pin = row ? view->widthAnchor().constraintEqualToConstant(*length)
                           : view->heightAnchor().constraintEqualToConstant(*length);
            pins_.emplace_back(view, pin);
            out.push_back(std::move(pin));
        }
    }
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
