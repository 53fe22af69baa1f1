// A screen on the contact sheet: its name, printed under it, and what builds it.
#pragma once

#include "platform/ui/Window.h"

#include <QString>
#include <functional>

namespace screens {

struct ScreenPage {
    QString name;
    /// Fills a phone-sized window that is already key and visible. What it makes must belong
    /// to the window (its root controller and views), which lives until the page is rendered.
    std::function<void(ui::Window&)> build;
};

} // namespace screens
