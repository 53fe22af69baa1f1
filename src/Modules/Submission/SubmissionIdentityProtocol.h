// The check of the member's name before a post, as the submission module holds it.
#pragma once

#include <functional>

namespace ui {
class NavigationController;
}

namespace ferrolin {

class SubmissionIdentityProtocol {
public:
    virtual ~SubmissionIdentityProtocol() = default;
    /// Asks for the name when the profile lacks it; `completion` gets whether to go on.
    virtual void confirmIdentity(ui::NavigationController* navigation,
                                 std::function<void(bool)> completion) = 0;
};

} // namespace ferrolin
