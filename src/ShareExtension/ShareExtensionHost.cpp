/*
 * Turns the outcome of one request into the exit status of the process. The constructor makes the
 * request, run() shares it with the entry screen, and its end calls the exit function; finish()
 * later reads the same request for the status and the line to write.
 */
#include "ShareExtension/ShareExtensionHost.h"

#include "ShareExtension/RootViewController.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>

#include <cstdio>

namespace ferrolin::share {

using extension::ExtensionContext;

// The callback captures the exit function and not the host. Any outcome but completed gives
// cancelledExitStatus.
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
    // Must precede showing the window: the screen's checks read the request once it appears.
    root->setExtensionContext(context_);
    window_ = std::make_unique<ui::Window>();
    window_->setWindowTitle(u"ferrolinShare"_qs);
    window_->setRootViewController(std::move(root));
    window_->makeKeyAndVisible();
}

RootViewController* ShareExtensionHost::rootViewController() const {
    // Null until run() has made the window.
    return window_ ? qobject_cast<RootViewController*>(window_->rootViewController()) : nullptr;
}

namespace {

extension::ExtensionError defaultCancelError() {
    return extension::ExtensionError{QString::fromLatin1(RootViewController::cancelErrorDomain),
                                     RootViewController::cancelErrorCode, QString()};
}

QByteArray cancelledLine(const extension::ExtensionError& error) {
    return "ferrolinShare: cancelled: " + error.domain.toUtf8() + ' ' +
           QByteArray::number(error.code) + '\n';
}

} // namespace

QByteArray ShareExtensionHost::stoppedLine() {
    return cancelledLine(defaultCancelError());
}

int ShareExtensionHost::finish() const {
    if (context_->outcome() == ExtensionContext::Outcome::completed)
        return 0;
    // A request still pending has no cancel error, so the default one is written, giving the same
    // line as stoppedLine().
    std::fputs(cancelledLine(context_->cancelError().value_or(defaultCancelError())).constData(),
               stderr);
    return cancelledExitStatus;
}

} // namespace ferrolin::share
