// A holder of the constraints a view keeps so that it can activate, deactivate or change them
// later (a banner keeps its top and bottom edges here to slide in and out). It only holds:
// nothing is activated or deactivated by it.
#pragma once

#include "platform/ui/LayoutConstraint.h"

#include <memory>

namespace ferrolin {

class Constraints {
public:
    Constraints() = default;

    std::shared_ptr<ui::LayoutConstraint> top;
    std::shared_ptr<ui::LayoutConstraint> left;
    std::shared_ptr<ui::LayoutConstraint> right;
    std::shared_ptr<ui::LayoutConstraint> bottom;
    std::shared_ptr<ui::LayoutConstraint> width;
    std::shared_ptr<ui::LayoutConstraint> height;
};

} // namespace ferrolin
