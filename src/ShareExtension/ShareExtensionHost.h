// What the desktop's share host does for the extension: it opens the window with the entry
// screen, hands it the request made of what was shared, and ends the process when the request
// ends. The exit status tells the program that shared how it went: 0 when the request was
// completed; cancelledExitStatus when it was cancelled, or when the window closed or the
// process was stopped before it ended, with the cancel error's domain and code on the standard
// error ("ferrolinShare: cancelled: com.corvantis.share 0").
#pragma once

#include "platform/extension/ExtensionContext.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <vector>

namespace ui {
class Window;
}

namespace ferrolin::share {

class RootViewController;

class ShareExtensionHost {
public:
    static constexpr int cancelledExitStatus = 3;

    using Exit = std::function<void(int status)>;

    /// A host of the request for `inputItems`; `exit` ends the process with the status when
    /// the request ends (by default the application's event loop returns it).
    explicit ShareExtensionHost(std::vector<extension::ExtensionItem> inputItems,
                                Exit exit = nullptr);
    ~ShareExtensionHost();
    ShareExtensionHost(const ShareExtensionHost&) = delete;
    ShareExtensionHost& operator=(const ShareExtensionHost&) = delete;

    /// Opens the window; the entry screen starts its checks once it is shown.
    void run();
    ui::Window* window() const { return window_.get(); }
    RootViewController* rootViewController() const;
    const std::shared_ptr<extension::ExtensionContext>& context() const { return context_; }

    /// The exit status for the request as it stands, written on the standard error when it
    /// is not a completion.
    int finish() const;
    /// What finish() writes for a request that had not ended when the process was stopped.
    static QByteArray stoppedLine();

private:
    std::shared_ptr<extension::ExtensionContext> context_;
    std::unique_ptr<ui::Window> window_;
};

} // namespace ferrolin::share
