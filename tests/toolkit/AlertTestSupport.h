// What the alert tests share: a key window of a given size, animations that jump to their end,
// a scheduler that holds delayed work until the test runs it, and the event-loop turn that
// delivers animation completions.
#pragma once

#include "Lib/MainQueueScheduler.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

namespace alerttest {

/// Delayed work kept with its delay, run only when the test says so.
struct HeldWork {
    std::vector<std::pair<double, std::function<void()>>> tasks;

    ferrolin::MainQueueScheduler scheduler() {
        return [this](double seconds, std::function<void()> task) {
            tasks.emplace_back(seconds, std::move(task));
        };
    }
    std::vector<double> delays() const {
        std::vector<double> result;
        for (const auto& task : tasks)
            result.push_back(task.first);
        return result;
    }
    /// Runs (and forgets) what is held now; work it schedules stays held.
    void runAll() {
        auto now = std::move(tasks);
        tasks.clear();
        for (auto& task : now)
            task.second();
    }
};

/// Delivers queued animation completions (and what they queue in turn), and deletes the views
/// that asked to be deleted.
inline void settle() {
    for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

/// Animations end at once while this lives.
struct ImmediateAnimations {
    ImmediateAnimations() { ui::setAnimationsCompleteImmediately(true); }
    ~ImmediateAnimations() { ui::setAnimationsCompleteImmediately(false); }
    ImmediateAnimations(const ImmediateAnimations&) = delete;
    ImmediateAnimations& operator=(const ImmediateAnimations&) = delete;
};

/// How many pixels of `image` differ from its top-left pixel: a blank render has none.
inline int pixelsUnlikeCorner(const QImage& image) {
    const QRgb corner = image.pixel(0, 0);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != corner;
    return count;
}

/// Renders `view` as a PNG file `name` in `folder` and reads the file back.
inline QImage renderToPng(QWidget& view, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    if (!view.grab().toImage().save(path, "PNG"))
        return {};
    return QImage(path);
}

} // namespace alerttest
