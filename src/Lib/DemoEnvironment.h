// What a scripted run (the demo, the start-up benchmark) asks of the app through its
// environment:
// - FERROLIN_SCREENSHOT=<file.png>: once the window's first screen has settled, write a PNG of
//   the window there (replacing the file whole).
// - FERROLIN_DEMO_SECONDS=<N>: quit after N whole seconds; 0 quits as soon as the first screen
//   has settled (after the screenshot, when one is asked for).
// - FERROLIN_DEMO_TAPS=<text>|<text>...: tap these texts one after the other, each once it can
//   be reached on a settled window (ScriptedTaps), as a member answering alerts and posting.
// - FERROLIN_START_TIMES=<file>: once the first screen has settled, write there when its first
//   complete frame was painted (no picture still loading) and when it settled (for the start-up
//   benchmark; see WindowSettleWatcher).
// Values are checked before the window opens, so a bad one stops the app with a clear message.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace ferrolin {

class DemoEnvironment {
public:
    static constexpr const char* screenshotEnvironmentKey = "FERROLIN_SCREENSHOT";
    static constexpr const char* secondsEnvironmentKey = "FERROLIN_DEMO_SECONDS";
    static constexpr const char* tapsEnvironmentKey = "FERROLIN_DEMO_TAPS";
    static constexpr const char* startTimesEnvironmentKey = "FERROLIN_START_TIMES";
    static constexpr int maximumSeconds = 24 * 60 * 60;

    /// The values of the environment; nothing, with `error` set, when one is unusable.
    static std::optional<DemoEnvironment> read(QString* error);

    /// Arranges what the values ask for `window`, which is shown. A screenshot or start times
    /// that cannot be written end the app with status 1 after a message on the standard error.
    void apply(QWidget* window) const;

    std::optional<QString> screenshotPath;
    std::optional<int> seconds;
    std::optional<QString> startTimesPath;
    QStringList taps;
};

} // namespace ferrolin
