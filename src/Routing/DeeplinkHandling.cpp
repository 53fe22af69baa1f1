#include "Routing/DeeplinkHandling.h"

namespace ferrolin {

namespace {

// Never destroyed, as the application that installs it: the controller holds Qt objects that
// must not be torn down after the application object at exit.
std::shared_ptr<DeeplinkHandling>& installedDeeplinkHandling() {
    static auto* controller = new std::shared_ptr<DeeplinkHandling>();
    return *controller;
}

} // namespace

const std::shared_ptr<DeeplinkHandling>& DeeplinkHandling::installed() {
    return installedDeeplinkHandling();
}

void DeeplinkHandling::install(std::shared_ptr<DeeplinkHandling> controller) {
    installedDeeplinkHandling() = std::move(controller);
}

} // namespace ferrolin
