// The login options a landing screen offers side by side: the canvas pills that lead to a
// sign-in or single-sign-on stage, and which of them is selected first.
#pragma once

#include "Models/ZRLoginOptionPill.h"

#include <memory>
#include <vector>

namespace ferrolin {

class LoginOptionsBarModel {
public:
    explicit LoginOptionsBarModel(const std::vector<std::shared_ptr<ZRLoginOptionPill>>& pills);

    /// True exactly when no pill qualifies.
    bool isHidden = true;
    std::vector<std::shared_ptr<ZRLoginOptionPill>> options;
    /// The first default pill, else 0.
    int selectedIndex = 0;
};

} // namespace ferrolin
