#include "platform/ui/StackView.h"

namespace ui {

StackView::StackView(const std::vector<View*>& arrangedSubviews) {
    for (View* view : arrangedSubviews)
        addArrangedSubview(view);
}

StackView::~StackView() {
    // Subviews are deleted after this body; they must not call back into a half-gone stack.
    for (View* view : m_arranged)
        disconnect(view, &QObject::destroyed, this, nullptr);
}

void StackView::addArrangedSubview(View* view) {
    insertArrangedSubview(view, int(m_arranged.size()));
}

void StackView::insertArrangedSubview(View* view, int index) {
    if (!view)
        return;
    std::erase(m_arranged, view);
    index = std::clamp(index, 0, int(m_arranged.size()));
    m_arranged.insert(m_arranged.begin() + index, view);
    if (view->superview() != this)
        addSubview(view);
    connect(view, &QObject::destroyed, this, [this, view] {
        std::erase(m_arranged, view);
        rebuild();
    });
    rebuild();
}

void StackView::removeArrangedSubview(View* view) {
    std::erase(m_arranged, view);
    disconnect(view, &QObject::destroyed, this, nullptr);
    rebuild();
}

void StackView::setAxis(LayoutAxis axis) {
    m_axis = axis;
    rebuild();
}

void StackView::setDistribution(Distribution distribution) {
    m_distribution = distribution;
    rebuild();
}

void StackView::setAlignment(Alignment alignment) {
    m_alignment = alignment;
    rebuild();
}

void StackView::setSpacing(double spacing) {
    m_spacing = spacing;
    rebuild();
}

void StackView::subviewHiddenChanged(View* subview) {
    if (std::find(m_arranged.begin(), m_arranged.end(), subview) != m_arranged.end())
        rebuild();
}

void StackView::rebuild() {
    LayoutConstraint::deactivate(m_constraints);
    m_constraints.clear();
    std::vector<View*> shown;
    for (View* view : m_arranged)
        if (!view->isHidden() && view->superview() == this)
            shown.push_back(view);
    const bool row = m_axis == LayoutAxis::Horizontal;
    auto& out = m_constraints;
    for (std::size_t index = 0; index < shown.size(); ++index) {
        View* view = shown[index];
        // Along the axis.
        if (row) {
            out.push_back(index == 0 ? view->leftAnchor().constraintEqualTo(leftAnchor())
                                     : view->leftAnchor().constraintEqualTo(
                                           shown[index - 1]->rightAnchor(), m_spacing));
            if (index + 1 == shown.size())
                out.push_back(view->rightAnchor().constraintEqualTo(rightAnchor()));
            if (m_distribution == Distribution::FillEqually && index > 0)
                out.push_back(view->widthAnchor().constraintEqualTo(shown[0]->widthAnchor()));
        } else {
            out.push_back(index == 0 ? view->topAnchor().constraintEqualTo(topAnchor())
                                     : view->topAnchor().constraintEqualTo(
                                           shown[index - 1]->bottomAnchor(), m_spacing));
            if (index + 1 == shown.size())
                out.push_back(view->bottomAnchor().constraintEqualTo(bottomAnchor()));
            if (m_distribution == Distribution::FillEqually && index > 0)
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
        switch (m_alignment) {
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
    for (View* view : m_arranged)
        if (view->isHidden())
            view->setTranslatesAutoresizingMaskIntoConstraints(true);
    LayoutConstraint::activate(m_constraints);
    setNeedsUpdateConstraints();
    invalidateIntrinsicContentSize();
}

} // namespace ui
