// The four constraints that make a view cover another: its top, left, right and bottom edges
// equal to those of `to`. Made, not activated.
#pragma once

#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace ferrolin {

inline std::vector<std::shared_ptr<ui::LayoutConstraint>> edgesEqual(ui::View* view, ui::View* to) {
    return {
        view->topAnchor().constraintEqualTo(to->topAnchor()),
        view->leftAnchor().constraintEqualTo(to->leftAnchor()),
        view->rightAnchor().constraintEqualTo(to->rightAnchor()),
        view->bottomAnchor().constraintEqualTo(to->bottomAnchor()),
    };
}

} // namespace ferrolin
