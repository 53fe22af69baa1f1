/*
 * Runs the launch steps in a fixed order: the default store configuration must be installed before
 * LaunchStore opens the store, and the window comes last.
 */
#include "Lib/AppLaunch.h"

#include "Lib/AppWindow.h"
#include "Lib/BaseStorageProtocol.h"
#include "Lib/LaunchStore.h"

#include <QWidget>

namespace ferrolin {

std::unique_ptr<QWidget> AppLaunch::firstScreen(const QString& title,
                                                sdk::CrashReporter& reporter) {
    BaseStorageProtocol().configureMigration();
    LaunchStore::open(reporter);
    return AppWindow::make(title);
}

} // namespace ferrolin
