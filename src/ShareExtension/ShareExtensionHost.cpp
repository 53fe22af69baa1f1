#include "ShareExtension/ShareExtensionHost.h"

#include "ShareExtension/RootViewController.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>

#include <cstdio>

namespace ferrolin::share {

using extension::ExtensionContext;

ShareExtensionHost::ShareExtensionHost(std::vector<extension::ExtensionItem> inputItems, Exit exit)
    : context_(std::make_shared<ExtensionContext>(
          std::move(inputItems),
          [exit = exit ? std::move(exit) : Exit(&QCoreApplication::exit)](
              ExtensionContext::Outcome outcome, const std::optional<extension::ExtensionError>&) {
              exit(outcome == ExtensionContext::Outcome::completed ? 0 : cancelledExitStatus);
          })) {}

ShareExtensionHost::~ShareExtensionHost() = default;

void ShareExtensionHost::run() {
    auto root = std::make_shared<RootViewController>();
    root->setExtensionContext(context_);
    window_ = std::make_unique<ui::Window>();
    window_->setWindowTitle(u"ferrolinShare"_qs);
    window_->setRootViewController(std::move(root));
    window_->makeKeyAndVisible();
}

RootViewController* ShareExtensionHost::rootViewController() const {
    return window_ ? qobject_cast<RootViewController*>(window_->rootViewController()) : nullptr;
}

int ShareExtensionHost::finish() const {
    if (context_->outcome() == ExtensionContext::Outcome::completed)
        return 0;
    const extension::ExtensionError error = context_->cancelError().value_or(
        extension::ExtensionError{QString::fromLatin1(RootViewController::cancelErrorDomain),
                                  RootViewController::cancelErrorCode, QString()});
    std::fprintf(stderr, "ferrolinShare: cancelled: %s %lld\n", qPrintable(error.domain),
                 static_cast<long long>(error.code));
    return cancelledExitStatus;
}

} // namespace ferrolin::share
