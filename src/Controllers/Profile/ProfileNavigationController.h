// The navigation stack of the profile tab. Its bar stays hidden on the profile itself (the
// profile screen draws its own) and is styled black with white tints for the screens pushed
// from it that show it. The router finds the profile tab by this class.
#pragma once

#include "platform/ui/NavigationController.h"

namespace ferrolin {

class ProfileNavigationController : public ui::NavigationController {
    Q_OBJECT
public:
    explicit ProfileNavigationController(std::shared_ptr<ui::ViewController> root = nullptr);

    void viewDidLoad() override;
    void configureNavigationBar();
};

} // namespace ferrolin
