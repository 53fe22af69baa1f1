// The app's launch up to its first screen: the object store is configured and opened (a
// damaged store file is set aside and recorded; see LaunchStore), then the window is made.
#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace sdk {
class CrashReporter;
}

namespace ferrolin {

class AppLaunch {
public:
    AppLaunch() = delete;

    /// The first screen, titled `title`, after the store is ready; `reporter` hears of the
    /// errors the launch survived. The caller owns the window and shows it.
    static std::unique_ptr<QWidget> firstScreen(const QString& title, sdk::CrashReporter& reporter);
};

} // namespace ferrolin
